/*
 * Turns the list of auto-bet lines into an array of steps, one per line and at the same index, so
 * that a line index can serve directly as a jump target. CompileProgram makes one pass that
 * resolves each line's codes into ranges, relations and operations and collects its flags and
 * texts; two later passes over the finished steps work out what can be skipped. The flag list
 * belongs to the caller and may grow in the first pass; steps refer to it by index, so its entries
 * must keep their places afterwards. SetSkips has to run before SetFalseBlockEnds, which reads its
 * results. A code that matches nothing gives an empty range or a fallback value, not an error.
 */
#include "automation/program.h"

#include <algorithm>
#include <cctype>

#include "automation/auto_bet_state.h"
#include "automation/codes.h"
#include "automation/lines.h"
#include "platform/names.h"
#include "stats/bankroll_history_state.h"
#include "table/bets.h"

namespace rs {
namespace {

// "Bankroll average" counts at most the samples of one page of the bankroll history.
constexpr int kMaxAverageSamples = kPageSamples;

// The kind is tested as well because `code` holds a comparison code on condition lines, where the
// same number would mean something else.
bool IsAction(const AutoBetLine& l, int32_t code) {
  return l.kind == line_kind::kAction && l.code == code;
}

// ---------------------------------------------------------------------------------------------
// Lines into steps

StepOp OpOfKind(int16_t kind) {
  switch (kind) {
    case line_kind::kWhen:
      return StepOp::When;
    case line_kind::kWhile:
      return StepOp::While;
    case line_kind::kAndWhen:
      return StepOp::AndWhen;
    case line_kind::kAndWhile:
      return StepOp::AndWhile;
    case line_kind::kOrWhen:
      return StepOp::OrWhen;
    case line_kind::kOrWhile:
      return StepOp::OrWhile;
    case line_kind::kXorWhen:
      return StepOp::XorWhen;
    case line_kind::kXorWhile:
      return StepOp::XorWhile;
    case line_kind::kThen:
      return StepOp::Then;
    case line_kind::kElse:
      return StepOp::Else;
    case line_kind::kDoThis:
      return StepOp::DoThis;
    case line_kind::kCondition:
      return StepOp::Condition;
    case line_kind::kAction:
      return StepOp::Action;
    case line_kind::kLabel:
      return StepOp::Label;
    case line_kind::kComment:
      return StepOp::Comment;
    default:
      return StepOp::OtherKind;
  }
}

// A single position.
Range At(int i) {
  Range r;
  // No trait is set and reach stays Any, so a single item is not treated as a member of a group.
  r.first = r.last = static_cast<int16_t>(i);
  return r;
}

// Both ends are included: Between(1, 6) covers six positions.
Range Between(int first, int last) {
  Range r;
  r.first = static_cast<int16_t>(first);
  r.last = static_cast<int16_t>(last);
  return r;
}

// "Chip-Stack #" n is stack n; "Chip-Stack ref #" n is found on the table when the step runs.
Range StackRange(int32_t code, int number) {
  // A stack number out of range gives the default Range, whose last of -1 lies below its first of
  // 0, so contains() is false for every position.
  if (number < 0 || number > kMaxStackNumber) return {};
  if (code == subject::kChipStack) return At(bet::kChipStack0 + number);
  // A ref range keeps the empty default ends, since its position is not known yet. Code that tests
  // a range for being empty must look at kStackRef first.
  Range r;
  r.number = static_cast<int16_t>(number);
  r.traits = range_trait::kStackRef;
  return r;
}

// Only the average carries a sample count, lowered to kMaxAverageSamples when it is larger; for
// the plain bankroll the number stays 0.
Range BankrollRange(bool average, int number) {
  Range r = At(bet::kBankroll);
  r.traits = range_trait::kBankroll;
  if (average) {
    r.traits |= range_trait::kAverage;
    r.number = static_cast<int16_t>(std::min(number, kMaxAverageSamples));
  }
  return r;
}

// A subject or second subject: a bet, the bankroll or its average, a chip stack, or the Any, All
// or Total item of a group.
Range OperandRange(int32_t code, int number) {
  if (IsBet(code)) return At(code);
  if (code == subject::kBankroll || code == subject::kBankrollAverage)
    return BankrollRange(code == subject::kBankrollAverage, number);
  if (IsStackOperand(code)) return StackRange(code, number);
  // What remains must lie in the Any, All and Total families, which follow each other in that
  // order. The remainder below gives the group within its family, so the family bases have to be
  // multiples of kGroupSpan.
  if (code < subject::kAnyGroup || code >= subject::kTotalGroup + subject::kGroupSpan) return {};
  const int g = code % subject::kGroupSpan;
  Range r;
  if (g == subject::kChipStackGroup) {
    r = Between(bet::kChipStack0, bet::kChipStackLast);
  } else if (g >= 1 && g <= static_cast<int>(kBetGroups.size())) {
    // Groups are numbered from 1 and the table from 0, so group 1 is entry 0. A group number that
    // fits neither branch leaves the range empty, though it still gets the group trait and a
    // reach.
    r = Between(kBetGroups[g - 1].first, kBetGroups[g - 1].last);
  }
  r.traits = range_trait::kGroup;
  r.reach = code < subject::kAllGroup ? Reach::Any : code < subject::kTotalGroup ? Reach::All : Reach::Total;
  return r;
}

// The "of" operand of an action: its value is 0 when it names nothing.
Range SourceRange(int32_t code, int number) {
  // Unlike OperandRange, this accepts no Any, All or Total code: such a code falls through to the
  // empty range.
  if (code == subject::kBankroll || code == subject::kBankrollAverage)
    return BankrollRange(code == subject::kBankrollAverage, number);
  if (IsBet(code)) return At(code);
  if (IsStackOperand(code)) return StackRange(code, number);
  return {};
}

// The positions (or dice outcomes) an action line runs over, ascending.
Range TargetRange(int32_t code, int number) {
  // One row of first and last position per code, in code order from kAllBets: kAllBets + 1 gives
  // positions 1 to 6. A code added between kAllBets and kAllBuyBets needs a row at the same place,
  // or the codes after it read the wrong row.
  constexpr int kGroups[10][2] = {{1, 83},  {1, 6},   {7, 12},  {13, 18}, {19, 24},
                                  {25, 30}, {31, 36}, {32, 35}, {31, 36}, {37, 42}};
  if (code >= target::kAllBets && code <= target::kAllBuyBets) {
    const int g = code - target::kAllBets;
    Range r = Between(kGroups[g][0], kGroups[g][1]);
    // The outside place numbers are not next to each other, so a first and last position cannot
    // express them; the trait marks the range as holding only some of its positions.
    if (code == target::kAllOutsidePlaceBets) r.traits |= range_trait::kOutsidePlace;
    if (code >= target::kAllPlaceBets && code <= target::kAllOutsidePlaceBets)
      r.traits |= range_trait::kPlaceGroup;
    return r;
  }
  if (code == target::kAllChipStacks) return Between(bet::kChipStack0, bet::kChipStackLast);
  if (IsStackOperand(code)) return StackRange(code, number);
  // This range and the next one count dice outcomes, not bet positions. Nothing in the Range tells
  // the two apart, so the step's action has to.
  if (code == target::kAllTheNumbers) return Between(kFirstOutcome, kLastResetOutcome);
  if (IsDiceOutcome(code)) return At(OutcomeOf(code));
  if (IsBet(code)) return At(code);
  return {};
}

// The six relations by their offset from the first code of a family; any other offset reads as
// "not less", as it always has.
Relation OffsetRelation(int32_t offset) {
  // The table follows the order of the codes: offset 2 gives Greater and offset 4 gives Less,
  // while -1 and 6 both end at NotLess.
  constexpr Relation kSix[] = {Relation::Equal,      Relation::NotEqual, Relation::Greater,
                               Relation::NotGreater, Relation::Less,     Relation::NotLess};
  return offset >= 0 && offset < 6 ? kSix[offset] : Relation::NotLess;
}

// The streak codes form two sets, the plain ones from kHasWon to kHasLostMoreThan and their
// negated forms. StreakRelation does not check its index, so it may be called only for codes
// accepted here.
bool IsStreakCode(int32_t code) {
  return (code >= comparison::kHasWon && code <= comparison::kHasLostMoreThan) || IsNegatedComparison(code);
}

Relation StreakRelation(int32_t code) {
  constexpr Relation kStreaks[] = {Relation::Won,          Relation::WonMoreThan,    Relation::Lost,
                                   Relation::LostMoreThan, Relation::NotWon,         Relation::NotWonMoreThan,
                                   Relation::NotLost,      Relation::NotLostMoreThan};
  // NegatedBase is called for plain and negated codes alike, so it has to leave a plain code as it
  // is. The negated relations repeat the order of the plain ones four places further on: base 2 is
  // Lost, and its negated form is 2 + 4 = 6, NotLost.
  const int32_t base = NegatedBase(code) - comparison::kHasWon;
  return kStreaks[base + (IsNegatedComparison(code) ? 4 : 0)];
}

// "number", "number more than", and "number less than" for any other code.
Relation CountRelation(int32_t code) {
  if (code == comparison::kNumber) return Relation::Number;
  if (code == comparison::kNumberMoreThan) return Relation::NumberMoreThan;
  return Relation::NumberLessThan;
}

// A code outside the dice family gives Never instead of some fallback comparison. Inside it the
// table follows the code order, so kHasRolled + 3 gives RolledLessThan.
Relation DiceRelation(int32_t code) {
  constexpr Relation kDice[] = {Relation::Rolled,          Relation::RolledMoreThan,
                                Relation::NotRolled,       Relation::RolledLessThan,
                                Relation::RolledInTheLast, Relation::NotRolledInTheLast};
  if (code < comparison::kHasRolled || code > comparison::kHasNotRolledInTheLast) return Relation::Never;
  return kDice[code - comparison::kHasRolled];
}

// The point numbers a comparison names, as bits; "any number" is every point.
uint16_t PointBits(int32_t code) {
  // Bit n stands for point number n: 0x360 has bits 5, 6, 8 and 9 set, and 0x140 has bits 6 and 8.
  // The index is not checked against the table size, so kPointLast may lie at most seven above
  // kNumberSetFirst.
  constexpr uint16_t kSets[8] = {0x360, 0x630, 0x550, 0x070, 0x700, 0x410, 0x220, 0x140};
  // Bits 1 to 15 are set and bit 0 is clear, so a point number of 0 does not count as "any
  // number".
  if (code == comparison::kAnyNumber) return 0xFFFE;
  if (code >= comparison::kSingleNumberFirst && code <= comparison::kSingleNumberLast)
    return static_cast<uint16_t>(1u << (code - comparison::kSingleNumberBase));
  if (code >= comparison::kNumberSetFirst && code <= comparison::kPointLast)
    return kSets[code - comparison::kNumberSetFirst];
  return 0;
}

// The subjects about the roll, the point, the answers, the hours and the flags.
bool GameReader(int32_t code, ConditionReader& reader) {
  // The result says whether the subject belongs here, and the reader is written only when it does.
  // ResolveCondition relies on this to test and assign in one call and still pass other subjects
  // on to ResolveItems.
  switch (code) {
    case subject::kInitializing:
      reader = ConditionReader::Initializing;
      return true;
    case subject::kEachRoll:
      reader = ConditionReader::EachRoll;
      return true;
    case subject::kNextComeOut:
      reader = ConditionReader::NextComeOut;
      return true;
    case subject::kNextNotComeOut:
      reader = ConditionReader::NextNotComeOut;
      return true;
    case subject::kLastComeOut:
      reader = ConditionReader::LastComeOut;
      return true;
    case subject::kLastNotComeOut:
      reader = ConditionReader::LastNotComeOut;
      return true;
    case subject::kPointEstablished:
      reader = ConditionReader::PointOn;
      return true;
    case subject::kPointNotEstablished:
      reader = ConditionReader::PointNotOn;
      return true;
    case subject::kPointDecidedFor:
      reader = ConditionReader::PointDecidedFor;
      return true;
    case subject::kPointDecidedAgainst:
      reader = ConditionReader::PointDecidedAgainst;
      return true;
    case subject::kLastAnswerYes:
      reader = ConditionReader::AnswerYes;
      return true;
    case subject::kLastAnswerNo:
      reader = ConditionReader::AnswerNo;
      return true;
    case subject::kSimulatedHours:
      reader = ConditionReader::Hours;
      return true;
    default:
      return false;
  }
}

ConditionReader FlagReader(int32_t code) {
  // The caller has to test IsFlagSubject first, because every code not listed here reads as the
  // count of false flags.
  switch (code) {
    case subject::kFlag:
      return ConditionReader::Flag;
    case subject::kAnyFlag:
      return ConditionReader::AnyFlag;
    case subject::kAllFlags:
      return ConditionReader::AllFlags;
    case subject::kTotalTrueFlags:
      return ConditionReader::TrueFlags;
    default:
      return ConditionReader::FalseFlags;
  }
}

// Items and totals: the streak codes first, then the comparisons with a second subject, the counts
// of a total, and the money relations.
void ResolveItems(ProgramStep& step, const AutoBetLine& l) {
  step.subject = OperandRange(l.source, l.sourceNumber);
  // The second range is filled in for every comparison, even one with the constant; againstSecond
  // tells whether it counts.
  step.second = OperandRange(l.target, l.targetNumber);
  step.reader = step.subject.reach == Reach::Total ? ConditionReader::Totals : ConditionReader::Items;
  if (IsStreakCode(l.code)) {
    step.relation = StreakRelation(l.code);
  } else if (ComparesWithSubject(l.code)) {
    step.againstSecond = true;
    step.relation = OffsetRelation(l.code - comparison::kSubjectFirst);
  } else if (step.reader == ConditionReader::Totals && l.code >= comparison::kCountFirst &&
             l.code <= comparison::kCountLast) {
    // Counts apply to totals alone. The same code on a single item or an Any or All group goes on
    // to the money relations below.
    step.relation = CountRelation(l.code);
  } else {
    step.relation = OffsetRelation(l.code - comparison::kMoneyFirst);
  }
}

void ResolveCondition(ProgramStep& step, const AutoBetLine& l) {
  // The tests go from the special subjects to the general ones, and ResolveItems takes whatever is
  // left. An unknown subject therefore becomes an Items condition over an empty range.
  if (IsDiceOutcome(l.source)) {
    step.reader = ConditionReader::Dice;
    step.subject = At(OutcomeOf(l.source));
    step.relation = DiceRelation(l.code);
  } else if (IsFlagSubject(l.source)) {
    step.reader = FlagReader(l.source);
    step.relation = CountRelation(l.code);
  } else if (GameReader(l.source, step.reader)) {
    // Both fields are filled in for each of these subjects and the reader decides which one
    // matters: the point set for a point condition, the relation for the simulated hours.
    step.points = PointBits(l.code);
    step.relation = OffsetRelation(l.code - comparison::kMoneyFirst);
  } else {
    ResolveItems(step, l);
  }
}

// Several codes share one operation, and ResolveAction records the difference elsewhere:
// valueOfRange for messages that show a value, `from` for ATM percentages. Arithmetic codes must
// be taken out before the call, as they would give None here.
ActionOp OtherAction(int32_t code) {
  switch (code) {
    case action::kBuyPlaceBet:
      return ActionOp::BuyPlaceBet;
    case action::kCallOff:
      return ActionOp::CallOff;
    case action::kCallOn:
      return ActionOp::CallOn;
    case action::kResetWinsLosses:
      return ActionOp::ResetWinsLosses;
    case action::kResetRolls:
      return ActionOp::ResetRolls;
    case action::kStop:
      return ActionOp::Stop;
    case action::kGoTo:
      return ActionOp::GoTo;
    case action::kReturn:
      return ActionOp::Return;
    case action::kSetFlag:
      return ActionOp::SetFlag;
    case action::kSetAllFlags:
      return ActionOp::SetAllFlags;
    case action::kShowMessage:
    case action::kYesNoQuestion:
    case action::kValueMessage:
    case action::kValueQuestion:
      return ActionOp::Message;
    case action::kGetInput:
      return ActionOp::GetInput;
    case action::kPlaySound:
      return ActionOp::PlaySound;
    case action::kShowSteps:
      return ActionOp::ShowSteps;
    case action::kNameChipStack:
      return ActionOp::NameChipStack;
    case action::kNameChipStackRef:
      return ActionOp::NameChipStackRef;
    case action::kClearStackNames:
      return ActionOp::ClearStackNames;
    case action::kAutoHandleWinnings:
      return ActionOp::AutoHandleWinnings;
    case action::kTakeFullOdds:
      return ActionOp::TakeFullOdds;
    case action::kLayFullOdds:
      return ActionOp::LayFullOdds;
    case action::kAtmWithdraw:
    case action::kAtmWithdrawPercent:
      return ActionOp::AtmWithdraw;
    case action::kAtmDeposit:
    case action::kAtmDepositPercent:
      return ActionOp::AtmDeposit;
    default:
      return ActionOp::None;
  }
}

// The arithmetic forms: the amount, a percentage now or before the roll, or a source's value now or
// before the roll, chosen as the highest, lowest or average of the group.
void ResolveArithmetic(ProgramStep& step, int32_t code) {
  constexpr Arithmetic kOps[] = {Arithmetic::Bet, Arithmetic::Add, Arithmetic::Subtract, Arithmetic::Multiply,
                                 Arithmetic::Divide};
  const int32_t form = ArithmeticFormOf(code);
  step.action = ActionOp::Arithmetic;
  // The operation families are numbered from 1, each kFamilySpan codes wide: a code in the third
  // family gives 3 - 1 = 2, Subtract. IsArithmeticAction has to hold, or the index can leave the
  // table.
  step.arithmetic = kOps[code / action::kFamilySpan - 1];
  if (form == arithmetic_form::kAmount) {
    step.from = ValueFrom::Amount;
  } else if (form <= arithmetic_form::kPercentOfLast) {
    step.from = form == arithmetic_form::kPercent ? ValueFrom::PercentNow : ValueFrom::PercentBefore;
  } else {
    // The source forms alternate, odd for the value now and even for the value before the roll, so
    // a new form has to keep this parity.
    step.from = form % 2 == 1 ? ValueFrom::SourceNow : ValueFrom::SourceBefore;
    // The forms ascend in pairs, highest, lowest, then average, so two upper bounds are enough to
    // choose. The amount and percentage forms never get here and keep Choice::Each.
    step.choice = form <= arithmetic_form::kHighestOfLast  ? Choice::Highest
                  : form <= arithmetic_form::kLowestOfLast ? Choice::Lowest
                                                           : Choice::Average;
  }
}

void ResolveAction(ProgramStep& step, const AutoBetLine& l) {
  step.subject = SourceRange(l.source, l.sourceNumber);
  step.second = TargetRange(l.target, l.targetNumber);
  step.number = l.sourceNumber;
  // Arithmetic lines leave here because OtherAction does not know their codes; the ranges set
  // above are what they work on.
  if (IsArithmeticAction(l.code)) return ResolveArithmetic(step, l.code);
  step.action = OtherAction(l.code);
  // Plain ATM lines need no counterpart, since `from` starts out as Amount.
  if (l.code == action::kAtmWithdrawPercent || l.code == action::kAtmDepositPercent)
    step.from = ValueFrom::PercentNow;
  if (l.code == action::kValueMessage || l.code == action::kValueQuestion) step.valueOfRange = true;
  // Here the target field holds the handling mode and not a position, so it replaces the stack
  // number set above. The range already made from it in `second` has no meaning for this action.
  if (l.code == action::kAutoHandleWinnings) step.number = static_cast<int16_t>(l.target);
}

// ---------------------------------------------------------------------------------------------
// Messages, flags, labels and groups

MessageFamily FamilyOf(const AutoBetLine& l) {
  if (l.kind != line_kind::kAction) return MessageFamily::None;
  if (l.code == action::kShowMessage || l.code == action::kValueMessage) return MessageFamily::Message;
  if (l.code == action::kYesNoQuestion || l.code == action::kValueQuestion) return MessageFamily::Question;
  return MessageFamily::None;
}

// A "Get input" line goes on with the text of the message lines before it.
bool ContinuesMessage(const AutoBetLine& l) {
  // A "Get input" line belongs to no family of its own, so it is named separately here. It can end
  // a joined message but does not continue a question.
  return FamilyOf(l) == MessageFamily::Message || IsAction(l, action::kGetInput);
}

// Lines whose text is a name to look up, such as flags and labels, are left out because they
// resolve to an index or a jump. "Get input" is left out too, as its text comes from the display
// string.
bool UsesText(const AutoBetLine& l) {
  if (l.kind != line_kind::kAction) return false;
  switch (l.code) {
    case action::kShowMessage:
    case action::kYesNoQuestion:
    case action::kPlaySound:
    case action::kNameChipStack:
    case action::kNameChipStackRef:
      return true;
    default:
      return false;
  }
}

// Only the single-flag subject carries a name; the any, all and total flag subjects read the whole
// list. AddFlagNames and CompileProgram share this test so that they agree on which lines bring in
// flags.
bool UsesFlag(const AutoBetLine& l) {
  return (l.kind == line_kind::kCondition && l.source == subject::kFlag) || IsAction(l, action::kSetFlag);
}

// A flag already in the list keeps its state, and a new one goes at the end, so indexes handed out
// earlier stay valid.
int32_t FindOrAddFlag(std::vector<AutoBetFlag>& flags, const std::string& name) {
  for (size_t k = 0; k < flags.size(); ++k)
    if (SameName(flags[k].name, name)) return static_cast<int32_t>(k);
  flags.push_back({std::string(TrimBlanks(name)), flag_state::kFalse});
  return static_cast<int32_t>(flags.size() - 1);
}

// When two labels have the same name, the first one wins. The search covers the whole program, so
// a jump may lead forwards or backwards.
int32_t FindLabel(const std::vector<AutoBetLine>& lines, const std::string& name) {
  for (size_t k = 0; k < lines.size(); ++k)
    if (lines[k].kind == line_kind::kLabel && SameName(lines[k].text, name)) return static_cast<int32_t>(k);
  return -1;
}

// Only the direct neighbours count, so even a comment line between two messages separates them.
// For message A, message B, "Get input", message C: A starts a text, "Get input" ends it, and C
// starts a new one because "Get input" is not itself of the Message family.
void SetFamily(ProgramStep& step, const std::vector<AutoBetLine>& lines, size_t k) {
  const AutoBetLine& l = lines[k];
  const AutoBetLine* prev = k > 0 ? &lines[k - 1] : nullptr;
  const AutoBetLine* next = k + 1 < lines.size() ? &lines[k + 1] : nullptr;
  step.family = FamilyOf(l);
  if (step.family == MessageFamily::Question) {
    step.familyStarts = !prev || FamilyOf(*prev) != MessageFamily::Question;
    step.familyEnds = !next || FamilyOf(*next) != MessageFamily::Question;
  } else if (ContinuesMessage(l)) {
    step.familyStarts = !prev || FamilyOf(*prev) != MessageFamily::Message;
    step.familyEnds = IsAction(l, action::kGetInput) || !next || !ContinuesMessage(*next);
  }
}

// Only the highest, lowest and average lines read the accumulators, so only their groups clear them.
bool StartsGroup(const std::vector<AutoBetLine>& lines, size_t k) {
  // A group is an unbroken run of action lines with the same code and target; their sources may
  // differ, since these are the values being compared. Of three such lines in a row only the first
  // returns true, and any other line between them starts a new group.
  const AutoBetLine& l = lines[k];
  if (l.kind != line_kind::kAction || !ReadsAccumulators(l.code)) return false;
  if (k == 0) return true;
  const AutoBetLine& p = lines[k - 1];
  return p.kind != line_kind::kAction || p.code != l.code || p.target != l.target ||
         p.targetNumber != l.targetNumber;
}

// A condition that is not evaluated leaves the run as it was, so the conditions after it are not
// evaluated either; the same holds for a skipped action. Each run of them ends at one step.
void SetSkips(std::vector<ProgramStep>& steps) {
  // Working backwards means the next step's skipTo is already final and can be copied. For Then,
  // Action, Action, Comment at 0 to 3, step 2 gets 3, step 1 copies 3 and step 0 gets 1. At the
  // end of the program the value is steps.size(), so a runner must check it before use.
  int32_t end = static_cast<int32_t>(steps.size());
  for (int32_t k = end - 1; k >= 0; --k) {
    const bool continues =
        k + 1 < end && steps[static_cast<size_t>(k + 1)].op == steps[static_cast<size_t>(k)].op;
    steps[static_cast<size_t>(k)].skipTo = continues ? steps[static_cast<size_t>(k + 1)].skipTo : k + 1;
  }
}

// A false condition decides its block when only and-blocks, whose conditions are then not
// evaluated, come before "Then": that "Then" only starts a block whose actions are all skipped.
void SetFalseBlockEnds(std::vector<ProgramStep>& steps) {
  const auto end = static_cast<int32_t>(steps.size());
  // The bounds test is part of the lookup because j can run past the last step when a program ends
  // in the middle of a block.
  auto is = [&](int32_t j, StepOp op) { return j < end && steps[static_cast<size_t>(j)].op == op; };
  for (int32_t k = 0; k < end; ++k) {
    if (!is(k, StepOp::Condition)) continue;
    int32_t j = k + 1;
    while (is(j, StepOp::AndWhen) || is(j, StepOp::AndWhile)) {
      ++j;
      // A whole run of conditions is passed at once through the skipTo from SetSkips. In While,
      // Condition, AndWhile, Condition, Then, Action, Action at 0 to 6, k = 1 moves j to 2, 3 and
      // then 4, finds "Then" there and gets 7.
      if (is(j, StepOp::Condition)) j = steps[static_cast<size_t>(j)].skipTo;
    }
    // An or-block, an xor-block or another condition directly after this one can still change the
    // outcome, so the step keeps -1.
    if (!is(j, StepOp::Then)) continue;
    // A "Then" without actions is passed by itself; otherwise the whole run of actions after it is
    // passed too.
    steps[static_cast<size_t>(k)].pastFalseThen =
        is(j + 1, StepOp::Action) ? steps[static_cast<size_t>(j + 1)].skipTo : j + 1;
  }
}

}  // namespace

void AddFlagNames(const AutoBet& program, std::vector<AutoBetFlag>& flags) {
  // The lines are visited in the same order as in CompileProgram, so both build the list in the
  // same order; the returned index is not needed here.
  for (const AutoBetLine& l : program.lines)
    if (UsesFlag(l)) FindOrAddFlag(flags, l.text);
}

Program CompileProgram(const AutoBet& program, std::vector<AutoBetFlag>& flags) {
  const std::vector<AutoBetLine>& lines = program.lines;
  Program p;
  p.steps.reserve(lines.size());
  // Every line yields exactly one step, comments and labels included. Leaving one out would shift
  // all jump and skip targets, which are line indexes.
  for (size_t k = 0; k < lines.size(); ++k) {
    const AutoBetLine& l = lines[k];
    ProgramStep step;
    step.op = OpOfKind(l.kind);
    step.constant = l.amount;
    if (step.op == StepOp::Condition) ResolveCondition(step, l);
    if (step.op == StepOp::Action) ResolveAction(step, l);
    if (IsAction(l, action::kGoTo)) step.jump = FindLabel(lines, l.text);
    // `index` means a flag here and a text in the two blocks below. No line meets more than one of
    // these conditions, so they cannot overwrite each other.
    if (UsesFlag(l)) step.index = FindOrAddFlag(flags, l.text);
    if (UsesText(l)) {
      // The index is taken before the push, when the size is still the position of the new entry.
      step.index = static_cast<int32_t>(p.texts.size());
      p.texts.push_back(std::string(TrimBlanks(l.text)));
    }
    if (IsAction(l, action::kGetInput)) {
      step.index = static_cast<int32_t>(p.texts.size());
      // The text is what follows the first 34 characters of the displayed line. A shorter display
      // gives an empty text that still takes an entry, so the index stays valid.
      p.texts.push_back(l.display.size() > 34 ? l.display.substr(34) : std::string());
    }
    // The neighbours are read from the lines and not from the steps, because the next step does
    // not exist yet.
    SetFamily(step, lines, k);
    step.groupStarts = StartsGroup(lines, k);
    p.steps.push_back(step);
  }
  SetSkips(p.steps);
  SetFalseBlockEnds(p.steps);
  return p;
}

}  // namespace rs
