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
constexpr int kMaxAverageSamples = 525;

// ---------------------------------------------------------------------------------------------
// Conditions

// The six relations of the money and subject comparisons, by their offset 0..5.
bool Relation(int offset, double a, double b) {
  switch (offset) {
    case 0:
      return a == b;
    case 1:
      return a != b;
    case 2:
      return a > b;
    case 3:
      return a <= b;
    case 4:
      return a < b;
    default:
      return a >= b;
  }
}

bool CountRelation(int32_t code, double n, double v) {
  if (code == comparison::kCountFirst) return n == v;
  if (code == comparison::kCountFirst + 1) return n > v;
  return n < v;
}

// The point numbers a comparison 31..48 names.
bool PointIn(int32_t code, int point) {
  if (point <= 0) return false;
  if (code == comparison::kAnyNumber) return true;
  if (code >= 34 && code <= 40) return point == code - 30;
  constexpr uint16_t kSets[8] = {0x360, 0x630, 0x550, 0x070, 0x700, 0x410, 0x220, 0x140};
  return code >= 41 && code <= 48 && ((kSets[code - 41] >> point) & 1) != 0;
}

enum class Reach : int8_t { Any, All, Total };

// What a subject, second subject or source stands for: a range of positions, or the bankroll
// average.
struct Operand {
  int first = 0;
  int last = -1;  // empty when last < first
  Reach reach = Reach::Any;
  bool group = false;  // 1000..1299: empty items are ignored by the money comparisons
  bool average = false;
  int rolls = 0;
  bool bankroll = false;
  bool contains(int i) const { return i >= first && i <= last; }
};

Operand StackOperand(const Table& t, int32_t code, int number) {
  Operand op;
  if (number < 0 || number > kMaxStackNumber) return op;
  int i = bet::kChipStack0 + number;
  if (code == subject::kChipStackRef) i = bet::kChipStack0 + t.BetAmount[i];
  if (IsChipStack(i)) op.first = op.last = i;
  return op;
}

Operand MakeOperand(const Table& t, int32_t code, int number) {
  Operand op;
  if (IsBet(code)) {
    op.first = op.last = code;
  } else if (code == subject::kBankroll || code == subject::kBankrollAverage) {
    op.first = op.last = bet::kBankroll;
    op.bankroll = true;
    op.average = code == subject::kBankrollAverage;
    op.rolls = std::min(number, kMaxAverageSamples);
  } else if (IsStackOperand(code)) {
    op = StackOperand(t, code, number);
  } else if (code >= subject::kAnyGroup && code < subject::kTotalGroup + 100) {
    const int g = code % 100;
    op.group = true;
    op.reach = code < subject::kAllGroup     ? Reach::Any
               : code < subject::kTotalGroup ? Reach::All
                                             : Reach::Total;
    if (g == subject::kAnyChipStack - subject::kAnyGroup) {
      op.first = bet::kChipStack0;
      op.last = bet::kChipStackLast;
    } else if (g >= 1 && g <= static_cast<int>(kBetGroups.size())) {
      op.first = kBetGroups[g - 1].first;
      op.last = kBetGroups[g - 1].last;
    }
  }
  return op;
}

double AmountOf(const Session& s, const Operand& op, int i, bool now) {
  if (op.average) return BankrollAverage(s, now, s.history.HistoryCount, op.rolls);
  return now ? s.table.BetAmount[i] : s.roll.AmountAfterRoll[i];
}

// The won and lost comparisons of one item: truth, and whether it just occurred.
Verdict StreakItem(int32_t code, int32_t st, bool d, double v) {
  const double s = st;
  switch (code) {
    case 1:
      return {(s == v && st != 0) || (v == 0 && st > 0 && d), d};
    case 2:
      return {s > v, d && s - 1 == v};
    case 3:
      return {(s == -v && st != 0) || (v == 0 && st < 0 && d), d};
    case 4:
      return {s < -v, d && s + 1 == -v};
    case 60:
      if (v == 0) return {!d || st < 0, !d || st < 0 || (d && st == -1)};
      return {s != v, d && (s - 1 == v || st == -1)};
    case 61:
      return {s <= v, d};
    case 62:
      if (v == 0) return {!d || st > 0, !d || st > 0};
      return {s != -v, d};
    default:
      return {s >= -v, d};
  }
}

bool IsStreakCode(int32_t code) {
  return (code >= comparison::kHasWon && code <= comparison::kHasLostMoreThan) || IsNegatedComparison(code);
}

// Item i against the second subject: true against some position of an Any range; for an All
// range, true when it was compared and never false where both sides hold money or one is the
// bankroll.
bool AgainstSecond(const Session& s, const Operand& subj, int i, double a, const Operand& second, int offset,
                   bool now) {
  if (second.reach == Reach::Total) {
    double total = 0;
    for (int j = second.first; j <= second.last; ++j)
      total += AmountOf(s, second, j, now);
    return Relation(offset, a, total);
  }
  bool compared = false;
  for (int j = second.first; j <= second.last; ++j) {
    if (!second.average && subj.contains(j) && second.contains(i)) continue;
    const double b = AmountOf(s, second, j, now);
    const bool ok = Relation(offset, a, b);
    if (second.reach == Reach::Any) {
      if (ok) return true;
      continue;
    }
    if ((a > 0 && b > 0) || subj.bankroll || second.bankroll) {
      if (!ok) return false;
      compared = true;
    }
  }
  return second.reach == Reach::All && compared;
}

bool ItemTruth(const Session& s, const ProgramStep& c, const Operand& subj, const Operand& second, int i,
               bool now) {
  const double a = AmountOf(s, subj, i, now);
  if (ComparesWithSubject(c.code))
    return AgainstSecond(s, subj, i, a, second, c.code - comparison::kSubjectFirst, now);
  if (subj.group && a == 0 && c.amount != 0) return false;
  return Relation(c.code - comparison::kMoneyFirst, a, c.amount);
}

// Any and single items: some item true. All: some item true and none with money (or the
// bankroll) false.
struct Tally {
  bool anyTrue = false;
  bool heldFalse = false;
  bool truth(Reach r) const { return anyTrue && (r != Reach::All || !heldFalse); }
};

Verdict TotalCondition(const Session& s, const ProgramStep& c, const Operand& subj, const Operand& second) {
  double wins = 0, losses = 0, total = 0, totalBefore = 0, number = 0, numberBefore = 0;
  bool decided = false;
  for (int i = subj.first; i <= subj.last; ++i) {
    if (IsBet(i)) {
      const int32_t st = s.stats.WinLossStreak[i];
      (st > 0 ? wins : losses) += st;
      decided = decided || s.stats.DecidedLastRoll[i];
    }
    total += s.table.BetAmount[i];
    totalBefore += s.roll.AmountAfterRoll[i];
    number += s.table.BetAmount[i] > 0 ? 1 : 0;
    numberBefore += s.roll.AmountAfterRoll[i] > 0 ? 1 : 0;
  }
  const double v = c.amount;
  const int32_t base = NegatedBase(c.code);
  if (IsStreakCode(c.code)) {
    bool truth = base == 1   ? wins == v
                 : base == 2 ? wins > v
                 : base == 3 ? (-losses == v || v == 0)
                             : -losses > v;
    if (IsNegatedComparison(c.code)) truth = !truth;
    return {truth, decided};
  }
  Operand totalSubject = subj;
  totalSubject.reach = Reach::Total;
  auto at = [&](bool now) {
    const double t = now ? total : totalBefore;
    if (ComparesWithSubject(c.code))
      return AgainstSecond(s, totalSubject, -1, t, second, c.code - comparison::kSubjectFirst, now);
    if (c.code >= comparison::kCountFirst && c.code <= comparison::kCountLast)
      return CountRelation(c.code, now ? number : numberBefore, v);
    return Relation(c.code - comparison::kMoneyFirst, t, v);
  };
  const bool truth = at(true);
  return {truth, truth && !at(false)};
}

Verdict ItemCondition(const Session& s, const ProgramStep& c) {
  const Operand subj = MakeOperand(s.table, c.source, c.sourceNumber);
  const Operand second = MakeOperand(s.table, c.target, c.targetNumber);
  Verdict v;
  if (subj.reach == Reach::Total) {
    v = TotalCondition(s, c, subj, second);
  } else if (IsStreakCode(c.code)) {
    Tally now;
    for (int i = subj.first; i <= subj.last; ++i) {
      const Verdict item = StreakItem(c.code, s.stats.WinLossStreak[i], s.stats.DecidedLastRoll[i], c.amount);
      now.anyTrue = now.anyTrue || item.truth;
      now.heldFalse = now.heldFalse || (!item.truth && (s.table.BetAmount[i] > 0 || subj.bankroll));
      v.just = v.just || item.just;
    }
    v.truth = now.truth(subj.reach);
  } else {
    Tally now, before;
    for (int i = subj.first; i <= subj.last; ++i) {
      const bool t = ItemTruth(s, c, subj, second, i, true);
      const bool b = ItemTruth(s, c, subj, second, i, false);
      now.anyTrue = now.anyTrue || t;
      now.heldFalse = now.heldFalse || (!t && (AmountOf(s, subj, i, true) > 0 || subj.bankroll));
      before.anyTrue = before.anyTrue || b;
      before.heldFalse = before.heldFalse || (!b && (AmountOf(s, subj, i, false) > 0 || subj.bankroll));
    }
    v.truth = now.truth(subj.reach);
    v.just = !before.truth(subj.reach);
  }
  if (s.stats.RollCount[0] == 0) v.just = true;
  v.just = v.just && v.truth;
  return v;
}

Verdict DiceCondition(const Session& s, const ProgramStep& cond) {
  const int t = cond.source - 2000;
  const Stats& st = s.stats;
  const double c = st.OutcomeCount[t], cb = st.OutcomeCountBefore[t], r = RollsSince(st, t),
               rb = st.RollsSinceBefore[t], c0 = st.OutcomeCount[0], v = cond.amount;
  switch (cond.code) {
    case 5:
      return v == 0 ? Verdict{c > cb, true} : Verdict{c == v, cb != v || c0 == 0};
    case 6:
      return {c > v, cb <= v || c0 == 0};
    case 7:
      return v == 0 ? Verdict{c == cb, true} : Verdict{c != v, cb == v || c0 == 0};
    case 8:
      return {c < v, cb >= v || c0 == 0};
    case 9:
      return {r < v && c > 0, rb >= v || cb == 0};
    case 10:
      return {r >= v && c0 >= v, r == v};
    default:
      return {};
  }
}

Verdict HoursCondition(const Session& s, const ProgramStep& c) {
  const double perHour = s.stats.RollsPerHour;
  if (perHour <= 0) return {};
  const double rolls = s.stats.RollCount[0];
  const int offset = c.code - comparison::kMoneyFirst;
  return {Relation(offset, rolls / perHour, c.amount), !Relation(offset, (rolls - 1) / perHour, c.amount)};
}

Verdict FlagCondition(const Session& s, const ProgramStep& c) {
  const std::vector<AutoBetFlag>& flags = s.autoBetRun.flags;
  const bool wanted = c.amount != 0;
  if (c.source == subject::kFlag) {
    if (c.flag < 0 || static_cast<size_t>(c.flag) >= flags.size()) return {};
    const int16_t state = flags[static_cast<size_t>(c.flag)].FlagState;
    return {FlagIsTrue(state) == wanted,
            state == flag_state::kTurnedTrue || state == flag_state::kTurnedFalse};
  }
  const int64_t trueCount =
      std::count_if(flags.begin(), flags.end(), [](const AutoBetFlag& f) { return FlagIsTrue(f.FlagState); });
  const auto size = static_cast<int64_t>(flags.size());
  switch (c.source) {
    case subject::kAnyFlag:
      return {wanted ? trueCount > 0 : trueCount < size, false};
    case subject::kAllFlags:
      return {size > 0 && (wanted ? trueCount == size : trueCount == 0), false};
    case subject::kTotalTrueFlags:
      return {CountRelation(c.code, static_cast<double>(trueCount), c.amount), false};
    default:
      return {CountRelation(c.code, static_cast<double>(size - trueCount), c.amount), false};
  }
}

Verdict Always(bool truth) {
  return {truth, truth};
}

// The subjects about the roll, the point and the answers.
Verdict GameCondition(const Session& s, const ProgramStep& c, bool& handled) {
  const int point = s.table.Point, rollPoint = s.roll.RollPoint, prior = s.roll.PriorRollPoint;
  handled = true;
  switch (c.source) {
    case subject::kInitializing:
      return Always(s.autoBetRun.InitializingRun);
    case subject::kEachRoll:
      return Always(!s.autoBetRun.InitializingRun && s.stats.RollCount[0] != s.autoBetRun.RollCountSeen);
    case 1301:
      return {point == 0, rollPoint > 0 || s.stats.RollCount[0] == 0};
    case 1309:
      return {point != 0, rollPoint == 0};
    case 1302:
      return {rollPoint == 0, prior > 0};
    case 1310:
      return {rollPoint != 0, prior == 0};
    case subject::kPointEstablished:
      return {PointIn(c.code, point), rollPoint == 0};
    case subject::kPointNotEstablished:
      return {!PointIn(c.code, point), PointIn(c.code, rollPoint)};
    case subject::kPointDecidedFor:
      return Always(s.roll.RollTotal != 7 && point == 0 && PointIn(c.code, rollPoint));
    case subject::kPointDecidedAgainst:
      return Always(s.roll.RollTotal == 7 && point == 0 && PointIn(c.code, rollPoint));
    case 1307:
      return Always(s.autoBetRun.LastAnswer == msg::kAnswerYes);
    case 1308:
      return Always(s.autoBetRun.LastAnswer == msg::kAnswerNo);
    case subject::kSimulatedHours:
      return HoursCondition(s, c);
    default:
      handled = false;
      return {};
  }
}

}  // namespace

Verdict EvaluateCondition(const Session& s, const ProgramStep& c) {
  if (IsDiceOutcome(c.source)) {
    const Verdict v = DiceCondition(s, c);
    return {v.truth, v.truth && v.just};
  }
  if (IsFlagSubject(c.source)) {
    const Verdict v = FlagCondition(s, c);
    return {v.truth, v.truth && v.just};
  }
  bool handled = false;
  const Verdict v = GameCondition(s, c, handled);
  if (handled) return {v.truth, v.truth && v.just};
  return ItemCondition(s, c);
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

constexpr int32_t kAllTheNumbers = 2017;
constexpr int kLastResetOutcome = 16;

// Why a run ended before its last line.
enum class Ending : int8_t { Done, Interrupted, Aborted };

struct Fault {
  std::string_view description;
  int number;
};
constexpr Fault kTooManyLines{"Overflow", 6};
constexpr int kUnexpectedError = 95;

// The positions an action line runs over, ascending; outside places are not contiguous.
struct Targets {
  int first = 0;
  int last = -1;
  bool outsidePlace = false;
  bool placeGroup = false;
};

Targets TargetsOf(const Table& t, const ProgramStep& a) {
  constexpr int kRanges[10][2] = {{1, 83},  {1, 6},   {7, 12},  {13, 18}, {19, 24},
                                  {25, 30}, {31, 36}, {32, 35}, {31, 36}, {37, 42}};
  Targets r;
  if (a.target >= 1000 && a.target <= 1009) {
    r.first = kRanges[a.target - 1000][0];
    r.last = kRanges[a.target - 1000][1];
    r.outsidePlace = a.target == 1008;
    r.placeGroup = a.target >= 1006 && a.target <= 1008;
  } else if (a.target == subject::kAllChipStacksTarget) {
    r.first = bet::kChipStack0;
    r.last = bet::kChipStackLast;
  } else if (IsStackOperand(a.target)) {
    const Operand op = StackOperand(t, a.target, a.targetNumber);
    r.first = op.first;
    r.last = op.last;
  } else if (a.target == kAllTheNumbers) {
    r.first = 2;
    r.last = kLastResetOutcome;
  } else if (IsDiceOutcome(a.target)) {
    r.first = r.last = a.target - 2000;
  } else if (IsBet(a.target)) {
    r.first = r.last = a.target;
  }
  return r;
}

// Place 6 and 8 are not outside numbers; with place bets off on the point, the point's place bet
// and the place bets of numbers holding a come bet are left alone while the pass line is up.
bool SkipTarget(const Table& t, const Targets& r, int i) {
  if (r.outsidePlace && (i == bet::kPlace4 + 2 || i == bet::kPlace4 + 3)) return true;
  if (!r.placeGroup || !t.PlaceOffPoint || t.BetAmount[bet::kPassLine] <= 0) return false;
  return BoxNumber(i) == t.Point || t.BetAmount[i - kComeToPlace] > 0;
}

template <typename F>
void ForEachTarget(Session& s, const ProgramStep& a, F&& f) {
  const Targets r = TargetsOf(s.table, a);
  for (int i = r.first; i <= r.last; ++i)
    if (!SkipTarget(s.table, r, i)) f(i);
}

// A source's value now, or as the table stood when the last roll began.
double SourceValue(const Session& s, int32_t source, int number, bool now) {
  const PerPosition<int32_t>& amounts = now ? s.table.BetAmount : s.roll.TableBeforeRoll;
  if (source == subject::kBankrollAverage)
    return BankrollAverage(s, now, s.history.HistoryCount, std::min(number, kMaxAverageSamples));
  if (source == subject::kBankroll) return amounts[bet::kBankroll];
  if (IsBet(source)) return amounts[source];
  if (!IsStackOperand(source) || number < 0 || number > kMaxStackNumber) return 0;
  int i = bet::kChipStack0 + number;
  if (source == subject::kChipStackRef) {
    if (amounts[i] < 0 || amounts[i] > kMaxStackNumber) return 0;
    i = bet::kChipStack0 + amounts[i];
  }
  return amounts[i];
}

// Percent of a source, to the nearest dollar with halves up.
double PercentOf(const Session& s, const ProgramStep& a, bool now) {
  return RoundDown(SourceValue(s, a.source, a.sourceNumber, now) * a.amount / 100 + 0.5);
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
  if (RoundDown(value) != 0) return Place(s, i, value, vigCarry);
  DrawBetChips(s, i);
}

// The highest, lowest and average forms: whether the line takes part for position i, and the
// value it then uses. Each position keeps its own accumulators within the group.
bool Accumulate(AutoBetRun& r, int form, int i, int32_t cur, double& value) {
  Accumulator& acc = r.accumulators[static_cast<size_t>(i)];
  if (!acc.started) acc.start = cur;
  if (value <= 0) return false;
  if (form <= 4) {
    if (value <= acc.best && acc.best != 0) return false;
    acc.best = value;
  } else if (form <= 6) {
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

void ArithmeticOn(Session& s, const ProgramStep& a, int i) {
  const int op = a.code / 10, form = a.code % 10;
  const bool chosen = form >= 3;
  double value = form == 0   ? a.amount
                 : form <= 2 ? PercentOf(s, a, form == 1)
                             : SourceValue(s, a.source, a.sourceNumber, form % 2 == 1);
  const int32_t cur = s.table.BetAmount[i];
  if (chosen && !Accumulate(s.autoBetRun, form, i, cur, value)) return;
  const double base = chosen ? s.autoBetRun.accumulators[static_cast<size_t>(i)].start : cur;
  switch (op) {
    case 1:
      return BetValue(s, i, value);
    case 2:
      return Place(s, i, base + value - cur);
    case 3:
      return Place(s, i, base - value - cur);
    case 4:
      return Place(s, i, base * value - cur);
    default:
      if (chosen) return Place(s, i, RoundedIntDiv(base, value) - cur);
      if (form == 0 && value == 0) return;
      if (form != 0 && value <= 0) return Place(s, i, value);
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
  if (a.code == action::kValueMessage || a.code == action::kValueQuestion)
    AppendPart(r.messageText, StrNumber(RangeSum(s, a)) + " ;");
  else
    AppendPart(r.messageText, r.program.texts[static_cast<size_t>(a.text)]);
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
  if (text.empty()) text = "Please enter a value to bet on:  " + r.program.texts[static_cast<size_t>(a.text)];
  s.change.RequestedChange = 0;
  ShowAutoBetMessage(s, std::move(text), kInputFlags);
  const double value = s.change.RequestedChange;
  ForEachTarget(s, a, [&](int i) { BetValue(s, i, value); });
}

void PlayAutoBetSound(Session& s, const ProgramStep& a) {
  if (!s.sound.SoundOff && !s.sound.AutoBetSoundOff && !s.run.HyperDriveRunning) {
    const std::string& file = s.autoBetRun.program.texts[static_cast<size_t>(a.text)];
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) s.frontend->PlaySound(file, sound_flags::kWait);
  }
  s.run.PacingTime = s.frontend->Clock().secondsSinceMidnight - msg::kPacingLead;
}

void ResetRolls(Stats& st, int t) {
  st.OutcomeCount[t] = st.OutcomeCountBefore[t] = st.RollsSinceBefore[t] = 0;
  SetRollsSince(st, t, 0);
}

void NameStack(AutoBetRun& r, int number, const ProgramStep& a) {
  if (number >= 0 && number <= kMaxStackNumber)
    r.ChipStackName[static_cast<size_t>(number)] = r.program.texts[static_cast<size_t>(a.text)];
}

bool TableAction(Session& s, const ProgramStep& a) {
  switch (a.code) {
    case action::kBuyPlaceBet:
      ForEachTarget(s, a, [&](int i) { BuyBet(s, i); });
      return true;
    case action::kCallOff:
      ForEachTarget(s, a, [&](int i) { CallOffCommand(s, i); });
      return true;
    case action::kCallOn:
      ForEachTarget(s, a, [&](int i) { CallOnCommand(s, i); });
      return true;
    case action::kResetWinsLosses:
      ForEachTarget(s, a, [&](int i) {
        s.stats.WinLossStreak[i] = 0;
        s.stats.DecidedLastRoll[i] = false;
      });
      return true;
    case action::kResetRolls:
      ForEachTarget(s, a, [&](int t) { ResetRolls(s.stats, t); });
      return true;
    case action::kAutoHandleWinnings:
      s.table.SettleMode = static_cast<int16_t>(a.target);
      return true;
    case action::kTakeFullOdds:
      s.table.AutoTakeFullOdds = a.amount != 0;
      return true;
    case action::kLayFullOdds:
      s.table.AutoLayFullOdds = a.amount != 0;
      return true;
    case action::kAtmWithdraw:
    case action::kAtmDeposit:
    case action::kAtmWithdrawPercent:
    case action::kAtmDepositPercent: {
      const bool percent = a.code == action::kAtmWithdrawPercent || a.code == action::kAtmDepositPercent;
      const AtmKind kind = a.code <= action::kAtmWithdrawPercent ? AtmKind::Withdrawal : AtmKind::Deposit;
      AtmTransaction(s, kind, percent ? PercentOf(s, a, true) : a.amount);
      return true;
    }
    default:
      return false;
  }
}

void ProgramAction(Session& s, const ProgramStep& a) {
  AutoBetRun& r = s.autoBetRun;
  switch (a.code) {
    case action::kStop:
      s.run.KeepRolling = false;
      if (s.run.HyperDriveRunning) SetStop(s.run, StopCause::AutoBetCommand, "Stopped by Auto-Bet command.");
      break;
    case action::kSetFlag:
      if (a.flag >= 0) SetFlag(r.flags[static_cast<size_t>(a.flag)], a.amount != 0);
      break;
    case action::kSetAllFlags:
      for (AutoBetFlag& f : r.flags)
        SetFlag(f, a.amount != 0);
      break;
    case action::kNameChipStack:
      NameStack(r, a.sourceNumber, a);
      break;
    case action::kNameChipStackRef:
      if (a.sourceNumber >= 0 && a.sourceNumber <= kMaxStackNumber)
        NameStack(r, s.table.BetAmount[bet::kChipStack0 + a.sourceNumber], a);
      break;
    case action::kClearStackNames:
      r.ChipStackName.fill(std::string());
      break;
    case action::kPlaySound:
      PlayAutoBetSound(s, a);
      break;
    case action::kShowSteps:
      r.ShowSteps = true;
      break;
    case action::kShowMessage:
    case action::kYesNoQuestion:
    case action::kValueMessage:
    case action::kValueQuestion:
      MessageLine(s, a);
      break;
    case action::kGetInput:
      GetInput(s, a);
      break;
    default:
      TableAction(s, a);
  }
}

// Runs an action line; returns the step to go on with.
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

int32_t RunAction(Session& s, const ProgramStep& a, int32_t k) {
  AutoBetRun& r = s.autoBetRun;
  if (a.code == action::kGoTo) {
    PushReturn(r, k);
    return a.jump < 0 ? static_cast<int32_t>(r.program.steps.size()) : a.jump;
  }
  if (a.code == action::kReturn) return r.returnCount == 0 ? k + 1 : PopReturn(r) + 1;
  if (a.code >= action::kBet && a.code <= 58 && a.code % 10 <= 8) {
    if (a.groupStarts) ClearAccumulators(r);
    ForEachTarget(s, a, [&](int i) { ArithmeticOn(s, a, i); });
  } else {
    ProgramAction(s, a);
  }
  return k + 1;
}

// ---------------------------------------------------------------------------------------------
// Blocks

constexpr bool IsWhenKind(int16_t kind) {
  return kind == line_kind::kWhen || kind == line_kind::kAndWhen || kind == line_kind::kOrWhen ||
         kind == line_kind::kXorWhen;
}
constexpr bool IsAndStarter(int16_t kind) {
  return kind == line_kind::kAndWhen || kind == line_kind::kAndWhile;
}
constexpr bool IsXorStarter(int16_t kind) {
  return kind == line_kind::kXorWhen || kind == line_kind::kXorWhile;
}

void BlockStart(AutoBetRun& r, int16_t kind) {
  r.CurrentBlockKind = kind;
  r.AnyJust = false;
  if (IsXorStarter(kind)) r.XorPending = kind;
}

// Decides the block that the line of kind `ending` closes; true when that line's block start follows.
bool BlockEnd(AutoBetRun& r, int16_t ending) {
  const bool xorOn = r.XorPending != 0;
  if (r.BlockTrue && !r.AnyJust && IsWhenKind(r.CurrentBlockKind)) {
    r.BlockTrue = false;
    if (xorOn && r.PreviousBlockTrue) r.OverallTrue = true;
    if (!xorOn) r.PreviousBlockTrue = false;
  } else if (r.BlockTrue) {
    if (xorOn && !IsAndStarter(ending)) {
      if (r.PreviousBlockTrue)
        r.PreviousBlockTrue = false;
      else
        r.OverallTrue = true;
    } else if (!xorOn) {
      r.PreviousBlockTrue = true;
    }
  } else if (xorOn && r.PreviousBlockTrue) {
    r.OverallTrue = true;
  } else {
    r.PreviousBlockTrue = false;
  }
  // An and-chain after "xor" is one side of the xor: it is decided when the chain ends.
  if (!IsAndStarter(ending)) r.XorPending = 0;
  if (r.PreviousBlockTrue && !IsAndStarter(ending) && !IsXorStarter(ending)) r.OverallTrue = true;
  return ending == line_kind::kThen || !r.OverallTrue;
}

bool ActionSkipped(const AutoBetRun& r) {
  return (r.CurrentBlockKind == line_kind::kThen && !r.OverallTrue) ||
         (r.CurrentBlockKind == line_kind::kElse && r.OverallTrue);
}

void ConditionLine(const Session& s, AutoBetRun& r, const ProgramStep& c) {
  if (r.OverallTrue || !r.BlockTrue) return;
  const Verdict v = EvaluateCondition(s, c);
  r.BlockTrue = v.truth;
  r.LastJust = v.just;
  if (v.just) r.AnyJust = true;
  using T = AutoBetRun::Traced;
  r.traced = !v.truth ? T::ConditionFalse : v.just ? T::ConditionJustTrue : T::ConditionStillTrue;
}

// One line; returns the step to go on with.
int32_t RunStep(Session& s, int32_t k) {
  AutoBetRun& r = s.autoBetRun;
  const ProgramStep& st = r.program.steps[static_cast<size_t>(k)];
  const bool starter = st.kind != line_kind::kCondition && st.kind != line_kind::kAction &&
                       st.kind != line_kind::kLabel && st.kind != line_kind::kComment;
  r.traced = starter ? AutoBetRun::Traced::Block : AutoBetRun::Traced::Nothing;
  switch (st.kind) {
    case line_kind::kWhen:
    case line_kind::kWhile:
      r.OverallTrue = r.PreviousBlockTrue = false;
      r.BlockTrue = true;
      BlockStart(r, st.kind);
      break;
    case line_kind::kAndWhen:
    case line_kind::kAndWhile:
      if (r.BlockTrue && !r.LastJust && IsWhenKind(r.CurrentBlockKind)) {
        if (BlockEnd(r, st.kind)) BlockStart(r, st.kind);
      } else {
        BlockStart(r, st.kind);
      }
      break;
    case line_kind::kOrWhen:
    case line_kind::kOrWhile:
    case line_kind::kXorWhen:
    case line_kind::kXorWhile:
      if (r.OverallTrue) break;
      if (BlockEnd(r, st.kind)) BlockStart(r, st.kind);
      r.BlockTrue = true;
      break;
    case line_kind::kCondition:
      ConditionLine(s, r, st);
      break;
    case line_kind::kThen:
      if (BlockEnd(r, st.kind)) BlockStart(r, st.kind);
      break;
    case line_kind::kElse:
    case line_kind::kDoThis:
      BlockStart(r, st.kind);
      break;
    case line_kind::kAction:
      if (ActionSkipped(r)) break;
      r.traced = st.code == action::kReturn && r.returnCount == 0 ? AutoBetRun::Traced::ReturnIgnored
                                                                  : AutoBetRun::Traced::ActionTaken;
      return RunAction(s, st, k);
    case line_kind::kLabel:
      // A "Go to" lands here: the actions below it are taken as a block of their own.
      if (r.jumpedTo == k) BlockStart(r, st.kind);
      break;
    default:
      break;
  }
  return k + 1;
}

void ResetRunLocal(AutoBetRun& r) {
  r.AutoBetLineNumber = 0;
  r.returnTop = r.returnCount = 0;
  r.OverallTrue = r.PreviousBlockTrue = r.BlockTrue = r.AnyJust = r.LastJust = false;
  r.CurrentBlockKind = 0;
  r.XorPending = 0;
  r.jumpedTo = -1;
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

std::string_view TracedStatus(AutoBetRun::Traced traced) {
  using T = AutoBetRun::Traced;
  switch (traced) {
    case T::ConditionFalse:
      return "Status: Condition is false. ";
    case T::ConditionJustTrue:
      return "Status: Condition is true (just now occurred). ";
    case T::ConditionStillTrue:
      return "Status: Condition is true (not a new occurrance). ";
    case T::ActionTaken:
      return "Status: Action taken.";
    case T::ReturnIgnored:
      return "Status: This statement will be ignored since it was not encountered as a result of a \"Go to\" "
             "statement.  Processing will resume with the next line in order.";
    case T::Block:
    case T::Nothing:
      break;
  }
  return "Status: ";
}

// With "Show Steps" on, each evaluated line waits in the steps window; its Stop unticks automatic
// betting and the run goes on to its end.
void TraceLine(Session& s, int32_t k) {
  const AutoBetRun& r = s.autoBetRun;
  if (!r.ShowSteps || s.run.HyperDriveRunning || r.traced == AutoBetRun::Traced::Nothing) return;
  if (static_cast<size_t>(k) >= s.autoBet.lines.size()) return;
  const StepTrace step{"Line #" + std::to_string(k + 1), s.autoBet.lines[static_cast<size_t>(k)].display,
                       std::string(TracedStatus(r.traced))};
  if (s.frontend->ShowStep(step) == StepChoice::Stop) s.run.AutoBetActive = false;
}

Ending RunLines(Session& s, const Fault*& fault) {
  AutoBetRun& r = s.autoBetRun;
  const int32_t end = static_cast<int32_t>(r.program.steps.size());
  int64_t executed = 0;
  for (int32_t k = 0; k < end;) {
    if (++executed > r.LineLimit) {
      fault = &kTooManyLines;
      return Ending::Aborted;
    }
    if (executed % kEventInterval == 0) {
      s.frontend->ProcessEvents();
      if (!s.run.AutoBetRunning) return Ending::Interrupted;
    }
    r.AutoBetLineNumber = k + 1;
    const int32_t next = RunStep(s, k);
    TraceLine(s, k);
    r.jumpedTo = next != k + 1 ? next : -1;
    k = next;
  }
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
