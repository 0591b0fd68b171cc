/*
 * Registers the run subcommand and carries a run from its parsed options to an exit status. The
 * parser's callback calls Run, which checks the inputs, agrees with the other processes on
 * starting, and then plays. The process that writes the report goes through PlayAndReport, where
 * each result passes to the report, the tally and the plot in turn; the others only play. One stop
 * flag in the progress object is shared by the signal handler, the players and the report's
 * failure check. File errors are gathered on the way and told after the report, so they do not
 * break into it.
 */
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
#include "process_group.h"
#include "progress.h"
#include "report_csv.h"
#include "report_json.h"
#include "report_text.h"
#include "run_plot.h"
#include "save_game.h"
#include "session.h"
#include "session_options.h"
#include "session_runner.h"
#include "trace_writer.h"

namespace rs::cli {
namespace {

// Filled by the option parser through references to its fields, then read only once the run
// begins.
struct RunOptions {
  RunInputs inputs;
  OutputChoice output;
  PlotChoice plot;
};

// Problems the option parser cannot see, for they combine options; empty when there are none.
std::string UsageProblem(const RunOptions& options) {
  // The first problem found is the one returned. A trace name without {session} is accepted for
  // one session and refused for two, whose files would share one name.
  const RunInputs& in = options.inputs;
  if (!in.record.empty() && in.sessions != 1)
    return "--record saves the rolls of one session only; --sessions is " + std::to_string(in.sessions);
  if (!in.trace.empty() && in.sessions != 1 && !HasSessionPlaceholder(in.trace))
    return "--trace with " + std::to_string(in.sessions) +
           " sessions needs {session} in the file name, e.g. trace-{session}.csv, for a file per session";
  if (std::string problem = SeedsProblem(in); !problem.empty()) return problem;
  return PlotUsageProblem(options.plot);
}

std::unique_ptr<RunReport> ReportFor(const RunOptions& options, const PreparedRun& run, int32_t threads) {
  // JSON is tested before CSV, and text is what remains when neither was asked for.
  if (options.output.json) return JsonReport(run, threads, stdout);
  if (options.output.csv) return CsvReport(stdout);
  return TextReport(stdout, run.table().table.AllowNegativeBankroll);
}

// A trace that could not be written is found before a long run, not after it.
std::string TraceProblem(const RunInputs& in) {
  // Only the path of session 0 is tried, as a sample for the whole run.
  if (in.trace.empty()) return {};
  const std::string problem = TraceTargetProblem(TracePathFor(in.trace, 0));
  return problem.empty() ? problem : "the trace cannot be written: " + problem;
}

// Files the sessions wrote, told after the report: the recorded rolls and the traces.
int ReportFilesNotSaved(const std::vector<std::string>& errors, int status) {
  for (const std::string& error : errors) {
    PrintError("run", error);
    // A file error changes the status only of a run that was otherwise done, so an interrupted run
    // with an unsaved trace still returns kExitInterrupted.
    if (status == kExitDone) status = kExitFileRefused;
  }
  return status;
}

// One session can add up to three errors, since each file is saved or refused by itself.
void KeepFileErrors(const SessionResult& r, std::vector<std::string>& errors) {
  if (!r.recordError.empty()) errors.push_back("the recorded rolls were not saved: " + r.recordError);
  if (!r.traceError.empty()) errors.push_back("the trace was not saved: " + r.traceError);
  if (!r.saveGameError.empty()) errors.push_back("the game was not saved: " + r.saveGameError);
}

// The options and inputs checked and read; none, with why, when the run cannot start.
std::optional<PreparedRun> Prepared(const RunOptions& options, const RunInputs& inputs, RunError& error) {
  // The checks run in order and stop at the first that fails, with combinations of options first
  // and the full reading of the inputs last. Each one sets the exit code that fits its kind of
  // problem.
  if (std::string problem = UsageProblem(options); !problem.empty()) {
    error = {kExitUsage, std::move(problem)};
  } else if (std::string problem = TraceProblem(inputs); !problem.empty()) {
    error = {kExitFileRefused, std::move(problem)};
  } else if (RunError problem = SaveGameProblem(inputs); problem.exitCode != kExitDone) {
    error = std::move(problem);
  } else {
    return PrepareRun(inputs, error);
  }
  return std::nullopt;
}

// Rank 0's part, or the only process's: plays every session and writes the report as they come.
int PlayAndReport(const RunOptions& options, const PreparedRun& run, std::optional<RunPlot>& plot,
                  RunProgress& progress) {
  if (!run.note().empty()) PrintError("run", run.note());
  const RunInputs& in = run.inputs();  // with the roll count a dice roll file gave
  RunOutcome outcome;
  outcome.threads = ThreadCount(in);
  outcome.processes = ProcessCount();
  outcome.negativeBankrollAllowed = run.table().table.AllowNegativeBankroll;
  const std::unique_ptr<RunReport> report = ReportFor(options, run, outcome.threads);
  std::vector<std::string> fileErrors;
  const auto start = std::chrono::steady_clock::now();
  {
    // The product is taken in 64 bits: 1,000,000 rolls in each of 10,000 sessions make
    // 10,000,000,000, more than a 32-bit integer holds.
    const int64_t expected = static_cast<int64_t>(in.rolls) * in.sessions;
    // The line lives in this inner scope, so it is gone before End writes the summary. It is off
    // when stderr is not a terminal, which keeps it out of redirected logs.
    ProgressLine line(progress, in.sessions, expected, !options.output.quiet && ::isatty(STDERR_FILENO));
    RunSessionsOnEveryProcess(run, progress, [&](SessionResult&& r) {
      // The report writes inside Aside so that its text and the progress line do not mix on a
      // terminal.
      line.Aside([&] { report->Session(r); });
      // Nobody reads the rest: a closed pipe or a full disk ends the run.
      if (!report->failure().empty()) progress.stopRequested = true;
      // A session is counted even if writing it just failed, as the stop request takes effect on
      // the play and not on this result.
      outcome.tally.Add(r);
      if (plot) plot->Add(r);
      KeepFileErrors(r, fileErrors);
    });
  }
  outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The stop flag is also raised above when the report fails, so it counts as an interruption only
  // while the report has no failure.
  outcome.interrupted = progress.stopRequested.load() && report->failure().empty();
  report->End(outcome);
  // Asked again after End, which writes too and can be the first to meet a full disk.
  if (!report->failure().empty()) {
    PrintError("run", "the report could not be written: " + report->failure());
    return kExitFileRefused;
  }
  if (plot) {
    const std::string problem = plot->Write(options.plot.file, options.plot.Size());
    if (!problem.empty()) fileErrors.push_back("the plot was not written: " + problem);
  }
  return ReportFilesNotSaved(fileErrors, outcome.interrupted ? kExitInterrupted : kExitDone);
}

int Run(const RunOptions& options) {
  // A copy, because the plot needs a path kept for the sessions it draws and the parsed options
  // are const.
  RunInputs inputs = options.inputs;
  std::optional<RunPlot> plot;
  if (!options.plot.file.empty()) {
    plot.emplace();
    inputs.plottedPaths = kPlottedPaths;
  }
  // Declared before the interrupt handler that is given its flag, so the flag is destroyed after
  // the handler.
  RunProgress progress;
  // From here on a signal stops the run, and the last one removes the scratch folders.
  InterruptRequest interrupt(progress.stopRequested);
  RunError error;
  // An empty result is not handled at once: its reason goes to StartTogether in the error, so that
  // the other processes learn of it. Reading the run below relies on kExitDone coming back only
  // when this process could prepare.
  std::optional<PreparedRun> run = Prepared(options, inputs, error);
  // Across machines every process starts, or none does.
  if (const int status = StartTogether("run", error); status != kExitDone) return status;
  if (!WritesTheReport()) {
    // These processes play their share with a callback that ignores results, and leave the report,
    // the plot and the exit status of the run to the reporting one.
    RunSessionsOnEveryProcess(*run, progress, [](SessionResult&&) {});
    return kExitDone;
  }
  return PlayAndReport(options, *run, plot, progress);
}

}  // namespace

void AddRunCommand(CLI::App& app, int& exitStatus) {
  // The parser keeps references to these fields after this function returns. The callback's copy
  // of the shared pointer keeps them alive until the command line is parsed.
  auto options = std::make_shared<RunOptions>();
  RunInputs& in = options->inputs;
  // hardware_concurrency may return 0 when the number is unknown, and a run needs at least one
  // thread.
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
                     .seed = "Seed of the first session, a whole number; session k is seeded with seed + k",
                     .json = "Write the whole run as one JSON document",
                     .maxSessions = MaxSessions(kBytesKeptPerSession)});
  AddPlotOptions(*run, options->plot,
                 "Picture of the run, .svg or .png: the bankroll path of each session (the first " +
                     std::to_string(kPlottedPaths) + ") and the distribution of the final bankrolls");
  AddSaveGameOption(*run, in);
  // Both options must exist by now, as they are looked up by name, and --dice comes from
  // AddSessionOptions.
  run->get_option("--record")->excludes("--dice");
  // The status is captured by reference, so the caller's variable must outlive the parsing.
  run->callback([options, &exitStatus] { exitStatus = Run(*options); });
}

}  // namespace rs::cli
