// The cost of one bet change as automatic betting makes it: no messages, no drawing.
#include <benchmark/benchmark.h>

#include "platform/headless_frontend.h"
#include "session.h"
#include "table/catalogue_setup.h"
#include "table/placement.h"

namespace rs {
namespace {

struct FastTable {
  HeadlessFrontend fe;
  Session s{fe};
  FastTable() {
    s.run.HyperDriveRunning = true;
    Bankroll(s.table) = 5000000;
    s.table.Point = 6;
    SetLineOddsRatios(s.table);
    s.table.BetAmount[bet::kPassLine] = 10;
    s.table.TotalBets = 10;
  }
};

// Place 6 up and down, pass line odds to their maximum and back.
void BM_PlaceAndTakeDown(benchmark::State& state) {
  FastTable t;
  for (auto _ : state) {
    PlaceBet(t.s, bet::kPlace4 + 2, 12, 297, 165);
    PlaceBet(t.s, bet::kPassLineOdds, 9999999, 354, 387);
    TakeDownBet(t.s, bet::kPlace4 + 2);
    TakeDownBet(t.s, bet::kPassLineOdds);
    benchmark::DoNotOptimize(t.s.table.TotalBets);
  }
  state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_PlaceAndTakeDown);

// A bet cut to what a large bankroll just barely affords, with vig: the affordability search.
void BM_BankrollLimitedBuy(benchmark::State& state) {
  FastTable t;
  t.s.table.AllowNegativeBankroll = false;
  t.s.table.BankLimit = 2000000000;
  t.s.table.TableMaximum = 2000000000;
  Bankroll(t.s.table) = 1999999999;
  for (auto _ : state) {
    ApplyBetChange(t.s, bet::kBuy4, 2000000000);
    TakeDownBet(t.s, bet::kBuy4);
    benchmark::DoNotOptimize(t.s.change.AppliedChange);
  }
  state.SetItemsProcessed(state.iterations() * 2);
}
BENCHMARK(BM_BankrollLimitedBuy);

}  // namespace
}  // namespace rs
