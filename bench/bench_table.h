// What the Hyper-Drive benchmarks share: the fixed scenarios of the engine, and running Hyper-Drive
// in long stretches so that its end sequence does not count as part of a roll.
#pragma once

#include <benchmark/benchmark.h>

#include "automation/scenarios.h"
#include "dice/generators.h"
#include "platform/headless_frontend.h"
#include "play/roll_engine.h"
#include "session.h"
#include "table/catalogue_setup.h"

namespace rs::bench {

// As long as a stretch of `ravelstone-sim bench`, so that both spread the end of a run (the phantom
// statistics folded in, every chip rebuilt) over as many rolls and give the same cost of a roll.
inline constexpr int kRollsPerRun = 100000;
// The label that makes the bench's main compare a benchmark's rate with the bare loop's.
inline constexpr const char* kRollsLabel = "rolls";
// The label that makes the bench's main compare a benchmark's rate on many threads with one thread's.
inline constexpr const char* kScalingLabel = "rolls on threads";

// One run of Hyper-Drive of up to kRollsPerRun rolls, the game kept inside its limits; the rolls it
// played (a run that stops early, at a limit or a stop line, counts only its rolls).
inline int64_t PlayRun(Session& s) {
  s.run.HyperDriveRunning = true;
  s.run.KeepRolling = true;
  s.autoPlay.AutoPlayRollsLeft = kRollsPerRun;
  const int32_t before = s.stats.RollCount[0];
  ResolveRoll(s);
  const int64_t rolled = s.stats.RollCount[0] - before;
  scenario::KeepInsideLimits(s);
  return rolled;
}

// Rolls in Hyper-Drive runs of kRollsPerRun rolls.
inline void RunHyperDrive(benchmark::State& state, Session& s) {
  Bankroll(s.table) = scenario::kStartBankroll;
  int64_t rolled = 0;
  while (state.KeepRunningBatch(kRollsPerRun))
    rolled += PlayRun(s);
  benchmark::DoNotOptimize(Bankroll(s.table));
  state.SetItemsProcessed(rolled);
  state.SetLabel(kRollsLabel);
}

// A fresh session playing the scenario in Hyper-Drive.
inline void RunScenario(benchmark::State& state, const scenario::Scenario& sc) {
  HeadlessFrontend fe;
  Session s(fe);
  RndSeedPB(s.dice, scenario::kSeed);
  scenario::SetUp(s, fe, sc);
  RunHyperDrive(state, s);
}

}  // namespace rs::bench
