// Rolls per second on one thread and on every core at once, each thread playing its own session:
// the bench's main prints how far each falls short of scaling with the cores. The bare loop keeps
// almost nothing in memory, so its scaling is what the machine itself allows.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <thread>

#include "bare_loop.h"
#include "bench_table.h"

namespace rs {
namespace {

const int kCores = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));

void BM_BareLoopOnThreads(benchmark::State& state) {
  bench::RunBareLoop(state);
  state.SetLabel(bench::kScalingLabel);
}
BENCHMARK(BM_BareLoopOnThreads)->Threads(1)->Threads(kCores)->UseRealTime();

void BM_BusyTableOnThreads(benchmark::State& state) {
  bench::RunScenario(state, scenario::BusyTable());
  state.SetLabel(bench::kScalingLabel);
}
BENCHMARK(BM_BusyTableOnThreads)->Threads(1)->Threads(kCores)->UseRealTime();

}  // namespace
}  // namespace rs
