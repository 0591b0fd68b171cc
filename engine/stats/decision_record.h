// Recording the actual wager of a decided bet. The settlement calls these a few times a roll, so they
// are inline: the call and the checks the settlement has just made cost more than the recording.
// Each decision extends its bet's runs in the ledger (stats/actual_ledger.h); the rows are brought
// up to date by FlushStatistics.
#pragma once

#include <bit>
#include <cstdint>
#include <limits>

#include "stats/actual_ledger.h"
#include "stats/statistics_state.h"
#include "table/catalogue_setup.h"

namespace rs {

// A win after losses restarts the streak at 1, a loss after wins at -1; a streak stops at the top
// of its range.
inline int32_t StreakAfter(int32_t streak, bool won) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  if (won) return streak < 0 ? 1 : streak + (streak < kMax ? 1 : 0);
  return streak > 0 ? -1 : streak - (streak > -kMax ? 1 : 0);
}

inline DecisionRun& RunOf(ActualLedger& l, int i, ActualPart part) {
  return l.runs[static_cast<size_t>(i)][static_cast<size_t>(part)];
}

// One more decision of amount a; a new amount (new bits: 0 and -0 sum differently) first sends the
// run's decisions into the row.
inline void NoteDecision(Stats& st, int i, ActualPart part, double a) {
  DecisionRun& run = RunOf(st.actual, i, part);
  if (run.count > 0 && std::bit_cast<uint64_t>(run.amount) != std::bit_cast<uint64_t>(a)) [[unlikely]]
    AddActualRun(st, i, part);
  run.amount = a;
  ++run.count;
}

// A new roll: the last roll's decisions are no longer "decided last roll", and their marks are owed
// a clear. Most rolls of a quiet table decided nothing.
inline void BeginActualRoll(Stats& st) {
  ActualLedger& l = st.actual;
  const BetMask decided = l.DecidedThisRoll();
  if (!decided.Any()) return;
  st.DecidedLastRoll.Lower(decided);
  l.pending = l.pending | decided;
  l.wonThisRoll = {};
  l.lostThisRoll = {};
}

// The wager counts the vig a win pays; amountWon is what the bankroll was credited.
inline void RecordBetWon(Stats& st, const Table& t, int i, double amountWon) {
  if (!IsBet(i)) return;
  if (t.BetAmount[i] == 0) return;

  const double x = t.BetAmount[i] + Vig(t, i);
  NoteDecision(st, i, ActualPart::Decided, x);
  NoteDecision(st, i, ActualPart::Won, amountWon);
  st.actual.wonThisRoll.Set(i);
  st.WinLossStreak[i] = StreakAfter(st.WinLossStreak[i], true);
  st.DecidedLastRoll.Set(i, true);
  st.AmountWon += amountWon;
  st.BetsWon += 1;
  st.AmountDecided += x;
  st.BetsDecided += 1;
}

// A loss counts only a working bet, with the vig charged up front.
inline void RecordBetLost(Stats& st, const Table& t, int i) {
  if (!IsBet(i)) return;
  if (!TakesAction(t.WorkingState[i]) || t.BetAmount[i] == 0) return;

  const double x = t.BetAmount[i] + UpFrontVig(t, i);
  NoteDecision(st, i, ActualPart::Decided, x);
  NoteDecision(st, i, ActualPart::Lost, x);
  st.actual.lostThisRoll.Set(i);
  st.AmountLost += x;
  st.BetsLost += 1;
  st.AmountDecided += x;
  st.BetsDecided += 1;
  st.WinLossStreak[i] = StreakAfter(st.WinLossStreak[i], false);
  st.DecidedLastRoll.Set(i, true);
}

}  // namespace rs
