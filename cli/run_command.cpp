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
#include "run_plot.h"
#include "save_game.h"
#include "session.h"
#include "session_options.h"
#include "session_runner.h"
#include "trace_writer.h"

namespace rs::cli {
namespace {

struct RunOptions {
  RunInputs inputs;
  OutputChoice output;
  PlotChoice plot;
};

// Problems the option parser cannot see: they combine options.
bool UsageIsSound(const RunInputs& in) {
  if (!in.record.empty() && in.sessions != 1) {
    PrintError("run",
               "--record saves the rolls of one session only; --sessions is " + std::to_string(in.sessions));
    return false;
  }
  if (!in.trace.empty() && in.sessions != 1 && !HasSessionPlaceholder(in.trace)) {
    PrintError("run", "--trace with " + std::to_string(in.sessions) +
                          " sessions needs {session} in the file name, e.g. trace-{session}.csv, for a file "
                          "per session");
    return false;
  }
  return SeedsFit(in, "run");
}

std::unique_ptr<RunReport> ReportFor(const RunOptions& options, const PreparedRun& run, int32_t threads) {
  if (options.output.json) return JsonReport(run, threads, stdout);
  if (options.output.csv) return CsvReport(stdout);
  return TextReport(stdout, run.table().table.AllowNegativeBankroll);
}

// A trace that could not be written is found before a long run, not after it.
bool TraceCanBeWritten(const RunInputs& in) {
  if (in.trace.empty()) return true;
  const std::string problem = TraceTargetProblem(TracePathFor(in.trace, 0));
  if (problem.empty()) return true;
  PrintError("run", "the trace cannot be written: " + problem);
  return false;
}

// Files the sessions wrote, told after the report: the recorded rolls and the traces.
int ReportFilesNotSaved(const std::vector<std::string>& errors, int status) {
  for (const std::string& error : errors) {
    PrintError("run", error);
    if (status == kExitDone) status = kExitFileRefused;
  }
  return status;
}

void KeepFileErrors(const SessionResult& r, std::vector<std::string>& errors) {
  if (!r.recordError.empty()) errors.push_back("the recorded rolls were not saved: " + r.recordError);
  if (!r.traceError.empty()) errors.push_back("the trace was not saved: " + r.traceError);
  if (!r.saveGameError.empty()) errors.push_back("the game was not saved: " + r.saveGameError);
}

int Run(const RunOptions& options) {
  if (!UsageIsSound(options.inputs) || !PlotUsageIsSound(options.plot, "run")) return kExitUsage;
  if (!TraceCanBeWritten(options.inputs)) return kExitFileRefused;
  if (const int status = CheckSaveGame(options.inputs); status != kExitDone) return status;
  RunInputs inputs = options.inputs;
  std::optional<RunPlot> plot;
  if (!options.plot.file.empty()) {
    plot.emplace();
    inputs.plottedPaths = kPlottedPaths;
  }
  RunProgress progress;
  // From here on a signal stops the run, and the last one removes the scratch folders.
  InterruptRequest interrupt(progress.stopRequested);
  RunError error;
  std::optional<PreparedRun> run = PrepareRun(inputs, error);
  if (!run) {
    PrintError("run", error.message);
    return error.exitCode;
  }
  if (!run->note().empty()) PrintError("run", run->note());
  const RunInputs& in = run->inputs();  // with the roll count a dice roll file gave
  RunOutcome outcome;
  outcome.threads = ThreadCount(in);
  outcome.negativeBankrollAllowed = run->table().table.AllowNegativeBankroll;
  const std::unique_ptr<RunReport> report = ReportFor(options, *run, outcome.threads);
  std::vector<std::string> fileErrors;
  const auto start = std::chrono::steady_clock::now();
  {
    const int64_t expected = static_cast<int64_t>(in.rolls) * in.sessions;
    ProgressLine line(progress, in.sessions, expected, !options.output.quiet && ::isatty(STDERR_FILENO));
    RunSessions(*run, progress, [&](SessionResult&& r) {
      line.Aside([&] { report->Session(r); });
      // Nobody reads the rest: a closed pipe or a full disk ends the run.
      if (!report->failure().empty()) progress.stopRequested = true;
      outcome.tally.Add(r);
      if (plot) plot->Add(r);
      KeepFileErrors(r, fileErrors);
    });
  }
  outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  outcome.interrupted = progress.stopRequested.load() && report->failure().empty();
  report->End(outcome);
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
                     .seed = "Seed of the first session, a whole number; session k is seeded with seed + k",
                     .json = "Write the whole run as one JSON document",
                     .maxSessions = MaxSessions(kBytesKeptPerSession)});
  AddPlotOptions(*run, options->plot,
                 "Picture of the run, .svg or .png: the bankroll path of each session (the first " +
                     std::to_string(kPlottedPaths) + ") and the distribution of the final bankrolls");
  AddSaveGameOption(*run, in);
  run->get_option("--record")->excludes("--dice");
  run->callback([options, &exitStatus] { exitStatus = Run(*options); });
}

}  // namespace rs::cli
