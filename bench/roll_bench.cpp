// Rolls per second in Hyper-Drive: nothing drawn, nothing asked, every statistic recorded.
#include <benchmark/benchmark.h>

#include "bench_table.h"

namespace rs {
namespace {

void BM_EmptyTable(benchmark::State& state) {
  bench::RunScenario(state, scenario::EmptyTable());
}
BENCHMARK(BM_EmptyTable);

void BM_PassLineWithFullOdds(benchmark::State& state) {
  bench::RunScenario(state, scenario::PassLineWithOdds());
}
BENCHMARK(BM_PassLineWithFullOdds);

void BM_BusyTable(benchmark::State& state) {
  bench::RunScenario(state, scenario::BusyTable());
}
BENCHMARK(BM_BusyTable);

}  // namespace
}  // namespace rs
