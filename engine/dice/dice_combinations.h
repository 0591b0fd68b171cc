// The 21 dice combinations as the set-dice menu and the dice roll window's buttons offer them:
// 0 = 1-1 .. 20 = 6-6, DieOne never above DieTwo, by DieOne then DieTwo.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace rs {

struct DicePair {
  int16_t one;
  int16_t two;
};

inline constexpr int kDiceCombinations = 21;

inline constexpr std::array<DicePair, kDiceCombinations> kCombinations = {{
    {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}, {1, 6}, {2, 2}, {2, 3}, {2, 4}, {2, 5}, {2, 6},
    {3, 3}, {3, 4}, {3, 5}, {3, 6}, {4, 4}, {4, 5}, {4, 6}, {5, 5}, {5, 6}, {6, 6},
}};

// Combination k, 0..20.
constexpr DicePair DiceCombination(int combination) {
  return kCombinations[static_cast<size_t>(combination)];
}

}  // namespace rs
