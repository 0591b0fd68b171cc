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

// The mark of the latest decision stays while its roll is the current one; a later roll cleared it.
void BringUpToDate(Stats& st, int i, ActualPart part) {
  ActualLedger& l = st.actual;
  ActualRun& run = RunOf(l, i, part);
  BetStatRow& row = RowOf(st, i, part);
  const bool decidedNow = DecidedThisRoll(l, i, part);
  if (run.count > 0) {
    AddActualRun(st, i, part);
    run.markShown = decidedNow;
    if (decidedNow)
      SetRollMark(row, kActualGroup, run.amount);
    else
      ClearRollMark(row, kActualGroup);
  } else if (run.markShown && !decidedNow) {
    ClearRollMark(row, kActualGroup);
    run.markShown = false;
  }
}

}  // namespace

void AddActualRun(Stats& st, int i, ActualPart part) {
  ActualRun& run = RunOf(st.actual, i, part);
  AddDecisions(RowOf(st, i, part), kActualGroup, run.amount, run.count, part == ActualPart::Decided);
  run.count = 0;
}

void FlushActualStatistics(Stats& st) {
  ActualLedger& l = st.actual;
  ForEachBet(l.pending | l.DecidedThisRoll(), [&](int i) {
    for (const ActualPart part : {ActualPart::Decided, ActualPart::Won, ActualPart::Lost})
      BringUpToDate(st, i, part);
  });
  // Only this roll's decisions still show a mark, and the next roll makes them pending again.
  l.pending = {};
}

}  // namespace rs
