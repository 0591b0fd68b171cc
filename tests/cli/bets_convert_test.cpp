// `ravelstone-sim bets convert`: strategy text to ".bet" and back by the extensions, written
// whole or not at all, and never a line changed on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "automation/auto_bet_file.h"
#include "automation/lines.h"
#include "sim_process.h"

namespace rs::cli_test {
namespace {

namespace fs = std::filesystem;

// The lines of a strategy file without its comments.
std::string WithoutComments(const std::string& text) {
  std::string out;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    const std::string line = text.substr(start, end - start);
    if (!line.starts_with('#')) out += line + "\n";
    start = end == std::string::npos ? text.size() : end + 1;
  }
  return out;
}

TEST(BetsConvert, AShippedStrategyGoesToABetFileAndBackUnchanged) {
  TempFolder folder;
  const fs::path strategy = fs::path(RAVELSTONE_SOURCE_DIR) / "assets/strategies/place_press_on_win.txt";
  const std::string bet = (folder.path / "press.bet").string();
  const std::string back = (folder.path / "press.txt").string();
  const SimOutput toBet = RunSim({"bets", "convert", strategy.string(), bet});
  ASSERT_EQ(toBet.exitCode, 0) << toBet.err;
  const SimOutput toText = RunSim({"bets", "convert", bet, back});
  ASSERT_EQ(toText.exitCode, 0) << toText.err;
  EXPECT_EQ(ReadText(back), WithoutComments(ReadText(strategy)));
  EXPECT_EQ(RunSim({"bets", "list", bet}).out, RunSim({"bets", "list", strategy.string()}).out);
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(folder.path))
    left.push_back(entry.path().filename().string());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"press.bet", "press.txt"})) << "no temporary file is left";
}

// Refusals leave an existing output file as it was.
TEST(BetsConvert, ARefusedConversionWritesNothing) {
  TempFolder folder;
  // A line from a file with a comparison no builder list offers ("has not won").
  AutoBet odd;
  AutoBetLine start;
  start.kind = 1;
  start.display = " When . . .";
  AutoBetLine negated;
  negated.kind = 20;
  negated.code = 60;
  negated.source = 43;
  negated.display = "          Pass Line";
  odd.lines = {start, negated};
  std::error_code ec;
  const std::string oddBet = (folder.path / "odd.bet").string();
  ASSERT_TRUE(SaveAutoBetFile(odd, oddBet, false, ec)) << ec.message();
  const std::string out = (folder.path / "out.txt").string();
  { std::ofstream(out) << "kept\n"; }
  struct Case {
    std::string in;
    std::string out;
    int exitCode;
    std::string message;
  };
  const std::vector<Case> cases = {
      {oddBet, out, 3, "odd.bet, line 2: the line holds values its display text does not show"},
      {Fixture("cli/bad_line.txt"), out, 3, "line 4: expected a target"},
      {Fixture("autobet/truncated.bet"), out, 3, "is not a true Ravelstone Auto-Bet file"},
      {Fixture("cli/pass_line.txt"), (folder.path / "x.Log").string(), 2, "never written"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    const SimOutput result = RunSim({"bets", "convert", c.in, c.out});
    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
  }
  EXPECT_EQ(ReadText(out), "kept\n");
  EXPECT_FALSE(fs::exists(folder.path / "x.Log"));
}

// The older layout is converted on a copy: the player's file is neither renamed nor rewritten.
TEST(BetsConvert, AnOlderFileIsReadInPlace) {
  TempFolder folder;
  const fs::path old = folder.CopyIn(Fixture("autobet/older.log"));
  const std::string before = ReadText(old);
  const SimOutput result = RunSim({"bets", "list", old.string()});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_NE(result.out.find("Place 6  is greater than  $10"), std::string::npos) << result.out;
  EXPECT_EQ(ReadText(old), before);
  EXPECT_FALSE(fs::exists(folder.path / "older.bet"));
  EXPECT_FALSE(fs::exists(folder.path / "older.bak"));
}

}  // namespace
}  // namespace rs::cli_test
