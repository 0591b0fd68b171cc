// The support library's die generator (xoshiro256**), inline: RNG #1 draws both dice of every roll
// here, so the roll path keeps the state in registers without a call.
#pragma once

#include <bit>
#include <cstdint>

#include "dice/dice_source.h"

namespace rs {

inline uint64_t XoshiroNext(Xoshiro256State& g) {
  auto& s = g.s;
  const uint64_t result = std::rotl(s[1] * 5, 7) * 9;
  const uint64_t t = s[1] << 17;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = std::rotl(s[3], 45);
  return result;
}

// All zeros is the one state xoshiro never leaves; it would reject every draw.
inline bool IsZero(const Xoshiro256State& g) {
  return (g.s[0] | g.s[1] | g.s[2] | g.s[3]) == 0;
}

// Lemire's multiply-shift on the top 32 bits, rejecting the 2^32 mod 6 low products that bias it.
// The state must not be all zeros.
inline int16_t LibraryDie(Xoshiro256State& g) {
  constexpr uint32_t kThreshold = (0u - 6u) % 6u;
  for (;;) {
    const uint64_t m = (XoshiroNext(g) >> 32) * 6;
    if (static_cast<uint32_t>(m) >= kThreshold) return static_cast<int16_t>((m >> 32) + 1);
  }
}

}  // namespace rs
