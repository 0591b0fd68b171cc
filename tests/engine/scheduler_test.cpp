#include "play/scheduler.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "automation/auto_bet_file.h"
#include "automation/codes.h"
#include "game/game_file.h"
#include "game/new_game.h"
#include "platform/headless_frontend.h"
#include "session.h"
#include "table/catalogue_setup.h"
#include "temp_folder.h"

namespace rs {
namespace {

namespace fs = std::filesystem;

const fs::path kStrategy = fs::path(RAVELSTONE_SOURCE_DIR) / "tests" / "fixtures" / "cli" / "pass_line.txt";

void Write(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A game with the given beginning bankroll, saved where the schedule names it.
fs::path SaveNewGame(const fs::path& path, int32_t bankroll) {
  HeadlessFrontend fe;
  Session s(fe);
  s.game.BeginningBankroll = bankroll;
  NewGame(s);
  std::error_code ec;
  EXPECT_TRUE(SaveGame(s, path, ec)) << ec.message();
  return path;
}

TEST(ScheduleFile, LinesAreReadWithTheirDefaults) {
  const std::string text =
      "\xEF\xBB\xBFgame,auto_bets,rolls,seed\r\n"
      "# a comment\n"
      "\n"
      "first.crp, plan.txt, 500, 7\n"
      "Use Current Configuration\tNONE\t0\n"
      "\"/abs/with, comma.crp\",,25\n"
      "use current configuration\n";
  ScheduleFileError error;
  const auto lines = ParseSchedule(text, "/plans", error);
  ASSERT_TRUE(lines) << error.message;
  ASSERT_EQ(lines->size(), 4u);
  EXPECT_EQ((*lines)[0].game, "/plans/first.crp");
  EXPECT_EQ((*lines)[0].autoBet, "/plans/plan.txt");
  EXPECT_EQ((*lines)[0].rolls, 500);
  EXPECT_EQ((*lines)[0].seed, 7);
  EXPECT_TRUE(IsCurrentConfiguration((*lines)[1].game));
  EXPECT_TRUE(IsNoAutoBets((*lines)[1].autoBet));
  EXPECT_EQ((*lines)[1].seed, std::nullopt);
  EXPECT_EQ((*lines)[2].game, "/abs/with, comma.crp");
  EXPECT_TRUE(IsNoAutoBets((*lines)[2].autoBet)) << "an empty auto-bets cell plays no program";
  EXPECT_EQ((*lines)[3].rolls, 0);
}

TEST(ScheduleFile, BadLinesAreRefusedWithTheirNumber) {
  struct Case {
    const char* text;
    size_t line;
    const char* says;
  };
  const std::vector<Case> cases = {
      {"a.crp, none, lots\n", 1, "roll count \"lots\""},
      {"# header\na.crp, none, -5\n", 2, "roll count \"-5\""},
      {"a.crp, none, 10, 1.5\n", 1, "seed \"1.5\""},
      {"a.crp, none, 10, 1, extra\n", 1, "found 5 fields"},
      {", none, 10\n", 1, "the game is missing"},
      {"# only a comment\n", 0, "names no game"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ScheduleFileError error;
    EXPECT_FALSE(ParseSchedule(c.text, "", error));
    EXPECT_EQ(error.line, c.line);
    EXPECT_NE(error.message.find(c.says), std::string::npos) << error.message;
  }
  ScheduleFileError error;
  EXPECT_FALSE(ReadScheduleFile("/no/such/schedule.csv", error));
  TempFolder folder;
  EXPECT_FALSE(ReadScheduleFile(folder.path, error)) << "a folder is not a schedule";
}

class Scheduler : public ::testing::Test {
 protected:
  Scheduler() {
    s.folders.data = folder.path;
    s.game.BeginningBankroll = 300;
    NewGame(s);
  }
  TempFolder folder;
  HeadlessFrontend fe;
  Session s{fe};
};

TEST_F(Scheduler, ALineThatCannotStartLeavesTheGameAsItWas) {
  Write(folder.path / "damaged.crp", "not a game at all");
  Write(folder.path / "damaged.bet", std::string(300, 'x'));
  AutoBet asking;
  AutoBetLine question;
  question.kind = line_kind::kAction;
  question.code = action::kYesNoQuestion;
  question.text = "Go on?";
  asking.lines.push_back(question);
  std::error_code saved;
  ASSERT_TRUE(SaveAutoBetFile(asking, folder.path / "asks.bet", false, saved)) << saved.message();
  const fs::path good = SaveNewGame(folder.path / "good.crp", 1000);
  struct Case {
    const char* name;
    ScheduleLine line;
    LineProblem problem;
  };
  const std::vector<Case> cases = {
      {"missing game", {(folder.path / "gone.crp").string(), "None", 100, {}}, LineProblem::GameMissing},
      {"a folder named as the game", {folder.path.string(), "None", 100, {}}, LineProblem::GameMissing},
      {"damaged game", {(folder.path / "damaged.crp").string(), "None", 100, {}}, LineProblem::GameRefused},
      {"missing program",
       {good.string(), (folder.path / "gone.txt").string(), 100, {}},
       LineProblem::AutoBetMissing},
      {"damaged program",
       {good.string(), (folder.path / "damaged.bet").string(), 100, {}},
       LineProblem::AutoBetRefused},
      {"a program that asks",
       {good.string(), (folder.path / "asks.bet").string(), 100, {}},
       LineProblem::AsksQuestions},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScheduleResult r = RunScheduledLine(s, c.line);
    EXPECT_EQ(r.problem, c.problem);
    EXPECT_FALSE(r.problemText.empty());
    EXPECT_EQ(Bankroll(s.table), 300) << "the good game of the line was not kept";
    EXPECT_EQ(s.stats.RollCount[0], 0);
    EXPECT_TRUE(fe.messages.empty()) << "a schedule asks nothing";
  }
}

TEST_F(Scheduler, ALinePlaysItsGameAndTheSameSeedPlaysTheSameDice) {
  const fs::path game = SaveNewGame(folder.path / "game.crp", 1000);
  const ScheduleLine line{game.string(), kStrategy.string(), 200, 42};
  const ScheduleResult first = RunScheduledLine(s, line);
  ASSERT_EQ(first.problem, LineProblem::None) << first.problemText;
  EXPECT_EQ(first.bankrollStart, 1000);
  EXPECT_EQ(first.rolls, 200);
  EXPECT_EQ(first.stopMessage.rfind("Stopped by roll count", 0), 0u) << first.stopMessage;
  EXPECT_TRUE(s.run.StopMessage.empty()) << "the row tells the stop, not a notice";
  EXPECT_TRUE(fe.messages.empty());
  // Again on a fresh game, as the simulator plays it: the same figures.
  HeadlessFrontend other;
  Session fresh(other);
  fresh.folders.data = folder.path;
  const ScheduleResult second = RunScheduledLine(fresh, line);
  EXPECT_EQ(ScheduleResultCells(second), ScheduleResultCells(first));
}

TEST_F(Scheduler, AGameThatCannotRollEndsItsLineAndTheNextOneRuns) {
  s.game.BeginningBankroll = 0;
  s.table.AllowNegativeBankroll = false;
  NewGame(s);
  std::error_code ec;
  ASSERT_TRUE(SaveGame(s, folder.path / "broke.crp", ec));
  const fs::path good = SaveNewGame(folder.path / "good.crp", 500);
  const ScheduleResult broke =
      RunScheduledLine(s, {(folder.path / "broke.crp").string(), kStrategy.string(), 100, 1});
  EXPECT_EQ(broke.problem, LineProblem::None);
  EXPECT_LE(broke.rolls, 1) << "fast play ends at once";
  EXPECT_FALSE(broke.stopMessage.empty());
  const ScheduleResult next = RunScheduledLine(s, {good.string(), kStrategy.string(), 50, 2});
  EXPECT_EQ(next.rolls, 50);
  EXPECT_FALSE(s.run.HyperDriveRunning);
}

TEST_F(Scheduler, NoneTakesTheProgramAway) {
  const fs::path game = SaveNewGame(folder.path / "game.crp", 100);
  ASSERT_EQ(PrepareScheduledLine(s, {game.string(), kStrategy.string(), 10, 1}).problem, LineProblem::None);
  EXPECT_TRUE(s.run.AutoBetActive);
  EXPECT_FALSE(s.autoBet.lines.empty());
  ASSERT_EQ(PrepareScheduledLine(s, {std::string(kUseCurrentConfiguration), "none", 10, {}}).problem,
            LineProblem::None);
  EXPECT_FALSE(s.run.AutoBetActive);
  EXPECT_TRUE(s.autoBet.lines.empty());
  EXPECT_EQ(s.autoPlay.AutoPlayRollCount, 10);
}

}  // namespace
}  // namespace rs
