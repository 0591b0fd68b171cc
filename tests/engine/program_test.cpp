// Programs run through the compiled steps: every reader and relation a condition can resolve to,
// nested blocks, and the runs of lines that are passed without being evaluated.
#include "automation/program.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "automation/auto_bet_state.h"
#include "automation/codes.h"
#include "automation/evaluate.h"
#include "platform/headless_frontend.h"
#include "session.h"
#include "stats/rolls_since.h"
#include "table/catalogue_setup.h"

namespace rs {
namespace {

constexpr int kStack1 = bet::kChipStack0 + 1;
constexpr int kStack2 = bet::kChipStack0 + 2;
constexpr int kStack3 = bet::kChipStack0 + 3;
// The place bets lie in a row with no slot for a 7, so the 8 comes directly after the 6, at three
// past the 4.
constexpr int kPlace5 = bet::kPlace4 + 1;
constexpr int kPlace6 = bet::kPlace4 + 2;
constexpr int kPlace8 = bet::kPlace4 + 3;

// Gives a line with only its kind set, which is enough for block starters and for then and else
// lines. The other fields keep their defaults.
AutoBetLine Start(int16_t kind) {
  AutoBetLine l;
  l.kind = kind;
  return l;
}

// A condition's right-hand side uses the line's target fields: second goes to target and
// secondNumber to targetNumber. For example, (kBankroll, kSubjectFirst + 0, 0, kChipStack, 0, 2)
// asks whether the bankroll equals chip stack 2. A comparison with a fixed figure needs only
// amount.
AutoBetLine Cond(int32_t subjectCode, int32_t code, double amount = 0, int32_t second = 0,
                 int16_t sourceNumber = 0, int16_t secondNumber = 0, std::string text = {}) {
  AutoBetLine l;
  l.kind = line_kind::kCondition;
  l.source = subjectCode;
  l.code = code;
  l.amount = amount;
  l.target = second;
  l.sourceNumber = sourceNumber;
  l.targetNumber = secondNumber;
  l.text = std::move(text);
  return l;
}

// The wanted truth value travels in amount, as -1 for True and 0 for False, and the flag's name in
// text. The any, all and total readers cover the flags together and need no name.
AutoBetLine FlagCond(int32_t subjectCode, bool truth, std::string name = {}) {
  return Cond(subjectCode, 0, truth ? -1 : 0, 0, 0, 0, std::move(name));
}

// The argument order differs from Cond: the action code comes first, then the target, and the
// source follows the amount. Mixing up sourceNumber and targetNumber still compiles, because both
// are int16_t, but then a different stack is read or written.
AutoBetLine Act(int32_t code, int32_t targetCode, double amount = 0, int32_t source = 0,
                int16_t sourceNumber = 0, int16_t targetNumber = 0, std::string text = {}) {
  AutoBetLine l;
  l.kind = line_kind::kAction;
  l.code = code;
  l.target = targetCode;
  l.amount = amount;
  l.source = source;
  l.sourceNumber = sourceNumber;
  l.targetNumber = targetNumber;
  l.text = std::move(text);
  return l;
}

// Adds to chip stack 1, the record of which actions ran.
AutoBetLine Mark(double amount) {
  // The final 1 is targetNumber and picks the stack. Marks add up instead of overwriting each
  // other, so the total shows which ones ran: marks of 1 and 4 leave 5, and a mark that runs twice
  // counts twice.
  return Act(action::kAdd, target::kChipStack, amount, 0, 0, 1);
}

// The name goes in text, the same field in which a kGoTo action carries the name of the label it
// jumps to.
AutoBetLine Label(std::string name) {
  AutoBetLine l;
  l.kind = line_kind::kLabel;
  l.text = std::move(name);
  return l;
}

// A rule around one condition: 1 on chip stack 1 when it holds, 2 when it does not.
std::vector<AutoBetLine> Rule(AutoBetLine condition, int16_t starter = line_kind::kWhile) {
  // A result of 0 would mean that neither block ran and 3 that both did, so an expected 1 or 2
  // checks the branch taken as well as the one passed over.
  return {Start(starter), std::move(condition),    Start(line_kind::kThen),
          Mark(1),        Start(line_kind::kElse), Mark(2)};
}

// A fresh session after its fifth roll: the bankroll stood at 1000 before it and after it.
struct Table {
  // The frontend must be declared before the session, since members are built in declaration order
  // and the session is constructed from it.
  HeadlessFrontend fe;
  Session s{fe};
  Table() {
    Bankroll(s.table) = 1000;
    // With the amount after the roll equal to the current one, a condition on the bankroll is not
    // newly true. A when rule therefore goes to its else block unless a setup changes one of the
    // two.
    s.roll.AmountAfterRoll[bet::kBankroll] = 1000;
    s.roll.TableBeforeRoll[bet::kBankroll] = 1000;
    s.stats.RollCount[0] = 5;
    // One less than the roll count, so the fifth roll looks like one the program has not yet run
    // for.
    s.autoBetRun.RollCountSeen = 4;
  }
  // The lines go in first, then AutoBetProgramChanged is told of them, and only then does the
  // program run. The result is the full balance of chip stack 1, including anything a setup put
  // there beforehand.
  int32_t Run(std::vector<AutoBetLine> lines) {
    s.autoBet.lines = std::move(lines);
    AutoBetProgramChanged(s);
    RunAutoBet(s);
    return s.table.BetAmount[kStack1];
  }
};

struct Case {
  const char* name;
  // A plain function pointer, so a lambda given here cannot capture anything; whatever it needs
  // must come through the session or from constants.
  void (*setup)(Session&);
  std::vector<AutoBetLine> lines;
  int32_t stack1;  // what the program leaves on chip stack 1
};

void Nothing(Session&) {}

// Each case gets a new table, so amounts, flags and counters cannot carry over from one to the
// next. The setup runs after the table's constructor and may override its values. The case name is
// printed on a failure, as the cases share one expectation.
void RunCases(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    Table t;
    c.setup(t.s);
    EXPECT_EQ(t.Run(c.lines), c.stack1) << c.name;
  }
}

// The sign of the streak gives its direction: 2 stands for two wins in a row and -2 for two
// losses. The bet is also marked as decided by the last roll.
void FieldWonTwice(Session& s) {
  s.stats.WinLossStreak[bet::kField] = 2;
  s.stats.DecidedLastRoll.Set(bet::kField, true);
}

void FieldLostTwice(Session& s) {
  s.stats.WinLossStreak[bet::kField] = -2;
  s.stats.DecidedLastRoll.Set(bet::kField, true);
}

// Both the current and the after-roll amount are set, so the stack looks unchanged since the roll.
// It equals the bankroll, which makes equal, not greater and not less the relations that hold
// between them.
void StackTwoHolds1000(Session& s) {
  s.table.BetAmount[kStack2] = 1000;
  s.roll.AmountAfterRoll[kStack2] = 1000;
}

// Two bets of $12 give a count of 2 and a total of $24, so conditions on the number and on the
// money can be told apart.
void PlaceSixAndEight(Session& s) {
  s.table.BetAmount[kPlace6] = s.table.BetAmount[kPlace8] = 12;
}

// The current and the previous figures together describe a last roll that was a 7: its count went
// from 2 to 3, and the rolls since it from 4 to 0.
void SevensRolled(Session& s) {
  s.stats.OutcomeCount[7] = 3;
  s.stats.OutcomeCountBefore[7] = 2;
  SetRollsSince(s.stats, 7, 0);
  SetRollsSinceBefore(s.stats, 7, 4);
  s.stats.OutcomeCount[0] = 10;
}

// The point is now 6, but the last roll was made with no point, as on a come-out roll that has
// just established it.
void PointSix(Session& s) {
  s.table.Point = 6;
  s.roll.RollPoint = 0;
}

TEST(Program, EveryRelationOfTheMoneyAndSubjectComparisons) {
  using namespace comparison;
  // Both families order their six relations alike: equal, not equal, greater, not greater, less,
  // not less. An odd offset is thus the negation of the even one before it. The last case uses a
  // code from neither family, and 1000 against 1000 is not less, so it holds.
  const std::vector<Case> cases = {
      {"bankroll equal", Nothing, Rule(Cond(subject::kBankroll, kMoneyFirst + 0, 1000)), 1},
      {"bankroll not equal", Nothing, Rule(Cond(subject::kBankroll, kMoneyFirst + 1, 1000)), 2},
      {"bankroll greater", Nothing, Rule(Cond(subject::kBankroll, kMoneyFirst + 2, 500)), 1},
      {"bankroll not greater", Nothing, Rule(Cond(subject::kBankroll, kMoneyFirst + 3, 500)), 2},
      {"bankroll less", Nothing, Rule(Cond(subject::kBankroll, kMoneyFirst + 4, 500)), 2},
      {"bankroll not less", Nothing, Rule(Cond(subject::kBankroll, kMoneyFirst + 5, 1000)), 1},
      {"against a stack: equal", StackTwoHolds1000,
       Rule(Cond(subject::kBankroll, kSubjectFirst + 0, 0, subject::kChipStack, 0, 2)), 1},
      {"against a stack: not equal", StackTwoHolds1000,
       Rule(Cond(subject::kBankroll, kSubjectFirst + 1, 0, subject::kChipStack, 0, 2)), 2},
      {"against a stack: greater", StackTwoHolds1000,
       Rule(Cond(subject::kBankroll, kSubjectFirst + 2, 0, subject::kChipStack, 0, 2)), 2},
      {"against a stack: not greater", StackTwoHolds1000,
       Rule(Cond(subject::kBankroll, kSubjectFirst + 3, 0, subject::kChipStack, 0, 2)), 1},
      {"against a stack: less", StackTwoHolds1000,
       Rule(Cond(subject::kBankroll, kSubjectFirst + 4, 0, subject::kChipStack, 0, 2)), 2},
      {"against a stack: not less", StackTwoHolds1000,
       Rule(Cond(subject::kBankroll, kSubjectFirst + 5, 0, subject::kChipStack, 0, 2)), 1},
      {"a code outside the families reads as not less", Nothing,
       Rule(Cond(subject::kBankroll, kNumber, 1000)), 1},
  };
  RunCases(cases);
}

TEST(Program, EveryStreakCountAndDiceRelation) {
  using namespace comparison;
  // The four negations follow the order won, won more than, lost, lost more than. After two wins,
  // "has not lost twice" holds and "has not won twice" does not. The last case would be true by
  // its figures, a count of 3 against an amount of 3, yet it must take the else block because a
  // dice outcome has no money comparison.
  const std::vector<Case> cases = {
      {"field has won twice", FieldWonTwice, Rule(Cond(bet::kField, kHasWon, 2)), 1},
      {"field has won more than once", FieldWonTwice, Rule(Cond(bet::kField, kHasWonMoreThan, 1)), 1},
      {"field has lost twice", FieldWonTwice, Rule(Cond(bet::kField, kHasLost, 2)), 2},
      {"field has lost more than 0", FieldWonTwice, Rule(Cond(bet::kField, kHasLostMoreThan, 0)), 2},
      {"field has not won twice", FieldWonTwice, Rule(Cond(bet::kField, kNegationFirst + 0, 2)), 2},
      {"field has not won more than once", FieldWonTwice, Rule(Cond(bet::kField, kNegationFirst + 1, 1)), 2},
      {"field has not lost twice", FieldWonTwice, Rule(Cond(bet::kField, kNegationFirst + 2, 2)), 1},
      {"field has not lost more than 0", FieldWonTwice, Rule(Cond(bet::kField, kNegationFirst + 3, 0)), 1},
      {"field has lost twice, after losing twice", FieldLostTwice, Rule(Cond(bet::kField, kHasLost, 2)), 1},
      {"field has lost more than once", FieldLostTwice, Rule(Cond(bet::kField, kHasLostMoreThan, 1)), 1},
      {"field has not won twice, after losing", FieldLostTwice,
       Rule(Cond(bet::kField, kNegationFirst + 0, 2)), 1},
      {"field has not won more than once, after losing", FieldLostTwice,
       Rule(Cond(bet::kField, kNegationFirst + 1, 1)), 1},
      {"field has not lost twice, after losing twice", FieldLostTwice,
       Rule(Cond(bet::kField, kNegationFirst + 2, 2)), 2},
      {"field has not lost more than once, after losing twice", FieldLostTwice,
       Rule(Cond(bet::kField, kNegationFirst + 3, 1)), 2},
      {"total place bets: number 2", PlaceSixAndEight,
       Rule(Cond(subject::kTotalGroup + bet_group::kPlace, kNumber, 2)), 1},
      {"total place bets: number more than 2", PlaceSixAndEight,
       Rule(Cond(subject::kTotalGroup + bet_group::kPlace, kNumberMoreThan, 2)), 2},
      {"total place bets: number less than 3", PlaceSixAndEight,
       Rule(Cond(subject::kTotalGroup + bet_group::kPlace, kNumberLessThan, 3)), 1},
      {"total place bets greater than $20", PlaceSixAndEight,
       Rule(Cond(subject::kTotalGroup + bet_group::kPlace, kMoneyFirst + 2, 20)), 1},
      {"total bets have won", FieldWonTwice,
       Rule(Cond(subject::kTotalGroup + bet_group::kAllBets, kHasWon, 2)), 1},
      {"a 7 has rolled (each)", SevensRolled, Rule(Cond(DiceOutcome(7), kHasRolled, 0)), 1},
      {"a 7 has rolled more than twice", SevensRolled, Rule(Cond(DiceOutcome(7), kHasRolledMoreThan, 2)), 1},
      {"a 7 has not rolled (each)", SevensRolled, Rule(Cond(DiceOutcome(7), kHasNotRolled, 0)), 2},
      {"a 7 has rolled less than 3 times", SevensRolled, Rule(Cond(DiceOutcome(7), kHasRolledLessThan, 3)),
       2},
      {"a 7 in the last 2 rolls", SevensRolled, Rule(Cond(DiceOutcome(7), kHasRolledInTheLast, 2)), 1},
      {"no 7 in the last 3 rolls", SevensRolled, Rule(Cond(DiceOutcome(7), kHasNotRolledInTheLast, 3)), 2},
      {"a dice outcome with a money code is never true", SevensRolled,
       Rule(Cond(DiceOutcome(7), kMoneyFirst, 3)), 2},
  };
  RunCases(cases);
}

TEST(Program, EveryReaderKind) {
  using namespace comparison;
  // Point conditions name one number by adding it to kSingleNumberBase, or a set by its offset
  // from kNumberSetFirst, where offset 0 is 5, 6, 8 or 9 and offset 5 is 4 or 10. The simulated
  // hours case sits on the boundary: 5 rolls at 100 an hour make 0.05, and "not less" accepts
  // equality.
  const std::vector<Case> cases = {
      {"initializing, outside the initializing run", Nothing, Rule(Cond(subject::kInitializing, 0)), 2},
      {"each roll, after a roll", Nothing, Rule(Cond(subject::kEachRoll, 0)), 1},
      {"next roll is a come-out roll", Nothing, Rule(Cond(subject::kNextComeOut, 0)), 1},
      {"next roll is not a come-out roll", Nothing, Rule(Cond(subject::kNextNotComeOut, 0)), 2},
      {"last roll was a come-out roll", Nothing, Rule(Cond(subject::kLastComeOut, 0)), 1},
      {"last roll was not a come-out roll", Nothing, Rule(Cond(subject::kLastNotComeOut, 0)), 2},
      {"point on 6", PointSix, Rule(Cond(subject::kPointEstablished, kSingleNumberBase + 6)), 1},
      {"point on 4", PointSix, Rule(Cond(subject::kPointEstablished, kSingleNumberBase + 4)), 2},
      {"point on any number", PointSix, Rule(Cond(subject::kPointEstablished, kAnyNumber)), 1},
      {"point on 5, 6, 8 or 9", PointSix, Rule(Cond(subject::kPointEstablished, kNumberSetFirst)), 1},
      {"point on 4 or 10", PointSix, Rule(Cond(subject::kPointEstablished, kNumberSetFirst + 5)), 2},
      {"point not on 4", PointSix, Rule(Cond(subject::kPointNotEstablished, kSingleNumberBase + 4)), 1},
      {"point decided for 10",
       [](Session& s) {
         // A roll total equal to the point it was rolled against makes the point, so it is decided
         // for the 10. The next case uses the same roll to show that it does not also count as
         // decided against.
         s.roll.RollTotal = 10;
         s.roll.RollPoint = 10;
       },
       Rule(Cond(subject::kPointDecidedFor, kNumberSetFirst + 5)), 1},
      {"point decided against 10, not on a ten",
       [](Session& s) {
         s.roll.RollTotal = 10;
         s.roll.RollPoint = 10;
       },
       Rule(Cond(subject::kPointDecidedAgainst, kNumberSetFirst + 5)), 2},
      {"last answer yes, none asked", Nothing, Rule(Cond(subject::kLastAnswerYes, 0)), 2},
      {"simulated hours at least 0.05", [](Session& s) { s.stats.RollsPerHour = 100; },
       Rule(Cond(subject::kSimulatedHours, kMoneyFirst + 5, 0.05)), 1},
      {"any place bet above $10", PlaceSixAndEight,
       Rule(Cond(subject::kAnyGroup + bet_group::kPlace, kMoneyFirst + 2, 10)), 1},
      {"all place bets above $10, one below",
       [](Session& s) {
         PlaceSixAndEight(s);
         // At $6 this bet fails the $10 test while the 6 and 8 pass with $12, so the any form
         // would hold here and the all form must not.
         s.table.BetAmount[kPlace5] = 6;
       },
       Rule(Cond(subject::kAllGroup + bet_group::kPlace, kMoneyFirst + 2, 10)), 2},
      {"chip-stack ref names the stack holding 1000",
       [](Session& s) {
         StackTwoHolds1000(s);
         // Stack 3 holds the number of the stack to read, so the condition sees the 1000 on stack
         // 2. In the next two cases the number fits no stack, and the comparison with 0 must fail:
         // a missing stack is not read as an empty one. The 2147483600 is only 47 below the
         // int32_t maximum, where adding a base index could overflow.
         s.table.BetAmount[kStack3] = 2;
       },
       Rule(Cond(subject::kChipStackRef, kMoneyFirst, 1000, 0, 3)), 1},
      {"chip-stack ref beyond the stacks names nothing", [](Session& s) { s.table.BetAmount[kStack3] = 250; },
       Rule(Cond(subject::kChipStackRef, kMoneyFirst, 0, 0, 3)), 2},
      {"chip-stack ref to a stack of billions names nothing",
       [](Session& s) { s.table.BetAmount[kStack3] = 2147483600; },
       Rule(Cond(subject::kChipStackRef, kMoneyFirst, 0, 0, 3)), 2},
      {"bankroll average over all rolls", Nothing, Rule(Cond(subject::kBankrollAverage, kMoneyFirst + 5, 0)),
       1},
  };
  RunCases(cases);
}

// A flag set by the first rule, read by the second.
std::vector<AutoBetLine> AfterSettingFlagA(AutoBetLine condition) {
  // An amount of -1 sets the flag to True. The starter of the appended rule ends this block, so
  // the flag is already set when the rule's condition is read.
  std::vector<AutoBetLine> lines = {Start(line_kind::kDoThis), Act(action::kSetFlag, 0, -1, 0, 0, 0, "A")};
  for (AutoBetLine& l : Rule(std::move(condition)))
    lines.push_back(std::move(l));
  return lines;
}

TEST(Program, FlagReaders) {
  // Flag names match regardless of case, as "a" finds the flag set as "A". B is never set and
  // reads as not True. With A the only flag in the program, the totals are one True and no False.
  const std::vector<Case> cases = {
      {"flag A is True", Nothing, AfterSettingFlagA(FlagCond(subject::kFlag, true, "a")), 1},
      {"flag B is True", Nothing, AfterSettingFlagA(FlagCond(subject::kFlag, true, "B")), 2},
      {"any flag is True", Nothing, AfterSettingFlagA(FlagCond(subject::kAnyFlag, true)), 1},
      {"all flags are False", Nothing, AfterSettingFlagA(FlagCond(subject::kAllFlags, false)), 2},
      {"total True flags: number 1", Nothing,
       AfterSettingFlagA(Cond(subject::kTotalTrueFlags, comparison::kNumber, 1)), 1},
      {"total False flags: number more than 0", Nothing,
       AfterSettingFlagA(Cond(subject::kTotalFalseFlags, comparison::kNumberMoreThan, 0)), 2},
  };
  RunCases(cases);
}

void BankrollRose(Session& s) {
  // Only the after-roll amount changes, so "above 500" was false at 400 and is true at the current
  // 1000. That step from false to true is what a when rule waits for.
  s.roll.AmountAfterRoll[bet::kBankroll] = 400;
}

// With the bankroll at 1000 this condition is true and Below500 is false, so the block tests can
// use the pair as fixed truth values.
AutoBetLine Above500() {
  return Cond(subject::kBankroll, comparison::kMoneyFirst + 2, 500);
}
AutoBetLine Below500() {
  return Cond(subject::kBankroll, comparison::kMoneyFirst + 4, 500);
}

TEST(Program, NestedBlocks) {
  using namespace line_kind;
  // Distinct marks identify the blocks that ran. In the two-rule case the false first condition
  // settles the rule, so the true ones after it and both marks of 1 are passed, and only the
  // second rule's 4 remains. The empty then block and the program that ends on "then" check that a
  // jump target directly after a block line, or past the last line, is handled.
  const std::vector<Case> cases = {
      {"when: just became true", BankrollRose, Rule(Above500(), kWhen), 1},
      {"when: true but not new", Nothing, Rule(Above500(), kWhen), 2},
      {"while: true", Nothing, Rule(Above500(), kWhile), 1},
      {"and: both true",
       Nothing,
       {Start(kWhile), Above500(), Start(kAndWhile), Above500(), Start(kThen), Mark(1), Start(kElse),
        Mark(2)},
       1},
      {"and: the second false",
       Nothing,
       {Start(kWhile), Above500(), Start(kAndWhile), Below500(), Start(kThen), Mark(1), Start(kElse),
        Mark(2)},
       2},
      {"or: the second true",
       Nothing,
       {Start(kWhile), Below500(), Start(kOrWhile), Above500(), Start(kThen), Mark(1), Start(kElse), Mark(2)},
       1},
      {"xor: both true",
       Nothing,
       {Start(kWhile), Above500(), Start(kXorWhile), Above500(), Start(kThen), Mark(1), Start(kElse),
        Mark(2)},
       2},
      {"xor: one true",
       Nothing,
       {Start(kWhile), Below500(), Start(kXorWhile), Above500(), Start(kThen), Mark(1), Start(kElse),
        Mark(2)},
       1},
      {"xor with an and-chain on its second side",
       Nothing,
       {Start(kWhile), Below500(), Start(kXorWhile), Above500(), Start(kAndWhile), Above500(), Start(kThen),
        Mark(1), Start(kElse), Mark(2)},
       1},
      {"two rules, conditions of the first skipped as a run",
       Nothing,
       {Start(kWhile), Below500(), Above500(), Above500(), Start(kThen), Mark(1), Mark(1), Start(kWhile),
        Above500(), Start(kThen), Mark(4)},
       4},
      {"an empty then block, then a rule",
       Nothing,
       {Start(kWhile), Above500(), Start(kThen), Start(kWhile), Above500(), Start(kThen), Mark(8)},
       8},
      {"the last line a block end",
       Nothing,
       {Start(kDoThis), Mark(1), Start(kWhile), Above500(), Start(kThen)},
       1},
      {"go to a label below, and return",
       Nothing,
       {Start(kDoThis), Act(action::kGoTo, 0, 0, 0, 0, 0, "L"), Mark(4), Act(action::kStop, 0), Label("L"),
        Mark(1), Act(action::kReturn, 0)},
       // 1 at the label, 4 after the return, then 1 again when the walk reaches the label in order.
       6},
  };
  RunCases(cases);
}

TEST(Program, ArithmeticForms) {
  using namespace arithmetic_form;
  // Acts on chip stack 1 with the amount of the given stack as its operand. The line's own amount
  // stays 0 because the source supplies the figure.
  const auto ofStack = [](int32_t code, int16_t stack) {
    return Act(code, target::kChipStack, 0, subject::kChipStack, stack, 1);
  };
  // A form is added to the action's base code. Neighbouring lines with the same action and form
  // work as one group: the lowest of 70 and 30 is added once, not each amount in turn. Fractions
  // are dropped from the result in the division case, where 7 times 6 is 42 and a quarter of that,
  // 10.5, leaves 10.
  const std::vector<Case> cases = {
      {"bet 10% of the bankroll",
       Nothing,
       {Start(line_kind::kDoThis),
        Act(action::kBet + kPercent, target::kChipStack, 10, subject::kBankroll, 0, 1)},
       100},
      {"bet the highest of two stacks",
       [](Session& s) {
         s.table.BetAmount[kStack2] = 30;
         s.table.BetAmount[kStack3] = 70;
       },
       {Start(line_kind::kDoThis), ofStack(action::kBet + kHighest, 2), ofStack(action::kBet + kHighest, 3)},
       70},
      {"add the lowest of two stacks",
       [](Session& s) {
         // The 5 already on the target stack is kept and is not itself a candidate for the lowest:
         // 5 plus 30 gives 35.
         s.table.BetAmount[kStack1] = 5;
         s.table.BetAmount[kStack2] = 30;
         s.table.BetAmount[kStack3] = 70;
       },
       {Start(line_kind::kDoThis), ofStack(action::kAdd + kLowest, 3), ofStack(action::kAdd + kLowest, 2)},
       35},
      {"add the average of two stacks",
       [](Session& s) {
         s.table.BetAmount[kStack2] = 30;
         // An odd amount on purpose: 30 and 71 average 50.5, and the whole-dollar stack must end
         // at 50.
         s.table.BetAmount[kStack3] = 71;
       },
       {Start(line_kind::kDoThis), ofStack(action::kAdd + kAverage, 2), ofStack(action::kAdd + kAverage, 3)},
       50},
      {"multiply then divide",
       [](Session& s) { s.table.BetAmount[kStack1] = 7; },
       {Start(line_kind::kDoThis), Act(action::kMultiply, target::kChipStack, 6, 0, 0, 1),
        Act(action::kDivide, target::kChipStack, 4, 0, 0, 1)},
       10},
      {"a ref to a stack of billions is no target",
       [](Session& s) { s.table.BetAmount[kStack2] = 2147483600; },
       {Start(line_kind::kDoThis), Act(action::kSubtract, target::kChipStackRef, 3, 0, 0, 2), Mark(1)},
       1},
      {"subtract from a stack named by a ref",
       [](Session& s) { s.table.BetAmount[kStack2] = 1; },
       {Start(line_kind::kDoThis), Act(action::kSubtract, target::kChipStackRef, 3, 0, 0, 2)},
       -3},
  };
  RunCases(cases);
}

// Lines that are not evaluated are still counted: the window events come at the same line, and the
// line limit stops the run at the same line.
std::vector<AutoBetLine> SkippedConditions(int count) {
  // The false first condition decides the rule, so the count of true ones after it are passed. The
  // program has count + 6 lines in all, and the else block leaves 2.
  std::vector<AutoBetLine> lines = {Start(line_kind::kWhile), Below500()};
  for (int k = 0; k < count; ++k)
    lines.push_back(Above500());
  lines.push_back(Start(line_kind::kThen));
  lines.push_back(Mark(1));
  lines.push_back(Start(line_kind::kElse));
  lines.push_back(Mark(2));
  return lines;
}

TEST(Program, PassedLinesCountTowardsEventsAndTheLineLimit) {
  {
    Table t;
    std::vector<int32_t> pumpedAt;
    // The callback notes the line number each time the run lets window events through. It holds
    // references to locals of this block, which outlive the call to Run.
    t.fe.whileProcessingEvents = [&] { pumpedAt.push_back(t.s.autoBetRun.AutoBetLineNumber); };
    EXPECT_EQ(t.Run(SkippedConditions(1200)), 2);
    // Before lines 500 and 1000, then once more while the run lasts its moment after line 1206.
    EXPECT_EQ(pumpedAt, (std::vector<int32_t>{499, 999, 1206}));
  }
  {
    Table t;
    // Clearing the running flag during the first event pass imitates a user stopping the program.
    t.fe.whileProcessingEvents = [&] { t.s.run.AutoBetRunning = false; };
    EXPECT_EQ(t.Run(SkippedConditions(1200)), 0);  // interrupted before line 500, so no else block
    EXPECT_EQ(t.s.autoBetRun.AutoBetLineNumber, 499);
  }
  {
    Table t;
    // Only the first two of the 406 lines are ones the rule has to evaluate before jumping ahead,
    // so a limit of 300 is reached only if the passed conditions count too.
    t.s.autoBetRun.LineLimit = 300;
    EXPECT_EQ(t.Run(SkippedConditions(400)), 0);
    // Must be an ASSERT, since calling back() on an empty list is undefined behaviour.
    ASSERT_FALSE(t.fe.messages.empty());
    EXPECT_EQ(t.fe.messages.back().title, "Auto-Bet Abort");
  }
  {
    Table t;
    // The else block is passed at the end: the line number is left at the program's last line.
    EXPECT_EQ(t.Run({Start(line_kind::kWhile), Above500(), Start(line_kind::kThen), Mark(1),
                     Start(line_kind::kElse), Mark(2), Mark(2)}),
              1);
    EXPECT_EQ(t.s.autoBetRun.AutoBetLineNumber, 7);
  }
}

TEST(Program, StepsAreSmallPlainRecords) {
  // Receives the program's flags from the compiler; these lines name none.
  std::vector<AutoBetFlag> flags;
  AutoBet lines;
  lines.lines = SkippedConditions(2);
  const Program p = CompileProgram(lines, flags);
  // One step for each line: starter, three conditions, then, mark, else, mark. Step indexes start
  // at 0, whereas AutoBetLineNumber counts from 1. The ASSERT also keeps the indexing below in
  // bounds.
  ASSERT_EQ(p.steps.size(), 8u);
  EXPECT_EQ(p.steps[0].op, StepOp::While);
  EXPECT_EQ(p.steps[1].reader, ConditionReader::Items);
  EXPECT_EQ(p.steps[1].relation, Relation::Less);
  EXPECT_EQ(p.steps[1].skipTo, 4);  // the three conditions end at "then"
  EXPECT_EQ(p.steps[3].skipTo, 4);
  EXPECT_EQ(p.steps[5].action, ActionOp::Arithmetic);
  // The target is resolved to a table index when the program is compiled, so the step holds the
  // stack's place in BetAmount instead of a target code and a stack number.
  EXPECT_EQ(p.steps[5].second.first, kStack1);
}

}  // namespace
}  // namespace rs
