/*
 * Edits the auto-bet program as a list of lines, with the selection stored in the lines and the
 * cursor, anchor, clipboard and last search in LineEditor. Inserting and deleting are the two
 * basic edits; cut, paste and drag are built from them. Both finish in Edited, which recomputes
 * the shades and marks the program as changed and unsaved. Clicking, moving the cursor and
 * searching touch only selection and position, so they leave those marks alone.
 */
#include "automation/line_list.h"
#include "platform/names.h"

#include <algorithm>
#include <cctype>

#include "automation/check.h"
#include "automation/codes.h"
#include "platform/help_topics.h"
#include "session.h"
#include "table/message.h"

namespace rs {
namespace {

int Count(const AutoBet& program) {
  return static_cast<int>(program.lines.size());
}

void ClearSelection(AutoBet& program) {
  for (AutoBetLine& l : program.lines)
    l.selected = false;
}

// Every edit ends here: the shading follows the new rules and the program counts as changed.
void Edited(AutoBet& program, LineEditor& editor) {
  ComputeShades(program);
  editor.AutoBetsChanged = true;
  editor.AutoBetsUnsaved = true;
}

std::vector<AutoBetLine> SelectedLines(const AutoBet& program) {
  std::vector<AutoBetLine> out;
  std::copy_if(program.lines.begin(), program.lines.end(), std::back_inserter(out),
               [](const AutoBetLine& l) { return l.selected; });
  return out;
}

// Removes the selected lines and returns them; the cursor keeps to the line it was on.
std::vector<AutoBetLine> TakeSelected(AutoBet& program, LineEditor& editor) {
  std::vector<AutoBetLine> taken = SelectedLines(program);
  const int above = static_cast<int>(std::count_if(
      program.lines.begin(), program.lines.begin() + std::min(editor.cursorLine - 1, Count(program)),
      [](const AutoBetLine& l) { return l.selected; }));
  std::erase_if(program.lines, [](const AutoBetLine& l) { return l.selected; });
  editor.cursorLine = std::clamp(editor.cursorLine - above, 1, Count(program) + 1);
  return taken;
}

std::string ClipboardText(const std::vector<AutoBetLine>& lines) {
  std::string text;
  for (const AutoBetLine& l : lines) {
    text += l.display;
    text += "\r\n";
  }
  return text;
}

// The k-th line (1-based) met when walking from `start` in the direction, wrapping.
int Nth(int start, int k, int n, FindDirection direction) {
  if (direction == FindDirection::Next) return (start - 1 + k) % n + 1;
  const int from = start == 0 ? n + 1 : start;
  return ((from - 1 - k) % n + n) % n + 1;
}

void KeepVisible(LineEditor& editor) {
  if (editor.cursorLine < editor.topLine) editor.topLine = editor.cursorLine;
  if (editor.cursorLine >= editor.topLine + kVisibleRows)
    editor.topLine = editor.cursorLine - kVisibleRows + 1;
}

}  // namespace

// An empty span is refused too. The lines must not lie in program.lines itself, because inserting
// can move that storage; callers here pass the clipboard or lines already taken out.
bool InsertLines(AutoBet& program, LineEditor& editor, int before, std::span<const AutoBetLine> lines) {
  if (lines.empty() || Count(program) + static_cast<int>(lines.size()) > kMaxAutoBetLines) return false;
  before = std::clamp(before, 1, Count(program) + 1);
  ClearSelection(program);
  auto at = program.lines.insert(program.lines.begin() + (before - 1), lines.begin(), lines.end());
  for (auto end = at + static_cast<std::ptrdiff_t>(lines.size()); at != end; ++at)
    at->selected = true;
  editor.cursorLine = before;
  Edited(program, editor);
  return true;
}

int DeleteSelected(AutoBet& program, LineEditor& editor) {
  const int removed = static_cast<int>(TakeSelected(program, editor).size());
  // With nothing selected the program must not be marked as changed.
  if (removed > 0) Edited(program, editor);
  return removed;
}

std::string CopySelected(const AutoBet& program, LineEditor& editor) {
  std::vector<AutoBetLine> lines = SelectedLines(program);
  if (lines.empty()) return {};
  std::string text = ClipboardText(lines);
  editor.clipboard = std::move(lines);
  return text;
}

std::string CutSelected(AutoBet& program, LineEditor& editor) {
  std::string text = CopySelected(program, editor);
  DeleteSelected(program, editor);
  return text;
}

bool PasteLines(AutoBet& program, LineEditor& editor) {
  return InsertLines(program, editor, editor.cursorLine, editor.clipboard);
}

void ClickLine(AutoBet& program, LineEditor& editor, int line, ClickKind kind) {
  const int n = Count(program);
  line = std::clamp(line, 1, n + 1);
  editor.cursorLine = line;
  // The empty row below the list can hold the cursor but not the selection, and the anchor stays
  // on the line clicked before.
  if (line > n) {
    if (kind == ClickKind::Plain) ClearSelection(program);
    return;
  }
  switch (kind) {
    case ClickKind::Plain:
      ClearSelection(program);
      program.lines[line - 1].selected = true;
      break;
    case ClickKind::Toggle:
      program.lines[line - 1].selected = !program.lines[line - 1].selected;
      break;
    case ClickKind::Extend: {
      // The anchor is 0 before the first click and can lie past the end after a deletion; the
      // range is then the clicked line alone.
      const int from = editor.anchorLine >= 1 && editor.anchorLine <= n ? editor.anchorLine : line;
      for (int i = std::min(from, line); i <= std::max(from, line); ++i)
        program.lines[i - 1].selected = true;
      break;
    }
  }
  editor.anchorLine = line;
}

void SelectAll(AutoBet& program) {
  for (AutoBetLine& l : program.lines)
    l.selected = true;
}

bool HasSelection(const AutoBet& program) {
  return std::any_of(program.lines.begin(), program.lines.end(),
                     [](const AutoBetLine& l) { return l.selected; });
}

void MoveCursor(const AutoBet& program, LineEditor& editor, int delta) {
  editor.cursorLine = std::clamp(editor.cursorLine + delta, 1, Count(program) + 1);
  KeepVisible(editor);
}

bool MoveSelected(AutoBet& program, LineEditor& editor, int before) {
  const int n = Count(program);
  if (before < 1 || before > n + 1 || (before <= n && program.lines[before - 1].selected)) return false;
  if (!HasSelection(program)) return false;
  LineEditor drop = editor;
  drop.cursorLine = before;
  const std::vector<AutoBetLine> moved = TakeSelected(program, drop);
  InsertLines(program, drop, drop.cursorLine, moved);
  drop.clipboard = std::move(editor.clipboard);
  editor = std::move(drop);
  return true;
}

bool FindText(Session& s, AutoBet& program, LineEditor& editor, std::string_view text,
              FindDirection direction) {
  if (text.empty()) return false;
  editor.searchText = text;
  const std::string wanted = UpperCase(text);
  const int n = Count(program);
  // Running k up to n tries the line last found at the very end, so a sole match is found again.
  // An empty program skips the loop, and with it the division by n.
  for (int k = 1; k <= n; ++k) {
    // Deletions can leave lastFound past the end, hence the clamp.
    const int line = Nth(std::clamp(editor.lastFound, 0, n), k, n, direction);
    if (UpperCase(program.lines[line - 1].display).find(wanted) == std::string::npos) continue;
    editor.lastFound = line;
    editor.topLine = line;
    editor.cursorLine = line;
    ClearSelection(program);
    program.lines[line - 1].selected = true;
    return true;
  }
  ShowMessage(s, "Text not found.", "Search Results", help_topic::kFindLines, msg::kOk);
  return false;
}

void ComputeShades(AutoBet& program) {
  BlockState state = BlockState::Empty;
  int16_t shade = 0;
  bool ruleSeen = false;
  for (AutoBetLine& l : program.lines) {
    // Labels and comments leave the block state alone, so one placed inside a rule does not split
    // it.
    if (l.kind == line_kind::kLabel || l.kind == line_kind::kComment) {
      l.shade = l.kind == line_kind::kLabel ? 3 : 4;
      continue;
    }
    const BlockStep step = StepBlock(state, l.kind);
    const bool newRule = l.kind == line_kind::kWhen || l.kind == line_kind::kWhile ||
                         l.kind == line_kind::kDoThis || step.error != BlockError::None;
    // The first rule keeps shade 0 because ruleSeen is still false; after that each new rule flips
    // between 0 and 1. A line that StepBlock reports as an error also counts as the start of a
    // rule.
    if (newRule && ruleSeen) shade = static_cast<int16_t>(1 - shade);
    ruleSeen = true;
    l.shade = shade;
    state = step.next;
  }
}

}  // namespace rs
