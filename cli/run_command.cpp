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
#include "session_options.h"
#include "session_runner.h"

namespace rs::cli {
namespace {

struct RunOptions {
  RunInputs inputs;
  OutputChoice output;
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
    ProgressLine line(progress, options.inputs.sessions, expected,
                      !options.output.quiet && ::isatty(STDERR_FILENO));
    outcome.sessions = RunSessions(*run, progress);
  }
  outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  outcome.interrupted = progress.stopRequested.load();
  const std::string report = options.output.json  ? JsonReport(*run, outcome)
                             : options.output.csv ? CsvReport(outcome)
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
  run->add_option("--bets", in.bets,
                  "Auto-bet program: a .bet/.log file or a strategy text file; default: none");
  run->add_option("--record", in.record, "Dice roll file (.rol) to save the rolls to (one session only)");
  AddSessionOptions(*run, in, options->output,
                    {.dice = "Dice roll file (.rol) to play back from its first roll",
                     .sessions = "Number of independent sessions",
                     .seed = "Seed of the first session; session k is seeded with seed + k",
                     .json = "Write the whole run as one JSON document"});
  run->get_option("--record")->excludes("--dice");
  run->callback([options, &exitStatus] { exitStatus = Run(*options); });
}

}  // namespace rs::cli
