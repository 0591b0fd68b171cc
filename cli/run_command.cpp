#include "run_command.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "exit_codes.h"
#include "interrupt.h"
#include "progress.h"
#include "report_csv.h"
#include "report_json.h"
#include "report_text.h"
#include "session_runner.h"

namespace rs::cli {
namespace {

struct RunOptions {
  RunInputs inputs;
  bool json = false;
  bool csv = false;
  bool quiet = false;
};

// Problems the option parser cannot see: they combine options.
bool UsageIsSound(const RunInputs& in) {
  if (!in.record.empty() && in.sessions != 1) {
    std::fprintf(stderr,
                 "ravelstone-sim run: --record saves the rolls of one session only; --sessions is %d\n",
                 in.sessions);
    return false;
  }
  return true;
}

int Run(const RunOptions& options) {
  if (!UsageIsSound(options.inputs)) return kExitUsage;
  RunError error;
  std::optional<PreparedRun> run = PrepareRun(options.inputs, error);
  if (!run) {
    std::fprintf(stderr, "ravelstone-sim run: %s\n", error.message.c_str());
    return error.exitCode;
  }
  RunProgress progress;
  RunOutcome outcome;
  outcome.threads = ThreadCount(options.inputs);
  const auto start = std::chrono::steady_clock::now();
  {
    InterruptRequest interrupt(progress.stopRequested);
    const int64_t expected = static_cast<int64_t>(options.inputs.rolls) * options.inputs.sessions;
    ProgressLine line(progress, options.inputs.sessions, expected, !options.quiet && ::isatty(STDERR_FILENO));
    outcome.sessions = RunSessions(*run, progress);
  }
  outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  outcome.interrupted = progress.stopRequested.load();
  const std::string report = options.json  ? JsonReport(*run, outcome)
                             : options.csv ? CsvReport(outcome)
                                           : TextReport(outcome);
  std::fputs(report.c_str(), stdout);
  std::fflush(stdout);
  int status = outcome.interrupted ? kExitInterrupted : kExitDone;
  for (const SessionResult& r : outcome.sessions) {
    if (r.recordError.empty()) continue;
    std::fprintf(stderr, "ravelstone-sim run: the recorded rolls were not saved: %s\n",
                 r.recordError.c_str());
    if (status == kExitDone) status = kExitFileRefused;
  }
  return status;
}

}  // namespace

void AddRunCommand(CLI::App& app, int& exitStatus) {
  auto options = std::make_shared<RunOptions>();
  RunInputs& in = options->inputs;
  in.threads = static_cast<int32_t>(std::max(1u, std::thread::hardware_concurrency()));
  CLI::App* run =
      app.add_subcommand("run", "Play sessions in Hyper-Drive, headless, and report what happened");
  run->add_option("--game", in.game, "Game file (.crp) to start from; default: a new game's defaults");
  run->add_option("--bets", in.bets,
                  "Auto-bet program: a .bet/.log file or a strategy text file; default: none");
  run->add_option("--dice", in.dice, "Dice roll file (.rol) to play back from its first roll");
  run->add_option("--record", in.record, "Dice roll file (.rol) to save the rolls to (one session only)")
      ->excludes("--dice");
  run->add_option("--rolls", in.rolls, "Rolls after which a session stops; 0: only the game's own stops")
      ->capture_default_str()
      ->check(CLI::NonNegativeNumber);
  run->add_option("--sessions", in.sessions, "Number of independent sessions")
      ->capture_default_str()
      ->check(CLI::PositiveNumber);
  run->add_option("--threads", in.threads, "Threads to play the sessions on; default: one per core")
      ->capture_default_str()
      ->check(CLI::PositiveNumber);
  run->add_option("--seed", in.seed, "Seed of the first session; session k is seeded with seed + k")
      ->capture_default_str();
  run->add_option("--generator", in.generator, "Dice generator, RNG #1 .. RNG #5; default: the game's own");
  run->add_option("--set", in.settings, "NAME=VALUE: change a setting by its engine name (repeatable)");
  auto* json = run->add_flag("--json", options->json, "Write the whole run as one JSON document");
  run->add_flag("--csv", options->csv, "Write one CSV row per session")->excludes(json);
  run->add_flag("--quiet", options->quiet, "No progress line on stderr");
  run->callback([options, &exitStatus] { exitStatus = Run(*options); });
}

}  // namespace rs::cli
