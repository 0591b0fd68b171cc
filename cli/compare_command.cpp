/*
 * Plays each strategy over the same seeds, one strategy after another, and reports how their
 * results differ. The parsed options go to Compare, which prepares every run first and then agrees
 * with the other processes on whether to start. Processes that do not write the report play their
 * share and leave; the one that does gathers a short record of each session, has the figures
 * worked out, prints them and draws the plot if asked. The stop flag in RunProgress is shared by
 * the signal handling and the runs.
 */
#include "compare_command.h"

#include <unistd.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <thread>

#include "compare_report.h"
#include "config/setting_names.h"
#include "error_line.h"
#include "exit_codes.h"
#include "interrupt.h"
#include "process_group.h"
#include "progress.h"
#include "report_figures.h"
#include "run_plot.h"
#include "session.h"
#include "session_options.h"
#include "session_runner.h"

namespace rs::cli {
namespace {

struct CompareOptions {
  RunInputs inputs;  // everything but the program, which each strategy brings
  std::vector<std::string> strategies;
  OutputChoice output;
  PlotChoice plot;
};

// Problems the option parser cannot see, for they combine options; empty when there are none.
std::string UsageProblem(const CompareOptions& options) {
  const size_t strategies = options.strategies.size();
  if (strategies < 2) return "give at least two strategies to compare, got " + std::to_string(strategies);
  // Every strategy's sessions are kept until the report, so the memory for one session number
  // grows with the strategies: four of them need four times the bytes of one.
  const int64_t most = MaxSessions(kBytesComparedPerSession * static_cast<int64_t>(strategies));
  if (options.inputs.sessions > most)
    return "--sessions " + Count(options.inputs.sessions) + " of " + std::to_string(strategies) +
           " strategies is more than this machine holds; at most " + Count(most);
  if (std::string problem = SeedsProblem(options.inputs); !problem.empty()) return problem;
  return PlotUsageProblem(options.plot);
}

// Every strategy's inputs read and checked before anything is played, so a refused file costs nothing.
std::optional<std::vector<PreparedRun>> PrepareAll(const CompareOptions& options, RunError& error) {
  if (std::string problem = UsageProblem(options); !problem.empty()) {
    error = {kExitUsage, std::move(problem)};
    return std::nullopt;
  }
  std::vector<PreparedRun> runs;
  for (const std::string& strategy : options.strategies) {
    // A copy of the shared inputs in which only the program changes. Seeds, sessions and rolls
    // stay equal, and this is what makes the sessions comparable pair by pair.
    RunInputs inputs = options.inputs;
    inputs.bets = strategy;
    std::optional<PreparedRun> run = PrepareRun(inputs, error);
    if (!run) return std::nullopt;
    runs.push_back(std::move(*run));
  }
  return runs;
}

int Compare(const CompareOptions& options) {
  // Declared before the interrupt request that is given its stop flag, so the flag is destroyed
  // after it.
  RunProgress progress;
  // From here on a signal stops the comparison, and the last one removes the scratch folders.
  InterruptRequest interrupt(progress.stopRequested);
  RunError error;
  const std::optional<std::vector<PreparedRun>> runs = PrepareAll(options, error);
  // Across machines every process starts, or none does.
  if (const int status = StartTogether("compare", error); status != kExitDone) return status;
  if (!WritesTheReport()) {
    // Every process plays as many strategies as rank 0 does.
    for (const PreparedRun& run : *runs)
      if (!RunSessionsOnEveryProcess(run, progress, [](SessionResult&&) {})) break;
    return kExitDone;
  }
  // The runs differ only in their strategy, so the first one's note is printed once for all.
  if (!runs->front().note().empty()) PrintError("compare", runs->front().note());
  CompareOutcome outcome;
  outcome.strategies = options.strategies;
  const RunInputs& in = runs->front().inputs();  // with the roll count a dice roll file gave
  outcome.rolls = in.rolls;
  outcome.seed = in.seed;
  outcome.negativeBankrollAllowed = runs->front().table().table.AllowNegativeBankroll;
  {
    // The progress covers all strategies together: 100 sessions of 3 strategies at 5000 rolls make
    // 300 sessions and 1,500,000 rolls, the latter multiplied in 64 bits. The enclosing block ends
    // the progress line before the report is printed.
    const int32_t sessions = in.sessions * static_cast<int32_t>(runs->size());
    ProgressLine line(progress, sessions, static_cast<int64_t>(in.rolls) * sessions,
                      !options.output.quiet && ::isatty(STDERR_FILENO));
    for (const PreparedRun& run : *runs) {
      // The reference holds for this pass only, since the next emplace_back may move the lists.
      // Each result is cut down to a ComparedSession as it arrives, so the full ones need not be
      // kept.
      std::vector<ComparedSession>& played = outcome.sessions.emplace_back();
      if (!RunSessionsOnEveryProcess(run, progress,
                                     [&](SessionResult&& r) { played.push_back(ComparedOf(r)); }))
        break;
    }
  }
  outcome.interrupted = progress.stopRequested.load();
  outcome.sessions.resize(runs->size());  // strategies never started played no session
  const CompareFigures figures = FiguresOf(outcome);
  // JSON wins if both forms are chosen; text is what remains when neither is.
  const std::string report = options.output.json  ? CompareJson(outcome, figures)
                             : options.output.csv ? CompareCsv(outcome, figures)
                                                  : CompareText(outcome, figures);
  std::fputs(report.c_str(), stdout);
  std::fflush(stdout);
  // The report is already out by now, so a plot that fails costs only the picture. Its status then
  // takes the place of the interrupted one.
  if (!options.plot.file.empty()) {
    const std::string problem = WriteComparePlot(options.plot.file, options.plot.Size(), outcome, figures);
    if (!problem.empty()) {
      PrintError("compare", "the plot was not written: " + problem);
      return kExitFileRefused;
    }
  }
  return outcome.interrupted ? kExitInterrupted : kExitDone;
}

}  // namespace

void AddCompareCommand(CLI::App& app, int& exitStatus) {
  auto options = std::make_shared<CompareOptions>();
  RunInputs& in = options->inputs;
  in.sessions = 100;
  // hardware_concurrency may return 0 when the number is not known, and at least one thread is
  // needed.
  in.threads = static_cast<int32_t>(std::max(1u, std::thread::hardware_concurrency()));
  CLI::App* compare = app.add_subcommand(
      "compare", "Play two or more strategies on identical dice and report the differences they make");
  compare
      ->add_option("strategies", options->strategies,
                   "Auto-bet programs to compare (.bet/.log or strategy text files); the first is the base")
      ->required();
  // The session limit here is the one for two strategies, the fewest allowed. UsageProblem applies
  // the tighter one once the number of strategies is known.
  AddSessionOptions(*compare, in, options->output,
                    {.dice = "Dice roll file (.rol) every session plays back from its first roll",
                     .sessions = "Sessions per strategy",
                     .seed = "Seed of the first session, a whole number; session k of every strategy uses "
                             "seed + k",
                     .json = "Write the comparison as one JSON document",
                     .maxSessions = MaxSessions(kBytesComparedPerSession * 2)});
  AddPlotOptions(*compare, options->plot,
                 "Picture of the comparison, .svg or .png: the strategies' final bankrolls side by side and "
                 "each one's mean paired difference against the first with its 95% interval");
  compare->callback([options, &exitStatus] { exitStatus = Compare(*options); });
}

}  // namespace rs::cli
