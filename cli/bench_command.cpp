/*
 * Times fixed scenarios in Hyper-Drive and prints one row for each with its rolls, seconds, rate
 * and checksum. AddBenchCommand binds the options and a callback that runs Bench. Bench refuses an
 * unknown scenario name before playing anything, then hands each wanted scenario to RunScenario.
 * That builds a fresh session, seeds its dice, and plays stretch after stretch until the rolls
 * asked for are done. The checksum is taken from the final state once the clock has been read.
 */
#include "bench_command.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <memory>
#include <span>
#include <string>

#include "automation/scenarios.h"
#include "dice/generators.h"
#include "error_line.h"
#include "exit_codes.h"
#include "platform/headless_frontend.h"
#include "platform/number_format.h"
#include "platform/shown_text.h"
#include "play/hyper_drive.h"
#include "report_figures.h"
#include "session.h"
#include "session_options.h"
#include "stats/statistics.h"
#include "table/catalogue_setup.h"

namespace rs::cli {
namespace {

using ScenarioMaker = scenario::Scenario (*)();
// The order here is the order of the table's rows and of the names in the help and error texts.
constexpr std::array<ScenarioMaker, 4> kScenarios = {scenario::EmptyTable, scenario::PassLineWithOdds,
                                                     scenario::BusyTable, scenario::ThirtyLineProgram};

// Hyper-Drive is started again every stretch of this many rolls, and the game brought back inside its
// limits in between, so that any number of rolls can be played without a limit ending the game.
constexpr int64_t kStretch = 100000;

struct BenchOptions {
  int64_t rolls = 1000000;
  int32_t seed = scenario::kSeed;
  std::vector<std::string> scenarios;  // by name; empty for all
};

// The rolls are those really played, which may be fewer than asked for, and the rate is worked out
// from them.
struct BenchResult {
  std::string name;
  int64_t rolls = 0;
  double seconds = 0;
  uint64_t checksum = 0;
};

// FNV-1a, 64 bits.
class Checksum {
 public:
  // Hashes the value's bytes as they lie in memory, so the sum depends on byte order and on the
  // layout of T. Pass plain data only: a pointer or padding inside T could give two equal states
  // different sums.
  template <typename T>
  void Add(const T& value) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    for (size_t k = 0; k < sizeof(T); ++k)
      hash_ = (hash_ ^ bytes[k]) * 0x100000001b3ull;
  }
  uint64_t value() const { return hash_; }

 private:
  uint64_t hash_ = 0xcbf29ce484222325ull;
};

// What a change of behaviour would move: the money on the table, the dice and point, and every count.
uint64_t ChecksumOf(Session& s) {
  // The flush has to come before the counts are read below.
  FlushStatistics(s.stats);
  Checksum sum;
  // The order of these calls is part of the result: adding, dropping or swapping one changes the
  // checksum of every scenario.
  sum.Add(s.table.BetAmount);
  sum.Add(s.table.TotalBets);
  sum.Add(s.table.Point);
  sum.Add(s.dice.DieOne);
  sum.Add(s.dice.DieTwo);
  const Stats& st = s.stats;
  sum.Add(st.RollCount);
  sum.Add(st.HandStats);
  sum.Add(st.GapHistogram);
  sum.Add(st.DecidedStats);
  sum.Add(st.WonStats);
  sum.Add(st.LostStats);
  // Doubles go in by their bits, so a rounding difference in the last place counts as a change
  // too.
  for (const double v : {st.BankrollHigh, st.BankrollLow, st.BankrollSum, st.AmountWon, st.AmountLost})
    sum.Add(v);
  return sum.value();
}

// One stretch of Hyper-Drive; the rolls it played.
int64_t PlayStretch(Session& s, int64_t rolls) {
  // The narrowing is harmless because the caller asks for at most kStretch rolls at a time.
  s.autoPlay.AutoPlayRollCount = static_cast<int32_t>(rolls);
  s.autoPlay.AutoPlayRollsLeft = static_cast<int32_t>(rolls);
  const int32_t before = s.stats.RollCount[0];
  StartHyperDrive(s, HyperDriveSource::Scheduler);
  // Counted from the session's own roll count, since Hyper-Drive may stop before the rolls asked
  // for are played.
  const int64_t played = s.stats.RollCount[0] - before;
  scenario::KeepInsideLimits(s);
  return played;
}

// Asked for 250000 rolls, it plays stretches of 100000, 100000 and 50000. The frontend is declared
// before the session built on it, so it is destroyed after it.
BenchResult RunScenario(const scenario::Scenario& sc, const BenchOptions& options) {
  HeadlessFrontend fe;
  Session s(fe);
  RndSeedPB(s.dice, options.seed);
  scenario::SetUp(s, fe, sc);
  BenchResult result;
  result.name = sc.name;
  // Started after the setup, so that only play and the return inside the limits between stretches
  // are timed.
  const auto start = std::chrono::steady_clock::now();
  while (result.rolls < options.rolls) {
    const int64_t played = PlayStretch(s, std::min(kStretch, options.rolls - result.rolls));
    // Without this the loop would never end, as the rolls would stop adding up.
    if (played == 0) break;  // something other than the roll count stopped play
    result.rolls += played;
  }
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  result.checksum = ChecksumOf(s);
  return result;
}

bool Known(const std::string& name) {
  return std::any_of(kScenarios.begin(), kScenarios.end(),
                     [&](ScenarioMaker make) { return make().name == name; });
}

std::string ScenarioNames() {
  std::string names;
  for (const ScenarioMaker make : kScenarios)
    names += (names.empty() ? "" : ", ") + std::string(make().name);
  return names;
}

int Bench(const BenchOptions& options) {
  // Every name is checked before the heading is printed, so a mistyped one leaves no half-finished
  // table.
  for (const std::string& name : options.scenarios) {
    if (Known(name)) continue;
    PrintError("bench",
               "no scenario is called \"" + Shortened(name) + "\"; the scenarios are " + ScenarioNames());
    return kExitUsage;
  }
  std::printf("ravelstone-sim bench: %s rolls per scenario, RNG #1 seeded with %d\n",
              Count(static_cast<double>(options.rolls)).c_str(), options.seed);
  std::printf("%-18s %14s %10s %14s  %s\n", "scenario", "rolls", "seconds", "rolls/s", "checksum");
  for (const ScenarioMaker make : kScenarios) {
    const scenario::Scenario sc = make();
    const auto& wanted = options.scenarios;
    // The loop walks the known scenarios and not the names given, so a name given twice is still
    // played once.
    if (!wanted.empty() && std::find(wanted.begin(), wanted.end(), sc.name) == wanted.end()) continue;
    const BenchResult r = RunScenario(sc, options);
    const double rate = r.seconds > 0 ? static_cast<double>(r.rolls) / r.seconds : 0;
    std::printf("%-18s %14s %10.3f %14s  %016llx\n", r.name.c_str(),
                Count(static_cast<double>(r.rolls)).c_str(), r.seconds, Count(rate).c_str(),
                static_cast<unsigned long long>(r.checksum));
    // Shows each row as soon as its scenario is done, even when the output goes to a pipe or a
    // file.
    std::fflush(stdout);
  }
  return kExitDone;
}

}  // namespace

void AddBenchCommand(CLI::App& app, int& exitStatus) {
  // The options must outlive this function, for the parser fills them in later. The callback's
  // copy of the pointer keeps them alive; exitStatus is held by reference and must outlive the
  // parse too.
  auto options = std::make_shared<BenchOptions>();
  CLI::App* bench = app.add_subcommand(
      "bench", "Play fixed scenarios in Hyper-Drive: rolls per second and a checksum of the final state");
  bench->add_option("--rolls", options->rolls, "Rolls per scenario")
      ->capture_default_str()
      ->check(WholeNumber(1, 1000000000));
  bench->add_option("--seed", options->seed, "Seed of the dice generator (RNG #1) in every scenario")
      ->capture_default_str();
  bench->add_option("--scenario", options->scenarios,
                    "Play only this scenario (repeatable): " + ScenarioNames() + "; default: all");
  bench->callback([options, &exitStatus] { exitStatus = Bench(*options); });
}

}  // namespace rs::cli
