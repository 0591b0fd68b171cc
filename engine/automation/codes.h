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
  int32_t code;
  std::string_view text;
};

namespace line_kind {
inline constexpr int16_t kWhen = 1;
inline constexpr int16_t kWhile = 2;
inline constexpr int16_t kAndWhen = 3;
inline constexpr int16_t kAndWhile = 4;
inline constexpr int16_t kOrWhen = 5;
inline constexpr int16_t kOrWhile = 6;
inline constexpr int16_t kXorWhen = 7;
inline constexpr int16_t kXorWhile = 8;
inline constexpr int16_t kThen = 11;
inline constexpr int16_t kElse = 12;
inline constexpr int16_t kDoThis = 13;
inline constexpr int16_t kCondition = 20;
inline constexpr int16_t kAction = 30;
inline constexpr int16_t kLabel = 90;
inline constexpr int16_t kComment = 99;
}  // namespace line_kind

constexpr bool IsStartCondition(int kind) {
  return kind >= line_kind::kWhen && kind <= line_kind::kXorWhile;
}
constexpr bool IsJoinedStartCondition(int kind) {
  return kind >= line_kind::kAndWhen && kind <= line_kind::kXorWhile;
}
constexpr bool IsStartAction(int kind) {
  return kind >= line_kind::kThen && kind <= line_kind::kDoThis;
}

inline constexpr std::string_view kSeparator45 = "---------------------------------------------";
inline constexpr std::string_view kSeparator46 = "----------------------------------------------";
inline constexpr std::string_view kSeparator48 = "------------------------------------------------";

inline constexpr std::array<CodeText, 8> kStartConditions = {{
    {1, "When . . ."},
    {2, "While . . ."},
    {3, "and when . . ."},
    {4, "and while . . ."},
    {5, "or when . . ."},
    {6, "or while . . ."},
    {7, "xor when . . ."},
    {8, "xor while . . ."},
}};

inline constexpr std::array<CodeText, 3> kStartActions = {{
    {11, "then . . ."},
    {12, "else . . ."},
    {13, "Do this . . ."},
}};

// Condition subjects that are not bets, groups or dice outcomes.
namespace subject {
inline constexpr int32_t kInitializing = 9999;
inline constexpr int32_t kEachRoll = 1300;
inline constexpr int32_t kNextComeOut = 1301;
inline constexpr int32_t kLastComeOut = 1302;
inline constexpr int32_t kLastAnswerYes = 1307;
inline constexpr int32_t kLastAnswerNo = 1308;
inline constexpr int32_t kNextNotComeOut = 1309;
inline constexpr int32_t kLastNotComeOut = 1310;
inline constexpr int32_t kPointEstablished = 1303;
inline constexpr int32_t kPointNotEstablished = 1306;
inline constexpr int32_t kPointDecidedFor = 1304;
inline constexpr int32_t kPointDecidedAgainst = 1305;
inline constexpr int32_t kBankroll = 1400;
inline constexpr int32_t kBankrollAverage = 1401;
inline constexpr int32_t kSimulatedHours = 1405;
inline constexpr int32_t kFlag = 1500;
inline constexpr int32_t kAnyFlag = 1501;
inline constexpr int32_t kAllFlags = 1502;
inline constexpr int32_t kTotalTrueFlags = 1503;
inline constexpr int32_t kTotalFalseFlags = 1504;
inline constexpr int32_t kChipStack = 1600;
inline constexpr int32_t kChipStackRef = 1601;
inline constexpr int32_t kAnyChipStack = 1020;
inline constexpr int32_t kAllChipStacks = 1120;
inline constexpr int32_t kTotalChipStacks = 1220;
inline constexpr int32_t kAnyGroup = 1000;    // + group 1..8
inline constexpr int32_t kAllGroup = 1100;    // + group 1..8
inline constexpr int32_t kTotalGroup = 1200;  // + group 1..8
inline constexpr int32_t kGroupSpan = 100;    // Any, All and Total each number their groups within 100
inline constexpr int32_t kChipStackGroup = 20;
inline constexpr int32_t kDiceFirst = 2002;
inline constexpr int32_t kDiceLast = 2021;
inline constexpr int32_t kDiceBase = 2000;  // a dice outcome's code less this is its roll counter
}  // namespace subject

// The fixed targets of an action line; the bets of the catalogue and the dice outcomes follow them.
namespace target {
inline constexpr int32_t kAllBets = 1000;
inline constexpr int32_t kAllPlaceBets = 1006;
inline constexpr int32_t kAllOutsidePlaceBets = 1008;
inline constexpr int32_t kAllBuyBets = 1009;
inline constexpr int32_t kChipStack = subject::kChipStack;
inline constexpr int32_t kChipStackRef = subject::kChipStackRef;
inline constexpr int32_t kAllChipStacks = 1602;
inline constexpr int32_t kAllTheNumbers = 2017;  // "Reset rolls": the totals 2..12 and the hard ways
}  // namespace target

constexpr bool IsFlagSubject(int32_t code) {
  return code >= subject::kFlag && code <= subject::kTotalFalseFlags;
}
constexpr bool IsStackOperand(int32_t code) {
  return code == subject::kChipStack || code == subject::kChipStackRef;
}
constexpr bool IsDiceOutcome(int32_t code) {
  return code >= subject::kDiceFirst && code <= subject::kDiceLast;
}
// The roll counter of a dice outcome: 2..12 the totals, 13..16 the hard ways, 17..21 the groups.
constexpr int OutcomeOf(int32_t code) {
  return code - subject::kDiceBase;
}
inline constexpr int kFirstOutcome = 2;
inline constexpr int kLastResetOutcome = 16;  // "All the numbers" clears the counters up to the Hard 10
// A chip-stack number box holds 0..99.
inline constexpr int kMaxStackNumber = 99;
// The roll count of "Bankroll average" has up to three digits; 0 stands for all rolls.
inline constexpr int kMaxAverageRolls = 999;

// The fixed condition subjects in list order, separators included; the groups, the bets of the
// catalogue and the dice outcomes follow them (ConditionSubjectList).
inline constexpr std::array<CodeText, 29> kFixedSubjects = {{
    {9999, "Initializing Auto-Bet"},
    {0, kSeparator45},
    {1300, "On each roll"},
    {1301, "Next roll is a Come-out roll"},
    {1309, "Next roll is NOT a Come-out roll"},
    {1302, "Last roll was a Come-out roll"},
    {1310, "Last roll was NOT a Come-out roll"},
    {0, kSeparator45},
    {1303, "A Point is established on"},
    {1306, "A Point is NOT established on"},
    {1304, "A Point is decided \"for\""},
    {1305, "A Point is decided \"against\""},
    {0, kSeparator45},
    {1400, "Bankroll"},
    {1401, "Bankroll average"},
    {1405, "Simulated hours"},
    {1307, "Last answer was \"Yes\""},
    {1308, "Last answer was \"No\""},
    {0, kSeparator45},
    {1500, "Flag"},
    {1501, "Any Flag"},
    {1502, "All Flags"},
    {1503, "Total True Flags"},
    {1504, "Total False Flags"},
    {0, kSeparator45},
    {1600, "Chip-Stack #"},
    {1601, "Chip-Stack ref #"},
    {0, kSeparator45},
    {1020, "Any Chip-Stack"},
}};

inline constexpr std::array<CodeText, 2> kChipStackTotals = {{
    {1120, "All Chip-Stacks"},
    {1220, "Total Chip-Stacks"},
}};

// A bet group: the catalogue range it covers and its Any, All and Total subject texts.
struct BetGroup {
  int first;
  int last;
  std::string_view any;
  std::string_view all;
  std::string_view total;
};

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
    {2002, "A 2"},          {2003, "Any 3"},         {2004, "Any 4"},       {2013, "A Hard 4"},
    {2005, "Any 5"},        {2006, "Any 6"},         {2014, "A Hard 6"},    {2007, "Any 7"},
    {2008, "Any 8"},        {2015, "A Hard 8"},      {2009, "Any 9"},       {2010, "Any 10"},
    {2016, "A Hard 10"},    {2011, "Any 11 "},       {2012, "A 12"},        {2017, "A 4,5,6,8,9,or 10"},
    {2018, "A 5,6,8,or 9"}, {2019, "A 4,5,9,or 10"}, {2020, "A 2,3,or 12"}, {2021, "A 2,3,4,9,10,11,or 12"},
}};

// Comparison codes. 60..63 are the negations of 1..4: no list offers them, but files may carry them.
namespace comparison {
inline constexpr int32_t kHasWon = 1;
inline constexpr int32_t kHasWonMoreThan = 2;
inline constexpr int32_t kHasLost = 3;
inline constexpr int32_t kHasLostMoreThan = 4;
inline constexpr int32_t kHasRolled = 5;
inline constexpr int32_t kHasRolledMoreThan = 6;
inline constexpr int32_t kHasNotRolled = 7;
inline constexpr int32_t kHasRolledLessThan = 8;
inline constexpr int32_t kHasRolledInTheLast = 9;
inline constexpr int32_t kHasNotRolledInTheLast = 10;
inline constexpr int32_t kMoneyFirst = 11;  // equal, not equal, greater, not greater, less, not less
inline constexpr int32_t kMoneyLast = 16;
inline constexpr int32_t kSubjectFirst = 17;  // the same six relations against a second subject
inline constexpr int32_t kSubjectLast = 22;
inline constexpr int32_t kCountFirst = 23;  // "number", "number more than", "number less than"
inline constexpr int32_t kNumber = 23;
inline constexpr int32_t kNumberMoreThan = 24;
inline constexpr int32_t kCountLast = 25;
inline constexpr int32_t kAnyNumber = 31;
inline constexpr int32_t kSingleNumberBase = 30;  // 34..40 name the number code - 30
inline constexpr int32_t kSingleNumberFirst = 34;
inline constexpr int32_t kSingleNumberLast = 40;
inline constexpr int32_t kNumberSetFirst = 41;  // 41..48 name sets of numbers
inline constexpr int32_t kPointLast = 48;
inline constexpr int32_t kNegationFirst = 60;
inline constexpr int32_t kNegationLast = 63;
}  // namespace comparison

constexpr bool IsNegatedComparison(int32_t code) {
  return code >= comparison::kNegationFirst && code <= comparison::kNegationLast;
}
// The comparison a negation negates (60 -> 1 ... 63 -> 4); any other code is itself.
constexpr int32_t NegatedBase(int32_t code) {
  return IsNegatedComparison(code) ? code - comparison::kNegationFirst + 1 : code;
}
constexpr bool ComparesWithSubject(int32_t code) {
  return code >= comparison::kSubjectFirst && code <= comparison::kSubjectLast;
}
constexpr bool ComparesPointNumbers(int32_t code) {
  return code >= comparison::kAnyNumber && code <= comparison::kPointLast;
}
// The comparisons counted in times (won, lost, rolled), negations included.
constexpr bool CountsTimes(int32_t code) {
  const int32_t base = NegatedBase(code);
  return base >= comparison::kHasWon && base <= comparison::kHasRolledLessThan;
}
constexpr bool CountsRolls(int32_t code) {
  return code == comparison::kHasRolledInTheLast || code == comparison::kHasNotRolledInTheLast;
}
// The comparisons whose value 0 reads "each" (each win, each loss, each roll of the outcome).
constexpr bool ZeroMeansEach(int32_t code) {
  const int32_t base = NegatedBase(code);
  return base == comparison::kHasWon || base == comparison::kHasLost || base == comparison::kHasRolled ||
         base == comparison::kHasNotRolled;
}
constexpr bool ComparesMoney(int32_t code) {
  return code >= comparison::kMoneyFirst && code <= comparison::kMoneyLast;
}
constexpr bool ComparesCount(int32_t code) {
  return code >= comparison::kCountFirst && code <= comparison::kCountLast;
}

inline constexpr std::array<CodeText, 4> kWonLostSingular = {{
    {1, "has won"},
    {2, "has won more than"},
    {3, "has lost"},
    {4, "has lost more than"},
}};
inline constexpr std::array<CodeText, 4> kWonLostPlural = {{
    {1, "have won"},
    {2, "have won more than"},
    {3, "have lost"},
    {4, "have lost more than"},
}};
inline constexpr std::array<CodeText, 6> kDiceComparisons = {{
    {5, "has rolled"},
    {6, "has rolled more than"},
    {7, "has not rolled"},
    {8, "has rolled less than"},
    {9, "has rolled in the last"},
    {10, "has not rolled in the last"},
}};
inline constexpr std::array<CodeText, 6> kMoneySingular = {{
    {11, "is equal to $"},
    {12, "is not equal to $"},
    {13, "is greater than $"},
    {14, "is not greater than $"},
    {15, "is less than $"},
    {16, "is not less than $"},
}};
inline constexpr std::array<CodeText, 6> kMoneyPlural = {{
    {11, "are equal to $"},
    {12, "are not equal to $"},
    {13, "are greater than $"},
    {14, "are not greater than $"},
    {15, "are less than $"},
    {16, "are not less than $"},
}};
inline constexpr std::array<CodeText, 6> kHoursPlural = {{
    {11, "are equal to "},
    {12, "are not equal to "},
    {13, "are greater than "},
    {14, "are not greater than "},
    {15, "are less than "},
    {16, "are not less than "},
}};
inline constexpr std::array<CodeText, 6> kSubjectSingular = {{
    {17, "is equal to"},
    {18, "is not equal to"},
    {19, "is greater than"},
    {20, "is not greater than"},
    {21, "is less than"},
    {22, "is not less than"},
}};
inline constexpr std::array<CodeText, 6> kSubjectPlural = {{
    {17, "are equal to"},
    {18, "are not equal to"},
    {19, "are greater than"},
    {20, "are not greater than"},
    {21, "are less than"},
    {22, "are not less than"},
}};
inline constexpr std::array<CodeText, 3> kCountComparisons = {{
    {23, "number"},
    {24, "number more than"},
    {25, "number less than"},
}};
inline constexpr std::array<CodeText, 17> kPointComparisons = {{
    {31, "any number"},
    {0, kSeparator46},
    {34, "the number 4"},
    {35, "the number 5"},
    {36, "the number 6"},
    {38, "the number 8"},
    {39, "the number 9"},
    {40, "the number 10"},
    {0, kSeparator46},
    {41, "the number 5, 6, 8, or 9"},
    {42, "the number 4, 5, 9, or 10"},
    {43, "the number 4, 6, 8, or 10"},
    {44, "the number 4, 5, or 6"},
    {45, "the number 8, 9, or 10"},
    {46, "the number 4 or 10"},
    {47, "the number 5 or 9"},
    {48, "the number 6 or 8"},
}};

// Second subjects before the groups and bets (the Any Come Odds item there has no trailing blank).
inline constexpr std::array<CodeText, 7> kFixedSecondSubjects = {{
    {1400, "Bankroll"},
    {1401, "Bankroll average"},
    {1600, "Chip-Stack #"},
    {1601, "Chip-Stack ref #"},
    {1020, "Any Chip-Stack"},
    {1120, "All Chip-Stacks"},
    {1220, "Total Chip-Stacks"},
}};

// Sources of an action before the bets of the catalogue.
inline constexpr std::array<CodeText, 4> kFixedSources = {{
    {1400, "Bankroll"},
    {1401, "Bankroll average"},
    {1600, "Chip-Stack #"},
    {1601, "Chip-Stack ref #"},
}};

// Action codes that other code names.
namespace action {
// The arithmetic families: the family's code plus the form (arithmetic_form) is the action.
inline constexpr int32_t kBet = 10;
inline constexpr int32_t kAdd = 20;
inline constexpr int32_t kSubtract = 30;
inline constexpr int32_t kMultiply = 40;
inline constexpr int32_t kDivide = 50;
inline constexpr int32_t kFamilySpan = 10;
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
inline constexpr int32_t kShowMessage = 79;
inline constexpr int32_t kPlaySound = 80;
inline constexpr int32_t kShowSteps = 81;
inline constexpr int32_t kYesNoQuestion = 82;
inline constexpr int32_t kGetInput = 83;
inline constexpr int32_t kValueMessage = 84;
inline constexpr int32_t kValueQuestion = 85;
inline constexpr int32_t kReturn = 86;
inline constexpr int32_t kNameChipStack = 87;
inline constexpr int32_t kClearStackNames = 88;
inline constexpr int32_t kNameChipStackRef = 89;
inline constexpr int32_t kAutoHandleWinnings = 90;
inline constexpr int32_t kTakeFullOdds = 91;
inline constexpr int32_t kLayFullOdds = 92;
inline constexpr int32_t kAtmWithdraw = 93;
inline constexpr int32_t kAtmWithdrawPercent = 94;
inline constexpr int32_t kAtmDeposit = 95;
inline constexpr int32_t kAtmDepositPercent = 96;
}  // namespace action

// The operand of an arithmetic action, its code's last digit.
namespace arithmetic_form {
inline constexpr int32_t kAmount = 0;
inline constexpr int32_t kPercent = 1;
inline constexpr int32_t kPercentOfLast = 2;
inline constexpr int32_t kHighest = 3;
inline constexpr int32_t kHighestOfLast = 4;
inline constexpr int32_t kLowest = 5;
inline constexpr int32_t kLowestOfLast = 6;
inline constexpr int32_t kAverage = 7;
inline constexpr int32_t kAverageOfLast = 8;
}  // namespace arithmetic_form

constexpr int32_t ArithmeticFormOf(int32_t code) {
  return code % action::kFamilySpan;
}
// The arithmetic families Bet, Add, Subtract, Multiply and Divide: the last digit picks the operand.
constexpr bool IsArithmeticAction(int32_t code) {
  return code >= action::kBet && code <= action::kArithmeticLast &&
         ArithmeticFormOf(code) <= arithmetic_form::kAverageOfLast;
}
// The highest, lowest and average actions, whose text names their source.
constexpr bool NamesItsSource(int32_t code) {
  return IsArithmeticAction(code) && ArithmeticFormOf(code) >= arithmetic_form::kHighest;
}
// The highest, lowest and average lines keep running accumulators across their group.
constexpr bool ReadsAccumulators(int32_t code) {
  return NamesItsSource(code);
}
// The families whose target caption reads "on" (Bet, Add) and "from" (Subtract).
constexpr bool IsFamily(int32_t code, int32_t family) {
  return IsArithmeticAction(code) && code - ArithmeticFormOf(code) == family;
}
constexpr bool IsAtmAction(int32_t code) {
  return code >= action::kAtmWithdraw && code <= action::kAtmDepositPercent;
}

// What an action takes, as bits.
namespace action_input {
inline constexpr uint16_t kAmount = 1;
inline constexpr uint16_t kSource = 2;
inline constexpr uint16_t kTarget = 4;
inline constexpr uint16_t kMessage = 8;  // the text box, shown in quotes
inline constexpr uint16_t kLabel = 16;
inline constexpr uint16_t kFlagName = 32;
inline constexpr uint16_t kTruth = 64;  // "to True" / "to False"
inline constexpr uint16_t kStackName = 128;
}  // namespace action_input

struct ActionCode {
  int32_t code;
  std::string_view text;
  uint16_t inputs;
};

namespace detail {
inline constexpr uint16_t kAmt = action_input::kAmount;
inline constexpr uint16_t kSrc = action_input::kSource;
inline constexpr uint16_t kTgt = action_input::kTarget;
}  // namespace detail

// The actions in list order, separators included.
inline constexpr std::array<ActionCode, 80> kActions = {{
    {10, "Bet $", detail::kAmt | detail::kTgt},
    {11, "Bet % of", detail::kAmt | detail::kSrc | detail::kTgt},
    {12, "Bet % of the last", detail::kAmt | detail::kSrc | detail::kTgt},
    {13, "Bet the highest of:", detail::kSrc | detail::kTgt},
    {14, "Bet the highest of the last:", detail::kSrc | detail::kTgt},
    {15, "Bet the lowest of:", detail::kSrc | detail::kTgt},
    {16, "Bet the lowest of the last:", detail::kSrc | detail::kTgt},
    {17, "Bet the average of:", detail::kSrc | detail::kTgt},
    {18, "Bet the average of the last:", detail::kSrc | detail::kTgt},
    {0, kSeparator48, 0},
    {20, "Add $", detail::kAmt | detail::kTgt},
    {21, "Add % of", detail::kAmt | detail::kSrc | detail::kTgt},
    {22, "Add % of the last", detail::kAmt | detail::kSrc | detail::kTgt},
    {23, "Add the highest of:", detail::kSrc | detail::kTgt},
    {24, "Add the highest of the last:", detail::kSrc | detail::kTgt},
    {25, "Add the lowest of:", detail::kSrc | detail::kTgt},
    {26, "Add the lowest of the last:", detail::kSrc | detail::kTgt},
    {27, "Add the average of:", detail::kSrc | detail::kTgt},
    {28, "Add the average of the last:", detail::kSrc | detail::kTgt},
    {0, kSeparator48, 0},
    {30, "Subtract $", detail::kAmt | detail::kTgt},
    {31, "Subtract % of", detail::kAmt | detail::kSrc | detail::kTgt},
    {32, "Subtract % of the last", detail::kAmt | detail::kSrc | detail::kTgt},
    {33, "Subtract the highest of:", detail::kSrc | detail::kTgt},
    {34, "Subtract the highest of the last:", detail::kSrc | detail::kTgt},
    {35, "Subtract the lowest of:", detail::kSrc | detail::kTgt},
    {36, "Subtract the lowest of the last:", detail::kSrc | detail::kTgt},
    {37, "Subtract the average of:", detail::kSrc | detail::kTgt},
    {38, "Subtract the average of the last:", detail::kSrc | detail::kTgt},
    {0, kSeparator48, 0},
    {40, "Multiply by", detail::kAmt | detail::kTgt},
    {41, "Multiply by % of", detail::kAmt | detail::kSrc | detail::kTgt},
    {42, "Multiply by % of the last", detail::kAmt | detail::kSrc | detail::kTgt},
    {43, "Multiply by the highest of:", detail::kSrc | detail::kTgt},
    {44, "Multiply by the highest of the last:", detail::kSrc | detail::kTgt},
    {45, "Multiply by the lowest of:", detail::kSrc | detail::kTgt},
    {46, "Multiply by the lowest of the last:", detail::kSrc | detail::kTgt},
    {47, "Multiply by the average of:", detail::kSrc | detail::kTgt},
    {48, "Multiply by the average of the last:", detail::kSrc | detail::kTgt},
    {0, kSeparator48, 0},
    {50, "Divide by", detail::kAmt | detail::kTgt},
    {51, "Divide by % of", detail::kAmt | detail::kSrc | detail::kTgt},
    {52, "Divide by % of the last", detail::kAmt | detail::kSrc | detail::kTgt},
    {53, "Divide by the highest of:", detail::kSrc | detail::kTgt},
    {54, "Divide by the highest of the last:", detail::kSrc | detail::kTgt},
    {55, "Divide by the lowest of:", detail::kSrc | detail::kTgt},
    {56, "Divide by the lowest of the last:", detail::kSrc | detail::kTgt},
    {57, "Divide by the average of:", detail::kSrc | detail::kTgt},
    {58, "Divide by the average of the last:", detail::kSrc | detail::kTgt},
    {0, kSeparator48, 0},
    {82, "Yes/No question:", action_input::kMessage},
    {85, "Yes/No question: Value of", detail::kTgt},
    {79, "Show message:", action_input::kMessage},
    {84, "Show message: Value of", detail::kTgt},
    {83, "Get input and bet it on", detail::kTgt},
    {0, kSeparator48, 0},
    {70, "Buy the Place Bet", detail::kTgt},
    {71, "Call OFF", detail::kTgt},
    {72, "Call ON", detail::kTgt},
    {73, "Reset wins/losses", detail::kTgt},
    {74, "Reset rolls", detail::kTgt},
    {75, "Stop Auto-Rolling / Hyper-Drive", 0},
    {76, "Go to", action_input::kLabel},
    {86, "Return", 0},
    {77, "Set flag", action_input::kFlagName | action_input::kTruth},
    {78, "Set all flags", action_input::kTruth},
    {87, "Name Chip-Stack #", action_input::kStackName},
    {89, "Name Chip-Stack ref #", action_input::kStackName},
    {88, "Clear all Chip-Stack names", 0},
    {80, "Play sound:", action_input::kMessage},
    {81, "Invoke \"Show Steps\"", 0},
    {0, kSeparator48, 0},
    {90, "Set Auto-Handle Winnings", detail::kTgt},
    {91, "Set Auto-Take Full Odds", action_input::kTruth},
    {92, "Set Auto-Lay Full Odds", action_input::kTruth},
    {0, kSeparator48, 0},
    {93, "ATM withdraw $", detail::kAmt},
    {94, "ATM withdraw % of", detail::kAmt | detail::kSrc},
    {95, "ATM deposit $", detail::kAmt},
    {96, "ATM deposit % of", detail::kAmt | detail::kSrc},
}};

// The fixed targets of an action before the bets of the catalogue.
inline constexpr std::array<CodeText, 13> kFixedTargets = {{
    {1000, "All bets"},
    {1001, "All Lay bets"},
    {1002, "All Don't Come bets"},
    {1003, "All Don't Come Odds bets"},
    {1004, "All Come bets"},
    {1005, "All Come Odds bets"},
    {1006, "All Place bets"},
    {1007, "All Inside Place bets"},
    {1008, "All Outside Place bets"},
    {1009, "All Buy bets"},
    {1602, "All Chip-Stacks"},
    {1600, "Chip-Stack #"},
    {1601, "Chip-Stack ref #"},
}};

inline constexpr std::array<CodeText, 16> kResetRollTargets = {{
    {2017, "All the numbers"},
    {2002, "the number 2"},
    {2003, "the number 3"},
    {2004, "the number 4"},
    {2013, "the Hard 4"},
    {2005, "the number 5"},
    {2006, "the number 6"},
    {2014, "the Hard 6"},
    {2007, "the number 7"},
    {2008, "the number 8"},
    {2015, "the Hard 8"},
    {2009, "the number 9"},
    {2010, "the number 10"},
    {2016, "the Hard 10"},
    {2011, "the number 11"},
    {2012, "the number 12"},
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

inline constexpr std::string_view kToTrue = "to True";
inline constexpr std::string_view kToFalse = "to False";

// The pick lists of the builder, in list order with their separator rows.
std::vector<CodeText> ConditionSubjectList();
std::vector<CodeText> ComparisonList(int32_t subject);
std::vector<CodeText> SecondSubjectList();
std::vector<CodeText> SourceList();
std::vector<CodeText> TargetList(int32_t action);

// Texts of single codes; "" for a code that has none.
std::string_view SubjectText(int32_t code);
std::string_view SecondSubjectText(int32_t code);
std::string_view ComparisonText(int32_t subject, int32_t code);
std::string_view SourceText(int32_t code);
const ActionCode* FindAction(int32_t code);
std::string_view TargetText(int32_t action, int32_t target);

// The extra inputs a condition subject shows.
enum class SubjectInput : int8_t { None, RollCount, StackNumber, FlagAndTruth, Truth, TruthPlural };
SubjectInput InputOfSubject(int32_t code);

}  // namespace rs
