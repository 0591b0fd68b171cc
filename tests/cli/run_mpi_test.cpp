// Runs across machines: `run` and `compare` under `mpirun -n 2` report what the same command reports
// in one process, apart from the timings, whichever process played a session.
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "sim_process.h"

namespace rs::cli_test {
namespace {

using nlohmann::json;

std::vector<std::string> Mpirun(int processes) {
  std::vector<std::string> launcher = {RAVELSTONE_MPIEXEC, "-n", std::to_string(processes),
                                       "--oversubscribe"};
  if (::geteuid() == 0) launcher.push_back("--allow-run-as-root");  // mpirun refuses root without it
  return launcher;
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

class RunMpi : public testing::Test {
 protected:
  void SetUp() override {
    if (std::string(RAVELSTONE_MPIEXEC).empty())
      GTEST_SKIP() << "MPI is not installed (libopenmpi-dev and openmpi-bin; `make deps` installs them)";
  }
};

TEST_F(RunMpi, TwoProcessesReportWhatOneDoes) {
  const std::string strategies = std::string(RAVELSTONE_SOURCE_DIR) + "/assets/strategies/";
  // Five sessions over two processes: the first plays sessions 1, 3 and 5, the second 2 and 4.
  const std::vector<std::string> run = {"run",        "--bets",     strategies + "pass_two_come_bets.txt",
                                        "--bankroll", "500",        "--rolls",
                                        "1500",       "--sessions", "5",
                                        "--seed",     "11",         "--quiet"};
  const std::vector<std::string> compare = {"compare",
                                            strategies + "iron_cross.txt",
                                            strategies + "pass_line_full_odds.txt",
                                            "--sessions",
                                            "5",
                                            "--rolls",
                                            "800",
                                            "--quiet"};
  for (const std::vector<std::string>& command : {run, compare}) {
    std::vector<std::string> args = command;
    args.push_back("--json");
    const SimOutput one = RunSim(args);
    const SimOutput two = RunSim(args, Mpirun(2));
    ASSERT_EQ(one.exitCode, 0) << one.err;
    ASSERT_EQ(two.exitCode, 0) << two.err;
    EXPECT_EQ(WithoutTimings(json::parse(two.out)), WithoutTimings(json::parse(one.out))) << command[0];
  }
  const SimOutput oneText = RunSim(run);
  const SimOutput twoText = RunSim(run, Mpirun(2));
  EXPECT_EQ(WithoutRateLine(twoText.out), WithoutRateLine(oneText.out));
  EXPECT_NE(twoText.out.find("2 processes"), std::string::npos) << twoText.out;
}

TEST_F(RunMpi, AProcessThatCannotStartStopsThemAll) {
  const SimOutput result = RunSim({"run", "--bets", "/nonexistent/program.txt", "--quiet"}, Mpirun(2));
  EXPECT_EQ(result.exitCode, 3) << result.err;
  EXPECT_EQ(result.out, "");
}

}  // namespace
}  // namespace rs::cli_test
