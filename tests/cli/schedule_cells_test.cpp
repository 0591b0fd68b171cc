// `ravelstone-sim schedule` with the save, dice roll and bankroll fields: a line played from a dice
// roll file and a typed bankroll saves its game, the next line opens that game and carries the
// bankroll on, a line after one that did not play has nothing to carry, and the rows are the same on
// one thread as on many; a save that fails keeps the old file and fails the run.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "game/game_file.h"
#include "platform/headless_frontend.h"
#include "session.h"
#include "sim_process.h"
#include "table/catalogue_setup.h"

namespace rs::cli_test {
namespace {

namespace fs = std::filesystem;

// Writes small schedule files into a temporary folder, runs the program on them and checks the
// JSON report line by line. The first test also opens the saved game in this process, so the file
// is checked apart from what the program says of it, and then repeats the schedule on four
// threads. The second makes a save fail by limiting file size, and the last looks for key phrases
// in the help. Strategies and dice come from the fixtures folder, while schedules and saves stay
// in the temporary one.
const fs::path kFixtures = fs::path(RAVELSTONE_SOURCE_DIR) / "tests" / "fixtures" / "cli";

// The header fixes the column order the rows must follow. A row may stop early, as "gone.crp,
// None, 10" does, and an empty field between commas leaves that column unset.
void WriteSchedule(const fs::path& file, const std::string& lines) {
  std::ofstream(file, std::ios::binary) << "game,auto-bets,rolls,seed,save,dice-roll,bankroll\n" << lines;
}

TEST(ScheduleCells, ALinesSaveDiceRollAndBankrollArePlayedAndCarriedOn) {
  TempFolder folder;
  const std::string strategy = (kFixtures / "pass_line.txt").string();
  const fs::path plan = folder.path / "plan.csv";
  // Five lines: the first saves first.crp, the second opens it, the third names a game that does
  // not exist, the fourth asks for the bankroll of that failed third line, and the fifth depends
  // on none of them. Rolls is 0 on the first line, so its length comes from the dice file.
  WriteSchedule(plan, "Use current configuration, " + strategy + ", 0, 1, first.crp, " +
                          (kFixtures / "seven_rolls.rol").string() +
                          ", 1000\n"
                          "first.crp, " +
                          strategy +
                          ", 50, 2, , , Carry forward from last game\n"
                          "gone.crp, None, 10\n"
                          "Use current configuration, None, 10, , , , carry forward from last game\n"
                          "Use current configuration, None, 10, , , , Use current configuration\n");
  const SimOutput one = RunSim({"schedule", "--quiet", "--json", "--threads", "1", plan.string()});
  // Lines three and four do not start, yet the exit status stays 0: a line that cannot play is
  // reported in its own entry.
  ASSERT_EQ(one.exitCode, 0) << one.err;
  const nlohmann::json lines = nlohmann::json::parse(one.out)["lines"];
  ASSERT_EQ(lines.size(), 5u);

  const nlohmann::json& dice = lines[0];
  EXPECT_TRUE(dice["started"].get<bool>()) << dice["problem"];
  EXPECT_EQ(dice["rolls"], 7) << "every roll of the file";
  EXPECT_EQ(dice["stop_message"], "Stopped due to end of Dice Roll File reached.");
  EXPECT_EQ(dice["bankroll"]["start"], 1000);
  // This is the field as typed, so it is a string, while bankroll.start is the number play began
  // with. On the next line the two differ visibly: the text is the carry-forward phrase.
  EXPECT_EQ(dice["beginning_bankroll"], "1000");
  EXPECT_TRUE(dice["saved"].get<bool>());
  EXPECT_EQ(dice["save_problem"], "");

  const nlohmann::json& carried = lines[1];
  EXPECT_TRUE(carried["started"].get<bool>()) << carried["problem"] << ": the saved game was there to open";
  EXPECT_EQ(carried["bankroll"]["start"], dice["bankroll"]["end"]);
  EXPECT_EQ(carried["rolls"], 50) << "a new game of its own";
  EXPECT_EQ(carried["beginning_bankroll"], "Carry forward from last game");

  EXPECT_FALSE(lines[2]["started"].get<bool>());
  EXPECT_FALSE(lines[3]["started"].get<bool>());
  EXPECT_NE(lines[3]["problem"].get<std::string>().find("carry forward"), std::string::npos) << lines[3];
  EXPECT_TRUE(lines[4]["started"].get<bool>()) << lines[4]["problem"];

  HeadlessFrontend fe;
  Session saved(fe);
  saved.folders.data = folder.path;
  std::error_code ec;
  ASSERT_EQ(LoadGame(saved, folder.path / "first.crp", ec), kGameLoaded) << ec.message();
  // The bankroll and roll count come from the file itself, which must hold the state at the end of
  // the seven rolls.
  EXPECT_EQ(Bankroll(saved.table), dice["bankroll"]["end"].get<int32_t>());
  EXPECT_EQ(saved.stats.RollCount[0], 7);

  // The lines that depend on each other play in order whatever the threads; the rest are alike.
  fs::remove(folder.path / "first.crp");
  // With first.crp removed, the second line can start only if this run saves the game again before
  // opening it.
  const SimOutput many = RunSim({"schedule", "--quiet", "--json", "--threads", "4", plan.string()});
  ASSERT_EQ(many.exitCode, 0) << many.err;
  EXPECT_EQ(nlohmann::json::parse(many.out)["lines"], lines);

  const SimOutput text = RunSim({"schedule", "--quiet", plan.string()});
  for (const char* heading : {"Save", "Dice Roll", "Beginning bankroll"})
    EXPECT_NE(text.out.find(heading), std::string::npos) << heading << " in\n" << text.out;
}

TEST(ScheduleCells, ASaveThatFailsKeepsTheOldFileAndTheRunSaysSo) {
  TempFolder folder;
  const fs::path kept = folder.path / "kept.crp";
  { std::ofstream(kept) << "old"; }
  const fs::path plan = folder.path / "plan.csv";
  WriteSchedule(plan, "Use current configuration, None, 20, 1, kept.crp\n");
  // Declared outside the block so that the output outlives the file size limit, which is in scope
  // only while the program runs.
  SimOutput run;
  {
    FileSizeLimit fullDisk(16 * 1024);
    run = RunSim({"schedule", "--quiet", "--json", plan.string()});
  }
  EXPECT_EQ(run.exitCode, 3) << run.err;
  // Lines are counted from the first row after the header. The schedule says just kept.crp, and
  // the message gives the full path in the schedule's folder.
  EXPECT_NE(run.err.find("line 1: The game was not saved to " + kept.string()), std::string::npos) << run.err;
  const nlohmann::json line = nlohmann::json::parse(run.out)["lines"][0];
  EXPECT_EQ(line["rolls"], 20) << "the play is still reported";
  EXPECT_FALSE(line["saved"].get<bool>());
  EXPECT_FALSE(line["save_problem"].get<std::string>().empty());
  EXPECT_EQ(ReadText(kept), "old");
}

TEST(ScheduleCells, HelpExplainsEveryField) {
  const SimOutput help = RunSim({"schedule", "--help"});
  ASSERT_EQ(help.exitCode, 0) << help.err;
  for (const char* words : {"save", "dice roll", "bankroll", "Carry forward from last game",
                            "within the bank limit", "keeps the old file"})
    EXPECT_NE(help.out.find(words), std::string::npos) << words;
}

}  // namespace
}  // namespace rs::cli_test
