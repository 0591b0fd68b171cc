// Rolls since each roll category last came, in the two counter sets (RollsSinceLast, and RollsSince
// of the auto-bet conditions). Every roll adds one to every entry, so an entry keeps the serial of
// the roll its count started from and is read against the rolls counted since: a roll moves one
// serial instead of 42 counters. Entry 0 is no category: it counts no rolls and keeps its value.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include "stats/statistics_state.h"

namespace rs {

namespace rolls_since {

// The serial entry k is read against.
inline int64_t Clock(const Stats& st, int k) {
  return k == 0 ? 0 : st.rollSerial;
}

// A count stops at the top of its range, as a counter moved roll by roll would.
inline int32_t Read(const Stats& st, const RollSerials& from, int k) {
  const int64_t rolls = Clock(st, k) - from[static_cast<size_t>(k)];
  return static_cast<int32_t>(std::min<int64_t>(rolls, std::numeric_limits<int32_t>::max()));
}

inline void Write(const Stats& st, RollSerials& from, int k, int32_t rolls) {
  from[static_cast<size_t>(k)] = Clock(st, k) - rolls;
}

}  // namespace rolls_since

inline int32_t RollsSinceLast(const Stats& st, int k) {
  return rolls_since::Read(st, st.sinceLastFrom, k);
}

inline void SetRollsSinceLast(Stats& st, int k, int32_t rolls) {
  rolls_since::Write(st, st.sinceLastFrom, k, rolls);
}

inline int32_t RollsSince(const Stats& st, int k) {
  return rolls_since::Read(st, st.sinceFrom, k);
}

inline void SetRollsSince(Stats& st, int k, int32_t rolls) {
  rolls_since::Write(st, st.sinceFrom, k, rolls);
}

// Every entry of RollsSinceLast, as the reports take them.
inline RollCounters RollsSinceLastCounts(const Stats& st) {
  RollCounters counts{};
  for (int k = 0; k < kRollCategories; ++k)
    counts[static_cast<size_t>(k)] = RollsSinceLast(st, k);
  return counts;
}

}  // namespace rs
