// Rolls per second in Hyper-Drive with a typical betting program, next to the same table without
// one: the cost of running the program after every roll.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "automation/codes.h"
#include "automation/evaluate.h"
#include "bench_table.h"
#include "dice/generators.h"
#include "dice/roll_engine.h"
#include "platform/headless_frontend.h"
#include "session.h"
#include "table/catalogue_setup.h"
#include "table/placement.h"

namespace rs {
namespace {

AutoBetLine Line(int16_t kind, int32_t code = 0, int32_t source = 0, double amount = 0, int32_t target = 0,
                 std::string text = {}) {
  AutoBetLine l;
  l.kind = kind;
  l.code = code;
  l.source = source;
  l.amount = amount;
  l.target = target;
  l.text = std::move(text);
  return l;
}

AutoBetLine Cond(int32_t subject, int32_t code, double amount = 0) {
  return Line(line_kind::kCondition, code, subject, amount);
}
AutoBetLine Act(int32_t code, int32_t target = 0, double amount = 0, std::string text = {}) {
  return Line(line_kind::kAction, code, 0, amount, target, std::move(text));
}
AutoBetLine Start(int16_t kind) {
  return Line(kind);
}

// Pass line with full odds, two come bets, place 6 and 8 pressed after a win, a flag for sevens,
// and a stop once the bankroll has doubled.
std::vector<AutoBetLine> Strategy() {
  using namespace line_kind;
  const int place6 = bet::kPlace4 + 2, place8 = bet::kPlace4 + 3;
  return {
      Start(kDoThis),      Act(91, 0, -1),
      Start(kWhile),       Cond(1301, 0),
      Start(kThen),        Act(10, bet::kPassLine, 10),
      Start(kWhile),       Cond(1303, 31),
      Start(kAndWhile),    Cond(1205, 25, 2),
      Start(kThen),        Act(10, bet::kCome, 10),
      Start(kWhile),       Cond(1303, 31),
      Start(kAndWhile),    Cond(1207, 23, 0),
      Start(kThen),        Act(10, place6, 12),
      Act(10, place8, 12), Start(kWhen),
      Cond(place6, 1, 0),  Start(kOrWhen),
      Cond(place8, 1, 0),  Start(kThen),
      Act(20, place6, 6),  Act(20, place8, 6),
      Start(kWhen),        Cond(2007, 5, 0),
      Start(kThen),        Act(77, 0, -1, "Seven"),
      Start(kElse),        Act(77, 0, 0, "Seven"),
      Start(kWhile),       Cond(1400, 16, 2.0 * bench::kStartBankroll),
      Start(kThen),        Act(75),
  };
}

void RunTable(benchmark::State& state, bool withProgram) {
  HeadlessFrontend fe;
  Session s(fe);
  s.table.SettleMode = 2;
  RndSeedPB(s.dice, 20261221);
  if (withProgram) {
    s.autoBet.lines = Strategy();
    s.run.AutoBetActive = true;
  } else {
    // The same bets kept up by hand: pass line with odds, two come bets, place 6 and 8.
    s.table.AutoTakeFullOdds = true;
    const std::vector<std::pair<int, int32_t>> bets = {
        {bet::kPassLine, 10}, {bet::kCome, 10}, {bet::kPlace4 + 2, 12}, {bet::kPlace4 + 3, 12}};
    fe.whileProcessingEvents = [&s, bets] { bench::KeepBetsUp(s, bets); };
  }
  bench::RunHyperDrive(state, s);
}

void BM_HyperDriveWithoutProgram(benchmark::State& state) {
  RunTable(state, false);
}
BENCHMARK(BM_HyperDriveWithoutProgram);

void BM_HyperDriveWithProgram(benchmark::State& state) {
  RunTable(state, true);
}
BENCHMARK(BM_HyperDriveWithProgram);

}  // namespace
}  // namespace rs
