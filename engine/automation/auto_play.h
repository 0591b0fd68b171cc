// The options of automatic play that the roll engine reads: continuous rolling, its count, its
// delay and the events that stop it.
#pragma once

#include <array>
#include <cstdint>

namespace rs {

// Entries of the stop list, by index.
namespace stop {
inline constexpr int kAnyWinningRoll = 0;
inline constexpr int kAnyLosingRoll = 1;
inline constexpr int kCount = 17;
}  // namespace stop

struct AutoPlay {
  bool AutoPlayOn = false;        // continuous rolling is enabled
  int32_t AutoPlayRollCount = 0;  // 0: no limit
  int32_t AutoPlayRollsLeft = 0;
  double AutoPlayDelay = 0;  // seconds between automatic rolls
  std::array<bool, stop::kCount> StopConditions{};
};

}  // namespace rs
