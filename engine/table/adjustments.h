// Odds: the largest free-odds bet allowed behind a flat bet, and re-sizing odds to it.
#pragma once

#include <cstdint>

namespace rs {

struct Session;
struct Table;

// The largest odds bet oddsIndex behind the flat bet baseIndex: a multiple of the flat bet, rounded so
// that the odds pay in whole dollars at a to b, with the multiple in force (0 without a point).
struct OddsMax {
  int32_t max = 0;
  double multiple = 0;
};

// For lay odds a and b are the odds bet's ratio turned round, and the result is the largest amount
// the odds may win.
OddsMax ComputeOddsMax(const Table& t, int oddsIndex, int baseIndex, int16_t a, int16_t b);

// The lay that wins `largestWin.max` on the lay odds bet oddsIndex.
int64_t LayAmountForWin(const Table& t, int oddsIndex, int baseIndex, const OddsMax& largestWin);

// Sets an odds bet to its maximum, silently.
void RemaxOdds(Session& s, int oddsIndex);

}  // namespace rs
