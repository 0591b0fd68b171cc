// An auto-bet program compiled for running: every line becomes a step that says what it does and
// what it reads (a condition as reader, relation and constant), with its ranges, jumps, flag and
// text resolved, so that a run after a roll decodes no line code.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace rs {

struct AutoBet;
struct AutoBetFlag;

// What a step does: the block openers by their kind, then the four kinds of lines. Other kinds
// (none that a file or a builder makes) count as block lines that change nothing.
enum class StepOp : uint8_t {
  None,
  When,
  While,
  AndWhen,
  AndWhile,
  OrWhen,
  OrWhile,
  XorWhen,
  XorWhile,
  Then,
  Else,
  DoThis,
  Condition,
  Action,
  Label,
  Comment,
  OtherKind,
};

// What a condition reads.
enum class ConditionReader : uint8_t {
  Initializing,
  EachRoll,
  NextComeOut,
  NextNotComeOut,
  LastComeOut,
  LastNotComeOut,
  PointOn,
  PointNotOn,
  PointDecidedFor,
  PointDecidedAgainst,
  AnswerYes,
  AnswerNo,
  Hours,
  Flag,
  AnyFlag,
  AllFlags,
  TrueFlags,
  FalseFlags,
  Dice,
  Items,   // each position of the subject's range (Any, All or a single item)
  Totals,  // the subject's range added up
};

// How a reading is compared with the constant (or with the second subject).
enum class Relation : uint8_t {
  Equal,
  NotEqual,
  Greater,
  NotGreater,
  Less,
  NotLess,
  Won,
  WonMoreThan,
  Lost,
  LostMoreThan,
  NotWon,
  NotWonMoreThan,
  NotLost,
  NotLostMoreThan,
  Number,
  NumberMoreThan,
  NumberLessThan,
  Rolled,
  RolledMoreThan,
  NotRolled,
  RolledLessThan,
  RolledInTheLast,
  NotRolledInTheLast,
  Never,
};

enum class Reach : uint8_t { Any, All, Total };

// A range of positions (or of dice outcomes) that a step reads or acts on. A chip-stack ref range is
// found on the table when the step runs.
struct Range {
  int16_t first = 0;
  int16_t last = -1;   // empty when last < first
  int16_t number = 0;  // the stack number of a ref range; the rolls of a bankroll average
  Reach reach = Reach::Any;
  uint8_t traits = 0;
  bool Has(uint8_t trait) const { return (traits & trait) != 0; }
  bool contains(int i) const { return i >= first && i <= last; }
};

namespace range_trait {
inline constexpr uint8_t kGroup = 1;     // a bet group or the chip stacks: empty items are ignored
inline constexpr uint8_t kAverage = 2;   // the bankroll average over `number` rolls
inline constexpr uint8_t kBankroll = 4;  // the bankroll or its average
inline constexpr uint8_t kStackRef = 8;  // the stack named by the amount in stack `number`
inline constexpr uint8_t kOutsidePlace = 16;
inline constexpr uint8_t kPlaceGroup = 32;
}  // namespace range_trait

// What an action line does.
enum class ActionOp : uint8_t {
  None,
  Arithmetic,
  BuyPlaceBet,
  CallOff,
  CallOn,
  ResetWinsLosses,
  ResetRolls,
  Stop,
  GoTo,
  Return,
  SetFlag,
  SetAllFlags,
  Message,  // "Show message" and "Yes/No question", with their text or the value of their range
  GetInput,
  PlaySound,
  ShowSteps,
  NameChipStack,
  NameChipStackRef,
  ClearStackNames,
  AutoHandleWinnings,
  TakeFullOdds,
  LayFullOdds,
  AtmWithdraw,
  AtmDeposit,
};

enum class Arithmetic : uint8_t { Bet, Add, Subtract, Multiply, Divide };

// Where an arithmetic or ATM line takes its value from; "now" or as the table stood before the roll.
enum class ValueFrom : uint8_t { Amount, PercentNow, PercentBefore, SourceNow, SourceBefore };

// Which value of a multi-line group counts.
enum class Choice : uint8_t { Each, Highest, Lowest, Average };

// How consecutive message lines join into one shown text.
enum class MessageFamily : int8_t { None, Message, Question };

struct ProgramStep {
  double constant = 0;  // comparison value, money, percentage, factor, or True (non-zero) / False
  Range subject;        // condition: the subject; action: the source
  Range second;         // condition: the second subject; action: the targets
  int32_t jump = -1;    // "Go to": the step of its label; -1 when no label matches
  int32_t skipTo = 0;   // the first step after this run of conditions or of actions
  // A condition that is false outside an xor, with only and-blocks between it and "Then": the first
  // step past that "Then" and the actions it starts; -1 for any other step.
  int32_t pastFalseThen = -1;
  int32_t index = -1;   // the entry in the flag list or in Program::texts
  int16_t number = 0;   // the chip stack to name; the winnings-handling mode
  uint16_t points = 0;  // point conditions: the point numbers named, as bits
  StepOp op = StepOp::None;
  ConditionReader reader = ConditionReader::Items;
  Relation relation = Relation::Never;
  bool againstSecond = false;
  ActionOp action = ActionOp::None;
  Arithmetic arithmetic = Arithmetic::Bet;
  ValueFrom from = ValueFrom::Amount;
  Choice choice = Choice::Each;
  bool valueOfRange = false;  // the message line shows the value of its targets
  MessageFamily family = MessageFamily::None;
  bool familyStarts = false;  // the previous line is not of the same message family
  bool familyEnds = false;    // the text is shown after this line
  bool groupStarts = false;   // a highest, lowest or average group begins: its accumulators are cleared
};
// Steps are copied and walked after every roll: small records without anything to free, one cache
// line each.
static_assert(std::is_trivially_copyable_v<ProgramStep>);
static_assert(sizeof(ProgramStep) == 64);

struct Program {
  std::vector<ProgramStep> steps;
  std::vector<std::string> texts;  // trimmed texts of the lines that show or use them
};

// The flag names the lines use that the flag list lacks join it (False), in line order.
void AddFlagNames(const AutoBet& lines, std::vector<AutoBetFlag>& flags);

// Compiles the lines; flag names the program uses and the flag list lacks are added to it (False).
Program CompileProgram(const AutoBet& lines, std::vector<AutoBetFlag>& flags);

}  // namespace rs
