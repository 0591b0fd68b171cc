/*
 * Checks an auto-bet program in two passes, labels first and block structure second, and turns the
 * first error found into a message with the line to show. The block pass is a small state machine:
 * StepBlock takes the state and the kind of the next line and gives the next state and an error,
 * and EndOfProgram judges the state left after the last line. CheckAutoBets and ConfirmReturn both
 * go through CheckStructure and use ShowLine to bring the failing line to the top of the list.
 * Failures carry 1-based line numbers, while the loops index from 0.
 */
#include "automation/check.h"
#include "platform/names.h"

#include <algorithm>
#include <cctype>

#include "automation/codes.h"
#include "platform/help_topics.h"
#include "session.h"
#include "table/message.h"

namespace rs {
namespace {

using S = BlockState;
using E = BlockError;

constexpr int16_t kErrorFlags = msg::kOk | msg::kIcon2;
constexpr int16_t kAcceptedFlags = msg::kOk | msg::kIcon1;
constexpr int16_t kReturnFlags = (msg::kYes | msg::kNo | msg::kIcon2) + 2 * msg::kDefaultButtonUnit;
// The longer Failure overload adds this to each failure text, so in ConfirmReturn the question
// kReturnAnyway comes after it.
constexpr std::string_view kMustBeResolved =
    "This must be resolved before Auto-Betting will work with these bets.";
constexpr std::string_view kReturnAnyway =
    "Would you like to deactivate Auto-betting and return to the game table anyway?";

// Both views point at string literals, so the title can travel on in CheckFailure as a view
// without dangling.
struct ErrorText {
  std::string_view text;
  std::string_view title;
};

// The switch has no default, so a compiler that warns about unhandled enumerators will point out a
// new BlockError that has no text here.
ErrorText TextOf(BlockError e) {
  switch (e) {
    case E::StartActionAlone:
      return {"The Start Action line at the top of the screen is not followed by an Action line.",
              "Missing Action Lines"};
    case E::StartConditionAlone:
      return {"The Start Condition line at the top of the screen is not followed by a Condition line.",
              "Missing Condition Lines"};
    case E::ConditionsWithoutAction:
      return {"The Condition block shown at the top of the screen has no Action block to go with it.",
              "Missing Action Lines"};
    case E::ActionsWithoutCondition:
      return {
          "The Action block shown at the top of the screen is not immediately preceded by a Condition block.",
          "Missing Condition Lines"};
    case E::MissingStartCondition:
      return {"The Condition line at the top of the screen is not associated with a Start Condition.",
              "Missing Start Condition"};
    case E::MissingStartAction:
      return {"The Action line at the top of the screen is not associated with a Start Action.",
              "Missing Start Action"};
    case E::JoinWithoutCondition:
      return {"The Start Condition line at the top of the screen is not preceded by a Condition line.",
              "Missing Condition Lines"};
    case E::ElseWithoutThen:
      return {
          "The \"else\" Start Action line at the top of the screen must be immediately preceded by a "
          "\"then\" block of action lines.",
          "Missing Action Lines"};
    case E::None:
      break;
  }
  return {};
}

// True while an action block has its opener but no action line yet.
bool Started(S s) {
  return s == S::ThenStarted || s == S::ElseStarted || s == S::DoThisStarted;
}

// A condition line leads to ConditionBuilt from any state; only the error differs. After "then"
// with no action line the unfilled opener is reported, and after a finished action block the
// missing start condition.
BlockStep ConditionStep(S state) {
  if (state == S::ConditionStarted || state == S::ConditionBuilt) return {S::ConditionBuilt, E::None};
  return {S::ConditionBuilt, Started(state) ? E::StartActionAlone : E::MissingStartCondition};
}

// Keeps the three action blocks apart once they have lines, because StarterStep lets "else" follow
// only ThenBuilt.
BlockStep ActionStep(S state) {
  switch (state) {
    case S::ThenStarted:
    case S::ThenBuilt:
      return {S::ThenBuilt, E::None};
    case S::ElseStarted:
    case S::ElseBuilt:
      return {S::ElseBuilt, E::None};
    case S::DoThisStarted:
    case S::DoThisBuilt:
      return {S::DoThisBuilt, E::None};
    case S::ConditionStarted:
      return {S::DoThisBuilt, E::StartConditionAlone};
    // Reached from Empty and from ConditionBuilt: an action line straight after the conditions
    // lacks its "then". Going on as DoThisBuilt keeps the action lines after it from raising the
    // same error.
    default:
      return {S::DoThisBuilt, E::MissingStartAction};
  }
}

// The state a start line opens, and its own rule for the state before it.
BlockStep StarterStep(S state, int16_t kind) {
  if (kind == line_kind::kThen) {
    return {S::ThenStarted, state == S::ConditionBuilt ? E::None : E::ActionsWithoutCondition};
  }
  // A second "else" meets ElseBuilt, not ThenBuilt, and is refused.
  if (kind == line_kind::kElse) return {S::ElseStarted, state == S::ThenBuilt ? E::None : E::ElseWithoutThen};
  // "Do this" stands without conditions, so a finished condition block before it would be left
  // with no actions of its own.
  if (kind == line_kind::kDoThis) {
    return {S::DoThisStarted, state == S::ConditionBuilt ? E::ConditionsWithoutAction : E::None};
  }
  if (IsJoinedStartCondition(kind)) {
    return {S::ConditionStarted, state == S::ConditionBuilt ? E::None : E::JoinWithoutCondition};
  }
  // A plain "When" or "While" starts a new condition block; only the joined kinds may continue one
  // that is already built.
  return {S::ConditionStarted, state == S::ConditionBuilt ? E::ConditionsWithoutAction : E::None};
}

// "Go to" finds its label by the trimmed name, letter case ignored.
bool SameLabel(const AutoBetLine& a, std::string_view name) {
  return a.kind == line_kind::kLabel && SameName(a.text, name);
}

CheckFailure Failure(int line, std::string_view text, std::string_view title, int32_t helpId) {
  std::string full(text);
  full += "\r\r";
  full += kMustBeResolved;
  return {line, std::move(full), title, helpId};
}

// Block errors share one help topic; the label checks pass their own through the other overload.
CheckFailure Failure(int line, BlockError e) {
  const ErrorText t = TextOf(e);
  return Failure(line, t.text, t.title, help_topic::kAutoBetCheck);
}

// Steps 1 to 3: the labels.
std::optional<CheckFailure> CheckLabels(const std::vector<AutoBetLine>& lines) {
  const int n = static_cast<int>(lines.size());
  for (int i = 0; i < n; ++i) {
    if (lines[i].kind != line_kind::kLabel) continue;
    for (int j = 0; j < i; ++j) {
      if (lines[j].kind == line_kind::kLabel && lines[j].text == lines[i].text) {
        return Failure(i + 1, "The Label at the top of the screen appears more than once in your list.",
                       "Duplicate Label", help_topic::kAutoBetLabels);
      }
    }
  }
  // The label may stand before or after the jump, since the whole list is searched.
  for (int i = 0; i < n; ++i) {
    const AutoBetLine& l = lines[i];
    if (l.kind != line_kind::kAction || l.code != action::kGoTo) continue;
    const std::string_view name = TrimBlanks(l.text);
    if (std::none_of(lines.begin(), lines.end(),
                     [name](const AutoBetLine& x) { return SameLabel(x, name); })) {
      return Failure(
          i + 1,
          "The \"Go to\" statement at the top of the screen references a Label that does not appear "
          "in your list.",
          "Missing Label", help_topic::kAutoBetLabels);
    }
  }
  // The last line has no successor and is left out. A label before a plain "When" or "While"
  // passes, because a new block starts there.
  for (int i = 0; i + 1 < n; ++i) {
    const int16_t next = lines[i + 1].kind;
    if (lines[i].kind == line_kind::kLabel &&
        (next == line_kind::kCondition || IsJoinedStartCondition(next))) {
      return Failure(i + 1,
                     "The Label at the top of the screen is not allowed to appear between Condition Lines.",
                     "Label Position", help_topic::kAutoBetLabels);
    }
  }
  return std::nullopt;
}

// The errors about a block name the line that opened it; the others name the line itself.
bool NamesBlockStart(BlockError e) {
  return e == E::StartActionAlone || e == E::StartConditionAlone || e == E::ConditionsWithoutAction;
}

std::optional<CheckFailure> CheckBlocks(const std::vector<AutoBetLine>& lines) {
  S state = S::Empty;
  int blockStart = 0;
  for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
    const int16_t kind = lines[i].kind;
    const BlockStep step = StepBlock(state, kind);
    if (step.error != E::None) return Failure(NamesBlockStart(step.error) ? blockStart : i + 1, step.error);
    // Must come after the error test: an opener that leaves the block before it unfinished has to
    // be reported with that block's line, not its own.
    if (IsStartCondition(kind) || IsStartAction(kind)) blockStart = i + 1;
    state = step.next;
  }
  const BlockError end = EndOfProgram(state);
  if (end != E::None) return Failure(blockStart, end);
  return std::nullopt;
}

// The offending line alone selected, at the top of the list.
void ShowLine(AutoBet& program, LineEditor& editor, int line) {
  // Expects a line from 1 to the number of lines, as the failures of CheckStructure give; 0 would
  // index before the first element.
  for (AutoBetLine& l : program.lines)
    l.selected = false;
  program.lines[line - 1].selected = true;
  editor.topLine = line;
  editor.cursorLine = line;
}

}  // namespace

BlockStep StepBlock(BlockState state, int16_t kind) {
  if (kind == line_kind::kCondition) return ConditionStep(state);
  if (kind == line_kind::kAction) return ActionStep(state);
  if (!IsStartCondition(kind) && !IsStartAction(kind)) return {state, E::None};
  BlockStep step = StarterStep(state, kind);
  // An opener left without lines outweighs the rule of the new starter. "When" followed directly
  // by "then" gives StartConditionAlone, not the ActionsWithoutCondition that StarterStep returns.
  if (state == S::ConditionStarted) step.error = E::StartConditionAlone;
  if (Started(state)) step.error = E::StartActionAlone;
  return step;
}

// Empty and the finished action blocks may end a program, so one made only of labels and comments
// passes the block walk.
BlockError EndOfProgram(BlockState state) {
  if (Started(state)) return E::StartActionAlone;
  if (state == S::ConditionStarted) return E::StartConditionAlone;
  if (state == S::ConditionBuilt) return E::ConditionsWithoutAction;
  return E::None;
}

std::optional<CheckFailure> CheckStructure(const AutoBet& program) {
  if (auto failure = CheckLabels(program.lines)) return failure;
  return CheckBlocks(program.lines);
}

bool CheckAutoBets(Session& s, AutoBet& program, LineEditor& editor) {
  if (program.lines.empty()) {
    ShowMessage(s, "You have no Auto-Bets listed.", "Auto-Bet", help_topic::kAutoBetCheck, msg::kOk);
    return false;
  }
  std::optional<CheckFailure> failure = CheckStructure(program);
  if (!failure) {
    ShowMessage(s, "Your bets are acceptable for Auto-Betting.", "Auto-Bet", help_topic::kAutoBetting,
                kAcceptedFlags);
    return true;
  }
  ShowLine(program, editor, failure->line);
  // The text is moved out here, so failure->text must not be read after this call.
  ShowMessage(s, std::move(failure->text), std::string(failure->title), failure->helpId, kErrorFlags);
  return false;
}

bool ConfirmReturn(Session& s, AutoBet& program, LineEditor& editor, bool& autoBetBox) {
  // With the box unticked or no lines there is nothing to ask about, and the window may close at
  // once.
  if (!autoBetBox || program.lines.empty()) return true;
  std::optional<CheckFailure> failure = CheckStructure(program);
  if (!failure) return true;
  ShowLine(program, editor, failure->line);
  const int16_t answer = ShowMessage(s, failure->text + "\r\r" + std::string(kReturnAnyway),
                                     std::string(failure->title), failure->helpId, kReturnFlags);
  // Any answer but Yes keeps the window open, with the failing line already selected, and leaves
  // the box ticked.
  if (answer != msg::kAnswerYes) return false;
  autoBetBox = false;
  return true;
}

}  // namespace rs
