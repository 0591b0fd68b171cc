// A set of bet positions 1..83 as bits, for the roll path: what a roll decides, which bets take
// action, which hold money. Visiting the members costs one step per member, not per bet.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "table/bets.h"

namespace rs {

struct BetMask {
  std::array<uint64_t, 2> words{};

  constexpr void Set(int i) { words[static_cast<std::size_t>(i >> 6)] |= uint64_t{1} << (i & 63); }
  constexpr void Clear(int i) { words[static_cast<std::size_t>(i >> 6)] &= ~(uint64_t{1} << (i & 63)); }
  constexpr bool Has(int i) const { return (words[static_cast<std::size_t>(i >> 6)] >> (i & 63)) & 1; }
  constexpr bool Any() const { return (words[0] | words[1]) != 0; }

  constexpr BetMask operator&(const BetMask& o) const {
    return {{words[0] & o.words[0], words[1] & o.words[1]}};
  }
  constexpr BetMask operator|(const BetMask& o) const {
    return {{words[0] | o.words[0], words[1] | o.words[1]}};
  }
  constexpr BetMask operator~() const { return {{~words[0], ~words[1]}}; }
  constexpr bool operator==(const BetMask& o) const = default;
};

static_assert(kBetCount < 128, "a bet mask holds every bet position");

// The mask of bets first..last.
constexpr BetMask BetRange(int first, int last) {
  BetMask m;
  for (int i = first; i <= last; ++i)
    m.Set(i);
  return m;
}

// One byte a position (0 or 1) for positions 0..95: bets 1..83 and the positions after them, a whole
// number of eight-byte groups, so that loops over them need no remainder.
inline constexpr int kMaskBytes = 96;

// The bets whose byte is 1; position 0 and those past the bets are left out. Eight bytes at a time:
// the multiply gathers byte k's low bit into bit 56 + k.
inline BetMask GatherBetMask(const std::array<uint8_t, kMaskBytes>& flags) {
  BetMask m;
  for (std::size_t g = 0; g < kMaskBytes / 8; ++g) {
    uint64_t bytes = 0;
    std::memcpy(&bytes, &flags[g * 8], sizeof bytes);
    m.words[g / 8] |= ((bytes * 0x0102040810204080ULL) >> 56) << (g % 8 * 8);
  }
  return m & BetRange(1, kBetCount);
}

// Calls visit(i) for every member, lowest first.
template <class Visit>
void ForEachBet(const BetMask& m, Visit&& visit) {
  for (std::size_t w = 0; w < m.words.size(); ++w) {
    for (uint64_t bits = m.words[w]; bits != 0; bits &= bits - 1)
      visit(static_cast<int>(w * 64) + std::countr_zero(bits));
  }
}

}  // namespace rs
