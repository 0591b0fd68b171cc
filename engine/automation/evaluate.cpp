#include "automation/evaluate.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>

#include "automation/codes.h"
#include "platform/help_topics.h"
#include "platform/money.h"
#include "platform/number_format.h"
#include "platform/sound_flags.h"
#include "session.h"
#include "stats/bankroll_history.h"
#include "stats/rolls_since.h"
#include "table/atm.h"
#include "table/bet_commands.h"
#include "table/catalogue_setup.h"
#include "table/chips.h"
#include "table/holding.h"
#include "table/message.h"
#include "table/placement.h"

namespace rs {
namespace {

constexpr std::string_view kPlace = "Run Auto-Bet";
constexpr std::string_view kTitle = "Auto-Bet";
constexpr int16_t kQuestionFlags = 1030;
constexpr int16_t kInputFlags = 129;
constexpr int16_t kAbortFlags = 17;
constexpr int16_t kAutoBetMessages = 8;
constexpr double kMinimumRunSeconds = 0.3;

// ---------------------------------------------------------------------------------------------
// Conditions

// The relations that compare two values; the counts compare as "equal", "more than", "less than".
bool Holds(Relation r, double a, double b) {
  switch (r) {
    case Relation::Equal:
    case Relation::Number:
      return a == b;
    case Relation::NotEqual:
      return a != b;
    case Relation::Greater:
    case Relation::NumberMoreThan:
      return a > b;
    case Relation::NotGreater:
      return a <= b;
    case Relation::Less:
    case Relation::NumberLessThan:
      return a < b;
    default:
      return a >= b;
  }
}

// A point is a box number, so the bits of the named numbers decide it.
bool PointIn(uint16_t points, int point) {
  return point > 0 && point < 16 && ((points >> point) & 1) != 0;
}

// A chip-stack ref range is the stack that the amount in stack `number` names, if that is one.
Range Resolved(const Table& t, const Range& r) {
  if (!r.Has(range_trait::kStackRef)) return r;
  // The amount is compared before it is added, so that a stack of billions cannot overflow.
  const int32_t named = t.BetAmount[bet::kChipStack0 + r.number];
  Range out;
  if (named >= 0 && named <= kMaxStackNumber)
    out.first = out.last = static_cast<int16_t>(bet::kChipStack0 + named);
  return out;
}

double AmountOf(const Session& s, const Range& op, int i, bool now) {
  if (op.Has(range_trait::kAverage)) return BankrollAverage(s, now, s.history.HistoryCount, op.number);
  return now ? s.table.BetAmount[i] : s.roll.AmountAfterRoll[i];
}

// The won and lost comparisons of one item: truth, and whether it just occurred.
// Written out where it is read: one bet's streak is the commonest item condition.
[[gnu::always_inline]] inline Verdict StreakItem(Relation r, int32_t st, bool d, double v) {
  const double s = st;
  switch (r) {
    case Relation::Won:
      return {(s == v && st != 0) || (v == 0 && st > 0 && d), d};
    case Relation::WonMoreThan:
      return {s > v, d && s - 1 == v};
    case Relation::Lost:
      return {(s == -v && st != 0) || (v == 0 && st < 0 && d), d};
    case Relation::LostMoreThan:
      return {s < -v, d && s + 1 == -v};
    case Relation::NotWon:
      if (v == 0) return {!d || st < 0, !d || st < 0 || (d && st == -1)};
      return {s != v, d && (s - 1 == v || st == -1)};
    case Relation::NotWonMoreThan:
      return {s <= v, d};
    case Relation::NotLost:
      if (v == 0) return {!d || st > 0, !d || st > 0};
      return {s != -v, d};
    default:
      return {s >= -v, d};
  }
}

bool IsStreak(Relation r) {
  return r >= Relation::Won && r <= Relation::NotLostMoreThan;
}

// Item i against the second subject: true against some position of an Any range; for an All
// range, true when it was compared and never false where both sides hold money or one is the
// bankroll.
bool AgainstSecond(const Session& s, const Range& subj, int i, double a, const Range& second, Relation r,
                   bool now) {
  if (second.reach == Reach::Total) {
    double total = 0;
    for (int j = second.first; j <= second.last; ++j)
      total += AmountOf(s, second, j, now);
    return Holds(r, a, total);
  }
  const bool average = second.Has(range_trait::kAverage);
  const bool bankroll = subj.Has(range_trait::kBankroll) || second.Has(range_trait::kBankroll);
  bool compared = false;
  for (int j = second.first; j <= second.last; ++j) {
    if (!average && subj.contains(j) && second.contains(i)) continue;
    const double b = AmountOf(s, second, j, now);
    const bool ok = Holds(r, a, b);
    if (second.reach == Reach::Any) {
      if (ok) return true;
      continue;
    }
    if ((a > 0 && b > 0) || bankroll) {
      if (!ok) return false;
      compared = true;
    }
  }
  return second.reach == Reach::All && compared;
}

bool ItemTruth(const Session& s, const ProgramStep& c, const Range& subj, const Range& second, int i,
               bool now) {
  const double a = AmountOf(s, subj, i, now);
  if (c.againstSecond) return AgainstSecond(s, subj, i, a, second, c.relation, now);
  if (subj.Has(range_trait::kGroup) && a == 0 && c.constant != 0) return false;
  return Holds(c.relation, a, c.constant);
}

// Any and single items: some item true. All: some item true and none with money (or the
// bankroll) false.
struct Tally {
  bool anyTrue = false;
  bool heldFalse = false;
  bool truth(Reach r) const { return anyTrue && (r != Reach::All || !heldFalse); }
};

// The streaks of a total: the wins or losses added up against the constant.
bool TotalStreak(Relation r, double wins, double losses, double v) {
  switch (r) {
    case Relation::Won:
      return wins == v;
    case Relation::WonMoreThan:
      return wins > v;
    case Relation::Lost:
      return -losses == v || v == 0;
    case Relation::LostMoreThan:
      return -losses > v;
    case Relation::NotWon:
      return wins != v;
    case Relation::NotWonMoreThan:
      return !(wins > v);
    case Relation::NotLost:
      return !(-losses == v || v == 0);
    default:
      return !(-losses > v);
  }
}

// The streaks of a total add up the bets' wins and losses; the other relations its amounts.
Verdict TotalStreakCondition(const Session& s, const ProgramStep& c, const Range& subj) {
  double wins = 0, losses = 0;
  bool decided = false;
  for (int i = std::max<int>(subj.first, 1); i <= std::min<int>(subj.last, kBetCount); ++i) {
    const int32_t st = s.stats.WinLossStreak[i];
    (st > 0 ? wins : losses) += st;
    decided = decided || s.stats.DecidedLastRoll[i];
  }
  return {TotalStreak(c.relation, wins, losses, c.constant), decided};
}

// The range's total (or its count of positions holding money) now and before the last roll. Added
// up as integers: every partial sum is a whole number far inside a double's exact range, so the
// result is the one a sum of doubles gives.
double TotalOf(const Session& s, const Range& subj, bool count, bool now) {
  const PerPosition<int32_t>& amounts = now ? s.table.BetAmount : s.roll.AmountAfterRoll;
  int64_t sum = 0;
  if (count) {
    for (int i = subj.first; i <= subj.last; ++i)
      sum += amounts[i] > 0 ? 1 : 0;
  } else {
    for (int i = subj.first; i <= subj.last; ++i)
      sum += amounts[i];
  }
  return static_cast<double>(sum);
}

Verdict TotalCondition(const Session& s, const ProgramStep& c, const Range& subj, const Range& second) {
  if (IsStreak(c.relation)) return TotalStreakCondition(s, c, subj);
  const bool count =
      !c.againstSecond && c.relation >= Relation::Number && c.relation <= Relation::NumberLessThan;
  Range totalSubject = subj;
  totalSubject.reach = Reach::Total;
  auto at = [&](bool now) {
    const double t = TotalOf(s, subj, count, now);
    if (c.againstSecond) return AgainstSecond(s, totalSubject, -1, t, second, c.relation, now);
    return Holds(c.relation, t, c.constant);
  };
  const bool truth = at(true);
  return {truth, truth && !at(false)};
}

// Out of line, as is FlagCondition: the quick readers of the point, the roll and the dice then cost
// the walk no register saves.
[[gnu::noinline]] Verdict ItemCondition(const Session& s, const ProgramStep& c) {
  const Range subj = Resolved(s.table, c.subject);
  const Range second = c.againstSecond ? Resolved(s.table, c.second) : Range{};
  const bool bankroll = subj.Has(range_trait::kBankroll);
  Verdict v;
  if (c.reader == ConditionReader::Totals) {
    v = TotalCondition(s, c, subj, second);
  } else if (IsStreak(c.relation)) {
    Tally now;
    for (int i = subj.first; i <= subj.last; ++i) {
      const Verdict item =
          StreakItem(c.relation, s.stats.WinLossStreak[i], s.stats.DecidedLastRoll[i], c.constant);
      now.anyTrue = now.anyTrue || item.truth;
      now.heldFalse = now.heldFalse || (!item.truth && (s.table.BetAmount[i] > 0 || bankroll));
      v.just = v.just || item.just;
    }
    v.truth = now.truth(subj.reach);
  } else {
    Tally now, before;
    for (int i = subj.first; i <= subj.last; ++i) {
      const bool t = ItemTruth(s, c, subj, second, i, true);
      const bool b = ItemTruth(s, c, subj, second, i, false);
      now.anyTrue = now.anyTrue || t;
      now.heldFalse = now.heldFalse || (!t && (AmountOf(s, subj, i, true) > 0 || bankroll));
      before.anyTrue = before.anyTrue || b;
      before.heldFalse = before.heldFalse || (!b && (AmountOf(s, subj, i, false) > 0 || bankroll));
    }
    v.truth = now.truth(subj.reach);
    v.just = !before.truth(subj.reach);
  }
  if (s.stats.RollCount[0] == 0) v.just = true;
  return v;
}

Verdict DiceCondition(const Session& s, const ProgramStep& cond) {
  const int t = cond.subject.first;
  const Stats& st = s.stats;
  const double c = st.OutcomeCount[t], cb = st.OutcomeCountBefore[t], r = RollsSince(st, t),
               rb = RollsSinceBefore(st, t), c0 = st.OutcomeCount[0], v = cond.constant;
  switch (cond.relation) {
    case Relation::Rolled:
      return v == 0 ? Verdict{c > cb, true} : Verdict{c == v, cb != v || c0 == 0};
    case Relation::RolledMoreThan:
      return {c > v, cb <= v || c0 == 0};
    case Relation::NotRolled:
      return v == 0 ? Verdict{c == cb, true} : Verdict{c != v, cb == v || c0 == 0};
    case Relation::RolledLessThan:
      return {c < v, cb >= v || c0 == 0};
    case Relation::RolledInTheLast:
      return {r < v && c > 0, rb >= v || cb == 0};
    case Relation::NotRolledInTheLast:
      return {r >= v && c0 >= v, r == v};
    default:
      return {};
  }
}

Verdict HoursCondition(const Session& s, const ProgramStep& c) {
  const double perHour = s.stats.RollsPerHour;
  if (perHour <= 0) return {};
  const double rolls = s.stats.RollCount[0];
  return {Holds(c.relation, rolls / perHour, c.constant),
          !Holds(c.relation, (rolls - 1) / perHour, c.constant)};
}

[[gnu::noinline]] Verdict FlagCondition(const Session& s, const ProgramStep& c) {
  const std::vector<AutoBetFlag>& flags = s.autoBetRun.flags;
  const bool wanted = c.constant != 0;
  if (c.reader == ConditionReader::Flag) {
    if (c.index < 0 || static_cast<size_t>(c.index) >= flags.size()) return {};
    const int16_t state = flags[static_cast<size_t>(c.index)].FlagState;
    return {FlagIsTrue(state) == wanted,
            state == flag_state::kTurnedTrue || state == flag_state::kTurnedFalse};
  }
  const int64_t trueCount =
      std::count_if(flags.begin(), flags.end(), [](const AutoBetFlag& f) { return FlagIsTrue(f.FlagState); });
  const auto size = static_cast<int64_t>(flags.size());
  switch (c.reader) {
    case ConditionReader::AnyFlag:
      return {wanted ? trueCount > 0 : trueCount < size, false};
    case ConditionReader::AllFlags:
      return {size > 0 && (wanted ? trueCount == size : trueCount == 0), false};
    case ConditionReader::TrueFlags:
      return {Holds(c.relation, static_cast<double>(trueCount), c.constant), false};
    default:
      return {Holds(c.relation, static_cast<double>(size - trueCount), c.constant), false};
  }
}

Verdict Always(bool truth) {
  return {truth, truth};
}

// The subjects about the roll, the point and the answers.
Verdict GameCondition(const Session& s, const ProgramStep& c) {
  const int point = s.table.Point, rollPoint = s.roll.RollPoint, prior = s.roll.PriorRollPoint;
  switch (c.reader) {
    case ConditionReader::Initializing:
      return Always(s.autoBetRun.InitializingRun);
    case ConditionReader::EachRoll:
      return Always(!s.autoBetRun.InitializingRun && s.stats.RollCount[0] != s.autoBetRun.RollCountSeen);
    case ConditionReader::NextComeOut:
      return {point == 0, rollPoint > 0 || s.stats.RollCount[0] == 0};
    case ConditionReader::NextNotComeOut:
      return {point != 0, rollPoint == 0};
    case ConditionReader::LastComeOut:
      return {rollPoint == 0, prior > 0};
    case ConditionReader::LastNotComeOut:
      return {rollPoint != 0, prior == 0};
    case ConditionReader::PointOn:
      return {PointIn(c.points, point), rollPoint == 0};
    case ConditionReader::PointNotOn:
      return {!PointIn(c.points, point), PointIn(c.points, rollPoint)};
    case ConditionReader::PointDecidedFor:
      return Always(s.roll.RollTotal != 7 && point == 0 && PointIn(c.points, rollPoint));
    case ConditionReader::PointDecidedAgainst:
      return Always(s.roll.RollTotal == 7 && point == 0 && PointIn(c.points, rollPoint));
    case ConditionReader::AnswerYes:
      return Always(s.autoBetRun.LastAnswer == msg::kAnswerYes);
    case ConditionReader::AnswerNo:
      return Always(s.autoBetRun.LastAnswer == msg::kAnswerNo);
    default:
      return HoursCondition(s, c);
  }
}

// The first roll is news to every item condition.
Verdict NewsOnFirstRoll(const Session& s, Verdict v) {
  if (s.stats.RollCount[0] == 0) v.just = true;
  return v;
}

// A won or lost streak of one bet: a range of one position that names no group, stack or bankroll,
// whose verdict is its one item's.
bool IsOneBetStreak(const ProgramStep& c) {
  return c.reader == ConditionReader::Items && IsStreak(c.relation) && c.subject.traits == 0 &&
         c.subject.first == c.subject.last;
}

Verdict OneBetStreak(const Session& s, const ProgramStep& c) {
  const int i = c.subject.first;
  return NewsOnFirstRoll(
      s, StreakItem(c.relation, s.stats.WinLossStreak[i], s.stats.DecidedLastRoll[i], c.constant));
}

// How many bets of a plain range hold money, against the constant.
bool IsHeldCount(const ProgramStep& c) {
  return c.reader == ConditionReader::Totals && !c.againstSecond && c.subject.traits == range_trait::kGroup &&
         c.relation >= Relation::Number && c.relation <= Relation::NumberLessThan;
}

Verdict HeldCount(const Session& s, const ProgramStep& c) {
  const bool truth = Holds(c.relation, TotalOf(s, c.subject, true, true), c.constant);
  return NewsOnFirstRoll(
      s, {truth, truth && !Holds(c.relation, TotalOf(s, c.subject, true, false), c.constant)});
}

// Written out in EvaluateCondition, so that the quick readers, a few loads each, cost one call.
[[gnu::always_inline]] inline Verdict Decide(const Session& s, const ProgramStep& c) {
  switch (c.reader) {
    case ConditionReader::Dice:
      return DiceCondition(s, c);
    case ConditionReader::Flag:
    case ConditionReader::AnyFlag:
    case ConditionReader::AllFlags:
    case ConditionReader::TrueFlags:
    case ConditionReader::FalseFlags:
      return FlagCondition(s, c);
    case ConditionReader::Items:
      return IsOneBetStreak(c) ? OneBetStreak(s, c) : ItemCondition(s, c);
    case ConditionReader::Totals:
      return IsHeldCount(c) ? HeldCount(s, c) : ItemCondition(s, c);
    default:
      return GameCondition(s, c);
  }
}

}  // namespace

Verdict EvaluateCondition(const Session& s, const ProgramStep& c) {
  const Verdict v = Decide(s, c);
  return {v.truth, v.truth && v.just};
}

void SetFlag(AutoBetFlag& flag, bool value) {
  if (FlagIsTrue(flag.FlagState))
    flag.FlagState = value ? flag_state::kTrue : flag_state::kTurnedFalse;
  else
    flag.FlagState = value ? flag_state::kTurnedTrue : flag_state::kFalse;
}

void AutoBetProgramChanged(Session& s) {
  s.autoBetRun.ProgramCurrent = false;
}

// ---------------------------------------------------------------------------------------------
// Actions

namespace {

// Why a run ended before its last line.
enum class Ending : int8_t { Done, Interrupted, Aborted };

struct Fault {
  std::string_view description;
  int number;
};
constexpr Fault kTooManyLines{"Overflow", 6};
constexpr int kUnexpectedError = 95;

// Place 6 and 8 are not outside numbers; with place bets off on the point, the point's place bet
// and the place bets of numbers holding a come bet are left alone while the pass line is up.
bool SkipTarget(const Table& t, const Range& r, int i) {
  if (r.Has(range_trait::kOutsidePlace) && (i == bet::kPlace4 + 2 || i == bet::kPlace4 + 3)) return true;
  if (!r.Has(range_trait::kPlaceGroup) || !t.PlaceOffPoint || t.BetAmount[bet::kPassLine] <= 0) return false;
  return BoxNumber(i) == t.Point || t.BetAmount[i - kComeToPlace] > 0;
}

template <typename F>
void ForEachTarget(Session& s, const ProgramStep& a, F&& f) {
  const Range r = Resolved(s.table, a.second);
  for (int i = r.first; i <= r.last; ++i)
    if (!SkipTarget(s.table, r, i)) f(i);
}

// A source's value now, or as the table stood when the last roll began; 0 when it names nothing.
double SourceValue(const Session& s, const Range& source, bool now) {
  if (source.Has(range_trait::kAverage))
    return BankrollAverage(s, now, s.history.HistoryCount, source.number);
  const PerPosition<int32_t>& amounts = now ? s.table.BetAmount : s.roll.TableBeforeRoll;
  if (source.Has(range_trait::kStackRef)) {
    const int32_t named = amounts[bet::kChipStack0 + source.number];
    return named < 0 || named > kMaxStackNumber ? 0 : amounts[bet::kChipStack0 + named];
  }
  return source.last < source.first ? 0 : amounts[source.first];
}

// Percent of a source, to the nearest dollar with halves up.
double PercentOf(const Session& s, const ProgramStep& a, bool now) {
  return RoundDown(SourceValue(s, a.subject, now) * a.constant / 100 + 0.5);
}

void Place(Session& s, int i, double change, double vigCarry = 0) {
  const bool stack = i > 99;
  PlaceBet(s, i, RoundDown(change), stack ? 0 : static_cast<int>(s.table.ChipX[i]),
           stack ? 0 : static_cast<int>(s.table.ChipY[i]), {.vigCarry = vigCarry});
}

// "Bet": flat contract bets are changed to the value; any other bet is taken down directly, its
// up-front commission carried into the new placement, and the value placed.
void BetValue(Session& s, int i, double value) {
  Table& t = s.table;
  const int32_t cur = t.BetAmount[i];
  if (i == bet::kPassLine || IsComePoint(i) || IsChipStack(i) || cur == 0) return Place(s, i, value - cur);
  t.TotalBets -= cur;
  double vigCarry = 0;
  if (IsLay(i) && t.LayVigUpFront) {
    t.TotalBets -= t.LayVig[i];
    vigCarry = t.LayVig[i];
    t.LayVig[i] = 0;
  }
  if (IsBuy(i) && t.BuyVigUpFront) {
    t.TotalBets -= t.BuyVig[i];
    vigCarry = t.BuyVig[i];
    t.BuyVig[i] = 0;
  }
  t.BetAmount[i] = 0;
  ResetWorkingState(t, i);
  MarkHolding(t, i);
  if (RoundDown(value) != 0) return Place(s, i, value, vigCarry);
  DrawBetChips(s, i);
}

// The highest, lowest and average forms: whether the line takes part for position i, and the
// value it then uses. Each position keeps its own accumulators within the group.
bool Accumulate(AutoBetRun& r, Choice choice, int i, int32_t cur, double& value) {
  Accumulator& acc = r.accumulators[static_cast<size_t>(i)];
  if (!acc.started) acc.start = cur;
  if (value <= 0) return false;
  if (choice == Choice::Highest) {
    if (value <= acc.best && acc.best != 0) return false;
    acc.best = value;
  } else if (choice == Choice::Lowest) {
    if (value >= acc.best && acc.best != 0) return false;
    acc.best = value;
  } else {
    acc.sum += value;
    ++acc.count;
    value = std::floor(acc.sum / static_cast<double>(acc.count));
  }
  acc.started = true;
  return true;
}

double ValueOf(const Session& s, const ProgramStep& a) {
  switch (a.from) {
    case ValueFrom::Amount:
      return a.constant;
    case ValueFrom::PercentNow:
      return PercentOf(s, a, true);
    case ValueFrom::PercentBefore:
      return PercentOf(s, a, false);
    case ValueFrom::SourceNow:
      return SourceValue(s, a.subject, true);
    default:
      return SourceValue(s, a.subject, false);
  }
}

void ArithmeticOn(Session& s, const ProgramStep& a, int i) {
  const bool chosen = a.choice != Choice::Each;
  double value = ValueOf(s, a);
  const int32_t cur = s.table.BetAmount[i];
  if (chosen && !Accumulate(s.autoBetRun, a.choice, i, cur, value)) return;
  const double base = chosen ? s.autoBetRun.accumulators[static_cast<size_t>(i)].start : cur;
  switch (a.arithmetic) {
    case Arithmetic::Bet:
      return BetValue(s, i, value);
    case Arithmetic::Add:
      return Place(s, i, base + value - cur);
    case Arithmetic::Subtract:
      return Place(s, i, base - value - cur);
    case Arithmetic::Multiply:
      return Place(s, i, base * value - cur);
    case Arithmetic::Divide:
      if (chosen) return Place(s, i, RoundedIntDiv(base, value) - cur);
      if (a.from == ValueFrom::Amount && value == 0) return;
      if (a.from != ValueFrom::Amount && value <= 0) return Place(s, i, value);
      return Place(s, i, cur / value - cur);
  }
}

void ClearAccumulators(AutoBetRun& r) {
  r.accumulators.fill(Accumulator{});
}

// Message texts: a part ending in ";" runs on into the next part, any other ends its line.
void AppendPart(std::string& text, std::string_view part) {
  text += part;
  if (!text.empty() && text.back() == ';')
    text.pop_back();
  else
    text += '\r';
}

void ShowAutoBetMessage(Session& s, std::string text, int16_t flags) {
  if (!text.empty() && text.back() == '\r') text.pop_back();
  ShowMessage(s, std::move(text), std::string(kTitle), help_topic::kAutoBetMessages, flags);
  s.run.KeepRolling = false;
}

double RangeSum(Session& s, const ProgramStep& a) {
  double sum = 0;
  ForEachTarget(s, a, [&](int i) { sum += s.table.BetAmount[i]; });
  return sum;
}

void MessageLine(Session& s, const ProgramStep& a) {
  AutoBetRun& r = s.autoBetRun;
  if (a.familyStarts) r.messageText.clear();
  if (a.valueOfRange)
    AppendPart(r.messageText, StrNumber(RangeSum(s, a)) + " ;");
  else
    AppendPart(r.messageText, r.program.texts[static_cast<size_t>(a.index)]);
  if (!a.familyEnds) return;
  if (a.family == MessageFamily::Question) {
    ShowAutoBetMessage(s, r.messageText, kQuestionFlags);
    r.LastAnswer = s.msg.MsgAnswer;
  } else if ((s.table.MessageFlags & kAutoBetMessages) != 0) {
    ShowAutoBetMessage(s, r.messageText, msg::kOk);
  }
}

void GetInput(Session& s, const ProgramStep& a) {
  AutoBetRun& r = s.autoBetRun;
  if (a.familyStarts) r.messageText.clear();
  std::string text = r.messageText;
  if (text.empty())
    text = "Please enter a value to bet on:  " + r.program.texts[static_cast<size_t>(a.index)];
  s.change.RequestedChange = 0;
  ShowAutoBetMessage(s, std::move(text), kInputFlags);
  const double value = s.change.RequestedChange;
  ForEachTarget(s, a, [&](int i) { BetValue(s, i, value); });
}

void PlayAutoBetSound(Session& s, const ProgramStep& a) {
  if (!s.sound.SoundOff && !s.sound.AutoBetSoundOff && !s.run.HyperDriveRunning) {
    const std::string& file = s.autoBetRun.program.texts[static_cast<size_t>(a.index)];
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) s.frontend->PlaySound(file, sound_flags::kWait);
  }
  s.run.PacingTime = s.frontend->Clock().secondsSinceMidnight - msg::kPacingLead;
}

void ResetRolls(Stats& st, int t) {
  st.OutcomeCount[t] = st.OutcomeCountBefore[t] = 0;
  SetRollsSince(st, t, 0);
  SetRollsSinceBefore(st, t, 0);
}

void NameStack(AutoBetRun& r, int number, const ProgramStep& a) {
  if (number >= 0 && number <= kMaxStackNumber)
    r.ChipStackName[static_cast<size_t>(number)] = r.program.texts[static_cast<size_t>(a.index)];
}

void TableAction(Session& s, const ProgramStep& a) {
  switch (a.action) {
    case ActionOp::BuyPlaceBet:
      ForEachTarget(s, a, [&](int i) { BuyBet(s, i); });
      break;
    case ActionOp::CallOff:
      ForEachTarget(s, a, [&](int i) { CallOffCommand(s, i); });
      break;
    case ActionOp::CallOn:
      ForEachTarget(s, a, [&](int i) { CallOnCommand(s, i); });
      break;
    case ActionOp::ResetWinsLosses:
      ForEachTarget(s, a, [&](int i) {
        s.stats.WinLossStreak[i] = 0;
        s.stats.DecidedLastRoll.Set(i, false);
      });
      break;
    case ActionOp::ResetRolls:
      ForEachTarget(s, a, [&](int t) { ResetRolls(s.stats, t); });
      break;
    case ActionOp::AutoHandleWinnings:
      s.table.SettleMode = a.number;
      break;
    case ActionOp::TakeFullOdds:
      s.table.AutoTakeFullOdds = a.constant != 0;
      break;
    case ActionOp::LayFullOdds:
      s.table.AutoLayFullOdds = a.constant != 0;
      break;
    case ActionOp::AtmWithdraw:
    case ActionOp::AtmDeposit: {
      const AtmKind kind = a.action == ActionOp::AtmWithdraw ? AtmKind::Withdrawal : AtmKind::Deposit;
      AtmTransaction(s, kind, a.from == ValueFrom::PercentNow ? PercentOf(s, a, true) : a.constant);
      break;
    }
    default:
      break;
  }
}

void ProgramAction(Session& s, const ProgramStep& a) {
  AutoBetRun& r = s.autoBetRun;
  switch (a.action) {
    case ActionOp::Stop:
      s.run.KeepRolling = false;
      if (s.run.HyperDriveRunning) SetStop(s.run, StopCause::AutoBetCommand, "Stopped by Auto-Bet command.");
      break;
    case ActionOp::SetFlag:
      if (a.index >= 0) SetFlag(r.flags[static_cast<size_t>(a.index)], a.constant != 0);
      break;
    case ActionOp::SetAllFlags:
      for (AutoBetFlag& f : r.flags)
        SetFlag(f, a.constant != 0);
      break;
    case ActionOp::NameChipStack:
      NameStack(r, a.number, a);
      break;
    case ActionOp::NameChipStackRef:
      if (a.number >= 0 && a.number <= kMaxStackNumber)
        NameStack(r, s.table.BetAmount[bet::kChipStack0 + a.number], a);
      break;
    case ActionOp::ClearStackNames:
      r.ChipStackName.fill(std::string());
      break;
    case ActionOp::PlaySound:
      PlayAutoBetSound(s, a);
      break;
    case ActionOp::ShowSteps:
      r.ShowSteps = true;
      break;
    case ActionOp::Message:
      MessageLine(s, a);
      break;
    case ActionOp::GetInput:
      GetInput(s, a);
      break;
    default:
      TableAction(s, a);
  }
}

void PushReturn(AutoBetRun& r, int32_t k) {
  r.returnTop = (r.returnTop + 1) % kMaxReturnDepth;
  r.ReturnStack[static_cast<size_t>(r.returnTop)] = k;
  r.returnCount = std::min(r.returnCount + 1, kMaxReturnDepth);
}

int32_t PopReturn(AutoBetRun& r) {
  const int32_t k = r.ReturnStack[static_cast<size_t>(r.returnTop)];
  r.returnTop = (r.returnTop + kMaxReturnDepth - 1) % kMaxReturnDepth;
  --r.returnCount;
  return k;
}

// Where the walk goes after a line: on, over a run of lines that are not evaluated, or to the step
// a "Go to" or "Return" names.
enum class Flow : int8_t { On, Skip, Jump };

// "Go to" and "Return": the step the walk goes on with, and how it gets there.
int32_t JumpAction(AutoBetRun& r, const ProgramStep& a, int32_t k, Flow& flow) {
  if (a.action == ActionOp::GoTo) {
    PushReturn(r, k);
    flow = Flow::Jump;
    return a.jump < 0 ? static_cast<int32_t>(r.program.steps.size()) : a.jump;
  }
  // A "Return" that no "Go to" led to is ignored: the walk goes on.
  if (r.returnCount == 0) return k + 1;
  flow = Flow::Jump;
  return PopReturn(r) + 1;
}

// Runs any other action line. Kept out of the walk's loop, which then has registers to spare for
// deciding blocks.
[[gnu::noinline]] void RunAction(Session& s, const ProgramStep& a) {
  if (a.action == ActionOp::Arithmetic) {
    if (a.groupStarts) ClearAccumulators(s.autoBetRun);
    ForEachTarget(s, a, [&](int i) { ArithmeticOn(s, a, i); });
    return;
  }
  ProgramAction(s, a);
}

// ---------------------------------------------------------------------------------------------
// Blocks

constexpr bool IsWhenBlock(StepOp op) {
  return op == StepOp::When || op == StepOp::AndWhen || op == StepOp::OrWhen || op == StepOp::XorWhen;
}
constexpr bool IsAndStarter(StepOp op) {
  return op == StepOp::AndWhen || op == StepOp::AndWhile;
}
constexpr bool IsXorStarter(StepOp op) {
  return op == StepOp::XorWhen || op == StepOp::XorWhile;
}

// The block state of one run. It is the walk's own, not the session's, so that deciding blocks
// reads and writes no session field and stays in registers between the lines.
struct Blocks {
  bool OverallTrue = false;
  bool PreviousBlockTrue = false;
  bool BlockTrue = false;
  bool AnyJust = false;
  bool LastJust = false;
  bool XorPending = false;  // an "xor" block is open: the next block end decides the xor
  StepOp CurrentBlockKind = StepOp::None;
};

void BlockStart(Blocks& b, StepOp op) {
  b.CurrentBlockKind = op;
  b.AnyJust = false;
  if (IsXorStarter(op)) b.XorPending = true;
}

// Decides the block that the line `ending` closes; true when that line's block start follows.
[[gnu::always_inline]] inline bool BlockEnd(Blocks& b, StepOp ending) {
  const bool xorOn = b.XorPending;
  if (b.BlockTrue && !b.AnyJust && IsWhenBlock(b.CurrentBlockKind)) {
    b.BlockTrue = false;
    if (xorOn && b.PreviousBlockTrue) b.OverallTrue = true;
    if (!xorOn) b.PreviousBlockTrue = false;
  } else if (b.BlockTrue) {
    if (xorOn && !IsAndStarter(ending)) {
      if (b.PreviousBlockTrue)
        b.PreviousBlockTrue = false;
      else
        b.OverallTrue = true;
    } else if (!xorOn) {
      b.PreviousBlockTrue = true;
    }
  } else if (xorOn && b.PreviousBlockTrue) {
    b.OverallTrue = true;
  } else {
    b.PreviousBlockTrue = false;
  }
  // An and-chain after "xor" is one side of the xor: it is decided when the chain ends.
  if (!IsAndStarter(ending)) b.XorPending = false;
  if (b.PreviousBlockTrue && !IsAndStarter(ending) && !IsXorStarter(ending)) b.OverallTrue = true;
  return ending == StepOp::Then || !b.OverallTrue;
}

bool ActionSkipped(const Blocks& b) {
  return (b.CurrentBlockKind == StepOp::Then && !b.OverallTrue) ||
         (b.CurrentBlockKind == StepOp::Else && b.OverallTrue);
}

void ConditionLine(const Session& s, Blocks& b, const ProgramStep& c) {
  const Verdict v = EvaluateCondition(s, c);
  b.BlockTrue = v.truth;
  b.LastJust = v.just;
  if (v.just) b.AnyJust = true;
}

// The steps being walked. Read again after anything that may show a window, since a window may
// change the program.
struct StepSpan {
  const ProgramStep* steps = nullptr;
  int32_t end = 0;
  explicit StepSpan(const Program& p) : steps(p.steps.data()), end(static_cast<int32_t>(p.steps.size())) {}
};

// With "Show Steps" on, each evaluated line waits in the steps window (never in Hyper-Drive).
bool Tracing(const Session& s) {
  return s.autoBetRun.ShowSteps && !s.run.HyperDriveRunning;
}

// What the walk carries from line to line besides the counts.
struct WalkState {
  Blocks blocks;
  int32_t jumpedTo = -1;  // the step a "Go to" or "Return" just led to
  bool tracing = false;
  StepSpan span;
  explicit WalkState(const Session& s) : tracing(Tracing(s)), span(s.autoBetRun.program) {}
  // After anything that may have shown a window.
  void Refresh(const Session& s) {
    tracing = Tracing(s);
    span = StepSpan(s.autoBetRun.program);
  }
};

// One line; returns the step the walk goes on with, and sets `flow` unless it simply goes on.
int32_t RunStep(Session& s, WalkState& w, const ProgramStep& st, int32_t k, Flow& flow) {
  Blocks& b = w.blocks;
  bool ends = false;  // the line closes the block before it
  switch (st.op) {
    case StepOp::When:
    case StepOp::While:
      b.OverallTrue = b.PreviousBlockTrue = false;
      b.BlockTrue = true;
      BlockStart(b, st.op);
      break;
    case StepOp::AndWhen:
    case StepOp::AndWhile:
      // A when-block that holds without news ends here; any other block runs on into the and-block.
      ends = b.BlockTrue && !b.LastJust && IsWhenBlock(b.CurrentBlockKind);
      if (!ends) BlockStart(b, st.op);
      break;
    case StepOp::OrWhen:
    case StepOp::OrWhile:
    case StepOp::XorWhen:
    case StepOp::XorWhile:
      ends = !b.OverallTrue;
      break;
    case StepOp::Condition:
      if (b.OverallTrue || !b.BlockTrue) {
        flow = Flow::Skip;
        return st.skipTo;
      }
      ConditionLine(s, b, st);
      break;
    case StepOp::Then:
      ends = true;
      break;
    case StepOp::Else:
    case StepOp::DoThis:
      BlockStart(b, st.op);
      break;
    case StepOp::Action:
      if (ActionSkipped(b)) {
        flow = Flow::Skip;
        return st.skipTo;
      }
      if (st.action == ActionOp::GoTo || st.action == ActionOp::Return) {
        const int32_t to = JumpAction(s.autoBetRun, st, k, flow);
        // Only the line a jump lands on reads this, and the walk cannot come back to a line
        // without a jump.
        if (flow == Flow::Jump) w.jumpedTo = to != k + 1 ? to : -1;
        return to;
      }
      // The line is the one the windows and messages of the action name.
      s.autoBetRun.AutoBetLineNumber = k + 1;
      RunAction(s, st);
      w.Refresh(s);
      break;
    case StepOp::Label:
      // A "Go to" lands here: the actions below it are taken as a block of their own.
      if (w.jumpedTo == k) BlockStart(b, st.op);
      break;
    default:
      break;
  }
  // One place decides a block's end, so that it is written out once in the walk.
  if (ends) {
    if (BlockEnd(b, st.op)) BlockStart(b, st.op);
    if (!IsAndStarter(st.op) && st.op != StepOp::Then) b.BlockTrue = true;
  }
  return k + 1;
}

void ResetRunLocal(AutoBetRun& r) {
  r.AutoBetLineNumber = 0;
  r.returnTop = r.returnCount = 0;
  r.LastAnswer = msg::kAnswerOk;
}

void PrepareProgram(Session& s) {
  AutoBetRun& r = s.autoBetRun;
  if (r.ProgramCurrent && r.compiledLineCount == s.autoBet.lines.size()) return;
  r.program = CompileProgram(s.autoBet, r.flags);
  r.compiledLineCount = s.autoBet.lines.size();
  r.ProgramCurrent = true;
}

// Flag changes are news for one roll: the roll after a setting ages it.
void AgeFlags(Session& s) {
  AutoBetRun& r = s.autoBetRun;
  if (s.stats.RollCount[0] == r.FlagsAgedAtRoll) return;
  r.FlagsAgedAtRoll = s.stats.RollCount[0];
  for (AutoBetFlag& f : r.flags) {
    if (f.FlagState == flag_state::kTurnedTrue) f.FlagState = flag_state::kTrue;
    if (f.FlagState == flag_state::kTurnedFalse) f.FlagState = flag_state::kFalse;
  }
}

// What a line just run did, for the steps window.
enum class Traced : int8_t {
  Nothing,
  Block,
  ConditionFalse,
  ConditionJustTrue,
  ConditionStillTrue,
  ActionTaken,
  ReturnIgnored
};

// Worked out only when the steps window shows it: a line passed over shows nothing, a condition its
// verdict, and a "Return" that did not jump was not reached by a "Go to".
Traced TracedOf(StepOp op, ActionOp action, Flow flow, const Blocks& b) {
  if (flow == Flow::Skip) return Traced::Nothing;
  switch (op) {
    case StepOp::Condition:
      return !b.BlockTrue ? Traced::ConditionFalse
             : b.LastJust ? Traced::ConditionJustTrue
                          : Traced::ConditionStillTrue;
    case StepOp::Action:
      return action == ActionOp::Return && flow == Flow::On ? Traced::ReturnIgnored : Traced::ActionTaken;
    case StepOp::Label:
    case StepOp::Comment:
      return Traced::Nothing;
    default:
      return Traced::Block;
  }
}

std::string_view TracedStatus(Traced traced) {
  switch (traced) {
    case Traced::ConditionFalse:
      return "Status: Condition is false. ";
    case Traced::ConditionJustTrue:
      return "Status: Condition is true (just now occurred). ";
    case Traced::ConditionStillTrue:
      return "Status: Condition is true (not a new occurrance). ";
    case Traced::ActionTaken:
      return "Status: Action taken.";
    case Traced::ReturnIgnored:
      return "Status: This statement will be ignored since it was not encountered as a result of a \"Go to\" "
             "statement.  Processing will resume with the next line in order.";
    case Traced::Block:
    case Traced::Nothing:
      break;
  }
  return "Status: ";
}

// The steps window's Stop unticks automatic betting and the run goes on to its end. Out of line: its
// text work would crowd the walk's registers.
[[gnu::noinline]] void TraceLine(Session& s, int32_t k, Traced traced) {
  if (traced == Traced::Nothing || static_cast<size_t>(k) >= s.autoBet.lines.size()) return;
  const StepTrace step{"Line #" + std::to_string(k + 1), s.autoBet.lines[static_cast<size_t>(k)].display,
                       std::string(TracedStatus(traced))};
  if (s.frontend->ShowStep(step) == StepChoice::Stop) s.run.AutoBetActive = false;
}

// The next count of walked lines at which the line limit or the window events are due, so that a
// line between them costs one comparison.
int64_t Checkpoint(int64_t limit, int64_t eventsAt) {
  return limit < eventsAt ? limit + 1 : eventsAt;
}

// False when the events ended the run.
bool LetEventsThrough(Session& s) {
  s.frontend->ProcessEvents();
  return s.run.AutoBetRunning;
}

// Where a false condition passes its block's "Then" and the actions it skips (worked out when the
// program was compiled), when it is outside an xor; -1 otherwise.
int32_t PastFalseThen(const Blocks& b, int32_t pastFalseThen) {
  return b.BlockTrue || b.XorPending ? -1 : pastFalseThen;
}

// The block state that "Then" leaves after a false block outside an xor.
void CloseFalseBlock(Blocks& b) {
  b.PreviousBlockTrue = false;
  b.CurrentBlockKind = StepOp::Then;
  b.AnyJust = false;
}

// The walk keeps the line number in a local and hands it to the session wherever it can be seen:
// window events, actions (inside RunStep), the steps window, and the run's end.
Ending RunLines(Session& s, const Fault*& fault) {
  AutoBetRun& r = s.autoBetRun;
  const int64_t limit = r.LineLimit;
  int64_t lines = 0;
  int64_t eventsAt = kEventInterval;
  int64_t checkpoint = Checkpoint(limit, eventsAt);
  WalkState w(s);
  int32_t line = 0;
  for (int32_t k = 0; k < w.span.end;) {
    if (++lines >= checkpoint) {
      r.AutoBetLineNumber = line;
      if (lines > limit) {
        fault = &kTooManyLines;
        return Ending::Aborted;
      }
      if (lines == eventsAt) {
        eventsAt += kEventInterval;
        if (!LetEventsThrough(s)) return Ending::Interrupted;
        w.Refresh(s);
      }
      checkpoint = Checkpoint(limit, eventsAt);
    }
    line = k + 1;
    const ProgramStep& st = w.span.steps[k];
    const StepOp op = st.op;
    const ActionOp action = st.action;
    const int32_t pastFalseThen = st.pastFalseThen;
    Flow flow = Flow::On;
    const int32_t next = RunStep(s, w, st, k, flow);
    if (w.tracing) {
      r.AutoBetLineNumber = line;
      TraceLine(s, k, TracedOf(op, action, flow, w.blocks));
      w.Refresh(s);
    }
    // The lines past a false block are passed as one run, as below, when the steps window is shut.
    if (op == StepOp::Condition && flow == Flow::On && !w.tracing) {
      const int32_t to = PastFalseThen(w.blocks, pastFalseThen);
      if (to > 0 && lines + (to - k - 1) < checkpoint) {
        CloseFalseBlock(w.blocks);
        lines += to - k - 1;
        line = k = to;
        continue;
      }
    }
    if (flow != Flow::Skip) {
      k = next;
      continue;
    }
    // A run of lines that are not evaluated is passed in one step when no line of it would be the one
    // past the line limit or the one that lets window events through: it is counted as walked, and the
    // line number is left at its last line. Otherwise the lines are walked one by one.
    const int32_t passed = next - k - 1;
    if (passed <= 0 || lines + passed >= checkpoint) {
      ++k;
      continue;
    }
    lines += passed;
    line = k = next;
  }
  r.AutoBetLineNumber = line;
  return Ending::Done;
}

void Abort(Session& s, std::string_view description, int number) {
  RecordError(s.errors, description, number, kPlace);
  if (s.run.HyperDriveRunning)
    SetStop(s.run, StopCause::AutoBetAbort, "Auto-Bet error.  Possible infinite loop.");
  const std::string error = std::string(description) + ", Error #" + std::to_string(number);
  ShowMessage(s,
              "The following error has caused Auto-Betting to abort:\r\r" + error +
                  "\r\rThis may have been caused by an infinite loop.  Press help for more information.",
              "Auto-Bet Abort", help_topic::kAutoBetting, kAbortFlags);
  s.run.KeepRolling = false;
}

// The end of a run outside fast play: it lasts at least a moment, then the table is redrawn.
void Finish(Session& s) {
  if (!s.run.HyperDriveRunning) {
    const double elapsed = s.frontend->Clock().secondsSinceMidnight - s.run.PacingTime;
    if (elapsed >= 0 && elapsed < kMinimumRunSeconds)
      s.frontend->WaitProcessingEvents(kMinimumRunSeconds - elapsed);
  }
  s.run.AutoBetRunning = false;
  if (s.run.HyperDriveRunning) return;
  s.run.TableRedrawFlag = true;
  s.frontend->RequestRepaint();
}

bool NoBankrollForFastPlay(Session& s) {
  if (!s.run.HyperDriveRunning || Bankroll(s.table) > 0 || s.table.AllowNegativeBankroll) return false;
  SetStop(
      s.run, StopCause::NoBankroll,
      "Hyper-Drive has stopped because you have no bankroll available to make bets.\r\rYou can continue this "
      "game by doing either or both of the following on the Configuration screen:\r\r -- Check \"Allow "
      "negative "
      "bankroll amounts\", or\r -- Make a withdrawal from the ATM");
  s.run.KeepRolling = false;
  s.run.AutoBetRunning = false;
  return true;
}

}  // namespace

void RunAutoBet(Session& s) {
  AutoBetRun& r = s.autoBetRun;
  s.run.AutoBetRunning = true;
  s.run.PacingTime = s.frontend->Clock().secondsSinceMidnight;
  s.msg.MsgAnswer = msg::kAnswerOk;
  if (NoBankrollForFastPlay(s)) return;
  // The table shows the run's banner meanwhile.
  if (!s.run.HyperDriveRunning) s.frontend->RequestRepaint();
  PrepareProgram(s);
  AgeFlags(s);
  ResetRunLocal(r);
  const Fault* fault = nullptr;
  Ending ending = Ending::Done;
  try {
    ending = RunLines(s, fault);
  } catch (const std::exception& e) {
    Abort(s, e.what(), kUnexpectedError);
    ending = Ending::Aborted;
  }
  r.RollCountSeen = s.stats.RollCount[0];
  if (fault) Abort(s, fault->description, fault->number);
  if (ending == Ending::Done && s.run.HyperDriveRunning) {
    s.run.AutoBetRunning = false;
    return;
  }
  Finish(s);
}

void RunInitializingAutoBet(Session& s) {
  if (!s.run.AutoBetActive || s.autoBet.lines.empty()) return;
  s.autoBetRun.InitializingRun = true;
  RunAutoBet(s);
  s.autoBetRun.InitializingRun = false;
}

}  // namespace rs
