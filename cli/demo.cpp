/*
 * Plays four short sessions of one strategy file and prints a text summary on stdout. The
 * subcommand's callback picks the file, checks the seeds and prepares the run; a failure in these
 * steps prints one error line and returns its exit status before a session is played. After that,
 * each finished session goes to the report and then to the tally, which the report's closing part
 * receives with the outcome.
 */
#include "demo.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "error_line.h"
#include "exit_codes.h"
#include "game/folders.h"
#include "interrupt.h"
#include "report_text.h"
#include "session_options.h"
#include "session_runner.h"

namespace rs::cli {
namespace {

namespace fs = std::filesystem;

struct DemoOptions {
  int64_t seed = 1234;
  std::string strategy;  // a file name in the shipped strategies; empty: the first of them
};

fs::path StrategiesFolder() {
  std::error_code ec;
  // With an error code given, a failed read returns an empty path instead of throwing.
  const fs::path executable = fs::read_symlink("/proc/self/exe", ec);
  return ResolveFolders(FolderSourcesFromEnvironment(std::nullopt, executable)).assets / "strategies";
}

std::optional<fs::path> ChooseStrategy(const fs::path& folder, const std::string& name) {
  if (!name.empty()) return folder / name;  // a file that is not a strategy text is refused on reading
  std::vector<fs::path> found;
  std::error_code ec;
  // A folder that cannot be opened gives an empty range here, so the caller reports that no
  // strategy was found.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec))
    if (entry.path().extension() == ".txt") found.push_back(entry.path());
  if (found.empty()) return std::nullopt;
  // Directory order is unspecified; taking the smallest path makes the default the same on each
  // run.
  return *std::min_element(found.begin(), found.end());
}

// The comment at the head of a strategy file says what it does; the file was read and accepted.
void PrintComment(const fs::path& strategy) {
  std::ifstream in(strategy);
  for (std::string line; std::getline(in, line) && line.starts_with("#");)
    std::printf("  %s\n", line.c_str());
}

int RunDemo(const DemoOptions& options) {
  const fs::path folder = StrategiesFolder();
  const std::optional<fs::path> strategy = ChooseStrategy(folder, options.strategy);
  if (!strategy) {
    PrintError("demo", "no strategy text file in " + folder.string());
    return kExitFileRefused;
  }
  RunInputs in;
  in.bets = *strategy;
  in.settings = {"BeginningBankroll=1000"};
  in.rolls = 2000;
  in.sessions = 4;
  in.seed = options.seed;
  if (const std::string problem = SeedsProblem(in); !problem.empty()) {
    PrintError("demo", problem);
    return kExitUsage;
  }
  RunProgress progress;
  // Installed before the sessions start, so that their threads inherit the blocked signals. It
  // refers to the flag in progress, so it must be declared after it and destroyed before it.
  InterruptRequest interrupt(progress.stopRequested);
  RunError error;
  std::optional<PreparedRun> run = PrepareRun(in, error);
  if (!run) {
    PrintError("demo", error.message);
    return error.exitCode;
  }
  std::printf("Ravelstone demonstration: %s, %d sessions of %d rolls from $1,000\n",
              strategy->filename().string().c_str(), in.sessions, in.rolls);
  PrintComment(*strategy);
  std::printf("\n");
  RunOutcome outcome;
  outcome.threads = ThreadCount(in);
  const std::unique_ptr<RunReport> report = TextReport(stdout, false);
  RunSessions(*run, progress, [&](SessionResult&& r) {
    report->Session(r);
    outcome.tally.Add(r);
  });
  // Read once the sessions have returned; a stop still gets its summary, but exits with 130
  // instead of 0.
  outcome.interrupted = progress.stopRequested.load();
  report->End(outcome);
  return outcome.interrupted ? kExitInterrupted : kExitDone;
}

}  // namespace

void AddDemoCommand(CLI::App& app, int& exitStatus) {
  // Shared with the callback, which runs during parsing, after this function has returned;
  // exitStatus is held by reference and must live until then.
  auto options = std::make_shared<DemoOptions>();
  CLI::App* demo =
      app.add_subcommand("demo", "Play a few sessions of a shipped strategy and show the summary");
  demo->add_option("--seed", options->seed, "Seed of the first session, a whole number")
      ->capture_default_str()
      ->check(WholeNumber(INT64_MIN, INT64_MAX));
  demo->add_option("--strategy", options->strategy,
                   "File name of a shipped strategy; default: the first in alphabetical order");
  demo->callback([options, &exitStatus] { exitStatus = RunDemo(*options); });
}

}  // namespace rs::cli
