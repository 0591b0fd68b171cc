// The bare loop: the least a craps roll can cost, against which the roll engine is measured. A fast
// generator (xoshiro256**), two dice, the point, and three bets settled by table lookup ($10 pass
// line with 2x odds, $12 place 6 and $12 place 8); no statistics, no rules, no messages.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>

namespace rs::bench {

inline uint64_t Rotl(uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
}

struct Xoshiro256 {
  uint64_t s[4];
  uint64_t Next() {
    const uint64_t result = Rotl(s[1] * 5, 7) * 9;
    const uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
  }
};

// Lemire's multiply-shift maps 32 random bits onto 1..6 without a division.
inline int Die(Xoshiro256& g) {
  return static_cast<int>(((g.Next() >> 32) * 6) >> 32) + 1;
}

struct BareTable {
  Xoshiro256 dice{
      {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull, 0x2545F4914F6CDD1Dull}};
  int64_t bankroll = 0;
  int point = 0;

  void Roll() {
    static constexpr int kOddsWin[13] = {0, 0, 0, 0, 40, 30, 24, 0, 24, 30, 40, 0, 0};  // $20 odds, true odds
    const int total = Die(dice) + Die(dice);
    if (point == 0) {
      if (total == 7 || total == 11)
        bankroll += 10;
      else if (total == 2 || total == 3 || total == 12)
        bankroll -= 10;
      else
        point = total;
      return;
    }
    if (total == point) {
      bankroll += 10 + kOddsWin[total];
      point = 0;
    } else if (total == 7) {
      bankroll -= 30;
      point = 0;
    }
    if (total == 6 || total == 8)
      bankroll += 14;
    else if (total == 7)
      bankroll -= 24;
  }
};

inline constexpr int kBareRollsPerBatch = 10000;

// Plays the bare loop for as long as the benchmark runs.
inline void RunBareLoop(benchmark::State& state) {
  BareTable table;
  while (state.KeepRunningBatch(kBareRollsPerBatch)) {
    for (int k = 0; k < kBareRollsPerBatch; ++k)
      table.Roll();
    benchmark::DoNotOptimize(table.bankroll);
  }
  state.SetItemsProcessed(state.iterations());
}

}  // namespace rs::bench
