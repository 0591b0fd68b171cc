/*
 * Turns the choices made in the boxes into AutoBetLine records, and turns records back into
 * choices and into shown text. A condition or action is first checked against the lists and number
 * limits, and a choice outside them gives no line and no message; a missing name or label is then
 * reported to the player. The fields are filled next, and the display text is made last from those
 * fields, so text and record agree. ChoicesOfLine goes the other way for editing, which means that
 * a change in how a field is stored has to be made on both sides.
 */
#include "automation/builders.h"
#include "platform/names.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "automation/codes.h"
#include "platform/help_topics.h"
#include "platform/number_format.h"
#include "session.h"
#include "table/message.h"

namespace rs {
namespace {

constexpr std::string_view kLineIndent = "          ";  // condition and action lines
constexpr std::string_view kAverageOpen = "Bankroll (";
constexpr std::string_view kAverageClose = "roll average )";

// Appends one shown part, with the blank that precedes every part.
void Part(std::string& out, std::string_view part) {
  out += ' ';
  out += part;
}

std::string Quoted(std::string_view text) {
  return "\"" + std::string(text) + "\"";
}

// A message ending in ";" keeps the ";" outside the quotes.
std::string QuotedMessage(std::string_view text) {
  // The text Hello; is shown as "Hello"; with the semicolon last.
  if (text.ends_with(';')) return Quoted(text.substr(0, text.size() - 1)) + ";";
  return Quoted(text);
}

// A subject, second subject or source with its number box and unit, as the boxes show it.
std::string Operand(int32_t code, std::string_view text, int32_t number) {
  // A roll count of 50 reads "Bankroll ( 50 roll average )", and a count of 0 reads "Bankroll (
  // all roll average )".
  if (code == subject::kBankrollAverage) {
    std::string out(kAverageOpen);
    Part(out, number == 0 ? std::string("all") : PlainNumber(number));
    Part(out, kAverageClose);
    return out;
  }
  std::string out(text);
  if (IsStackOperand(code)) Part(out, PlainNumber(number));
  return out;
}

std::string_view TruthText(const AutoBetLine& line) {
  // BuildCondition and BuildAction store True as -1, but any amount other than 0 reads as True
  // here and in ChoicesOfLine.
  const bool on = line.amount != 0;
  if (line.source == subject::kAllFlags) return on ? "are True" : "are False";
  return on ? "is True" : "is False";
}

std::string ConditionDisplay(const AutoBetLine& line) {
  std::string out(kLineIndent);
  out += Operand(line.source, SubjectText(line.source), line.sourceNumber);
  if (line.source == subject::kFlag) Part(out, Quoted(line.text));
  // This range test relies on the flag subjects having neighbouring codes from kFlag to kAllFlags;
  // a subject numbered between them would also be shown with a truth value.
  if (line.source >= subject::kFlag && line.source <= subject::kAllFlags) Part(out, TruthText(line));
  const std::string_view comparisonText = ComparisonText(line.source, line.code);
  if (!comparisonText.empty()) Part(out, comparisonText);
  // A comparison with a second subject shows that subject in place of a value, so the amount is
  // never reached.
  if (ComparesWithSubject(line.code)) {
    Part(out, Operand(line.target, SecondSubjectText(line.target), line.targetNumber));
    return out;
  }
  const ValueParts v = ComparisonValue(line.code, line.amount);
  if (!v.value.empty()) Part(out, v.value);
  if (!v.unit.empty()) Part(out, v.unit);
  return out;
}

std::string ActionDisplay(const AutoBetLine& line) {
  std::string out(kLineIndent);
  const ActionCode* a = FindAction(line.code);
  // An unknown action code shows as a bare indent, so a line with a foreign code can still be
  // listed.
  if (a == nullptr) return out;
  const ActionWords words = ActionWordsOf(*a);
  // The input bits decide which parts appear, while the order of the tests below fixes their
  // sequence for every action. With amount 50 and a source, the percent withdrawal reads
  // "Withdraw", "50", "% of", the source, then "from the ATM".
  const uint16_t in = a->inputs;
  out += words.verb;
  if (in & action_input::kLabel) Part(out, line.text);
  if (in & action_input::kFlagName) Part(out, Quoted(line.text));
  if (in & action_input::kTruth) Part(out, line.amount != 0 ? kToTrue : kToFalse);
  if (in & action_input::kAmount) Part(out, PlainNumber(line.amount));
  if (!words.ofCaption.empty()) Part(out, words.ofCaption);
  if (in & action_input::kSource) Part(out, Operand(line.source, SourceText(line.source), line.sourceNumber));
  // Actions that name a stack keep its number in sourceNumber, not in targetNumber; BuildAction
  // stores it that way.
  if (in & action_input::kStackName) Part(out, PlainNumber(line.sourceNumber));
  if (!words.targetCaption.empty()) Part(out, words.targetCaption);
  if (in & (action_input::kMessage | action_input::kStackName)) Part(out, QuotedMessage(line.text));
  if (in & action_input::kTarget) {
    Part(out, TargetText(line.code, line.target));
    if (IsStackOperand(line.target)) Part(out, PlainNumber(line.targetNumber));
  }
  return out;
}

// The leading blanks of a start line: "or"/"xor" 4 further, "and" 9, "else" 4.
std::string StartDisplay(int16_t kind, std::string_view text) {
  // An "and" line collects 4 as a joined condition and 5 more for its kind; with the one blank
  // that every start line has, its text begins after 10 blanks.
  std::size_t extra = 0;
  if (IsJoinedStartCondition(kind)) extra = 4;
  if (kind == line_kind::kAndWhen || kind == line_kind::kAndWhile) extra += 5;
  if (kind == line_kind::kElse) extra = 4;
  return std::string(extra + 1, ' ') + std::string(text);
}

std::string_view StartText(int16_t kind) {
  // Conditions are searched before actions. An empty result means that the kind starts no block,
  // which BuildStartLine uses as its validity test.
  for (const CodeText& c : kStartConditions) {
    if (c.code == kind) return c.text;
  }
  for (const CodeText& c : kStartActions) {
    if (c.code == kind) return c.text;
  }
  return {};
}

bool Listed(const std::vector<CodeText>& list, int32_t code) {
  // Code 0 stands for no choice and is refused even if a list should hold a row with that code.
  return code != 0 &&
         std::any_of(list.begin(), list.end(), [code](const CodeText& row) { return row.code == code; });
}

// A chip-stack operand needs a stack number, "Bankroll average" a roll count; other operands none.
bool NumberFits(int32_t code, int32_t number) {
  // The Build functions run this check before they narrow a number to 16 bits, so the limits here
  // must stay within that range.
  if (IsStackOperand(code)) return number >= 0 && number <= kMaxStackNumber;
  if (code == subject::kBankrollAverage) return number >= 0 && number <= kMaxAverageRolls;
  return true;
}

bool HasNumberBox(int32_t code) {
  // These are the same operands that NumberFits limits. One added there but not here would pass
  // the check and then lose its number when the line is built.
  return IsStackOperand(code) || code == subject::kBankrollAverage;
}

bool ConditionChoiceValid(const ConditionChoice& c) {
  if (!Listed(ConditionSubjectList(), c.subject) || !NumberFits(c.subject, c.number)) return false;
  const std::vector<CodeText> comparisons = ComparisonList(c.subject);
  // A subject without comparisons must come with comparison 0, so a code left over from an earlier
  // subject is refused.
  if (comparisons.empty()) return c.comparison == 0;
  if (!Listed(comparisons, c.comparison)) return false;
  if (!ComparesWithSubject(c.comparison)) return true;
  return Listed(SecondSubjectList(), c.secondSubject) && NumberFits(c.secondSubject, c.secondNumber);
}

bool ActionChoiceValid(const ActionCode& a, const ActionChoice& c) {
  if ((a.inputs & action_input::kSource) &&
      (!Listed(SourceList(), c.source) || !NumberFits(c.source, c.sourceNumber))) {
    return false;
  }
  // The choice holds the stack number in targetNumber, although the finished line keeps it in
  // sourceNumber. No target is listed for these actions, so the check ends here.
  if (a.inputs & action_input::kStackName) return NumberFits(subject::kChipStack, c.targetNumber);
  if (!(a.inputs & action_input::kTarget)) return true;
  // The target is a handling mode here and not a place for money, so having a text for this action
  // is what makes it valid.
  if (a.code == action::kAutoHandleWinnings) return !TargetText(a.code, c.target).empty();
  return Listed(TargetList(a.code), c.target) && NumberFits(c.target, c.targetNumber);
}

}  // namespace

ValueParts ComparisonValue(int32_t code, double value) {
  // Only exactly 1 takes the singular: 1 gives "1 roll", while 0 and 2 give "0 rolls" and "2
  // rolls".
  const bool single = value == 1;
  if (CountsTimes(code)) {
    const bool each = ZeroMeansEach(code) && value == 0;
    return {each ? "each" : PlainNumber(value), single ? "time" : "times"};
  }
  if (CountsRolls(code)) return {PlainNumber(value), single ? "roll" : "rolls"};
  const bool plain = ComparesMoney(code) || ComparesCount(code);
  return {plain ? PlainNumber(value) : std::string(), {}};
}

LineChoices ChoicesOfLine(const AutoBetLine& line) {
  LineChoices out;
  out.kind = line.kind;
  if (line.kind == line_kind::kCondition) {
    ConditionChoice& c = out.condition;
    c.subject = line.source;
    c.number = line.sourceNumber;
    if (IsFlagSubject(line.source)) c.flagName = line.text;
    // Truth and value share the one amount field, so both are filled from it; the subject and
    // comparison decide which of them BuildCondition reads back.
    c.truth = line.amount != 0;
    c.comparison = line.code;
    c.value = line.amount;
    c.secondSubject = line.target;
    c.secondNumber = line.targetNumber;
  } else if (line.kind == line_kind::kAction) {
    ActionChoice& a = out.action;
    a.action = line.code;
    a.amount = line.amount;
    a.source = line.source;
    a.sourceNumber = line.sourceNumber;
    a.target = line.target;
    a.targetNumber = line.targetNumber;
    const ActionCode* code = FindAction(line.code);
    const uint16_t in = code ? code->inputs : 0;
    // Undoes the move made by BuildAction, which stores the chosen stack number in sourceNumber.
    // Without this step, editing and logging the line again would name a different stack.
    if (in & action_input::kStackName) a.targetNumber = line.sourceNumber;
    // The highest, lowest and average lines keep their source's name, which no box shows.
    if (!NamesItsSource(line.code)) a.text = line.text;
    a.truth = line.amount != 0;
  } else if (line.kind == line_kind::kLabel || line.kind == line_kind::kComment) {
    out.label = line.text;
  }
  return out;
}

ActionWords ActionWordsOf(const ActionCode& a) {
  switch (a.code) {
    case action::kAtmWithdraw:
      return {"Withdraw", " $", "from the ATM"};
    case action::kAtmWithdrawPercent:
      return {"Withdraw", "% of", "from the ATM"};
    case action::kAtmDeposit:
      return {"Deposit", " $", "in the ATM"};
    case action::kAtmDepositPercent:
      return {"Deposit", "% of", "in the ATM"};
    case action::kAutoHandleWinnings:
      return {a.text, {}, "to"};
    case action::kNameChipStack:
    case action::kNameChipStackRef:
      return {a.text, {}, "as"};
    default:
      break;
  }
  // The ATM, winnings and naming actions were settled by the switch above; what is left gets its
  // target caption from its family, or none.
  if (IsFamily(a.code, action::kBet) || IsFamily(a.code, action::kAdd)) return {a.text, {}, "on"};
  if (IsFamily(a.code, action::kSubtract)) return {a.text, {}, "from"};
  return {a.text, {}, {}};
}

std::string LineDisplay(const AutoBetLine& line) {
  switch (line.kind) {
    case line_kind::kCondition:
      return ConditionDisplay(line);
    case line_kind::kAction:
      return ActionDisplay(line);
    case line_kind::kLabel:
    case line_kind::kComment:
      return " " + line.text;
    default:
      return StartDisplay(line.kind, StartText(line.kind));
  }
}

std::string ListRowText(const AutoBetLine& line) {
  const bool message = line.code == action::kShowMessage || line.code == action::kYesNoQuestion;
  // An empty message falls back to the display text, as do all other lines.
  if (line.kind != line_kind::kAction || !message || line.text.empty()) return line.display;
  const std::string_view prefix = line.code == action::kShowMessage ? kShowMessageRow : kQuestionRow;
  return std::string(prefix) + QuotedMessage(line.text);
}

bool LineNumbersValid(const AutoBetLine& line) {
  if (line.kind != line_kind::kCondition && line.kind != line_kind::kAction) return true;
  const bool action = line.kind == line_kind::kAction;
  const bool named =
      action && (line.code == action::kNameChipStack || line.code == action::kNameChipStackRef);
  // The winnings-handling mode is kept in `target`; only the six modes are settings.
  const bool mode = action && line.code == action::kAutoHandleWinnings;
  // Both operands are tested whether or not the action uses them. A naming line needs its own
  // test, because its stack number sits in sourceNumber without the source having to be a stack
  // operand.
  return NumberFits(line.source, line.sourceNumber) && NumberFits(line.target, line.targetNumber) &&
         (!named || NumberFits(subject::kChipStack, line.sourceNumber)) &&
         (!mode || !TargetText(line.code, line.target).empty());
}

std::optional<AutoBetLine> BuildStartLine(int16_t kind) {
  if (StartText(kind).empty()) return std::nullopt;
  AutoBetLine line;
  line.kind = kind;
  line.display = LineDisplay(line);
  return line;
}

std::optional<AutoBetLine> BuildCondition(Session& s, const ConditionChoice& c) {
  if (!ConditionChoiceValid(c)) return std::nullopt;
  const SubjectInput input = InputOfSubject(c.subject);
  if (input == SubjectInput::FlagAndTruth && TrimBlanks(c.flagName).empty()) {
    ShowMessage(s, "You need to enter a Flag name.", "Log Condition", help_topic::kAutoBetFlags, msg::kOk);
    return std::nullopt;
  }
  AutoBetLine line;
  line.kind = line_kind::kCondition;
  line.source = c.subject;
  line.code = c.comparison;
  // The number is copied only for an operand that has a number box, so a value left in an unused
  // box does not reach the line.
  if (HasNumberBox(c.subject)) line.sourceNumber = static_cast<int16_t>(c.number);
  if (IsFlagSubject(c.subject)) line.text = TrimBlanks(c.flagName);
  const bool truthBox = input == SubjectInput::FlagAndTruth || input == SubjectInput::Truth ||
                        input == SubjectInput::TruthPlural;
  line.amount = truthBox ? (c.truth ? -1 : 0) : c.value;
  if (ComparesWithSubject(c.comparison)) {
    // The value box has no part in this comparison, so its leftover content is cleared from the
    // line.
    line.amount = 0;
    line.target = c.secondSubject;
    if (HasNumberBox(c.secondSubject)) line.targetNumber = static_cast<int16_t>(c.secondNumber);
  }
  line.display = LineDisplay(line);
  return line;
}

std::optional<AutoBetLine> BuildAction(Session& s, const ActionChoice& c) {
  const ActionCode* a = FindAction(c.action);
  if (a == nullptr || !ActionChoiceValid(*a, c)) return std::nullopt;
  const uint16_t in = a->inputs;
  if ((in & action_input::kLabel) && TrimBlanks(c.text).empty()) {
    ShowMessage(s, "You need to enter a label to go to.", "Log Action", help_topic::kAutoBetLabels, msg::kOk);
    return std::nullopt;
  }
  if ((in & action_input::kFlagName) && TrimBlanks(c.text).empty()) {
    ShowMessage(s, "You need to enter a Flag name.", "Log Action", help_topic::kAutoBetFlags, msg::kOk);
    return std::nullopt;
  }
  AutoBetLine line;
  line.kind = line_kind::kAction;
  line.code = c.action;
  if (in & (action_input::kLabel | action_input::kFlagName)) line.text = TrimBlanks(c.text);
  // Messages and stack names are kept as typed, blanks included, and may be empty; labels and flag
  // names are trimmed and must not be.
  if (in & (action_input::kMessage | action_input::kStackName)) line.text = c.text;
  if (in & action_input::kTruth) line.amount = c.truth ? -1 : 0;
  if (in & action_input::kAmount) line.amount = c.amount;
  if (in & action_input::kSource) {
    line.source = c.source;
    if (HasNumberBox(c.source)) line.sourceNumber = static_cast<int16_t>(c.sourceNumber);
  }
  if (in & action_input::kTarget) {
    line.target = c.target;
    if (IsStackOperand(c.target)) line.targetNumber = static_cast<int16_t>(c.targetNumber);
  }
  // The evaluator names the stack of sourceNumber, as files of the program have always stored it.
  if (in & action_input::kStackName) line.sourceNumber = static_cast<int16_t>(c.targetNumber);
  // Needs the source fields filled above. This text replaces whatever was typed, and ChoicesOfLine
  // leaves it out again.
  if (NamesItsSource(c.action)) line.text = Operand(line.source, SourceText(line.source), line.sourceNumber);
  line.display = LineDisplay(line);
  return line;
}

std::optional<AutoBetLine> BuildLabel(Session& s, const AutoBet& program, std::string_view typed,
                                      std::size_t maxLength) {
  // The second trim removes a blank exposed by the cut: "Start Over" cut to 6 characters leaves
  // "Start ", which becomes "Start".
  const std::string_view name = TrimBlanks(TrimBlanks(typed).substr(0, maxLength));
  if (name.empty()) {
    ShowMessage(s, "You must enter a label name.", "Log Label", help_topic::kAutoBetLabels, msg::kOk);
    return std::nullopt;
  }
  AutoBetLine line;
  line.kind = name.starts_with('\'') ? line_kind::kComment : line_kind::kLabel;
  // Comments may repeat, labels may not. The shortened name is compared, so two long labels that
  // differ only beyond maxLength count as the same.
  if (line.kind == line_kind::kLabel &&
      std::any_of(program.lines.begin(), program.lines.end(), [name](const AutoBetLine& l) {
        return l.kind == line_kind::kLabel && SameName(l.text, name);
      })) {
    ShowMessage(s, "That label name is already in use.", "Log Label", help_topic::kAutoBetLabels, msg::kOk);
    return std::nullopt;
  }
  line.text = name;
  line.display = LineDisplay(line);
  return line;
}

}  // namespace rs
