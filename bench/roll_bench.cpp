// Rolls per second in Hyper-Drive: nothing drawn, nothing asked, every statistic recorded.
#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

#include "dice/generators.h"
#include "dice/roll_engine.h"
#include "platform/headless_frontend.h"
#include "session.h"
#include "table/catalogue_setup.h"
#include "table/placement.h"

namespace rs {
namespace {

struct Scenario {
  std::vector<std::pair<int, int32_t>> bets;  // kept up before every roll, as a betting program would
  bool fullOdds = false;
};

void PutBack(Session& s, const Scenario& sc) {
  for (const auto& [i, amount] : sc.bets) {
    const int32_t missing = amount - s.table.BetAmount[i];
    if (missing <= 0) continue;
    s.change.RequestedChange = missing;
    PlaceBet(s, i, 0, 0);
  }
}

void RunScenario(benchmark::State& state, const Scenario& sc) {
  HeadlessFrontend fe;
  Session s(fe);
  s.table.SettleMode = 2;  // same bet: winners stay up where the rules allow
  s.table.AutoTakeFullOdds = sc.fullOdds;
  s.dice.RngChoice = 0;
  RndSeedPB(s.dice, 20261221);
  Bankroll(s.table) = 5000000;
  for (auto _ : state) {
    s.run.HyperDriveRunning = true;
    PutBack(s, sc);
    ResolveRoll(s);
    // Keep the game inside its limits so that every iteration is a real roll.
    if (s.stats.RollCount[0] > 9000000 || Bankroll(s.table) < 1000000 || Bankroll(s.table) > 9000000) {
      Bankroll(s.table) = 5000000;
      s.stats.RollCount[0] = 0;
    }
  }
  benchmark::DoNotOptimize(Bankroll(s.table));
  state.SetItemsProcessed(state.iterations());
}

void BM_EmptyTable(benchmark::State& state) {
  RunScenario(state, {});
}
BENCHMARK(BM_EmptyTable);

void BM_PassLineWithFullOdds(benchmark::State& state) {
  RunScenario(state, {{{bet::kPassLine, 10}}, true});
}
BENCHMARK(BM_PassLineWithFullOdds);

void BM_BusyTable(benchmark::State& state) {
  RunScenario(state, {{{bet::kPassLine, 10},
                       {bet::kCome, 10},
                       {bet::kPlace4 + 1, 10},
                       {bet::kPlace4 + 2, 12},
                       {bet::kPlace4 + 3, 12},
                       {bet::kPlace4 + 4, 10},
                       {bet::kField, 5},
                       {bet::kHard4, 1},
                       {bet::kHard6, 1},
                       {bet::kHard8, 1},
                       {bet::kHard10, 1},
                       {bet::kSeven, 1}},
                      true});
}
BENCHMARK(BM_BusyTable);

}  // namespace
}  // namespace rs
