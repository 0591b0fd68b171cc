// Building auto-bet lines from the builder's choices, and the text each line shows in the list.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "automation/codes.h"
#include "automation/lines.h"

namespace rs {

struct Session;

// Lines that show a quoted message draw the message on a row of its own, after one of these.
inline constexpr std::string_view kShowMessageRow = "         Show message:  ";
inline constexpr std::string_view kQuestionRow = "         Yes/No question:  ";

// What the list shows for a line: its display text, or for a "Show message:" or "Yes/No question:"
// line with a quoted text, that text on a row of its own after the row prefix above.
std::string ListRowText(const AutoBetLine& line);

// The choices of the condition builder. Numbers are wide so that input from outside is checked
// before it is narrowed into the line.
struct ConditionChoice {
  int32_t subject = 0;
  int32_t number = 0;  // stack number, or the roll count of "Bankroll average" (0: all rolls)
  std::string flagName;
  bool truth = true;
  int32_t comparison = 0;
  double value = 0;
  int32_t secondSubject = 0;
  int32_t secondNumber = 0;
};

// The choices of the action builder.
struct ActionChoice {
  int32_t action = 0;
  double amount = 0;
  int32_t source = 0;
  int32_t sourceNumber = 0;
  int32_t target = 0;        // or the winnings-handling mode of "Set Auto-Handle Winnings"
  int32_t targetNumber = 0;  // the stack number of a chip-stack target, or of a stack being named
  std::string text;          // label, flag name, message, wave file or chip-stack name
  bool truth = true;
};

// What a line's choices are, for loading it back into the builders: the kind says which builder
// (a start line's kind is its starter); the other builders' parts are left at their defaults.
struct LineChoices {
  int16_t kind = 0;
  ConditionChoice condition;
  ActionChoice action;
  std::string label;  // label and comment lines
};
LineChoices ChoicesOfLine(const AutoBetLine& line);

// The value box beside a comparison and its unit label ("each" for 0 where it counts a streak or
// rolls); both empty where the comparison shows no value (point numbers, second subjects).
struct ValueParts {
  std::string value;
  std::string_view unit;
};
ValueParts ComparisonValue(int32_t comparison, double value);

// The text a line shows in the list, from its fields.
std::string LineDisplay(const AutoBetLine& line);

// The words the action box and its captions show around an action's operands.
struct ActionWords {
  std::string_view verb;
  std::string_view ofCaption;  // may start with the blank that separates it from the verb
  std::string_view targetCaption;
};
ActionWords ActionWordsOf(const ActionCode& a);

// Whether the stack numbers, roll counts and winnings-handling mode of a line are in their boxes'
// ranges; lines from outside (files, strategy texts) are refused when they are not.
bool LineNumbersValid(const AutoBetLine& line);

// A start line of kind 1..8 (conditions) or 11..13 (actions); nothing for another kind.
std::optional<AutoBetLine> BuildStartLine(int16_t kind);

// A condition or action line from the choices. A missing flag name or label is reported in a
// message and builds nothing; so do, silently, codes that no list offers and numbers out of range.
std::optional<AutoBetLine> BuildCondition(Session& s, const ConditionChoice& c);
std::optional<AutoBetLine> BuildAction(Session& s, const ActionChoice& c);

// A label line, or a comment line for a name that begins with an apostrophe. The name is trimmed
// and cut to maxLength characters before it is compared with the labels of the program, letter
// case ignored, so that two names never become one by the cut.
std::optional<AutoBetLine> BuildLabel(Session& s, const AutoBet& program, std::string_view typed,
                                      std::size_t maxLength);

}  // namespace rs
