// The bare loop as a benchmark: the bench's main prints every Hyper-Drive benchmark's rate as a
// share of this one.
#include <benchmark/benchmark.h>

#include "bare_loop.h"
#include "bench_table.h"

namespace rs {
namespace {

void BM_BareLoop(benchmark::State& state) {
  bench::RunBareLoop(state);
  state.SetLabel(bench::kRollsLabel);
}
BENCHMARK(BM_BareLoop);

}  // namespace
}  // namespace rs
