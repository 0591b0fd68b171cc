// Editing the list of auto-bet lines: inserting, deleting, the clipboard of lines, selecting,
// finding, moving, and the row shading that tells one rule from the next.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "automation/lines.h"

namespace rs {

struct Session;

// Rows visible in the list, which is also its page.
inline constexpr int kVisibleRows = 18;

inline constexpr std::string_view kFindPrompt =
    "Enter the text you'd like to find.\r\rDon't worry about upper or lower case letters.\r\rIf found, the "
    "line will appear at the top of the screen.";
inline constexpr std::string_view kFindTitle = "Find";

// The list's working state beside the lines: the cursor line, which is also the insertion point
// (1 .. count + 1), the internal clipboard of lines, the last search.
struct LineEditor {
  std::vector<AutoBetLine> clipboard;
  int cursorLine = 1;
  int anchorLine = 0;  // the line last clicked, where Shift+click extends from
  int topLine = 1;
  std::string searchText;
  int lastFound = 0;
  bool AutoBetsChanged = false;              // the program differs from the one auto-betting last read
  bool AutoBetsUnsaved = false;              // the program differs from its file
  std::filesystem::path CurrentAutoBetFile;  // the program's file; empty when it has none
};

// Told when a paste would take the program past kMaxAutoBetLines.
inline constexpr std::string_view kTooManyLines =
    "The Auto-Bet list cannot hold more than 32,767 lines; nothing was pasted.";

// Inserts the lines before line `before` (count + 1 appends), selected alone, the cursor on the
// first of them. Refused, changing nothing, when the list would pass kMaxAutoBetLines.
bool InsertLines(AutoBet& program, LineEditor& editor, int before, std::span<const AutoBetLine> lines);

// Deletes the selected lines; returns how many.
int DeleteSelected(AutoBet& program, LineEditor& editor);

// Copy and Cut put the selected lines into the clipboard of lines and return the text for the
// system clipboard: each display text followed by CR LF.
std::string CopySelected(const AutoBet& program, LineEditor& editor);
std::string CutSelected(AutoBet& program, LineEditor& editor);
// Inserts the clipboard of lines at the cursor line.
bool PasteLines(AutoBet& program, LineEditor& editor);

// A click on a line (a line past the last one clears a plain selection): Plain selects it alone,
// Toggle flips it (Ctrl or the right button), Extend adds the lines from the line last clicked.
enum class ClickKind { Plain, Toggle, Extend };
void ClickLine(AutoBet& program, LineEditor& editor, int line, ClickKind kind);
void SelectAll(AutoBet& program);
bool HasSelection(const AutoBet& program);

// Moves the cursor by delta lines within 1 .. count + 1 and scrolls to keep it visible.
void MoveCursor(const AutoBet& program, LineEditor& editor, int delta);

// Drag and drop: the selected lines move before row `before`. Dropping on a selected row changes
// nothing; the clipboard of lines is left alone.
bool MoveSelected(AutoBet& program, LineEditor& editor, int before);

// Find next or previous: compares the text, letter case ignored, with each line's display text,
// starting beside the line last found and wrapping once. A match becomes the top line, selected
// alone; no match shows "Text not found.". An empty text does nothing.
enum class FindDirection { Next, Previous };
bool FindText(Session& s, AutoBet& program, LineEditor& editor, std::string_view text,
              FindDirection direction);

// Labels 3, comments 4, every other line 0 or 1, changing at each new rule.
void ComputeShades(AutoBet& program);

}  // namespace rs
