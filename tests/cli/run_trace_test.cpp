// The per-roll trace: a row after every roll's settlement, worked out by hand for the seven rolls of
// the playback fixture; a file per session through the {session} placeholder; and a trace that cannot
// be written, which never replaces the file that was there.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim_process.h"

namespace rs::cli_test {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> TraceArgs(const std::string& trace) {
  return {"run",
          "--bets",
          Fixture("cli/pass_line.txt"),
          "--dice",
          Fixture("cli/seven_rolls.rol"),
          "--bankroll",
          "100",
          "--trace",
          trace,
          "--quiet"};
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  EXPECT_EQ(start, text.size()) << "the last row ends with a line break";
  return lines;
}

// 3-4, 2-2, 5-6, 1-3, 6-6, 2-3, 3-4 with $10 on the pass line before every come-out roll, from $100.
// Each row is the table after the settlement, before the program bets again: a decided pass line
// bet has left the layout.
TEST(RunTrace, EveryRollAsWorkedOutByHand) {
  TempFolder folder;
  const std::string trace = (folder.path / "trace.csv").string();
  const SimOutput result = RunSim(TraceArgs(trace));
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const std::vector<std::string> expected = {
      "roll,die_one,die_two,point_before,point_after,bankroll,on_layout,free_to_bet,bankroll_change,bets",
      "1,3,4,0,0,110,0,110,10,",  // a come-out 7 wins the bet made before the first roll
      "2,2,2,0,4,110,10,100,0,Pass Line=10",
      "3,5,6,4,4,110,10,100,0,Pass Line=10",
      "4,1,3,4,0,120,0,120,10,",   // the point made
      "5,6,6,0,0,110,0,110,-10,",  // craps on the come-out
      "6,2,3,0,5,110,10,100,0,Pass Line=10",
      "7,3,4,5,0,100,0,100,-10,",  // seven-out
  };
  EXPECT_EQ(Lines(ReadText(trace)), expected);
}

TEST(RunTrace, TheLayoutHoldsTheCommissionPaidUpFront) {
  TempFolder folder;
  WriteText(folder.path / "buy.txt", "Do this . . .\n    Bet $ 30 on Buy 4\n");
  const std::string trace = (folder.path / "trace.csv").string();
  // 5-5 leaves the bet standing: $30 and its commission, $1 at the default rate and rounding, paid up
  // front.
  const SimOutput result = RunSim({"run", "--bets", (folder.path / "buy.txt").string(), "--dice",
                                   WriteDiceFile(folder.path / "rolls.rol", {{5, 5}}), "--bankroll", "100",
                                   "--trace", trace, "--quiet"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const std::vector<std::string> lines = Lines(ReadText(trace));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[1], "1,5,5,0,10,100,31,69,0,Buy 4=30");
}

TEST(RunTrace, EachSessionGetsItsOwnFile) {
  TempFolder folder;
  const std::string pattern = (folder.path / "trace-{session}.csv").string();
  const SimOutput result = RunSim({"run", "--bets", Fixture("cli/pass_line.txt"), "--bankroll", "1000",
                                   "--rolls", "25", "--sessions", "3", "--trace", pattern, "--quiet"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  std::vector<std::string> traces;
  for (const char* name : {"trace-1.csv", "trace-2.csv", "trace-3.csv"}) {
    const std::vector<std::string> lines = Lines(ReadText(folder.path / name));
    EXPECT_EQ(lines.size(), 26u) << name;  // the header and a row for each roll
    traces.push_back(ReadText(folder.path / name));
  }
  EXPECT_NE(traces[0], traces[1]);  // each session has its own seed
}

TEST(RunTrace, SeveralSessionsNeedTheSessionPlaceholder) {
  TempFolder folder;
  const std::string trace = (folder.path / "trace.csv").string();
  const SimOutput result =
      RunSim({"run", "--bets", Fixture("cli/pass_line.txt"), "--sessions", "2", "--trace", trace});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.err.find("{session}"), std::string::npos) << result.err;
  EXPECT_FALSE(std::filesystem::exists(trace));
}

TEST(RunTrace, AFailedWriteLeavesTheOldFile) {
  TempFolder folder;
  const std::string trace = (folder.path / "trace.csv").string();
  WriteText(trace, "the old trace\n");
  {
    // The trace of 300 rolls is larger than this; the report and the old file are not.
    FileSizeLimit fullDisk(4096);
    const SimOutput result = RunSim(
        {"run", "--bets", Fixture("cli/pass_line.txt"), "--rolls", "300", "--trace", trace, "--quiet"});
    EXPECT_EQ(result.exitCode, 3) << result.err;
    EXPECT_NE(result.err.find("the trace was not saved: " + trace), std::string::npos) << result.err;
    EXPECT_NE(result.out.find("Session 1"), std::string::npos) << "the report comes first";
  }
  EXPECT_EQ(ReadText(trace), "the old trace\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(folder.path), {}), 1) << "no temporary left";

  // A folder that is not there, and a pipe that must stay a pipe: refused before anything is played.
  const fs::path pipe = folder.path / "pipe.csv";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  for (const fs::path& target : {folder.path / "missing" / "trace.csv", pipe}) {
    const SimOutput refused = RunSim({"run", "--rolls", "5", "--trace", target.string()});
    EXPECT_EQ(refused.exitCode, 3) << target;
    EXPECT_NE(refused.err.find("the trace cannot be written: " + target.string()), std::string::npos)
        << refused.err;
    EXPECT_EQ(refused.out, "") << target;
  }
  EXPECT_TRUE(fs::is_fifo(pipe));
}

}  // namespace
}  // namespace rs::cli_test
