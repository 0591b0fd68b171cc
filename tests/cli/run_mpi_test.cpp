// Runs across machines: `run` and `compare` under mpirun report what the same command reports in one
// process, apart from the timings, whichever process played a session; a job whose processes cannot
// all start says why once and ends, whichever process it was.
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "sim_process.h"

namespace rs::cli_test {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// mpirun on this machine: as many processes as asked whatever the cores, and none of its own notes,
// so that stderr holds the program's lines only. Under the sanitizers, the slow unwinder lets the
// leak suppressions (lsan.supp) find Open MPI's own allocations; other builds ignore it. Each
// program of a job started with ":" takes it again.
std::vector<std::string> Mpirun() {
  std::vector<std::string> launcher = {RAVELSTONE_MPIEXEC, "--oversubscribe", "-q", "-x",
                                       "ASAN_OPTIONS=fast_unwind_on_malloc=0"};
  if (::geteuid() == 0) launcher.push_back("--allow-run-as-root");  // mpirun refuses root without it
  return launcher;
}

std::vector<std::string> Mpirun(int processes) {
  std::vector<std::string> launcher = Mpirun();
  launcher.insert(launcher.end(), {"-n", std::to_string(processes)});
  return launcher;
}

std::string Strategy(const std::string& name) {
  return std::string(RAVELSTONE_SOURCE_DIR) + "/assets/strategies/" + name;
}

// The JSON document without what depends on the clock.
json WithoutTimings(json doc) {
  if (doc.contains("aggregate")) {
    doc["aggregate"].erase("seconds");
    doc["aggregate"].erase("rolls_per_second");
  }
  return doc;
}

// The text report without its last line, the rate at which it played.
std::string WithoutRateLine(const std::string& text) {
  const size_t end = text.rfind('\n', text.size() - 2);
  return end == std::string::npos ? text : text.substr(0, end + 1);
}

size_t LinesOf(const std::string& text) {
  return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

class RunMpi : public testing::Test {
 protected:
  void SetUp() override {
    if (std::string(RAVELSTONE_MPIEXEC).empty())
      GTEST_SKIP() << "MPI is not installed (libopenmpi-dev and openmpi-bin; `make deps` installs them)";
  }
};

TEST_F(RunMpi, ProcessesReportWhatOneDoes) {
  // Five sessions: over two processes the first plays sessions 1, 3 and 5, the second 2 and 4; over
  // seven, two processes play nothing.
  const std::vector<std::string> run = {"run",        "--bets",     Strategy("pass_two_come_bets.txt"),
                                        "--bankroll", "500",        "--rolls",
                                        "1500",       "--sessions", "5",
                                        "--seed",     "11",         "--quiet"};
  const std::vector<std::string> compare = {"compare",
                                            Strategy("iron_cross.txt"),
                                            Strategy("pass_line_full_odds.txt"),
                                            "--sessions",
                                            "5",
                                            "--rolls",
                                            "800",
                                            "--quiet"};
  for (const std::vector<std::string>& command : {run, compare}) {
    std::vector<std::string> args = command;
    args.push_back("--json");
    const SimOutput one = RunSim(args);
    ASSERT_EQ(one.exitCode, 0) << one.err;
    for (const int processes : {2, 7}) {
      const SimOutput many = RunSim(args, Mpirun(processes));
      ASSERT_EQ(many.exitCode, 0) << many.err;
      EXPECT_EQ(WithoutTimings(json::parse(many.out)), WithoutTimings(json::parse(one.out)))
          << command[0] << " on " << processes << " processes";
      EXPECT_EQ(many.err, "");
    }
  }
  const SimOutput oneText = RunSim(run);
  const SimOutput twoText = RunSim(run, Mpirun(2));
  EXPECT_EQ(WithoutRateLine(twoText.out), WithoutRateLine(oneText.out));
  EXPECT_NE(twoText.out.find("in each of 2 processes"), std::string::npos) << twoText.out;
}

// The bankroll paths travel with the results: the plot drawn from them is the same.
TEST_F(RunMpi, APlotOfSessionsPlayedElsewhereIsTheSame) {
  TempFolder folder;
  const auto plotted = [&](const std::string& name, const std::vector<std::string>& launcher) {
    const std::string plot = (folder.path / name).string();
    const SimOutput r = RunSim({"run", "--bets", Strategy("iron_cross.txt"), "--sessions", "4", "--rolls",
                                "300", "--quiet", "--plot", plot},
                               launcher);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return ReadText(plot);
  };
  const std::string one = plotted("one.svg", {});
  EXPECT_NE(one.find("<svg"), std::string::npos);
  EXPECT_EQ(plotted("two.svg", Mpirun(2)), one);
}

// A run of one session plays it on rank 0, which writes its files as one process does.
TEST_F(RunMpi, TheOneSessionsFilesAreWrittenAsByOneProcess) {
  TempFolder folder;
  const auto written = [&](const std::string& name, const std::vector<std::string>& launcher) {
    const fs::path game = folder.path / (name + ".crp");
    const fs::path rolls = folder.path / (name + ".rol");
    const SimOutput r = RunSim({"run", "--bets", Strategy("iron_cross.txt"), "--rolls", "300", "--quiet",
                                "--save-game", game.string(), "--record", rolls.string()},
                               launcher);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return ReadText(game) + ReadText(rolls);
  };
  const std::string one = written("one", {});
  EXPECT_GT(one.size(), 300u);
  EXPECT_EQ(written("two", Mpirun(2)), one);
}

// Each case names what only some processes, or all, see; the job stops with one line from the
// first of them.
TEST_F(RunMpi, AProcessThatCannotStartStopsThemAll) {
  TempFolder folder;
  const fs::path withFile = folder.path / "a";
  const fs::path withoutFile = folder.path / "b";
  fs::create_directories(withFile);
  fs::create_directories(withoutFile);
  fs::copy_file(Strategy("iron_cross.txt"), withFile / "s.txt");
  const std::string sim = RAVELSTONE_SIM;
  // Rank 0 finds the program in its working folder, rank 1 does not: as on a host without the file.
  std::vector<std::string> oneHostLacksIt = Mpirun();
  oneHostLacksIt.insert(
      oneHostLacksIt.end(),
      {"-n", "1", "-wdir", withFile.string(), sim, "run", "--bets", "s.txt", "--quiet", ":", "-n", "1",
       "-wdir", withoutFile.string(), "-x", "ASAN_OPTIONS=fast_unwind_on_malloc=0"});
  std::vector<std::string> anotherCommand = Mpirun();
  anotherCommand.insert(anotherCommand.end(), {"-n", "1", sim, "run", "--sessions", "3", ":", "-n", "1", "-x",
                                               "ASAN_OPTIONS=fast_unwind_on_malloc=0"});
  struct Case {
    std::vector<std::string> launcher;
    std::vector<std::string> args;
    int exitCode;
    std::string error;
  };
  const std::vector<Case> cases = {
      {Mpirun(2),
       {"run", "--bets", "/nonexistent/program.txt", "--quiet"},
       3,
       "ravelstone-sim run: /nonexistent/program.txt: No such file or directory\n"},
      {Mpirun(3),
       {"compare", "/nonexistent/a.txt", Strategy("iron_cross.txt")},
       3,
       "ravelstone-sim compare: /nonexistent/a.txt: No such file or directory\n"},
      {oneHostLacksIt, {"run", "--bets", "s.txt", "--quiet"}, 3, "rank 1 of 2 on "},
      {anotherCommand, {"run", "--sessions", "4"}, 2, "rank 1 of 2: started with another command line"},
      {Mpirun(2), {"run", "--sessions", "none"}, 2, "ravelstone-sim: --sessions: expected a whole number"},
      {Mpirun(2), {"bench"}, 2, "ravelstone-sim: only run and compare play across the processes"},
      {Mpirun(2),
       {"run", "--sessions", "2", "--save-game", "x.crp"},
       2,
       "--save-game saves the game of one session only"},
  };
  for (const Case& c : cases) {
    const SimOutput result = RunSim(c.args, c.launcher);
    EXPECT_EQ(result.exitCode, c.exitCode) << c.error << "\n" << result.err;
    EXPECT_EQ(result.out, "") << c.error;
    EXPECT_EQ(LinesOf(result.err), 1u) << result.err;
    EXPECT_NE(result.err.find(c.error), std::string::npos) << result.err;
  }
}

}  // namespace
}  // namespace rs::cli_test
