// Rolls since each roll category last came, in the two counter sets (RollsSinceLast, and RollsSince
// of the auto-bet conditions with RollsSinceBefore, its values before the latest roll). Every roll
// adds one to every entry, so an entry keeps the serial of the roll its count started from and is
// read against the rolls counted since: a roll moves one serial instead of 42 counters, and the
// values before it are a copy of the serials. Entry 0 is no category: it counts no rolls and keeps
// its value.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

#include "stats/statistics_state.h"

namespace rs {

namespace rolls_since {

// A count stops at the top of its range, as a counter moved roll by roll would.
inline int32_t Read(int64_t serial, const RollSerials& from, int k) {
  const int64_t rolls = (k == 0 ? 0 : serial) - from[static_cast<size_t>(k)];
  return static_cast<int32_t>(std::min<int64_t>(rolls, std::numeric_limits<int32_t>::max()));
}

inline void Write(int64_t serial, RollSerials& from, int k, int32_t rolls) {
  from[static_cast<size_t>(k)] = (k == 0 ? 0 : serial) - rolls;
}

}  // namespace rolls_since

inline int32_t RollsSinceLast(const Stats& st, int k) {
  return rolls_since::Read(st.rollSerial, st.sinceLastFrom, k);
}

inline void SetRollsSinceLast(Stats& st, int k, int32_t rolls) {
  rolls_since::Write(st.rollSerial, st.sinceLastFrom, k, rolls);
}

inline int32_t RollsSince(const Stats& st, int k) {
  return rolls_since::Read(st.rollSerial, st.sinceFrom, k);
}

inline void SetRollsSince(Stats& st, int k, int32_t rolls) {
  rolls_since::Write(st.rollSerial, st.sinceFrom, k, rolls);
}

inline int32_t RollsSinceBefore(const Stats& st, int k) {
  return rolls_since::Read(st.serialBefore, st.sinceFromBefore, k);
}

inline void SetRollsSinceBefore(Stats& st, int k, int32_t rolls) {
  rolls_since::Write(st.serialBefore, st.sinceFromBefore, k, rolls);
}

// A roll of category k (1..21), counted after the roll's serial moved on: the rolls since its last
// one, as RollsSinceLast read them, and both sets count again from this roll.
inline int32_t RestartCategory(Stats& st, int k) {
  const auto at = static_cast<size_t>(k);
  const int64_t rolls = st.rollSerial - st.sinceLastFrom[at];
  st.sinceLastFrom[at] = st.rollSerial;
  st.sinceFrom[at] = st.rollSerial;
  return static_cast<int32_t>(std::min<int64_t>(rolls, std::numeric_limits<int32_t>::max()));
}

// The values before the latest roll become the current ones, as a new roll begins.
inline void KeepRollsSinceBefore(Stats& st) {
  st.serialBefore = st.rollSerial;
  st.sinceFromBefore = st.sinceFrom;
}

// Every entry of RollsSinceLast, as the reports take them.
inline RollCounters RollsSinceLastCounts(const Stats& st) {
  RollCounters counts{};
  for (int k = 0; k < kRollCategories; ++k)
    counts[static_cast<size_t>(k)] = RollsSinceLast(st, k);
  return counts;
}

}  // namespace rs
