// Rolls per second in Hyper-Drive: nothing drawn, nothing asked, every statistic recorded.
#include <benchmark/benchmark.h>

#include <utility>
#include <vector>

#include "automation/hyper_drive.h"
#include "bench_table.h"
#include "dice/generators.h"
#include "platform/headless_frontend.h"
#include "session.h"
#include "table/catalogue_setup.h"

namespace rs {
namespace {

void RunScenario(benchmark::State& state, const std::vector<std::pair<int, int32_t>>& bets, bool fullOdds) {
  HeadlessFrontend fe;
  Session s(fe);
  s.table.SettleMode = 2;  // same bet: winners stay up where the rules allow
  s.table.AutoTakeFullOdds = fullOdds;
  RndSeedPB(s.dice, 20261221);
  // The bets are kept up between rolls, as a player or a program would.
  fe.whileProcessingEvents = [&] { bench::KeepBetsUp(s, bets); };
  bench::KeepBetsUp(s, bets);
  bench::RunHyperDrive(state, s);
}

void BM_EmptyTable(benchmark::State& state) {
  RunScenario(state, {}, false);
}
BENCHMARK(BM_EmptyTable);

void BM_PassLineWithFullOdds(benchmark::State& state) {
  RunScenario(state, {{bet::kPassLine, 10}}, true);
}
BENCHMARK(BM_PassLineWithFullOdds);

void BM_BusyTable(benchmark::State& state) {
  RunScenario(state,
              {{bet::kPassLine, 10},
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
              true);
}
BENCHMARK(BM_BusyTable);

}  // namespace
}  // namespace rs
