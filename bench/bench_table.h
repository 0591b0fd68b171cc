// What the Hyper-Drive benchmarks share: keeping a set of bets on the table, and running Hyper-Drive
// in long stretches so that its end sequence does not count as part of a roll.
#pragma once

#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

#include "dice/roll_engine.h"
#include "session.h"
#include "table/catalogue_setup.h"
#include "table/placement.h"

namespace rs::bench {

inline constexpr int32_t kStartBankroll = 5000000;
inline constexpr int kRollsPerRun = 10000;

// Tops every listed bet back up to its amount.
inline void KeepBetsUp(Session& s, const std::vector<std::pair<int, int32_t>>& bets) {
  for (const auto& [i, amount] : bets) {
    const int32_t missing = amount - s.table.BetAmount[i];
    if (missing <= 0) continue;
    s.change.RequestedChange = missing;
    PlaceBet(s, i, 0, 0);
  }
}

// Rolls in Hyper-Drive runs of kRollsPerRun rolls, keeping the game inside its limits.
inline void RunHyperDrive(benchmark::State& state, Session& s) {
  Bankroll(s.table) = kStartBankroll;
  int64_t rolled = 0;  // a run that stops early (a limit, a stop line) counts only its rolls
  while (state.KeepRunningBatch(kRollsPerRun)) {
    s.run.HyperDriveRunning = true;
    s.run.KeepRolling = true;
    s.autoPlay.AutoPlayRollsLeft = kRollsPerRun;
    const int32_t before = s.stats.RollCount[0];
    ResolveRoll(s);
    rolled += s.stats.RollCount[0] - before;
    if (s.stats.RollCount[0] > 9000000 || Bankroll(s.table) < 1000000 || Bankroll(s.table) > 9000000) {
      Bankroll(s.table) = kStartBankroll;
      s.stats.RollCount[0] = 0;
    }
  }
  benchmark::DoNotOptimize(Bankroll(s.table));
  state.SetItemsProcessed(rolled);
}

}  // namespace rs::bench
