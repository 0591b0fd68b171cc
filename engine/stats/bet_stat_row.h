// How one decision of a wager enters a field group f..f+6 of a per-bet statistics row: the count,
// total, largest, smallest and latest amounts, and the "decided this roll" mark with its amount.
#pragma once

#include <cmath>
#include <cstdint>

#include "stats/statistics_state.h"

namespace rs {

// Whether n additions of a to t give t + n * a bit for bit: whole numbers add exactly while every
// partial sum stays below 2^53, and the bounds keep this one well below it.
inline bool AddsExactly(double t, double a, int64_t n) {
  constexpr double kTotalBound = 4503599627370496.0;  // 2^52
  constexpr double kAmountBound = 524288.0;           // 2^19
  constexpr int64_t kCountBound = int64_t{1} << 32;   // n * a stays below 2^51
  return n >= 1 && n <= kCountBound && std::trunc(t) == t && std::trunc(a) == a &&
         std::abs(t) <= kTotalBound && std::abs(a) <= kAmountBound;
}

// n decisions of amount a. The decided table keeps the smallest amount above zero only.
inline void AddDecisions(BetStatRow& row, int f, double a, int64_t n, bool decidedTable) {
  if (n > 1 && AddsExactly(row[f + 0], 1, n) && AddsExactly(row[f + 1], a, n)) {
    row[f + 0] += static_cast<double>(n);
    row[f + 1] += static_cast<double>(n) * a;
  } else {
    for (int64_t k = 0; k < n; ++k) {  // one by one: a sum of n equal amounts rounds as they did
      row[f + 0] += 1;
      row[f + 1] += a;
    }
  }
  if (a > row[f + 2]) row[f + 2] = a;
  if ((a < row[f + 3] || row[f + 3] == 0) && (!decidedTable || a > 0)) row[f + 3] = a;
  if (a > 0) row[f + 4] = a;
}

inline void SetRollMark(BetStatRow& row, int f, double a) {
  row[f + stat::kThisRoll - stat::kCount] = 1;
  row[f + stat::kAmountThisRoll - stat::kCount] = a;
}

inline void ClearRollMark(BetStatRow& row, int f) {
  row[f + stat::kThisRoll - stat::kCount] = 0;
  row[f + stat::kAmountThisRoll - stat::kCount] = 0;
}

// The run's pending decisions into field group f.
inline void AddRun(BetStatRow& row, int f, DecisionRun& run, bool decidedTable) {
  AddDecisions(row, f, run.amount, run.count, decidedTable);
  run.count = 0;
}

// The run's decisions into field group f, and its mark: the mark of the latest decision stays while
// its roll is the current one; a later roll cleared it.
inline void BringUpToDate(BetStatRow& row, int f, DecisionRun& run, bool decidedTable, bool decidedNow) {
  if (run.count > 0) {
    AddRun(row, f, run, decidedTable);
    run.markShown = decidedNow;
    if (decidedNow)
      SetRollMark(row, f, run.amount);
    else
      ClearRollMark(row, f);
  } else if (run.markShown && !decidedNow) {
    ClearRollMark(row, f);
    run.markShown = false;
  }
}

}  // namespace rs
