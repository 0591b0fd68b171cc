#include "table/limit_cache.h"

namespace rs {

uint32_t NextLimitEpoch(LimitCache& cache, const Table& t) {
  cache.inputs = InputsOf(t);
  if (++cache.epoch == 0) {
    // Once in four billion changes the count starts again, and nothing older may pass as current.
    cache.epoch = 1;
    cache.bets = {};
    cache.lineOddsByPoint = {};
  }
  return cache.epoch;
}

}  // namespace rs
