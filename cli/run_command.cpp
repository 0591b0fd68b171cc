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
#include "session.h"
#include "session_options.h"
#include "session_runner.h"
#include "trace_writer.h"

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
  if (!in.trace.empty() && in.sessions != 1 && !HasSessionPlaceholder(in.trace)) {
    std::fprintf(stderr,
                 "ravelstone-sim run: --trace with %d sessions needs {session} in the file name, e.g. "
                 "trace-{session}.csv, for a file per session\n",
                 in.sessions);
    return false;
  }
  return true;
}

// A trace that could not be written is found before a long run, not after it.
bool TraceCanBeWritten(const RunInputs& in) {
  if (in.trace.empty()) return true;
  const std::string problem = TraceTargetProblem(TracePathFor(in.trace, 0));
  if (problem.empty()) return true;
  std::fprintf(stderr, "ravelstone-sim run: the trace cannot be written: %s\n", problem.c_str());
  return false;
}

// Files the sessions wrote, told after the report: the recorded rolls and the traces.
int ReportFilesNotSaved(const std::vector<SessionResult>& sessions, int status) {
  auto tell = [&status](const char* what, const std::string& error) {
    if (error.empty()) return;
    std::fprintf(stderr, "ravelstone-sim run: %s not saved: %s\n", what, error.c_str());
    if (status == kExitDone) status = kExitFileRefused;
  };
  for (const SessionResult& r : sessions) {
    tell("the recorded rolls were", r.recordError);
    tell("the trace was", r.traceError);
  }
  return status;
}

int Run(const RunOptions& options) {
  if (!UsageIsSound(options.inputs)) return kExitUsage;
  if (!TraceCanBeWritten(options.inputs)) return kExitFileRefused;
  RunError error;
  std::optional<PreparedRun> run = PrepareRun(options.inputs, error);
  if (!run) {
    std::fprintf(stderr, "ravelstone-sim run: %s\n", error.message.c_str());
    return error.exitCode;
  }
  RunProgress progress;
  const RunInputs& in = run->inputs();  // with the roll count a dice roll file gave
  RunOutcome outcome;
  outcome.threads = ThreadCount(in);
  outcome.negativeBankrollAllowed = run->table().table.AllowNegativeBankroll;
  const auto start = std::chrono::steady_clock::now();
  {
    InterruptRequest interrupt(progress.stopRequested);
    const int64_t expected = static_cast<int64_t>(in.rolls) * in.sessions;
    ProgressLine line(progress, in.sessions, expected, !options.output.quiet && ::isatty(STDERR_FILENO));
    outcome.sessions = RunSessions(*run, progress);
  }
  outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  outcome.interrupted = progress.stopRequested.load();
  const std::string report = options.output.json  ? JsonReport(*run, outcome)
                             : options.output.csv ? CsvReport(outcome)
                                                  : TextReport(outcome);
  std::fputs(report.c_str(), stdout);
  std::fflush(stdout);
  return ReportFilesNotSaved(outcome.sessions, outcome.interrupted ? kExitInterrupted : kExitDone);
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
  run->add_option("--trace", in.trace,
                  "CSV file of every roll: the dice, the point, the money and the bets after the "
                  "settlement; with several sessions put {session} in the name for a file each");
  AddSessionOptions(*run, in, options->output,
                    {.dice = "Dice roll file (.rol) to play back from its first roll",
                     .sessions = "Number of independent sessions",
                     .seed = "Seed of the first session; session k is seeded with seed + k",
                     .json = "Write the whole run as one JSON document"});
  run->get_option("--record")->excludes("--dice");
  run->callback([options, &exitStatus] { exitStatus = Run(*options); });
}

}  // namespace rs::cli
