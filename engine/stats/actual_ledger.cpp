/*
 * Moves the player's decisions from runs of equal amounts into the decided, won and lost rows.
 * AddActualRun writes out a single run, while the flush brings all three rows of each touched bet
 * up to date and then empties the pending mask.
 */
#include "stats/actual_ledger.h"

#include "stats/bet_stat_row.h"
#include "stats/decision_record.h"
#include "stats/statistics_state.h"

namespace rs {
namespace {

constexpr int kActualGroup = stat::kCount;

BetStatRow& RowOf(Stats& st, int i, ActualPart part) {
  switch (part) {
    case ActualPart::Decided:
      return st.DecidedStats[static_cast<size_t>(i)];
    case ActualPart::Won:
      return st.WonStats[static_cast<size_t>(i)];
    default:
      return st.LostStats[static_cast<size_t>(i)];
  }
}

bool DecidedThisRoll(const ActualLedger& l, int i, ActualPart part) {
  switch (part) {
    case ActualPart::Decided:
      return l.DecidedThisRoll().Has(i);
    case ActualPart::Won:
      return l.wonThisRoll.Has(i);
    default:
      return l.lostThisRoll.Has(i);
  }
}

void BringUpToDate(Stats& st, int i, ActualPart part) {
  ActualLedger& l = st.actual;
  // Five arguments pick the overload that works on a row, not this function again.
  BringUpToDate(RowOf(st, i, part), kActualGroup, RunOf(l, i, part), part == ActualPart::Decided,
                DecidedThisRoll(l, i, part));
}

}  // namespace

void AddActualRun(Stats& st, int i, ActualPart part) {
  AddRun(RowOf(st, i, part), kActualGroup, RunOf(st.actual, i, part), part == ActualPart::Decided);
}

void FlushActualStatistics(Stats& st) {
  ActualLedger& l = st.actual;
  // This roll's bets join the pending ones so that their marks get set: for a bet that only won,
  // Decided and Won pass true and Lost passes false.
  ForEachBet(l.pending | l.DecidedThisRoll(), [&](int i) {
    for (const ActualPart part : {ActualPart::Decided, ActualPart::Won, ActualPart::Lost})
      BringUpToDate(st, i, part);
  });
  // Only this roll's decisions still show a mark, and the next roll makes them pending again.
  l.pending = {};
}

}  // namespace rs
