#include "stats/phantom_ledger.h"

#include "stats/bet_stat_row.h"
#include "stats/statistics_state.h"

namespace rs {
namespace {

constexpr int kPhantomGroup = stat::kCount + stat::kPhantomFields;

BetStatRow& RowOf(Stats& st, int i, int part) {
  switch (static_cast<PhantomPart>(part)) {
    case PhantomPart::Decided:
      return st.DecidedStats[i];
    case PhantomPart::Won:
      return st.WonStats[i];
    default:
      return st.LostStats[i];
  }
}

void AddRun(BetStatRow& row, PhantomRun& run, int part) {
  AddDecisions(row, kPhantomGroup, run.amount, run.count, part == static_cast<int>(PhantomPart::Decided));
  run.count = 0;
}

// The mark of the latest decision stays while its roll is the current one; a later roll cleared it.
void BringUpToDate(BetStatRow& row, PhantomRun& run, int part, uint64_t roll) {
  if (run.fresh) {
    if (run.count > 0) AddRun(row, run, part);
    run.fresh = false;
    run.markShown = run.lastRoll == roll;
    if (run.markShown)
      SetRollMark(row, kPhantomGroup, run.amount);
    else
      ClearRollMark(row, kPhantomGroup);
  } else if (run.markShown && run.lastRoll != roll) {
    ClearRollMark(row, kPhantomGroup);
    run.markShown = false;
  }
}

}  // namespace

void BeginPhantomRoll(PhantomLedger& ledger) {
  ++ledger.roll;
}

void AddPhantomRun(Stats& st, int i, PhantomPart part) {
  const int p = static_cast<int>(part);
  AddRun(RowOf(st, i, p), st.phantom.runs[i][p], p);
}

void FlushPhantomStatistics(Stats& st) {
  PhantomLedger& ledger = st.phantom;
  for (int i = 1; i <= kBetCount; ++i) {
    for (int p = 0; p < kPhantomParts; ++p)
      BringUpToDate(RowOf(st, i, p), ledger.runs[i][p], p, ledger.roll);
  }
}

}  // namespace rs
