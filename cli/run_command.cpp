#include "run_command.h"

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <limits>
#include <memory>
#include <thread>

#include "error_line.h"
#include "exit_codes.h"
#include "interrupt.h"
#include "platform/number_format.h"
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
    PrintError("run",
               "--record saves the rolls of one session only; --sessions is " + std::to_string(in.sessions));
    return false;
  }
  return SeedsFit(in, "run");
}

std::unique_ptr<RunReport> ReportFor(const RunOptions& options, const PreparedRun& run, int32_t threads) {
  if (options.output.json) return JsonReport(run, threads, stdout);
  if (options.output.csv) return CsvReport(stdout);
  return TextReport(stdout);
}

int Run(const RunOptions& options) {
  if (!UsageIsSound(options.inputs)) return kExitUsage;
  RunProgress progress;
  // From here on a signal stops the run, and the last one removes the scratch folders.
  InterruptRequest interrupt(progress.stopRequested);
  RunError error;
  std::optional<PreparedRun> run = PrepareRun(options.inputs, error);
  if (!run) {
    PrintError("run", error.message);
    return error.exitCode;
  }
  if (!run->note().empty()) PrintError("run", run->note());
  RunOutcome outcome;
  outcome.threads = ThreadCount(options.inputs);
  const std::unique_ptr<RunReport> report = ReportFor(options, *run, outcome.threads);
  std::vector<std::string> recordErrors;
  const auto start = std::chrono::steady_clock::now();
  {
    const int64_t expected = static_cast<int64_t>(options.inputs.rolls) * options.inputs.sessions;
    ProgressLine line(progress, options.inputs.sessions, expected,
                      !options.output.quiet && ::isatty(STDERR_FILENO));
    RunSessions(*run, progress, [&](SessionResult&& r) {
      line.Aside([&] { report->Session(r); });
      // Nobody reads the rest: a closed pipe or a full disk ends the run.
      if (!report->failure().empty()) progress.stopRequested = true;
      outcome.tally.Add(r);
      if (!r.recordError.empty()) recordErrors.push_back(r.recordError);
    });
  }
  outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  outcome.interrupted = progress.stopRequested.load() && report->failure().empty();
  report->End(outcome);
  if (!report->failure().empty()) {
    PrintError("run", "the report could not be written: " + report->failure());
    return kExitFileRefused;
  }
  int status = outcome.interrupted ? kExitInterrupted : kExitDone;
  for (const std::string& why : recordErrors) {
    PrintError("run", "the recorded rolls were not saved: " + why);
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
                     .seed = "Seed of the first session, a whole number; session k is seeded with seed + k",
                     .json = "Write the whole run as one JSON document",
                     .maxSessions = MaxSessions(kBytesKeptPerSession)});
  run->get_option("--record")->excludes("--dice");
  run->callback([options, &exitStatus] { exitStatus = Run(*options); });
}

}  // namespace rs::cli
