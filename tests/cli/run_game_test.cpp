// A run from a game file: the game and the files it names are read from private copies, so that
// the conversion of an older program never touches the player's files, and each session reports
// its own play, with the game's running totals beside it, named as such.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <set>
#include <string>
#include <system_error>

#include "automation/evaluate.h"
#include "automation/strategy_text.h"
#include "game/game_file.h"
#include "game/new_game.h"
#include "platform/headless_frontend.h"
#include "play/hyper_drive.h"
#include "session.h"
#include "sim_process.h"

namespace rs::cli_test {
namespace {

namespace fs = std::filesystem;

// A game set up in the test's own process, without a window, for saving as the file that the
// simulator is then run on. The data folder is put into the session before NewGame, so that the
// new game already finds it there.
struct Game {
  explicit Game(const fs::path& data) {
    s.folders.data = data;
    NewGame(s);
  }
  // Must stay above s: members are built in this order and destroyed in reverse, so the front end
  // exists for as long as the session that was given it.
  HeadlessFrontend fe;
  Session s{fe};
};

// A set makes the comparison independent of the order in which the folder is listed, and a file
// too many fails it just as a missing one does.
std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

// Saves a game that holds the path of an older program, runs the simulator on it, then checks that
// the program's bytes and the folder's contents are as before.
TEST(RunGame, AnOlderProgramTheGameNamesIsConvertedInACopy) {
  TempFolder folder;
  const fs::path log = folder.CopyIn(Fixture("autobet/older.log"));
  const std::vector<uint8_t> before = ReadBytes(log);
  Game game(folder.path / "data");
  fs::create_directory(game.s.folders.data);
  // Only the path is set here; the test itself never loads the program.
  game.s.autoBetEditor.CurrentAutoBetFile = log.string();
  std::error_code ec;
  ASSERT_TRUE(SaveGame(game.s, folder.path / "g.crp", ec)) << ec.message();
  // The data folder goes before the run, so the listing at the end has to show just the two files
  // named there.
  fs::remove_all(game.s.folders.data);
  const SimOutput result =
      RunSim({"run", "--game", (folder.path / "g.crp").string(), "--rolls", "20", "--csv"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(ReadBytes(log), before);
  EXPECT_EQ(Names(folder.path), (std::set<std::string>{"older.log", "g.crp"}))
      << "no .bak and no .bet beside it";
}

// Plays 30 rolls in this process, saves the game and runs 100 more from the file. The session must
// report 100 and the game's totals 130.
TEST(RunGame, SessionsReportTheirOwnPlayAndTheGamesTotals) {
  TempFolder folder;
  Game game(folder.path);
  std::string refusal;
  std::error_code ec;
  std::optional<AutoBet> program = LoadStrategyFile(game.s, Fixture("cli/pass_line.txt"), refusal, ec);
  ASSERT_TRUE(program) << refusal;
  game.s.autoBet = std::move(*program);
  // Called once the new program is in the session, and before play starts.
  AutoBetProgramChanged(game.s);
  game.s.run.AutoBetActive = true;
  // Both the count asked for and the count still left are set to 30.
  game.s.autoPlay.AutoPlayRollCount = game.s.autoPlay.AutoPlayRollsLeft = 30;
  StartHyperDrive(game.s, HyperDriveSource::Scheduler);
  // The 130 expected further down rests on these 30 rolls, so the test stops here if they were not
  // played.
  ASSERT_EQ(game.s.stats.RollCount[0], 30);
  ASSERT_TRUE(SaveGame(game.s, folder.path / "played.crp", ec)) << ec.message();

  const SimOutput result = RunSim({"run", "--game", (folder.path / "played.crp").string(), "--bets",
                                   Fixture("cli/pass_line.txt"), "--rolls", "100", "--json", "--quiet"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const nlohmann::json session = nlohmann::json::parse(result.out)["sessions"][0];
  EXPECT_EQ(session["rolls"], 100);
  EXPECT_EQ(session["roll_counts"]["rolls"], 100);
  // Adds up the decisions over the session's bets, to set against the single figure in the game's
  // totals.
  double decided = 0;
  for (const nlohmann::json& bet : session["bets"])
    decided += bet["actual"]["decisions"].get<double>();
  const nlohmann::json& totals = session["game_totals"];
  // The 30 rolls saved in the game and the 100 of this run.
  EXPECT_EQ(totals["rolls"], 130);
  EXPECT_GT(totals["bets"]["decisions"].get<double>(), decided)
      << "the game's earlier bets are in its totals only";
  // Equality is allowed here, since 30 earlier rolls need not have completed a hand.
  EXPECT_GE(totals["hands"]["hands_completed"].get<double>(),
            session["hands"]["hands_completed"].get<double>());

  const SimOutput text = RunSim({"run", "--game", (folder.path / "played.crp").string(), "--rolls", "100"});
  EXPECT_NE(text.out.find("Session 1, seed 1: 100 rolls"), std::string::npos) << text.out;
  EXPECT_NE(text.out.find("Game totals, its play before the run included: 130 rolls"), std::string::npos)
      << text.out;
  // A new game has no earlier play, so its sessions show no totals of it.
  EXPECT_EQ(RunSim({"run", "--rolls", "10", "--json"}).out.find("game_totals"), std::string::npos);
}

}  // namespace
}  // namespace rs::cli_test
