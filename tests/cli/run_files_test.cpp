// A file that cannot be read or is not what it claims to be stops the run with exit status 3 and
// the system's message, and a batch run never writes beside the player's files.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "sim_process.h"

namespace rs::cli_test {
namespace {

namespace fs = std::filesystem;

struct RefusalCase {
  std::string name;
  std::string option;
  std::string file;     // a fixture, or a name in the test's folder that is not there
  std::string message;  // a part of what stderr must say
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
  *os << c.name;
}

class RunRefusedFile : public testing::TestWithParam<RefusalCase> {};

TEST_P(RunRefusedFile, StopsWithTheSystemsMessage) {
  const RefusalCase& c = GetParam();
  TempFolder folder;
  const std::string path =
      c.file.find('/') != std::string::npos ? Fixture(c.file) : (folder.path / c.file).string();
  const SimOutput result = RunSim({"run", c.option, path, "--rolls", "10"});
  EXPECT_EQ(result.exitCode, 3) << result.err;
  EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
  // The message names the file as it was given, never a copy the program made of it.
  EXPECT_NE(result.err.find(path), std::string::npos) << result.err;
  EXPECT_EQ(result.out, "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunRefusedFile,
    testing::Values(
        RefusalCase{"MissingBets", "--bets", "none.bet", "No such file or directory"},
        RefusalCase{"ForeignBets", "--bets", "autobet/foreign.bet", "is not a true Ravelstone Auto-Bet file"},
        RefusalCase{"TruncatedBets", "--bets", "autobet/truncated.bet",
                    "is not a true Ravelstone Auto-Bet file"},
        RefusalCase{"StrategyTextLine", "--bets", "cli/bad_line.txt", "line 4: expected a target"},
        RefusalCase{"MissingDice", "--dice", "none.rol", "No such file or directory"},
        RefusalCase{"ForeignGame", "--game", "autobet/current.bet", "is not a true Ravelstone game file"},
        RefusalCase{"MissingGame", "--game", "none.crp", "none.crp"}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

TEST(RunFiles, AFolderIsNoDiceRollFile) {
  TempFolder folder;
  const SimOutput result = RunSim({"run", "--dice", folder.path.string()});
  EXPECT_EQ(result.exitCode, 3);
  EXPECT_NE(result.err.find("Is a directory"), std::string::npos) << result.err;
}

TEST(RunFiles, OlderLayoutsAreConvertedWithoutTouchingThePlayersFiles) {
  TempFolder folder;
  const fs::path bets = folder.CopyIn(Fixture("autobet/older.log"));
  const fs::path dice = folder.CopyIn(Fixture("dice/old_layout.rol"));
  const std::vector<uint8_t> betsBefore = ReadBytes(bets);
  const std::vector<uint8_t> diceBefore = ReadBytes(dice);
  const SimOutput result = RunSim({"run", "--bets", bets.string(), "--dice", dice.string(), "--csv"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_NE(result.out.find("dice_file_end"), std::string::npos) << result.out;
  EXPECT_EQ(ReadBytes(bets), betsBefore);
  EXPECT_EQ(ReadBytes(dice), diceBefore);
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder.path))
    names.push_back(entry.path().filename().string());
  EXPECT_EQ(names.size(), 2u) << testing::PrintToString(names);
}

TEST(RunFiles, ARecordingThatCannotBeSavedIsReportedAfterThePlay) {
  TempFolder folder;
  const fs::path notAFolder = folder.path / "file";
  { std::ofstream(notAFolder) << "old"; }
  const std::string target = (notAFolder / "rolls.rol").string();
  const SimOutput result = RunSim({"run", "--rolls", "50", "--record", target, "--csv"});
  EXPECT_EQ(result.exitCode, 3) << result.err;
  EXPECT_NE(result.err.find(target + ": Not a directory"), std::string::npos) << result.err;
  EXPECT_NE(result.out.find(",50,"), std::string::npos) << result.out;  // what was played is still shown
  EXPECT_EQ(ReadText(notAFolder), "old");
}

// A recording cut short (here by a file-size limit, as a full disk would) never replaces the
// player's file: the old one stays whole, and the run says so and fails.
TEST(RunFiles, ARecordingThatFailsPartWayKeepsTheOldFile) {
  TempFolder folder;
  const fs::path target = folder.path / "rolls.rol";
  { std::ofstream(target) << "old"; }
  FileSizeLimit fullDisk(100 * 1024);
  const SimOutput result =
      RunSim({"run", "--rolls", "500000", "--record", target.string(), "--csv", "--quiet"});
  EXPECT_EQ(result.exitCode, 3) << result.err;
  EXPECT_NE(result.err.find(target.string() + ": the recording failed part-way: File too large"),
            std::string::npos)
      << result.err;
  EXPECT_NE(result.out.find(",500000,"), std::string::npos) << "the play is still reported: " << result.out;
  EXPECT_EQ(ReadText(target), "old");
}

// What is not a regular file is refused before it is opened: a pipe would wait for ever for a
// writer, a device never ends, and neither is a game or a program.
TEST(RunFiles, WhatIsNoRegularFileIsRefusedAtOnce) {
  TempFolder folder;
  const std::string pipe = (folder.path / "pipe.txt").string();
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const std::vector<std::vector<std::string>> commands = {
      {"run", "--game", pipe},
      {"run", "--bets", pipe},
      {"run", "--dice", pipe},
      {"bets", "list", pipe},
      {"bets", "convert", pipe, (folder.path / "out.bet").string()},
      {"demo", "--strategy", pipe},
      {"run", "--bets", "/dev/zero"},
      {"compare", "/dev/zero", pipe},
  };
  for (const std::vector<std::string>& command : commands) {
    SCOPED_TRACE(testing::PrintToString(command));
    const SimOutput result = RunSim(command);
    EXPECT_EQ(result.exitCode, 3) << result.err;
    EXPECT_NE(result.err.find(": Not a regular file\n"), std::string::npos) << result.err;
  }
}

// Any text reads as labels, so a text without a rule is refused instead of playing with no bets.
TEST(RunFiles, ATextWithoutARuleIsNoProgram) {
  const SimOutput result = RunSim({"run", "--bets", "/etc/passwd", "--rolls", "10"});
  EXPECT_EQ(result.exitCode, 3) << result.err;
  EXPECT_NE(result.err.find("/etc/passwd: expected a start line, a condition or an action"),
            std::string::npos)
      << result.err;
}

}  // namespace
}  // namespace rs::cli_test
