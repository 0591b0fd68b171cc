// Every code an auto-bet line can carry, with the texts the builder lists show. The numbers are
// written into auto-bet files, so they never change.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace rs {

// A row of a pick list; code 0 is a separator row that cannot be chosen.
struct CodeText {
  // Unique only within one kind of list: 1006 is "Any Come Odds bet" as a subject but "All Place
  // bets" as a target.
  int32_t code;
  // A view, not a copy: the characters must outlive the row, as the string literals of the tables
  // here do.
  std::string_view text;
};

namespace line_kind {
// The start kinds 1 to 8 must stay contiguous, because they are tested as ranges. The first two
// open a condition block, and the pairs after them join another one with and, or or xor.
inline constexpr int16_t kWhen = 1;
inline constexpr int16_t kWhile = 2;
inline constexpr int16_t kAndWhen = 3;
inline constexpr int16_t kAndWhile = 4;
inline constexpr int16_t kOrWhen = 5;
inline constexpr int16_t kOrWhile = 6;
inline constexpr int16_t kXorWhen = 7;
inline constexpr int16_t kXorWhile = 8;
// The three action openers are tested as the range 11 to 13.
inline constexpr int16_t kThen = 11;
inline constexpr int16_t kElse = 12;
inline constexpr int16_t kDoThis = 13;
inline constexpr int16_t kCondition = 20;
inline constexpr int16_t kAction = 30;
// Labels and comments belong to no block; the structure check steps over them without a change of
// state.
inline constexpr int16_t kLabel = 90;
inline constexpr int16_t kComment = 99;
}  // namespace line_kind

// Includes the joined kinds 3 to 8. Code that needs a plain "When" or "While" must rule those out
// with IsJoinedStartCondition.
constexpr bool IsStartCondition(int kind) {
  return kind >= line_kind::kWhen && kind <= line_kind::kXorWhile;
}
// True for 3 to 8, the openers that are valid only after a condition line.
constexpr bool IsJoinedStartCondition(int kind) {
  return kind >= line_kind::kAndWhen && kind <= line_kind::kXorWhile;
}
constexpr bool IsStartAction(int kind) {
  return kind >= line_kind::kThen && kind <= line_kind::kDoThis;
}

// Three lengths for different lists: the first divides the fixed subjects, the second the
// comparisons and the later sections of the subject list, the third the actions.
inline constexpr std::string_view kSeparator45 = "---------------------------------------------";
inline constexpr std::string_view kSeparator46 = "----------------------------------------------";
inline constexpr std::string_view kSeparator48 = "------------------------------------------------";

// In order of kind without gaps, so the entry for a kind is at kind - 1.
inline constexpr std::array<CodeText, 8> kStartConditions = {{
    {line_kind::kWhen, "When . . ."},
    {line_kind::kWhile, "While . . ."},
    {line_kind::kAndWhen, "and when . . ."},
    {line_kind::kAndWhile, "and while . . ."},
    {line_kind::kOrWhen, "or when . . ."},
    {line_kind::kOrWhile, "or while . . ."},
    {line_kind::kXorWhen, "xor when . . ."},
    {line_kind::kXorWhile, "xor while . . ."},
}};

// The entry for a kind is at kind - 11.
inline constexpr std::array<CodeText, 3> kStartActions = {{
    {line_kind::kThen, "then . . ."},
    {line_kind::kElse, "else . . ."},
    {line_kind::kDoThis, "Do this . . ."},
}};

// Condition subjects that are not bets, groups or dice outcomes.
namespace subject {
inline constexpr int32_t kInitializing = 9999;
// The codes 1300 to 1310 do not follow list order; kFixedSubjects decides where each one appears.
inline constexpr int32_t kEachRoll = 1300;
inline constexpr int32_t kNextComeOut = 1301;
inline constexpr int32_t kLastComeOut = 1302;
inline constexpr int32_t kLastAnswerYes = 1307;
inline constexpr int32_t kLastAnswerNo = 1308;
inline constexpr int32_t kNextNotComeOut = 1309;
inline constexpr int32_t kLastNotComeOut = 1310;
// The four point subjects fill 1303 to 1306, with this one and kPointNotEstablished as the ends.
// The comparison list is chosen by that range, so no other subject may take a code inside it.
inline constexpr int32_t kPointEstablished = 1303;
inline constexpr int32_t kPointNotEstablished = 1306;
inline constexpr int32_t kPointDecidedFor = 1304;
inline constexpr int32_t kPointDecidedAgainst = 1305;
// Serves as a subject, a second subject and a source with the same code, as do the bankroll
// average and the two chip-stack operands.
inline constexpr int32_t kBankroll = 1400;
inline constexpr int32_t kBankrollAverage = 1401;
inline constexpr int32_t kSimulatedHours = 1405;
// The flag subjects fill 1500 to 1504 and are recognised by that range.
inline constexpr int32_t kFlag = 1500;
inline constexpr int32_t kAnyFlag = 1501;
inline constexpr int32_t kAllFlags = 1502;
inline constexpr int32_t kTotalTrueFlags = 1503;
inline constexpr int32_t kTotalFalseFlags = 1504;
// This and the next code both take a stack number from 0 to 99, unlike the Any, All and Total
// stack subjects below.
inline constexpr int32_t kChipStack = 1600;
inline constexpr int32_t kChipStackRef = 1601;
inline constexpr int32_t kAnyChipStack = 1020;
inline constexpr int32_t kAllChipStacks = 1120;
inline constexpr int32_t kTotalChipStacks = 1220;
// Place bets are group 7, so their three subjects are 1007, 1107 and 1207. Group numbers start at
// 1, which leaves 1000, 1100 and 1200 themselves without a subject.
inline constexpr int32_t kAnyGroup = 1000;    // + group 1..8
inline constexpr int32_t kAllGroup = 1100;    // + group 1..8
inline constexpr int32_t kTotalGroup = 1200;  // + group 1..8
inline constexpr int32_t kGroupSpan = 100;    // Any, All and Total each number their groups within 100
// Added to the three bases it gives the Any, All and Total Chip-Stack codes 1020, 1120 and 1220,
// well clear of the bet groups 1 to 8.
inline constexpr int32_t kChipStackGroup = 20;
// Bounds of the dice outcome codes, both included: roll counters 2 to 21 added to kDiceBase.
inline constexpr int32_t kDiceFirst = 2002;
inline constexpr int32_t kDiceLast = 2021;
inline constexpr int32_t kDiceBase = 2000;  // a dice outcome's code less this is its roll counter
}  // namespace subject

// The fixed targets of an action line; the bets of the catalogue and the dice outcomes follow them.
namespace target {
// These numbers overlap the Any subjects but count from 0 instead of 1: all place bets are 1006
// here, while the place group's Any subject is 1007. A target code must never be looked up as a
// subject, nor the other way round.
inline constexpr int32_t kAllBets = 1000;
inline constexpr int32_t kAllLayBets = 1001;
inline constexpr int32_t kAllDontComeBets = 1002;
inline constexpr int32_t kAllDontComeOddsBets = 1003;
inline constexpr int32_t kAllComeBets = 1004;
inline constexpr int32_t kAllComeOddsBets = 1005;
inline constexpr int32_t kAllPlaceBets = 1006;
inline constexpr int32_t kAllInsidePlaceBets = 1007;
inline constexpr int32_t kAllOutsidePlaceBets = 1008;
inline constexpr int32_t kAllBuyBets = 1009;
// Same values as the subjects, so IsStackOperand answers for targets as well.
inline constexpr int32_t kChipStack = subject::kChipStack;
inline constexpr int32_t kChipStackRef = subject::kChipStackRef;
// Must stay above kChipStack: the target lists for calling bets and for resetting wins and losses
// drop the stack rows by testing for codes below 1600.
inline constexpr int32_t kAllChipStacks = 1602;
// The same number as the dice outcome "A 4,5,6,8,9,or 10". The two meanings do not meet, because
// the reset list offers no outcome group.
inline constexpr int32_t kAllTheNumbers = 2017;  // "Reset rolls": the totals 2..12 and the hard ways
}  // namespace target

// Covers the two totals too, so a true result does not mean that the line has a flag name or a
// truth value.
constexpr bool IsFlagSubject(int32_t code) {
  return code >= subject::kFlag && code <= subject::kTotalFalseFlags;
}
// Only the operands that need a stack number; Any, All and Total Chip-Stacks are not included.
constexpr bool IsStackOperand(int32_t code) {
  return code == subject::kChipStack || code == subject::kChipStackRef;
}
constexpr bool IsDiceOutcome(int32_t code) {
  return code >= subject::kDiceFirst && code <= subject::kDiceLast;
}
// The roll counter of a dice outcome: 2..12 the totals, 13..16 the hard ways, 17..21 the groups.
constexpr int OutcomeOf(int32_t code) {
  // 2013 gives 13, the Hard 4. Nothing is checked here, so the code should pass IsDiceOutcome
  // before the result is used as a counter number.
  return code - subject::kDiceBase;
}
// The dice outcome whose roll counter is `outcome`.
constexpr int32_t DiceOutcome(int outcome) {
  // The inverse of OutcomeOf: outcome 7 becomes 2007.
  return subject::kDiceBase + outcome;
}
// The lowest total two dice can show. Together with the next constant it bounds the counters 2 to
// 16, which leaves out the outcome groups 17 to 21.
inline constexpr int kFirstOutcome = 2;
inline constexpr int kLastResetOutcome = 16;  // "All the numbers" clears the counters up to the Hard 10
// A chip-stack number box holds 0..99.
inline constexpr int kMaxStackNumber = 99;
// The roll count of "Bankroll average" has up to three digits; 0 stands for all rolls.
inline constexpr int kMaxAverageRolls = 999;

// The fixed condition subjects in list order, separators included; the groups, the bets of the
// catalogue and the dice outcomes follow them (ConditionSubjectList).
inline constexpr std::array<CodeText, 29> kFixedSubjects = {{
    {subject::kInitializing, "Initializing Auto-Bet"},
    {0, kSeparator45},
    {subject::kEachRoll, "On each roll"},
    {subject::kNextComeOut, "Next roll is a Come-out roll"},
    {subject::kNextNotComeOut, "Next roll is NOT a Come-out roll"},
    {subject::kLastComeOut, "Last roll was a Come-out roll"},
    {subject::kLastNotComeOut, "Last roll was NOT a Come-out roll"},
    {0, kSeparator45},
    {subject::kPointEstablished, "A Point is established on"},
    {subject::kPointNotEstablished, "A Point is NOT established on"},
    {subject::kPointDecidedFor, "A Point is decided \"for\""},
    {subject::kPointDecidedAgainst, "A Point is decided \"against\""},
    {0, kSeparator45},
    {subject::kBankroll, "Bankroll"},
    {subject::kBankrollAverage, "Bankroll average"},
    {subject::kSimulatedHours, "Simulated hours"},
    {subject::kLastAnswerYes, "Last answer was \"Yes\""},
    {subject::kLastAnswerNo, "Last answer was \"No\""},
    {0, kSeparator45},
    {subject::kFlag, "Flag"},
    {subject::kAnyFlag, "Any Flag"},
    {subject::kAllFlags, "All Flags"},
    {subject::kTotalTrueFlags, "Total True Flags"},
    {subject::kTotalFalseFlags, "Total False Flags"},
    {0, kSeparator45},
    {subject::kChipStack, "Chip-Stack #"},
    {subject::kChipStackRef, "Chip-Stack ref #"},
    {0, kSeparator45},
    {subject::kAnyChipStack, "Any Chip-Stack"},
}};

// ConditionSubjectList adds these straight after kFixedSubjects, whose last row is "Any
// Chip-Stack", so the three stack rows stand together without a separator.
inline constexpr std::array<CodeText, 2> kChipStackTotals = {{
    {subject::kAllChipStacks, "All Chip-Stacks"},
    {subject::kTotalChipStacks, "Total Chip-Stacks"},
}};

// A bet group: the catalogue range it covers and its Any, All and Total subject texts.
struct BetGroup {
  // First and last catalogue numbers, both included: the Lay group 1 to 6 has six bets.
  int first;
  int last;
  // May end in a blank, as the Come Odds text does; AppendBetGroups cuts it when asked.
  std::string_view any;
  std::string_view all;
  std::string_view total;
};

// The groups by number; a group's Any, All and Total subjects are kAnyGroup, kAllGroup and
// kTotalGroup plus its number.
namespace bet_group {
// Group numbers, not indexes: kCome is 5 and its entry in kBetGroups is number 4, the range 19 to
// 24.
inline constexpr int32_t kAllBets = 1;
inline constexpr int32_t kCome = 5;
inline constexpr int32_t kPlace = 7;
}  // namespace bet_group

// Group g (1..8) is entry g - 1.
inline constexpr std::array<BetGroup, 8> kBetGroups = {{
    {1, 83, "Any bet", "All bets", "Total bets"},
    {1, 6, "Any Lay bet", "All Lay bets", "Total Lay bets"},
    {7, 12, "Any Don't Come bet", "All Don't Come bets", "Total Don't Come bets"},
    {13, 18, "Any Don't Come Odds bet", "All Don't Come Odds bets", "Total Don't Come Odds bets"},
    {19, 24, "Any Come bet", "All Come bets", "Total Come bets"},
    {25, 30, "Any Come Odds bet ", "All Come Odds bets", "Total Come Odds bets"},
    {31, 36, "Any Place bet", "All Place bets", "Total Place bets"},
    {37, 42, "Any Buy bet", "All Buy bets", "Total Buy bets"},
}};

// Dice outcomes in list order; the roll counters use code - 2000.
inline constexpr std::array<CodeText, 20> kDiceOutcomes = {{
    {DiceOutcome(2), "A 2"},           {DiceOutcome(3), "Any 3"},
    {DiceOutcome(4), "Any 4"},         {DiceOutcome(13), "A Hard 4"},
    {DiceOutcome(5), "Any 5"},         {DiceOutcome(6), "Any 6"},
    {DiceOutcome(14), "A Hard 6"},     {DiceOutcome(7), "Any 7"},
    {DiceOutcome(8), "Any 8"},         {DiceOutcome(15), "A Hard 8"},
    {DiceOutcome(9), "Any 9"},         {DiceOutcome(10), "Any 10"},
    {DiceOutcome(16), "A Hard 10"},    {DiceOutcome(11), "Any 11 "},
    {DiceOutcome(12), "A 12"},         {DiceOutcome(17), "A 4,5,6,8,9,or 10"},
    {DiceOutcome(18), "A 5,6,8,or 9"}, {DiceOutcome(19), "A 4,5,9,or 10"},
    {DiceOutcome(20), "A 2,3,or 12"},  {DiceOutcome(21), "A 2,3,4,9,10,11,or 12"},
}};

// Comparison codes. 60..63 are the negations of 1..4: no list offers them, but files may carry them.
namespace comparison {
// Codes 1 to 4 compare wins and losses and are offered for bets and bet groups; 60 to 63 negate
// exactly these four, in the same order.
inline constexpr int32_t kHasWon = 1;
inline constexpr int32_t kHasWonMoreThan = 2;
inline constexpr int32_t kHasLost = 3;
inline constexpr int32_t kHasLostMoreThan = 4;
// Codes 5 to 10 are offered for dice outcomes only. The first four count how often the outcome was
// rolled, the last two look back over a number of rolls.
inline constexpr int32_t kHasRolled = 5;
inline constexpr int32_t kHasRolledMoreThan = 6;
inline constexpr int32_t kHasNotRolled = 7;
inline constexpr int32_t kHasRolledLessThan = 8;
inline constexpr int32_t kHasRolledInTheLast = 9;
inline constexpr int32_t kHasNotRolledInTheLast = 10;
// The order of the six relations is shared with kSubjectFirst: 13 and 19 both mean "greater than",
// one against a typed value and the other against a second subject. A change of order here has to
// be made there as well.
inline constexpr int32_t kMoneyFirst = 11;  // equal, not equal, greater, not greater, less, not less
inline constexpr int32_t kMoneyLast = 16;
inline constexpr int32_t kSubjectFirst = 17;  // the same six relations against a second subject
inline constexpr int32_t kSubjectLast = 22;
// The same value as kNumber; it exists as the lower bound for ComparesCount.
inline constexpr int32_t kCountFirst = 23;  // "number", "number more than", "number less than"
inline constexpr int32_t kNumber = 23;
inline constexpr int32_t kNumberMoreThan = 24;
inline constexpr int32_t kNumberLessThan = 25;
inline constexpr int32_t kCountLast = kNumberLessThan;
// Lowest of the point comparisons, which run up to kPointLast. 32, 33 and 37 lie inside that
// range, but no list offers them.
inline constexpr int32_t kAnyNumber = 31;
// The number 6 is code 36. Code 37 would be a 7, which is not a point number and has no row.
inline constexpr int32_t kSingleNumberBase = 30;  // 34..40 name the number code - 30
inline constexpr int32_t kSingleNumberFirst = 34;
inline constexpr int32_t kSingleNumberLast = 40;
// The members of each set are given here only by the row texts of kPointComparisons: 41 is 5, 6, 8
// or 9.
inline constexpr int32_t kNumberSetFirst = 41;  // 41..48 name sets of numbers
inline constexpr int32_t kPointLast = 48;
inline constexpr int32_t kNegationFirst = 60;
inline constexpr int32_t kNegationLast = 63;
}  // namespace comparison

// A line from a file can carry such a code although ComparisonText finds no text for it, so these
// codes need to be handled apart from the list rows.
constexpr bool IsNegatedComparison(int32_t code) {
  return code >= comparison::kNegationFirst && code <= comparison::kNegationLast;
}
// The comparison a negation negates (60 -> 1 ... 63 -> 4); any other code is itself.
constexpr int32_t NegatedBase(int32_t code) {
  // The + 1 is there because the won and lost codes start at 1: 62 - 60 + 1 = 3, "has lost".
  return IsNegatedComparison(code) ? code - comparison::kNegationFirst + 1 : code;
}
// When true, the right-hand side is the second subject and not the typed value.
constexpr bool ComparesWithSubject(int32_t code) {
  return code >= comparison::kSubjectFirst && code <= comparison::kSubjectLast;
}
// True for 31 to 48, comparisons that carry their numbers in the code and use no value.
constexpr bool ComparesPointNumbers(int32_t code) {
  return code >= comparison::kAnyNumber && code <= comparison::kPointLast;
}
// The comparisons counted in times (won, lost, rolled), negations included.
constexpr bool CountsTimes(int32_t code) {
  // Reduced first, so that 61 counts as 2. Codes 9 and 10 are left out because their value is a
  // number of rolls, not of times; CountsRolls covers them.
  const int32_t base = NegatedBase(code);
  return base >= comparison::kHasWon && base <= comparison::kHasRolledLessThan;
}
constexpr bool CountsRolls(int32_t code) {
  return code == comparison::kHasRolledInTheLast || code == comparison::kHasNotRolledInTheLast;
}
// The comparisons whose value 0 reads "each" (each win, each loss, each roll of the outcome).
constexpr bool ZeroMeansEach(int32_t code) {
  // Only the forms without "more than" or "less than" qualify; in those two, 0 stays an ordinary
  // limit. Code 62 becomes 3 and so qualifies as well.
  const int32_t base = NegatedBase(code);
  return base == comparison::kHasWon || base == comparison::kHasLost || base == comparison::kHasRolled ||
         base == comparison::kHasNotRolled;
}
// True for simulated hours as well, which use the codes 11 to 16 with texts that have no dollar
// sign. The subject, not this test, tells whether the value is an amount of money.
constexpr bool ComparesMoney(int32_t code) {
  return code >= comparison::kMoneyFirst && code <= comparison::kMoneyLast;
}
// True for 23 to 25, where the value is a number of flags or of bets in a group.
constexpr bool ComparesCount(int32_t code) {
  return code >= comparison::kCountFirst && code <= comparison::kCountLast;
}

// Singular and plural tables hold the same codes in the same order and differ only in the verb.
// The subject decides which is shown, so the line needs to store just the code.
inline constexpr std::array<CodeText, 4> kWonLostSingular = {{
    {comparison::kHasWon, "has won"},
    {comparison::kHasWonMoreThan, "has won more than"},
    {comparison::kHasLost, "has lost"},
    {comparison::kHasLostMoreThan, "has lost more than"},
}};
inline constexpr std::array<CodeText, 4> kWonLostPlural = {{
    {comparison::kHasWon, "have won"},
    {comparison::kHasWonMoreThan, "have won more than"},
    {comparison::kHasLost, "have lost"},
    {comparison::kHasLostMoreThan, "have lost more than"},
}};
// Separate codes from the won and lost comparisons, so a line's comparison alone tells whether it
// counts rolls or results.
inline constexpr std::array<CodeText, 6> kDiceComparisons = {{
    {comparison::kHasRolled, "has rolled"},
    {comparison::kHasRolledMoreThan, "has rolled more than"},
    {comparison::kHasNotRolled, "has not rolled"},
    {comparison::kHasRolledLessThan, "has rolled less than"},
    {comparison::kHasRolledInTheLast, "has rolled in the last"},
    {comparison::kHasNotRolledInTheLast, "has not rolled in the last"},
}};
// Each text ends in the dollar sign, so that the amount can follow it directly.
inline constexpr std::array<CodeText, 6> kMoneySingular = {{
    {comparison::kMoneyFirst + 0, "is equal to $"},
    {comparison::kMoneyFirst + 1, "is not equal to $"},
    {comparison::kMoneyFirst + 2, "is greater than $"},
    {comparison::kMoneyFirst + 3, "is not greater than $"},
    {comparison::kMoneyFirst + 4, "is less than $"},
    {comparison::kMoneyFirst + 5, "is not less than $"},
}};
inline constexpr std::array<CodeText, 6> kMoneyPlural = {{
    {comparison::kMoneyFirst + 0, "are equal to $"},
    {comparison::kMoneyFirst + 1, "are not equal to $"},
    {comparison::kMoneyFirst + 2, "are greater than $"},
    {comparison::kMoneyFirst + 3, "are not greater than $"},
    {comparison::kMoneyFirst + 4, "are less than $"},
    {comparison::kMoneyFirst + 5, "are not less than $"},
}};
// The money codes again, worded for hours: a blank stands where the other tables have the dollar
// sign.
inline constexpr std::array<CodeText, 6> kHoursPlural = {{
    {comparison::kMoneyFirst + 0, "are equal to "},
    {comparison::kMoneyFirst + 1, "are not equal to "},
    {comparison::kMoneyFirst + 2, "are greater than "},
    {comparison::kMoneyFirst + 3, "are not greater than "},
    {comparison::kMoneyFirst + 4, "are less than "},
    {comparison::kMoneyFirst + 5, "are not less than "},
}};
// The wording of the money table without the dollar sign, because a second subject follows instead
// of an amount.
inline constexpr std::array<CodeText, 6> kSubjectSingular = {{
    {comparison::kSubjectFirst + 0, "is equal to"},
    {comparison::kSubjectFirst + 1, "is not equal to"},
    {comparison::kSubjectFirst + 2, "is greater than"},
    {comparison::kSubjectFirst + 3, "is not greater than"},
    {comparison::kSubjectFirst + 4, "is less than"},
    {comparison::kSubjectFirst + 5, "is not less than"},
}};
inline constexpr std::array<CodeText, 6> kSubjectPlural = {{
    {comparison::kSubjectFirst + 0, "are equal to"},
    {comparison::kSubjectFirst + 1, "are not equal to"},
    {comparison::kSubjectFirst + 2, "are greater than"},
    {comparison::kSubjectFirst + 3, "are not greater than"},
    {comparison::kSubjectFirst + 4, "are less than"},
    {comparison::kSubjectFirst + 5, "are not less than"},
}};
// The whole list for the two flag totals, and the last group in the list for the totals of bet
// groups.
inline constexpr std::array<CodeText, 3> kCountComparisons = {{
    {comparison::kNumber, "number"},
    {comparison::kNumberMoreThan, "number more than"},
    {comparison::kNumberLessThan, "number less than"},
}};
// Holds its separators itself, unlike the other comparison tables, whose separators are added when
// the list is put together.
inline constexpr std::array<CodeText, 17> kPointComparisons = {{
    {comparison::kAnyNumber, "any number"},
    {0, kSeparator46},
    {comparison::kSingleNumberBase + 4, "the number 4"},
    {comparison::kSingleNumberBase + 5, "the number 5"},
    {comparison::kSingleNumberBase + 6, "the number 6"},
    {comparison::kSingleNumberBase + 8, "the number 8"},
    {comparison::kSingleNumberBase + 9, "the number 9"},
    {comparison::kSingleNumberBase + 10, "the number 10"},
    {0, kSeparator46},
    {comparison::kNumberSetFirst + 0, "the number 5, 6, 8, or 9"},
    {comparison::kNumberSetFirst + 1, "the number 4, 5, 9, or 10"},
    {comparison::kNumberSetFirst + 2, "the number 4, 6, 8, or 10"},
    {comparison::kNumberSetFirst + 3, "the number 4, 5, or 6"},
    {comparison::kNumberSetFirst + 4, "the number 8, 9, or 10"},
    {comparison::kNumberSetFirst + 5, "the number 4 or 10"},
    {comparison::kNumberSetFirst + 6, "the number 5 or 9"},
    {comparison::kNumberSetFirst + 7, "the number 6 or 8"},
}};

// Second subjects before the groups and bets (the Any Come Odds item there has no trailing blank).
inline constexpr std::array<CodeText, 7> kFixedSecondSubjects = {{
    {subject::kBankroll, "Bankroll"},
    {subject::kBankrollAverage, "Bankroll average"},
    {subject::kChipStack, "Chip-Stack #"},
    {subject::kChipStackRef, "Chip-Stack ref #"},
    {subject::kAnyChipStack, "Any Chip-Stack"},
    {subject::kAllChipStacks, "All Chip-Stacks"},
    {subject::kTotalChipStacks, "Total Chip-Stacks"},
}};

// Sources of an action before the bets of the catalogue.
inline constexpr std::array<CodeText, 4> kFixedSources = {{
    {subject::kBankroll, "Bankroll"},
    {subject::kBankrollAverage, "Bankroll average"},
    {subject::kChipStack, "Chip-Stack #"},
    {subject::kChipStackRef, "Chip-Stack ref #"},
}};

// Action codes that other code names.
namespace action {
// The arithmetic families: the family's code plus the form (arithmetic_form) is the action.
inline constexpr int32_t kBet = 10;
// A family owns the ten codes from its base: 20 adds an amount, 21 a percentage, and so on up to
// 28.
inline constexpr int32_t kAdd = 20;
inline constexpr int32_t kSubtract = 30;
inline constexpr int32_t kMultiply = 40;
inline constexpr int32_t kDivide = 50;
inline constexpr int32_t kFamilySpan = 10;
// The Divide family's last form, 50 + 8. The codes from 70 on stand alone, and their last digit
// says nothing about an operand.
inline constexpr int32_t kArithmeticLast = 58;
inline constexpr int32_t kBuyPlaceBet = 70;
inline constexpr int32_t kCallOff = 71;
inline constexpr int32_t kCallOn = 72;
inline constexpr int32_t kResetWinsLosses = 73;
inline constexpr int32_t kResetRolls = 74;
inline constexpr int32_t kStop = 75;
inline constexpr int32_t kGoTo = 76;
inline constexpr int32_t kSetFlag = 77;
inline constexpr int32_t kSetAllFlags = 78;
// Takes a typed text, whereas kValueMessage takes a target and shows its value. The two question
// actions, 82 and 85, differ in the same way.
inline constexpr int32_t kShowMessage = 79;
inline constexpr int32_t kPlaySound = 80;
inline constexpr int32_t kShowSteps = 81;
inline constexpr int32_t kYesNoQuestion = 82;
inline constexpr int32_t kGetInput = 83;
inline constexpr int32_t kValueMessage = 84;
inline constexpr int32_t kValueQuestion = 85;
inline constexpr int32_t kReturn = 86;
// 87 and 89 name a stack given by number or by reference; clearing the names, 88, lies between
// them, so the two cannot be tested as a range.
inline constexpr int32_t kNameChipStack = 87;
inline constexpr int32_t kClearStackNames = 88;
inline constexpr int32_t kNameChipStackRef = 89;
// Its target is a mode from 0 to 5 and not a bet, and 0 is a valid choice, so a target of 0 does
// not mean an empty one here.
inline constexpr int32_t kAutoHandleWinnings = 90;
inline constexpr int32_t kTakeFullOdds = 91;
inline constexpr int32_t kLayFullOdds = 92;
// The four ATM codes are contiguous for IsAtmAction. The percentage forms 94 and 96 take a source
// besides the amount, but none of the four has a target.
inline constexpr int32_t kAtmWithdraw = 93;
inline constexpr int32_t kAtmWithdrawPercent = 94;
inline constexpr int32_t kAtmDeposit = 95;
inline constexpr int32_t kAtmDepositPercent = 96;
}  // namespace action

// The operand of an arithmetic action, its code's last digit.
namespace arithmetic_form {
// The only form without a source: the typed amount is the whole operand.
inline constexpr int32_t kAmount = 0;
// This form and the next take both an amount, the percentage, and a source to apply it to.
inline constexpr int32_t kPercent = 1;
inline constexpr int32_t kPercentOfLast = 2;
// From here on the forms take a source and no amount, which makes this the lower bound in
// NamesItsSource. A new form placed below it would change that test.
inline constexpr int32_t kHighest = 3;
inline constexpr int32_t kHighestOfLast = 4;
inline constexpr int32_t kLowest = 5;
inline constexpr int32_t kLowestOfLast = 6;
inline constexpr int32_t kAverage = 7;
inline constexpr int32_t kAverageOfLast = 8;
}  // namespace arithmetic_form

// 34 gives 4, so it is Subtract with the highest of the last. The digit has a meaning only for
// arithmetic codes: 76 gives 6 as well, yet "Go to" has no form.
constexpr int32_t ArithmeticFormOf(int32_t code) {
  return code % action::kFamilySpan;
}
// The arithmetic families Bet, Add, Subtract, Multiply and Divide: the last digit picks the operand.
constexpr bool IsArithmeticAction(int32_t code) {
  // The range alone is not enough: 19, 29, 39 and 49 lie inside it but have no form, and the digit
  // test rejects them.
  return code >= action::kBet && code <= action::kArithmeticLast &&
         ArithmeticFormOf(code) <= arithmetic_form::kAverageOfLast;
}
// The highest, lowest and average actions, whose text names their source.
constexpr bool NamesItsSource(int32_t code) {
  // True for last digits 3 to 8. The percentage forms have a source too but do not count here.
  return IsArithmeticAction(code) && ArithmeticFormOf(code) >= arithmetic_form::kHighest;
}
// The highest, lowest and average lines keep running accumulators across their group.
constexpr bool ReadsAccumulators(int32_t code) {
  // The same set of codes as NamesItsSource today, under a name for code that asks about the
  // accumulators; the two questions can be separated here without touching the callers.
  return NamesItsSource(code);
}
// The families whose target caption reads "on" (Bet, Add) and "from" (Subtract).
constexpr bool IsFamily(int32_t code, int32_t family) {
  // The family is passed as its base code: for 24, 24 - 4 = 20 matches kAdd. A code such as 76
  // matches no family, because it fails the arithmetic test first.
  return IsArithmeticAction(code) && code - ArithmeticFormOf(code) == family;
}
constexpr bool IsAtmAction(int32_t code) {
  return code >= action::kAtmWithdraw && code <= action::kAtmDepositPercent;
}

// What an action takes, as bits.
namespace action_input {
// Each input is a bit of its own, so an action can combine them with | and code tests them with &.
// A new input needs the next free power of two.
inline constexpr uint16_t kAmount = 1;
inline constexpr uint16_t kSource = 2;
// TargetList gives no rows for an action without this bit, so an action whose target has its own
// list still needs it.
inline constexpr uint16_t kTarget = 4;
inline constexpr uint16_t kMessage = 8;  // the text box, shown in quotes
inline constexpr uint16_t kLabel = 16;
// Separate from kTruth because "Set all flags" needs a truth value but no name, while "Set flag"
// needs both.
inline constexpr uint16_t kFlagName = 32;
inline constexpr uint16_t kTruth = 64;  // "to True" / "to False"
// A name typed for a stack. The number of the stack has no bit of its own; ActionChoice carries it
// in targetNumber.
inline constexpr uint16_t kStackName = 128;
}  // namespace action_input

struct ActionCode {
  // 0 on separator rows, which FindAction never returns.
  int32_t code;
  std::string_view text;
  // A combination of action_input bits. It is 0 for separators, but also for real actions without
  // operands such as "Return", so it cannot be used to tell separators apart.
  uint16_t inputs;
};

namespace detail {
// Short names that keep the rows of kActions narrow; the bits are those of action_input.
inline constexpr uint16_t kAmt = action_input::kAmount;
inline constexpr uint16_t kSrc = action_input::kSource;
inline constexpr uint16_t kTgt = action_input::kTarget;
}  // namespace detail

// The actions in list order, separators included.
inline constexpr std::array<ActionCode, 80> kActions = {{
    {action::kBet, "Bet $", detail::kAmt | detail::kTgt},
    {action::kBet + arithmetic_form::kPercent, "Bet % of", detail::kAmt | detail::kSrc | detail::kTgt},
    {action::kBet + arithmetic_form::kPercentOfLast, "Bet % of the last",
     detail::kAmt | detail::kSrc | detail::kTgt},
    {action::kBet + arithmetic_form::kHighest, "Bet the highest of:", detail::kSrc | detail::kTgt},
    {action::kBet + arithmetic_form::kHighestOfLast,
     "Bet the highest of the last:", detail::kSrc | detail::kTgt},
    {action::kBet + arithmetic_form::kLowest, "Bet the lowest of:", detail::kSrc | detail::kTgt},
    {action::kBet + arithmetic_form::kLowestOfLast,
     "Bet the lowest of the last:", detail::kSrc | detail::kTgt},
    {action::kBet + arithmetic_form::kAverage, "Bet the average of:", detail::kSrc | detail::kTgt},
    {action::kBet + arithmetic_form::kAverageOfLast,
     "Bet the average of the last:", detail::kSrc | detail::kTgt},
    {0, kSeparator48, 0},
    {action::kAdd, "Add $", detail::kAmt | detail::kTgt},
    {action::kAdd + arithmetic_form::kPercent, "Add % of", detail::kAmt | detail::kSrc | detail::kTgt},
    {action::kAdd + arithmetic_form::kPercentOfLast, "Add % of the last",
     detail::kAmt | detail::kSrc | detail::kTgt},
    {action::kAdd + arithmetic_form::kHighest, "Add the highest of:", detail::kSrc | detail::kTgt},
    {action::kAdd + arithmetic_form::kHighestOfLast,
     "Add the highest of the last:", detail::kSrc | detail::kTgt},
    {action::kAdd + arithmetic_form::kLowest, "Add the lowest of:", detail::kSrc | detail::kTgt},
    {action::kAdd + arithmetic_form::kLowestOfLast,
     "Add the lowest of the last:", detail::kSrc | detail::kTgt},
    {action::kAdd + arithmetic_form::kAverage, "Add the average of:", detail::kSrc | detail::kTgt},
    {action::kAdd + arithmetic_form::kAverageOfLast,
     "Add the average of the last:", detail::kSrc | detail::kTgt},
    {0, kSeparator48, 0},
    {action::kSubtract, "Subtract $", detail::kAmt | detail::kTgt},
    {action::kSubtract + arithmetic_form::kPercent, "Subtract % of",
     detail::kAmt | detail::kSrc | detail::kTgt},
    {action::kSubtract + arithmetic_form::kPercentOfLast, "Subtract % of the last",
     detail::kAmt | detail::kSrc | detail::kTgt},
    {action::kSubtract + arithmetic_form::kHighest, "Subtract the highest of:", detail::kSrc | detail::kTgt},
    {action::kSubtract + arithmetic_form::kHighestOfLast,
     "Subtract the highest of the last:", detail::kSrc | detail::kTgt},
    {action::kSubtract + arithmetic_form::kLowest, "Subtract the lowest of:", detail::kSrc | detail::kTgt},
    {action::kSubtract + arithmetic_form::kLowestOfLast,
     "Subtract the lowest of the last:", detail::kSrc | detail::kTgt},
    {action::kSubtract + arithmetic_form::kAverage, "Subtract the average of:", detail::kSrc | detail::kTgt},
    {action::kSubtract + arithmetic_form::kAverageOfLast,
     "Subtract the average of the last:", detail::kSrc | detail::kTgt},
    {0, kSeparator48, 0},
    {action::kMultiply, "Multiply by", detail::kAmt | detail::kTgt},
    {action::kMultiply + arithmetic_form::kPercent, "Multiply by % of",
     detail::kAmt | detail::kSrc | detail::kTgt},
    {action::kMultiply + arithmetic_form::kPercentOfLast, "Multiply by % of the last",
     detail::kAmt | detail::kSrc | detail::kTgt},
    {action::kMultiply + arithmetic_form::kHighest,
     "Multiply by the highest of:", detail::kSrc | detail::kTgt},
    {action::kMultiply + arithmetic_form::kHighestOfLast,
     "Multiply by the highest of the last:", detail::kSrc | detail::kTgt},
    {action::kMultiply + arithmetic_form::kLowest, "Multiply by the lowest of:", detail::kSrc | detail::kTgt},
    {action::kMultiply + arithmetic_form::kLowestOfLast,
     "Multiply by the lowest of the last:", detail::kSrc | detail::kTgt},
    {action::kMultiply + arithmetic_form::kAverage,
     "Multiply by the average of:", detail::kSrc | detail::kTgt},
    {action::kMultiply + arithmetic_form::kAverageOfLast,
     "Multiply by the average of the last:", detail::kSrc | detail::kTgt},
    {0, kSeparator48, 0},
    {action::kDivide, "Divide by", detail::kAmt | detail::kTgt},
    {action::kDivide + arithmetic_form::kPercent, "Divide by % of",
     detail::kAmt | detail::kSrc | detail::kTgt},
    {action::kDivide + arithmetic_form::kPercentOfLast, "Divide by % of the last",
     detail::kAmt | detail::kSrc | detail::kTgt},
    {action::kDivide + arithmetic_form::kHighest, "Divide by the highest of:", detail::kSrc | detail::kTgt},
    {action::kDivide + arithmetic_form::kHighestOfLast,
     "Divide by the highest of the last:", detail::kSrc | detail::kTgt},
    {action::kDivide + arithmetic_form::kLowest, "Divide by the lowest of:", detail::kSrc | detail::kTgt},
    {action::kDivide + arithmetic_form::kLowestOfLast,
     "Divide by the lowest of the last:", detail::kSrc | detail::kTgt},
    {action::kDivide + arithmetic_form::kAverage, "Divide by the average of:", detail::kSrc | detail::kTgt},
    {action::kDivide + arithmetic_form::kAverageOfLast,
     "Divide by the average of the last:", detail::kSrc | detail::kTgt},
    {0, kSeparator48, 0},
    {action::kYesNoQuestion, "Yes/No question:", action_input::kMessage},
    {action::kValueQuestion, "Yes/No question: Value of", detail::kTgt},
    {action::kShowMessage, "Show message:", action_input::kMessage},
    {action::kValueMessage, "Show message: Value of", detail::kTgt},
    {action::kGetInput, "Get input and bet it on", detail::kTgt},
    {0, kSeparator48, 0},
    {action::kBuyPlaceBet, "Buy the Place Bet", detail::kTgt},
    {action::kCallOff, "Call OFF", detail::kTgt},
    {action::kCallOn, "Call ON", detail::kTgt},
    {action::kResetWinsLosses, "Reset wins/losses", detail::kTgt},
    {action::kResetRolls, "Reset rolls", detail::kTgt},
    {action::kStop, "Stop Auto-Rolling / Hyper-Drive", 0},
    {action::kGoTo, "Go to", action_input::kLabel},
    {action::kReturn, "Return", 0},
    {action::kSetFlag, "Set flag", action_input::kFlagName | action_input::kTruth},
    {action::kSetAllFlags, "Set all flags", action_input::kTruth},
    {action::kNameChipStack, "Name Chip-Stack #", action_input::kStackName},
    {action::kNameChipStackRef, "Name Chip-Stack ref #", action_input::kStackName},
    {action::kClearStackNames, "Clear all Chip-Stack names", 0},
    {action::kPlaySound, "Play sound:", action_input::kMessage},
    {action::kShowSteps, "Invoke \"Show Steps\"", 0},
    {0, kSeparator48, 0},
    {action::kAutoHandleWinnings, "Set Auto-Handle Winnings", detail::kTgt},
    {action::kTakeFullOdds, "Set Auto-Take Full Odds", action_input::kTruth},
    {action::kLayFullOdds, "Set Auto-Lay Full Odds", action_input::kTruth},
    {0, kSeparator48, 0},
    {action::kAtmWithdraw, "ATM withdraw $", detail::kAmt},
    {action::kAtmWithdrawPercent, "ATM withdraw % of", detail::kAmt | detail::kSrc},
    {action::kAtmDeposit, "ATM deposit $", detail::kAmt},
    {action::kAtmDepositPercent, "ATM deposit % of", detail::kAmt | detail::kSrc},
}};

// The fixed targets of an action before the bets of the catalogue.
inline constexpr std::array<CodeText, 13> kFixedTargets = {{
    {target::kAllBets, "All bets"},
    {target::kAllLayBets, "All Lay bets"},
    {target::kAllDontComeBets, "All Don't Come bets"},
    {target::kAllDontComeOddsBets, "All Don't Come Odds bets"},
    {target::kAllComeBets, "All Come bets"},
    {target::kAllComeOddsBets, "All Come Odds bets"},
    {target::kAllPlaceBets, "All Place bets"},
    {target::kAllInsidePlaceBets, "All Inside Place bets"},
    {target::kAllOutsidePlaceBets, "All Outside Place bets"},
    {target::kAllBuyBets, "All Buy bets"},
    {target::kAllChipStacks, "All Chip-Stacks"},
    {target::kChipStack, "Chip-Stack #"},
    {target::kChipStackRef, "Chip-Stack ref #"},
}};

// The rows reuse the dice outcome codes, so OutcomeOf gives the counter to clear: the Hard 8 is
// 2015, counter 15. "All the numbers" is the exception, as its 2017 stands for a range of counters
// and must be tested first.
inline constexpr std::array<CodeText, 16> kResetRollTargets = {{
    {target::kAllTheNumbers, "All the numbers"},
    {DiceOutcome(2), "the number 2"},
    {DiceOutcome(3), "the number 3"},
    {DiceOutcome(4), "the number 4"},
    {DiceOutcome(13), "the Hard 4"},
    {DiceOutcome(5), "the number 5"},
    {DiceOutcome(6), "the number 6"},
    {DiceOutcome(14), "the Hard 6"},
    {DiceOutcome(7), "the number 7"},
    {DiceOutcome(8), "the number 8"},
    {DiceOutcome(15), "the Hard 8"},
    {DiceOutcome(9), "the number 9"},
    {DiceOutcome(10), "the number 10"},
    {DiceOutcome(16), "the Hard 10"},
    {DiceOutcome(11), "the number 11"},
    {DiceOutcome(12), "the number 12"},
}};

// Winnings-handling modes of "Set Auto-Handle Winnings" (the target holds the mode).
inline constexpr std::array<CodeText, 6> kWinningsModes = {{
    {0, "\"Manual\""},
    {1, "\"Take Bet and Winnings\""},
    {2, "\"Same Bet - Take Winnings\""},
    {3, "\"Press 1 Unit\""},
    {4, "\"Press Double\""},
    {5, "\"Parlay\""},
}};

// The two wordings for an action's truth value, used where its inputs include kTruth.
inline constexpr std::string_view kToTrue = "to True";
inline constexpr std::string_view kToFalse = "to False";

// The pick lists of the builder, in list order with their separator rows.
std::vector<CodeText> ConditionSubjectList();
// The rows depend on the subject, so the list has to be built again when the subject changes. It
// is empty for a subject that needs no comparison.
std::vector<CodeText> ComparisonList(int32_t subject);
// Smaller than the subject list: it has the bankroll, stacks, bet groups and bets, but no flags,
// point subjects or dice outcomes.
std::vector<CodeText> SecondSubjectList();
std::vector<CodeText> SourceList();
// Some actions narrow the list: "Buy the Place Bet" offers place bets only, and "Reset rolls"
// offers numbers instead of bets.
std::vector<CodeText> TargetList(int32_t action);

// Texts of single codes; "" for a code that has none.
std::string_view SubjectText(int32_t code);
// Needed beside SubjectText because a code can be valid on the left side only: a dice outcome
// gives "" here. The text of "Any Come Odds bet" also differs, by its trailing blank.
std::string_view SecondSubjectText(int32_t code);
// Gives "" as well when the code exists but the subject does not offer it, such as a dice
// comparison for the bankroll.
std::string_view ComparisonText(int32_t subject, int32_t code);
std::string_view SourceText(int32_t code);
// Null for 0 and for codes outside kActions, so the result has to be tested before use.
const ActionCode* FindAction(int32_t code);
// The action decides how the number is read: 2 is a winnings mode for "Set Auto-Handle Winnings"
// and catalogue bet 2 for "Call OFF".
std::string_view TargetText(int32_t action, int32_t target);

// The extra inputs a condition subject shows.
enum class SubjectInput : int8_t { None, RollCount, StackNumber, FlagAndTruth, Truth, TruthPlural };
// Truth and TruthPlural are kept apart although both ask only for true or false, because "Any
// Flag" and "All Flags" differ in number.
SubjectInput InputOfSubject(int32_t code);

}  // namespace rs
