// Dice per second for each generator, as a roll draws them.
#include <benchmark/benchmark.h>

#include "dice/generators.h"
#include "platform/headless_frontend.h"
#include "session.h"

namespace {

void BM_DrawDice(benchmark::State& state) {
  rs::HeadlessFrontend frontend;
  rs::Session s(frontend);
  rs::SeedAtStartUp(s);
  // The choice comes before SeedGenerator, so that the seeding sees the generator being measured.
  s.dice.RngChoice = static_cast<int16_t>(state.range(0));
  rs::SeedGenerator(s);
  for (auto _ : state) {
    benchmark::DoNotOptimize(rs::DrawDice(s.dice, s.errors));
    benchmark::DoNotOptimize(s.dice.DieOne + s.dice.DieTwo);
  }
  // Each pass draws two dice, so 1000 passes count as 2000 items.
  state.SetItemsProcessed(2 * state.iterations());
}
// DenseRange includes its upper end, hence the minus one.
BENCHMARK(BM_DrawDice)->DenseRange(0, rs::kGeneratorCount - 1)->ArgName("RngChoice");

}  // namespace
