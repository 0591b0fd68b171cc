/*
 * Takes a schedule from text to played games. Text is first parsed into lines with defaults filled
 * in and names resolved against a folder; each line is then prepared or run against a session, and
 * the result row tells the problem, the stop and the bankrolls. Most tests run several lines on
 * one session, because what a line leaves behind (game, program, dice roll file, roll count) is
 * what the next one starts from. The last test only groups lines, without playing them, by what
 * forces them to run in order.
 */
#include "play/scheduler.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "automation/auto_bet_file.h"
#include "automation/codes.h"
#include "dice/dice_roll_file.h"
#include "game/game_file.h"
#include "game/new_game.h"
#include "platform/headless_frontend.h"
#include "session.h"
#include "table/catalogue_setup.h"
#include "temp_folder.h"

namespace rs {
namespace {

namespace fs = std::filesystem;

// A strategy text rather than a saved auto-bet file. It is found from the source tree, so the
// tests do not depend on the working directory.
const fs::path kStrategy = fs::path(RAVELSTONE_SOURCE_DIR) / "tests" / "fixtures" / "cli" / "pass_line.txt";

// Binary mode keeps the bytes as given, which the dice roll files need. The stream is a temporary,
// so the file is flushed and closed when the statement ends, before the caller opens it.
void Write(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A game with the given beginning bankroll, saved where the schedule names it.
fs::path SaveNewGame(const fs::path& path, int32_t bankroll) {
  // The game is built in a session of its own, so saving it leaves the caller's session alone. A
  // test can then tell the game on file from the one on its table.
  HeadlessFrontend fe;
  Session s(fe);
  // The beginning bankroll must be set before NewGame, which takes the starting money from it.
  s.game.BeginningBankroll = bankroll;
  NewGame(s);
  std::error_code ec;
  // EXPECT and not ASSERT: a fatal assertion returns without a value, which does not compile in a
  // function that returns a path.
  EXPECT_TRUE(SaveGame(s, path, ec)) << ec.message();
  return path;
}

TEST(ScheduleFile, LinesAreReadWithTheirDefaults) {
  // Seven rows give four lines. The byte order mark with the header, the comment and the blank row
  // yield nothing; the rest mix commas, tabs, a quoted name with a comma inside and a row with
  // only a game.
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
  // A relative name is joined to the folder passed in, so "first.crp" becomes "/plans/first.crp".
  // The absolute name in the third line keeps its own path, and its comma survives because the
  // cell was quoted.
  EXPECT_EQ((*lines)[0].game, "/plans/first.crp");
  EXPECT_EQ((*lines)[0].autoBet, "/plans/plan.txt");
  EXPECT_EQ((*lines)[0].rolls, 500);
  EXPECT_EQ((*lines)[0].seed, 7);
  EXPECT_TRUE(IsCurrentConfiguration((*lines)[1].game));
  EXPECT_TRUE(IsNoAutoBets((*lines)[1].autoBet));
  // A missing seed is empty rather than 0, so it stays distinct from a line that asks for seed 0.
  EXPECT_EQ((*lines)[1].seed, std::nullopt);
  EXPECT_EQ((*lines)[2].game, "/abs/with, comma.crp");
  EXPECT_TRUE(IsNoAutoBets((*lines)[2].autoBet)) << "an empty auto-bets cell plays no program";
  // A row that stops after the game still reads, with a roll count of 0.
  EXPECT_EQ((*lines)[3].rolls, 0);
}

// The save, dice roll and bankroll fields follow the seed, in the order of the window's cells; a
// line without them reads as before.
TEST(ScheduleFile, TheSaveDiceRollAndBankrollFieldsFollowTheSeed) {
  // The save and dice roll columns hold the text after parsing: a path joined to the folder, or a
  // reserved phrase in the letter case it was typed in.
  struct Case {
    const char* text;
    const char* save;
    const char* diceRoll;
    BankrollCell bankroll;
    int32_t amount;
  };
  // An empty cell and an absent one give the same default: "None" for the save, the current
  // configuration for dice and bankroll. A typed 0 is different: it is an amount of zero, as the
  // tab-separated case shows, where two empty cells also hold their places between the tabs.
  const std::vector<Case> cases = {
      {"a.crp, none, 10", "None", "Use current configuration", BankrollCell::Current, 0},
      {"a.crp, none, 10, 1, out.crp, rolls.rol, 2500", "/plans/out.crp", "/plans/rolls.rol",
       BankrollCell::Amount, 2500},
      {"a.crp, none, 10, , NONE, USE CURRENT CONFIGURATION, carry forward from last game", "NONE",
       "USE CURRENT CONFIGURATION", BankrollCell::CarryForward, 0},
      {"a.crp\tnone\t10\t\t/abs/out.crp\t\t0", "/abs/out.crp", "Use current configuration",
       BankrollCell::Amount, 0},
      {"a.crp, none, 10, , , , Use current configuration", "None", "Use current configuration",
       BankrollCell::Current, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ScheduleFileError error;
    const auto lines = ParseSchedule(
        std::string("game,auto-bets,rolls,seed,save,dice-roll,bankroll\n") + c.text, "/plans", error);
    ASSERT_TRUE(lines) << error.message;
    ASSERT_EQ(lines->size(), 1u);
    const ScheduleLine& line = lines->front();
    // Every case shares its first three cells, so these checks show that the added fields do not
    // shift the earlier ones.
    EXPECT_EQ(line.game, "/plans/a.crp");
    EXPECT_EQ(line.rolls, 10);
    EXPECT_EQ(line.save, c.save);
    EXPECT_EQ(line.diceRoll, c.diceRoll);
    EXPECT_EQ(line.bankroll, c.bankroll);
    EXPECT_EQ(line.bankrollAmount, c.amount);
  }
}

TEST(ScheduleFile, BadLinesAreRefusedWithTheirNumber) {
  // The line number counts from 1, and is 0 when the fault belongs to the file as a whole and not
  // to one row.
  struct Case {
    const char* text;
    size_t line;
    const char* says;
  };
  const std::vector<Case> cases = {
      {"a.crp, none, lots\n", 1, "roll count \"lots\""},
      {"# header\na.crp, none, -5\n", 2, "roll count \"-5\""},
      {"a.crp, none, 10, 1.5\n", 1, "seed \"1.5\""},
      {"a.crp, none, 10, 1, s.crp, d.rol, 100, extra\n", 1, "found 8 fields"},
      {"a.crp, none, 10, 1, s.crp, d.rol, 12a\n", 1, "bankroll \"12a\""},
      {"a.crp, none, 10, 1, , , -5\n", 1, "bankroll \"-5\""},
      {"a.crp, none, 10, 1, , , +5\n", 1, "bankroll \"+5\""},
      {"a.crp, none, 10, 1, , , \"1,000\"\n", 1, "bankroll \"1,000\""},
      {"a.crp, none, 10, 1, , , 10000000\n", 1, "bankroll \"10000000\""},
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

// Members are built in declaration order, so the frontend stands ready before the session that
// takes it, and is destroyed after it. The fixture's bankroll of 300 differs from those of the
// saved games, which shows at once whether a line's game was loaded.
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
  // A program with one line, a yes/no question. It goes through the real writer so that the file
  // itself is sound and the question is the only ground for refusing it.
  AutoBet asking;
  AutoBetLine question;
  question.kind = line_kind::kAction;
  question.code = action::kYesNoQuestion;
  question.text = "Go on?";
  asking.lines.push_back(question);
  std::error_code saved;
  ASSERT_TRUE(SaveAutoBetFile(asking, folder.path / "asks.bet", false, saved)) << saved.message();
  // Most cases below name this readable game of 1,000 and spoil one other cell. If the game were
  // put on the table before the later cells were checked, the bankroll would read 1,000 instead of
  // 300.
  const fs::path good = SaveNewGame(folder.path / "good.crp", 1000);
  // Two 16-bit dice per roll, the older layout: the file window would offer to convert it.
  s.table.BankLimit = 5000;  // the table's own limit, which a loaded game keeps
  // The rolls 3-4 and 6-1, each die as two bytes with the low one first. The length of 8 is needed
  // because the text holds zero bytes; without it the string would end after the first byte.
  const std::string olderLayout("\x03\x00\x04\x00\x06\x00\x01\x00", 8);
  Write(folder.path / "older.rol", olderLayout);
  struct Case {
    const char* name;
    ScheduleLine line;
    LineProblem problem;
  };
  // Cells left out keep their defaults, so each line has a single fault. The last case is one
  // dollar over the limit of 5,000 set above.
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
      {"missing dice roll file",
       {.game = good.string(), .rolls = 100, .diceRoll = (folder.path / "gone.rol").string()},
       LineProblem::DiceRollMissing},
      {"a folder named as the dice roll file",
       {.game = good.string(), .rolls = 100, .diceRoll = folder.path.string()},
       LineProblem::DiceRollMissing},
      {"dice roll file of the older layout",
       {.game = good.string(), .rolls = 100, .diceRoll = (folder.path / "older.rol").string()},
       LineProblem::DiceRollRefused},
      {"bankroll beyond the bank limit",
       {.game = good.string(), .rolls = 100, .bankroll = BankrollCell::Amount, .bankrollAmount = 5001},
       LineProblem::BankrollRefused},
  };
  // All cases share one session on purpose: a refused line that changed anything would also upset
  // the cases after it.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ScheduleResult r = RunScheduledLine(s, c.line);
    EXPECT_EQ(r.problem, c.problem);
    EXPECT_FALSE(r.problemText.empty());
    EXPECT_EQ(Bankroll(s.table), 300) << "the good game of the line was not kept";
    EXPECT_EQ(s.stats.RollCount[0], 0);
    EXPECT_TRUE(fe.messages.empty()) << "a schedule asks nothing";
    EXPECT_TRUE(s.recorder.CurrentDiceRollFile.empty());
  }
  // A refused file must keep its bytes too, so the eight written above are compared with what is
  // on disk now.
  EXPECT_EQ(ReadBytes(folder.path / "older.rol"),
            std::vector<uint8_t>(olderLayout.begin(), olderLayout.end()))
      << "a schedule converts none of the player's files";
}

TEST_F(Scheduler, ALinePlaysItsGameAndTheSameSeedPlaysTheSameDice) {
  const fs::path game = SaveNewGame(folder.path / "game.crp", 1000);
  // The values stand in the order game, auto-bets, rolls, seed.
  const ScheduleLine line{game.string(), kStrategy.string(), 200, 42};
  const ScheduleResult first = RunScheduledLine(s, line);
  ASSERT_EQ(first.problem, LineProblem::None) << first.problemText;
  EXPECT_EQ(first.bankrollStart, 1000);
  EXPECT_EQ(first.rolls, 200);
  // Searching backwards from position 0 can match only at the start, so this tests the prefix and
  // leaves the rest of the message open.
  EXPECT_EQ(first.stopMessage.rfind("Stopped by roll count", 0), 0u) << first.stopMessage;
  EXPECT_TRUE(s.run.StopMessage.empty()) << "the row tells the stop, not a notice";
  EXPECT_TRUE(fe.messages.empty());
  // Again on a fresh game, as the simulator plays it: the same figures.
  HeadlessFrontend other;
  // This session has never begun a game; the line's game file has to supply everything. A result
  // that depended on what the first session held before would show as a difference in the cells.
  Session fresh(other);
  fresh.folders.data = folder.path;
  const ScheduleResult second = RunScheduledLine(fresh, line);
  EXPECT_EQ(ScheduleResultCells(second), ScheduleResultCells(first));
}

TEST_F(Scheduler, AGameThatCannotRollEndsItsLineAndTheNextOneRuns) {
  // With no money and no negative bankroll allowed, the strategy can place nothing. Both settings
  // are made before NewGame, and the saved file carries the resulting game.
  s.game.BeginningBankroll = 0;
  s.table.AllowNegativeBankroll = false;
  NewGame(s);
  std::error_code ec;
  ASSERT_TRUE(SaveGame(s, folder.path / "broke.crp", ec));
  const fs::path good = SaveNewGame(folder.path / "good.crp", 500);
  const ScheduleResult broke =
      RunScheduledLine(s, {(folder.path / "broke.crp").string(), kStrategy.string(), 100, 1});
  EXPECT_EQ(broke.problem, LineProblem::None);
  // The bound is 1 and not 0, so the line may make a single roll before it notices that play
  // cannot go on.
  EXPECT_LE(broke.rolls, 1) << "fast play ends at once";
  EXPECT_FALSE(broke.stopMessage.empty());
  // The same session is used again, so this also shows that the stop of the broke game does not
  // carry over: all 50 rolls are played.
  const ScheduleResult next = RunScheduledLine(s, {good.string(), kStrategy.string(), 50, 2});
  EXPECT_EQ(next.rolls, 50);
  EXPECT_FALSE(s.run.HyperDriveRunning);
}

TEST_F(Scheduler, NoneTakesTheProgramAway) {
  const fs::path game = SaveNewGame(folder.path / "game.crp", 100);
  // Preparing is called on its own here, so the program can be looked at as the line set it up,
  // apart from any play.
  ASSERT_EQ(PrepareScheduledLine(s, {game.string(), kStrategy.string(), 10, 1}).problem, LineProblem::None);
  EXPECT_TRUE(s.run.AutoBetActive);
  EXPECT_FALSE(s.autoBet.lines.empty());
  // Keeping the current game means nothing is loaded that could clear the program by itself. The
  // lowercase "none" alone must empty it and switch it off.
  ASSERT_EQ(PrepareScheduledLine(s, {std::string(kUseCurrentConfiguration), "none", 10, {}}).problem,
            LineProblem::None);
  EXPECT_FALSE(s.run.AutoBetActive);
  EXPECT_TRUE(s.autoBet.lines.empty());
  EXPECT_EQ(s.autoPlay.AutoPlayRollCount, 10);
}

// Each choice of the Bankroll cell, on a game of 1,000 that has already been played: the game's own
// bankroll plays on, an amount or a carried bankroll begins a new game of the game's settings.
TEST_F(Scheduler, TheBankrollCellSetsWhereTheLineBegins) {
  const fs::path game = SaveNewGame(folder.path / "game.crp", 1000);
  struct Case {
    const char* name;
    BankrollCell cell;
    int32_t amount;
    int32_t start;
    int32_t rolls;  // of the game when the line ends
  };
  // A start of -1 stands for the bankroll the table held before the line. Rolls tell whether the
  // game went on: the current configuration ends at 20 + 30 = 50, while a new game counts only its
  // own 30. An amount of 0 is a valid start and does not mean "keep what is there".
  const std::vector<Case> cases = {
      {"use current configuration", BankrollCell::Current, 0, -1, 20 + 30},
      {"an amount", BankrollCell::Amount, 2500, 2500, 30},
      {"no money at all", BankrollCell::Amount, 0, 0, 30},
      {"carry forward on the first line", BankrollCell::CarryForward, 0, -1, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The game is loaded and played afresh for 20 rolls in each case, so no case starts from what
    // the one before it left.
    ASSERT_EQ(RunScheduledLine(s, {game.string(), kStrategy.string(), 20, 5}).problem, LineProblem::None);
    const int32_t before = Bankroll(s.table);
    const ScheduleLine line{.game = std::string(kUseCurrentConfiguration),
                            .autoBet = std::string(kUseCurrentConfiguration),
                            .rolls = 30,
                            .seed = 6,
                            .bankroll = c.cell,
                            .bankrollAmount = c.amount};
    // No earlier result is passed, so a carried bankroll has no line to come from and takes the
    // money on the table instead. That differs from passing a result that failed, which is
    // refused.
    const ScheduleResult r = RunScheduledLine(s, line);
    ASSERT_EQ(r.problem, LineProblem::None) << r.problemText;
    EXPECT_EQ(r.bankrollStart, c.start < 0 ? before : c.start);
    EXPECT_EQ(r.rolls, c.rolls);
    if (c.cell != BankrollCell::Current) {
      // The ATM net equals the starting bankroll, so winnings count from zero in the new game. The
      // high and low begin at the start as well and can only move away from it.
      EXPECT_EQ(s.change.AtmNet, r.bankrollStart) << "the new game is measured from its start";
      EXPECT_GE(r.bankrollHigh, r.bankrollStart);
      EXPECT_LE(r.bankrollLow, r.bankrollStart);
    }
  }
  EXPECT_TRUE(fe.messages.empty()) << "a new game of the schedule asks nothing";
}

// The second line starts from the bankroll the first ended with, not from its own game file's; a
// line after one that did not play has nothing to carry and does not start.
TEST_F(Scheduler, CarryForwardStartsFromWhereTheLineBeforeEnded) {
  const fs::path thousand = SaveNewGame(folder.path / "thousand.crp", 1000);
  const fs::path fiveHundred = SaveNewGame(folder.path / "five_hundred.crp", 500);
  const ScheduleResult first = RunScheduledLine(s, {thousand.string(), kStrategy.string(), 60, 3});
  ASSERT_EQ(first.problem, LineProblem::None) << first.problemText;
  // Had the first line ended at 1,000, its end could not be told from its beginning, and the carry
  // check below would prove less.
  ASSERT_NE(first.bankrollEnd, 1000) << "bets were decided";
  const ScheduleLine carried{.game = fiveHundred.string(),
                             .autoBet = kStrategy.string(),
                             .rolls = 40,
                             .seed = 4,
                             .bankroll = BankrollCell::CarryForward};
  // The third argument is the result of the line before. Its end bankroll replaces the 500 of the
  // game file, while the settings come from that file.
  const ScheduleResult second = RunScheduledLine(s, carried, &first);
  ASSERT_EQ(second.problem, LineProblem::None) << second.problemText;
  EXPECT_EQ(second.bankrollStart, first.bankrollEnd);
  EXPECT_EQ(second.rolls, 40);

  const ScheduleResult missing = RunScheduledLine(s, {(folder.path / "gone.crp").string(), "None", 10, {}});
  ASSERT_EQ(missing.problem, LineProblem::GameMissing);
  // Read after the failed line and before the orphan, so the later comparison covers the orphan
  // alone.
  const int32_t bankroll = Bankroll(s.table);
  const ScheduleResult orphan = RunScheduledLine(s, carried, &missing);
  EXPECT_EQ(orphan.problem, LineProblem::NothingToCarry);
  EXPECT_FALSE(orphan.problemText.empty());
  EXPECT_EQ(Bankroll(s.table), bankroll);
  EXPECT_EQ(s.stats.RollCount[0], 40) << "the game is the one the second line left";
}

// A dice roll file plays back from its first roll whatever the table's recorder did, and its end
// ends the line without the rewind question.
TEST_F(Scheduler, ADiceRollFileIsPlayedToItsEnd) {
  // The totals are 7, 4, 11 and 7. Two sevens and a last roll of 2-5 let the checks below see that
  // every record was played, in order.
  const std::vector<uint8_t> rolls = {EncodeRoll(3, 4), EncodeRoll(2, 2), EncodeRoll(6, 5), EncodeRoll(2, 5)};
  Write(folder.path / "four.rol", std::string(rolls.begin(), rolls.end()));
  // A roll count of 0 sets no limit, so only the end of the file can stop this line.
  const ScheduleLine line{.game = std::string(kUseCurrentConfiguration),
                          .autoBet = kStrategy.string(),
                          .rolls = 0,
                          .diceRoll = (folder.path / "four.rol").string()};
  // The second pass continues the same game: 8 rolls and 4 sevens in total. It would add none if
  // the file were taken up where the first pass left it, at its end.
  for (int pass = 1; pass <= 2; ++pass) {
    SCOPED_TRACE(pass);
    const ScheduleResult r = RunScheduledLine(s, line);
    ASSERT_EQ(r.problem, LineProblem::None) << r.problemText;
    EXPECT_EQ(r.stopMessage, "Stopped due to end of Dice Roll File reached.");
    EXPECT_EQ(r.rolls, 4 * pass) << "every roll of the file, from its first";
    EXPECT_EQ(s.dice.DieOne, 2);
    EXPECT_EQ(s.dice.DieTwo, 5);
    EXPECT_EQ(s.stats.RollCount[7], 2 * pass) << "the two sevens of the file";
    EXPECT_TRUE(fe.messages.empty()) << "no rewind question in an unattended schedule";
  }
  // A roll count shorter than the file stops first.
  ScheduleLine shorter = line;
  shorter.rolls = 2;
  // The two full passes left 8 rolls in the game, and this line adds 2 before its count ends it.
  EXPECT_EQ(RunScheduledLine(s, shorter).rolls, 8 + 2);
  EXPECT_TRUE(s.recorder.CurrentDiceRollFile.empty()) << "the file was the lines' own, not the game's";
  ScheduleLine saving = shorter;
  saving.save = (folder.path / "saved.crp").string();
  ASSERT_TRUE(RunScheduledLine(s, saving).saved);
  HeadlessFrontend other;
  Session reopened(other);
  std::error_code ec;
  ASSERT_EQ(LoadGame(reopened, saving.save, ec), kGameLoaded) << ec.message();
  EXPECT_TRUE(reopened.recorder.CurrentDiceRollFile.empty()) << "the saved game plays its own dice";
  // Back to the current dice source after the file lines. Five rolls ended by the count, not by
  // the end of a file, show that the four-roll file is no longer in use.
  ScheduleLine generator = line;
  generator.diceRoll = std::string(kUseCurrentConfiguration);
  generator.rolls = 5;
  generator.save = std::string(kNoSave);
  EXPECT_EQ(RunScheduledLine(s, generator).stopMessage, "Stopped by roll count on Auto-Play screen.");
}

// The game's own dice roll file, here one it records to, is in use again after a line that played
// another, at the record where it stood.
TEST_F(Scheduler, TheGameKeepsItsOwnDiceRollFileAcrossALineThatPlaysAnother) {
  Write(folder.path / "two.rol",
        std::string{static_cast<char>(EncodeRoll(1, 1)), static_cast<char>(EncodeRoll(6, 6))});
  const fs::path recording = folder.path / "recording.rol";
  // From here the game writes its rolls to this file. The next line names no game, so the default
  // keeps the current one and its recorder.
  ASSERT_TRUE(StartRecording(s, recording));
  ASSERT_EQ(RunScheduledLine(s, {.rolls = 3, .seed = 1}).rolls, 3);
  // Records count from 1, so after three rolls the next is the fourth.
  ASSERT_EQ(s.recorder.NextRollRecord, 4);
  // The count continues from 3 because the game is still the same one. The recorder must come back
  // with its file, its mode and its position; a wrong position would overwrite or skip records on
  // the next roll.
  const ScheduleResult r = RunScheduledLine(s, {.rolls = 0, .diceRoll = (folder.path / "two.rol").string()});
  EXPECT_EQ(r.rolls, 3 + 2);
  EXPECT_EQ(s.recorder.CurrentDiceRollFile, recording);
  EXPECT_TRUE(RecorderRecording(s));
  EXPECT_EQ(s.recorder.NextRollRecord, 4);
  // One byte per roll: three recorded rolls make three bytes, and five would mean the played-back
  // ones had been written too.
  EXPECT_EQ(fs::file_size(recording), 3u) << "the played-back rolls were not recorded";
}

// The line's game is saved once it has played; a save that fails keeps the old file and says so in
// the row.
TEST_F(Scheduler, TheSaveFileHoldsTheGameAsTheLineEnded) {
  const fs::path game = SaveNewGame(folder.path / "game.crp", 1000);
  const fs::path saved = folder.path / "after.crp";
  const ScheduleLine line{
      .game = game.string(), .autoBet = kStrategy.string(), .rolls = 25, .seed = 8, .save = saved.string()};
  const ScheduleResult r = RunScheduledLine(s, line);
  ASSERT_EQ(r.problem, LineProblem::None) << r.problemText;
  EXPECT_TRUE(r.saved);
  EXPECT_TRUE(r.saveProblem.empty());
  HeadlessFrontend other;
  Session reopened(other);
  reopened.folders.data = folder.path;
  std::error_code ec;
  ASSERT_EQ(LoadGame(reopened, saved, ec), kGameLoaded) << ec.message();
  EXPECT_EQ(Bankroll(reopened.table), r.bankrollEnd);
  EXPECT_EQ(reopened.stats.RollCount[0], 25);
  EXPECT_TRUE(reopened.autoBet.lines.empty()) << "a strategy text is no auto-bet file a game can name";

  // For the save cell, the current configuration means the same as "None": there is no save and no
  // complaint about one.
  for (const char* none : {"None", "use current configuration"}) {
    ScheduleLine unsaved = line;
    unsaved.save = none;
    const ScheduleResult plain = RunScheduledLine(s, unsaved);
    EXPECT_FALSE(plain.saved) << none;
    EXPECT_TRUE(plain.saveProblem.empty()) << none;
  }

  const std::vector<uint8_t> before = ReadBytes(saved);
  ScheduleResult failed;
  {
    // The limit lives only inside these braces. The line plays in full and then fails to write its
    // game beyond 16 KB, and the limit is gone before the files are read back.
    FileSizeLimit fullDisk(16 * 1024);
    failed = RunScheduledLine(s, line);
  }
  // A failed save is no line problem, because the line did play. It is told in a field of its own,
  // and the outcome text gives the stop first and the save problem after it.
  EXPECT_EQ(failed.problem, LineProblem::None);
  EXPECT_FALSE(failed.saved);
  EXPECT_NE(failed.saveProblem.find(saved.string()), std::string::npos) << failed.saveProblem;
  EXPECT_NE(ScheduleOutcomeText(failed).find(failed.saveProblem), std::string::npos);
  EXPECT_EQ(ScheduleOutcomeText(failed).rfind("Stopped by roll count", 0), 0u);
  EXPECT_EQ(ReadBytes(saved), before) << "the old file is whole";
}

// The lines that must play in order stay together: a carried bankroll with the line before it, a
// saved file with every line that saves or opens it.
TEST(ScheduleGroups, LinesThatShareABankrollOrAFilePlayTogether) {
  // Sets only the three cells that grouping depends on; the rest keep their defaults.
  const auto line = [](std::string game, std::string save, BankrollCell bankroll) {
    return ScheduleLine{.game = std::move(game), .save = std::move(save), .bankroll = bankroll};
  };
  constexpr BankrollCell kOwn = BankrollCell::Current;
  constexpr BankrollCell kCarry = BankrollCell::CarryForward;
  const std::string current(kUseCurrentConfiguration);
  struct Case {
    const char* name;
    std::vector<ScheduleLine> lines;
    std::vector<std::vector<size_t>> groups;
  };
  const std::vector<Case> cases = {
      {"independent lines", {line("/a.crp", "None", kOwn), line("/a.crp", "None", kOwn)}, {{0}, {1}}},
      {"a chain of carried bankrolls",
       {line(current, "None", kOwn), line(current, "None", kCarry), line(current, "None", kCarry),
        line(current, "None", kOwn)},
       {{0, 1, 2}, {3}}},
      {"a line that opens what another saves",
       {line("/b.crp", "None", kOwn), line("/a.crp", "/x/../b.crp", kOwn), line("/c.crp", "None", kOwn)},
       {{0, 1}, {2}}},
      {"two lines saving one file",
       {line(current, "/s.crp", kOwn), line("/a.crp", "/s.crp", kOwn)},
       {{0, 1}}},
      {"a file only read is shared freely",
       {line("/a.crp", "None", kOwn), line("/a.crp", "/z.crp", kOwn)},
       {{0}, {1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ScheduleGroups(c.lines), c.groups);
  }
}

}  // namespace
}  // namespace rs
