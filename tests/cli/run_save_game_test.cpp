// `run --save-game`: the game of the one session as it stands when the session ends, written the
// way the desktop saves a game and read back by the engine's own loader, so that a game set up with
// --set opens in the desktop; a target that cannot take it keeps its old content.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "game/game_file.h"
#include "platform/headless_frontend.h"
#include "session.h"
#include "sim_process.h"
#include "table/catalogue_setup.h"

namespace rs::cli_test {
namespace {

namespace fs = std::filesystem;

// The game file as the desktop reads it at Open, into a fresh session.
struct OpenedGame {
  explicit OpenedGame(const fs::path& file, const fs::path& data) {
    s.folders.data = data;
    fs::create_directories(data);
    std::error_code ec;
    result = LoadGame(s, file, ec);
  }
  HeadlessFrontend fe;
  Session s{fe};
  int32_t result = kGameRefused;
};

nlohmann::json FirstSession(const SimOutput& run) {
  return nlohmann::json::parse(run.out)["sessions"][0];
}

TEST(RunSaveGame, TheSavedGameCarriesTheSettingsAndTheEndOfTheSession) {
  TempFolder folder;
  const fs::path target = folder.path / "set-up.crp";
  const SimOutput run =
      RunSim({"run", "--set", "BeginningBankroll=1000", "--set", "TableMinimum=25", "--set",
              "AllowNegativeBankroll=0", "--set", "OddsMultiple6and8=5", "--bets",
              Fixture("cli/pass_line.txt"), "--rolls", "60", "--json", "--save-game", target.string()});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const nlohmann::json session = FirstSession(run);

  OpenedGame game(target, folder.path / "data");
  ASSERT_EQ(game.result, kGameLoaded) << "the desktop's loader takes the file";
  const Table& t = game.s.table;
  EXPECT_EQ(t.TableMinimum, 25);
  EXPECT_FALSE(t.AllowNegativeBankroll);
  EXPECT_EQ(t.OddsMultiple6and8, 5);
  EXPECT_EQ(Bankroll(t), session["bankroll"]["end"].get<double>());
  EXPECT_EQ(game.s.stats.RollCount[0], 60);
  EXPECT_EQ(game.s.stats.BankrollHigh, session["bankroll"]["high"].get<double>());
  EXPECT_EQ(game.s.stats.BankrollLow, session["bankroll"]["low"].get<double>());
  // The bets the program made for the next roll lie on the table.
  EXPECT_EQ(t.TotalBets, session["after_last_program_run"]["on_layout"].get<double>());
  // A strategy text is no auto-bet file: the game names none, and no private copy of the run.
  EXPECT_TRUE(game.s.autoBetEditor.CurrentAutoBetFile.empty());
}

// A game saved, played on from itself and saved over itself holds the whole game: the rolls of
// both runs and the high and low over both; its auto-bet file is the player's, not the run's copy.
TEST(RunSaveGame, AGamePlayedOnFromItsFileKeepsItsRunningTotalsAndItsProgram) {
  TempFolder folder;
  const fs::path bets = folder.CopyIn(Fixture("cli/pass_line.bet"));
  const fs::path target = folder.path / "long.crp";
  const SimOutput first = RunSim({"run", "--set", "BeginningBankroll=500", "--bets", bets.string(), "--rolls",
                                  "40", "--json", "--save-game", target.string()});
  ASSERT_EQ(first.exitCode, 0) << first.err;
  const SimOutput second =
      RunSim({"run", "--game", target.string(), "--rolls", "30", "--json", "--save-game", target.string()});
  ASSERT_EQ(second.exitCode, 0) << second.err;
  const nlohmann::json before = FirstSession(first);
  const nlohmann::json after = FirstSession(second);

  OpenedGame game(target, folder.path / "data");
  ASSERT_EQ(game.result, kGameLoaded);
  EXPECT_EQ(game.s.stats.RollCount[0], 70);
  EXPECT_EQ(Bankroll(game.s.table), after["bankroll"]["end"].get<double>());
  EXPECT_EQ(game.s.stats.BankrollHigh,
            std::max(before["bankroll"]["high"].get<double>(), after["bankroll"]["high"].get<double>()));
  EXPECT_EQ(game.s.stats.BankrollLow,
            std::min(before["bankroll"]["low"].get<double>(), after["bankroll"]["low"].get<double>()));
  EXPECT_EQ(game.s.autoBetEditor.CurrentAutoBetFile, bets);
  EXPECT_FALSE(game.s.autoBet.lines.empty());
  EXPECT_TRUE(game.fe.messages.empty())
      << "no notice of a missing or changed program: " << game.fe.messages.front().text;
}

struct RefusalCase {
  std::string name;
  std::vector<std::string> extra;  // beside --save-game <folder>/<target>
  std::string target;
  int exitCode;
  std::string message;
};

void PrintTo(const RefusalCase& c, std::ostream* os) {
  *os << c.name;
}

class RunSaveGameRefused : public testing::TestWithParam<RefusalCase> {};

// Found before anything is played: nothing is reported and nothing is written.
TEST_P(RunSaveGameRefused, BeforeThePlay) {
  const RefusalCase& c = GetParam();
  TempFolder folder;
  fs::create_directory(folder.path / "folder");
  std::vector<std::string> args = {"run", "--rolls", "20", "--save-game", (folder.path / c.target).string()};
  args.insert(args.end(), c.extra.begin(), c.extra.end());
  const SimOutput run = RunSim(args);
  EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
  EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  EXPECT_TRUE(run.out.empty()) << run.out;
  EXPECT_FALSE(fs::exists(folder.path / "g.crp"));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunSaveGameRefused,
    testing::Values(RefusalCase{"SeveralSessions",
                                {"--sessions", "2"},
                                "g.crp",
                                2,
                                "--save-game saves the game of one session only; --sessions is 2"},
                    RefusalCase{"AFolder", {}, "folder", 3, "the game cannot be saved: "},
                    RefusalCase{"NoSuchFolder", {}, "none/g.crp", 3, "No such file or directory"}),
    [](const testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

// A save cut short (here by a file-size limit, as a full disk would) leaves the old file whole; the
// play is still reported, and the run says so and fails.
TEST(RunSaveGame, ASaveThatFailsKeepsTheOldFile) {
  TempFolder folder;
  const fs::path target = folder.path / "kept.crp";
  { std::ofstream(target) << "old"; }
  FileSizeLimit fullDisk(16 * 1024);
  const SimOutput run = RunSim({"run", "--rolls", "50", "--csv", "--save-game", target.string()});
  EXPECT_EQ(run.exitCode, 3) << run.err;
  EXPECT_NE(run.err.find("the game was not saved: " + target.string() + ": File too large"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.out.find(",50,"), std::string::npos) << "the play is still reported: " << run.out;
  EXPECT_EQ(ReadText(target), "old");
}

}  // namespace
}  // namespace rs::cli_test
