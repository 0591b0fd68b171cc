// Rolls per second in Hyper-Drive with a typical betting program, next to the same table without
// one: the cost of running the program after every roll.
#include <benchmark/benchmark.h>

#include "bench_table.h"

namespace rs {
namespace {

void BM_HyperDriveWithoutProgram(benchmark::State& state) {
  bench::RunScenario(state, scenario::ProgramBetsByHand());
}
BENCHMARK(BM_HyperDriveWithoutProgram);

void BM_HyperDriveWithProgram(benchmark::State& state) {
  bench::RunScenario(state, scenario::ThirtyLineProgram());
}
BENCHMARK(BM_HyperDriveWithProgram);

}  // namespace
}  // namespace rs
