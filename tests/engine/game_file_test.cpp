/*
 * Saves and loads whole games and compares them field by field or byte by byte. Player builds a
 * session in mid-hand and writes it with SaveGame; Fresh is a second session on the same data
 * folder that reads it back with LoadGame. Many tests take a good file, alter a few bytes at a
 * record and offset, and then check whether the load refuses the file, puts a default in place of
 * the value or cuts it to range. Others change the files that a game refers to, or make the save
 * itself fail.
 */
#include "game/game_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "automation/auto_bet_file.h"
#include "automation/codes.h"
#include "automation/program.h"
#include "dice/dice_roll_file.h"
#include "expect_message.h"
#include "platform/headless_frontend.h"
#include "play/roll_engine.h"
#include "preset_dice.h"
#include "session.h"
#include "stats/rolls_since.h"
#include "table/catalogue_setup.h"
#include "table/placement.h"
#include "temp_folder.h"

namespace rs {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

const fs::path kFixtures = fs::path(RAVELSTONE_SOURCE_DIR) / "tests" / "fixtures";

// Turns a record number, counted from 1, and an offset within the 256-byte record into a position
// in the file. At(3, 130) is 2 * 256 + 130 = 642.
size_t At(int record, size_t offset) {
  return static_cast<size_t>(record - 1) * 256 + offset;
}
// Copies the bytes as they lie in memory, which also avoids an unaligned store through a cast
// pointer. The helpers do not check the position, so the buffer must already reach past the field.
void Put16(Bytes& b, size_t at, int16_t v) {
  std::memcpy(&b[at], &v, 2);
}
void Put32(Bytes& b, size_t at, int32_t v) {
  std::memcpy(&b[at], &v, 4);
}
void PutFloat(Bytes& b, size_t at, float v) {
  std::memcpy(&b[at], &v, 4);
}
int32_t Get32(const Bytes& b, size_t at) {
  int32_t v = 0;
  std::memcpy(&v, &b[at], 4);
  return v;
}
// Text fields have a fixed width and are filled with blanks. The resize pads a short text and cuts
// a long one, so nothing of the field's former content shows behind the new text.
void PutText(Bytes& b, size_t at, const std::string& text, size_t width) {
  std::string field = text;
  field.resize(width, ' ');
  std::memcpy(&b[at], field.data(), width);
}
std::string GetText(const Bytes& b, size_t at, size_t width) {
  std::string text(reinterpret_cast<const char*>(&b[at]), width);
  // For a field of blanks find_last_not_of returns npos; adding 1 wraps round to 0 and the result
  // is an empty text.
  return text.substr(0, text.find_last_not_of(' ') + 1);
}
// Where two files first differ, as a record and offset, or "" when they are the same.
std::string Difference(const Bytes& a, const Bytes& b) {
  std::string where;
  // Stops once 200 characters of differences are collected, so that two quite different files do
  // not flood the report. A byte that one file lacks counts as a difference. Position 300, for
  // example, is reported as record 2 offset 44.
  for (size_t i = 0; i < std::max(a.size(), b.size()) && where.size() < 200; ++i)
    if (i >= a.size() || i >= b.size() || a[i] != b[i])
      where += "record " + std::to_string(i / 256 + 1) + " offset " + std::to_string(i % 256) + "; ";
  return where;
}
void WriteBytes(const fs::path& path, const Bytes& bytes) {
  std::error_code ec;
  ASSERT_TRUE(ReplaceFile(path, bytes, ec)) << ec.message();
}

AutoBetLine SetFlagLine(std::string flag, bool value) {
  AutoBetLine line;
  line.kind = line_kind::kAction;
  line.code = action::kSetFlag;
  line.text = flag;
  // True is stored as -1 and False as 0.
  line.amount = value ? -1 : 0;
  line.display = "Set flag " + flag + (value ? " True" : " False");
  return line;
}

// A player with a data folder, a strategy file and a dice roll file beside it.
struct Player {
  TempFolder temp;
  HeadlessFrontend fe;
  Session s{fe};

  Player() { Join(s); }

  // Gives a session this player's data folder. Fresh uses it too, so that both sessions agree on
  // where the default game and its files are.
  void Join(Session& session) const {
    session.folders.data = temp.path / "data";
    fs::create_directories(session.folders.data);
  }
  fs::path File(const std::string& name) const { return temp.path / name; }

  void Bet(int i, double amount) {
    // Places the chips on the bet's own spot, so the table gets chip records along with the
    // amount.
    PlaceBet(s, i, amount, static_cast<int>(s.table.ChipX[i]), static_cast<int>(s.table.ChipY[i]));
  }
  void Roll(int d1, int d2) { test::RollPresetDice(s, d1, d2); }

  // A game in the middle of a hand: a point of 6 with odds, a come bet moved to 5, a place and a
  // buy bet, statistics and history from the rolls, flags, notes, a chip stack and a dice roll
  // file in playback.
  void PlayIntoAHand() {
    Bankroll(s.table) = 1000;
    s.game.BeginningBankroll = 1000;
    s.change.AtmNet = 1000;
    s.table.SettleMode = 1;
    s.table.TableMaximum = 2000;
    s.table.BuyVigRate = 0.04;
    s.windows.ChipStyle = 3;
    s.windows.MainLeft = 120;
    s.windows.MainTop = 80;
    s.history.AverageLength = 50;
    s.autoPlay.StopConditions[3] = true;
    s.autoBetRun.ChipStackName[5] = "rainy day";
    s.table.VisibleStack[2] = 110;
    s.table.amountBox.BetIndex = bet::kField;
    s.table.amountBox.shown = true;

    std::error_code ec;
    s.autoBet.lines = {SetFlagLine("hot", true), SetFlagLine("cold", false)};
    const fs::path strategy = File("strategy.bet");
    // The strategy has to be on disk before a game is saved, because the game file holds a
    // reference to it and not the lines themselves.
    ASSERT_TRUE(SaveAutoBetFile(s.autoBet, strategy, false, ec)) << ec.message();
    s.autoBetEditor.CurrentAutoBetFile = strategy;
    // Compiling creates the flags, one for each name, so it must come before their states are set.
    // The two states chosen differ, and a load that mixed them up or reset them would be noticed.
    CompileProgram(s.autoBet, s.autoBetRun.flags);
    s.autoBetRun.flags[0].FlagState = flag_state::kTrue;
    s.autoBetRun.flags[1].FlagState = flag_state::kTurnedFalse;

    // The order follows the rules of the game. The 2 and 4 set the point of 6, which the odds bet
    // needs, and the 3 and 2 carry the come bet to the 5. The final 1 and 2 make the third roll,
    // the count that later tests expect.
    Bet(bet::kPassLine, 10);
    Roll(2, 4);
    Bet(bet::kPassLineOdds, 20);
    Bet(bet::kCome, 5);
    Roll(3, 2);
    Bet(bet::kPlace4 + 4, 12);  // place 8
    Bet(bet::kBuy4, 25);
    Roll(1, 2);
    // A chip stack may hold a negative amount, unlike a bet, where
    // DamagedFilesAreRefusedLeavingTheGameAsItWas expects a refusal.
    s.table.BetAmount[bet::kChipStack0 + 1] = -50;

    const fs::path rolls = temp.CopyIn(kFixtures / "dice" / "good.rol");
    ASSERT_TRUE(OpenDiceRollFile(s, rolls));
    ASSERT_TRUE(SetDiceFileMode(s, recorder::kPlayback));
    // Stands for a playback that has used two rolls: record 2 was the last one read and record 3
    // comes next.
    s.recorder.NextRollRecord = 3;
    s.recorder.LastRollRecord = 2;
  }

  // Saving is not neutral for the session: it makes the file the current game, sets the caption
  // and clears the changed mark. A test that needs the old values must keep them or set them
  // again.
  Bytes Saved(const std::string& name) {
    std::error_code ec;
    EXPECT_TRUE(SaveGame(s, File(name), ec)) << ec.message();
    return ReadBytes(File(name));
  }
};

// A second session of the same player, started afresh.
struct Fresh {
  HeadlessFrontend fe;
  Session s{fe};
  explicit Fresh(const Player& p) { p.Join(s); }
};

TEST(GameFile, MidHandGameSurvivesSaveAndLoadByteForByte) {
  Player p;
  p.PlayIntoAHand();
  const Bytes first = p.Saved("game.crp");

  Fresh f(p);
  std::error_code ec;
  ASSERT_EQ(LoadGame(f.s, p.File("game.crp"), ec), kGameLoaded) << ec.message();
  EXPECT_TRUE(f.fe.messages.empty());

  const Table& t = f.s.table;
  EXPECT_EQ(t.Point, 6);
  EXPECT_EQ(t.BetAmount[bet::kPassLineOdds], 20);
  EXPECT_EQ(t.BetAmount[bet::kCome4 + 1], 5);  // the come bet on 5
  EXPECT_EQ(t.BetAmount[bet::kChipStack0 + 1], -50);
  EXPECT_EQ(t.PayoffNum[bet::kPassLineOdds], 6);
  EXPECT_EQ(t.PayoffDen[bet::kPassLineOdds], 5);
  // The total is not trusted from the file but worked out again, so it is compared with the live
  // session's total.
  EXPECT_DOUBLE_EQ(t.TotalBets, p.s.table.TotalBets);
  EXPECT_EQ(t.Chips.size(), p.s.table.Chips.size());
  EXPECT_EQ(f.s.stats.RollCount[0], 3);
  // Set to the number of rolls in the loaded statistics.
  EXPECT_EQ(f.s.autoBetRun.RollCountSeen, 3);
  EXPECT_EQ(f.s.history.HistoryCount, p.s.history.HistoryCount);
  ASSERT_EQ(f.s.autoBetRun.flags.size(), 2u);
  EXPECT_EQ(f.s.autoBetRun.flags[0].FlagState, flag_state::kTrue);
  EXPECT_EQ(f.s.autoBetRun.flags[1].FlagState, flag_state::kTurnedFalse);
  EXPECT_EQ(f.s.autoBet.lines.size(), 2u);
  EXPECT_EQ(f.s.autoBetEditor.CurrentAutoBetFile, p.File("strategy.bet"));
  EXPECT_EQ(f.s.recorder.CurrentDiceRollFile, p.File("good.rol"));
  EXPECT_EQ(f.s.recorder.DiceFileMode, recorder::kPlayback);
  EXPECT_EQ(f.s.recorder.NextRollRecord, 3);
  // The mark is placed at the next record, so no selection remains from the time of the save.
  EXPECT_EQ(f.s.recorder.RollMark, 3);
  EXPECT_EQ(f.s.autoBetRun.ChipStackName[5], "rainy day");
  // The slot shows stack position 110, and the name counts stacks from position 100, hence number
  // 10.
  EXPECT_EQ(t.BetName[bet::kChipStack0 + 2], "Chip-Stack # 10");
  EXPECT_EQ(f.s.game.Caption, "Ravelstone (" + p.File("game.crp").string() + ")");
  EXPECT_EQ(f.s.game.CurrentGameFile, p.File("game.crp").string());
  EXPECT_TRUE(f.s.windows.MoveToStoredPlace);
  EXPECT_FALSE(f.s.run.GameModified);
  EXPECT_TRUE(f.s.run.TableRedrawFlag);
  // The program just read is the snapshot that hot-key runs restore.
  EXPECT_TRUE(fs::exists(f.s.folders.data / "active.tmp"));

  std::error_code saveEc;
  ASSERT_TRUE(SaveGame(f.s, p.File("again.crp"), saveEc)) << saveEc.message();
  // Saving the loaded game again covers the fields not listed above: a value lost or altered on
  // the way in shows up as a differing record. The two names differ, which is harmless only as
  // long as a game file does not contain its own name.
  EXPECT_EQ(Difference(ReadBytes(p.File("again.crp")), first), "");
}

// Every field of a file composed by hand from the record layout (make_fixture.py).
TEST(GameFile, HandComposedFileFillsEveryField) {
  Player p;
  // Set before the load to show that the tools and chip values among the money positions keep what
  // the session has. The same 25 is expected further down in the copy of the table before the
  // roll.
  p.s.table.BetAmount[bet::kChipRack + 2] = 25;
  std::error_code ec;
  ASSERT_EQ(LoadGame(p.s, kFixtures / "game" / "handmade.crp", ec), kGameLoaded) << ec.message();
  const Session& s = p.s;
  const Table& t = s.table;
  EXPECT_TRUE(p.fe.messages.empty());

  // Records 1 and 3.
  EXPECT_EQ(s.windows.MainLeft, 321);
  EXPECT_EQ(s.windows.MainTop, 123);
  EXPECT_EQ(t.TableMinimum, 5);
  EXPECT_EQ(t.TableMaximum, 2500);
  EXPECT_EQ(t.OddsMultiple4and10, 3.0);
  EXPECT_EQ(t.OddsMultiple5and9, 4.0);
  EXPECT_EQ(t.OddsMultiple6and8, 5.0);
  EXPECT_EQ(t.OddsRoundingMode, 2);
  EXPECT_EQ(t.MessageFlags, 7);
  EXPECT_EQ(t.BarNumber, 2);
  EXPECT_EQ(t.SelectedChip, 3);
  EXPECT_EQ(s.windows.ChipStyle, 4);
  EXPECT_EQ(s.dice.DiceStyle, 6);
  EXPECT_EQ(t.FieldRule, 1);
  EXPECT_EQ(s.sound.StackSoundSet, 2);
  EXPECT_EQ(s.sound.DiceSound, 3);
  EXPECT_EQ(s.sound.ChipSound, 1);
  EXPECT_EQ(s.sound.WinSound, 0);
  EXPECT_TRUE(s.sound.AutoBetSoundOff);
  EXPECT_FALSE(s.sound.SoundOff);
  EXPECT_EQ(t.BuyVigRate, 0.04);  // exactly, not the single-precision 0.0399999991
  EXPECT_FALSE(t.BuyVigUpFront);
  EXPECT_EQ(t.LayVigRate, 0.05);
  EXPECT_TRUE(t.LayVigUpFront);
  EXPECT_TRUE(t.AllowPutBets);
  EXPECT_EQ(s.stats.RollsPerHour, 90);
  EXPECT_EQ(t.AutoAdjustMode, 1);
  EXPECT_TRUE(t.RestackChips);
  EXPECT_TRUE(t.AutoTakeFullOdds);
  EXPECT_FALSE(t.AutoLayFullOdds);
  EXPECT_TRUE(t.PlaceOffPoint);
  EXPECT_EQ(t.SettleMode, 3);
  EXPECT_FALSE(s.autoPlay.AutoPlayOn);
  EXPECT_EQ(s.autoPlay.AutoPlayRollCount, 250);
  EXPECT_EQ(s.autoPlay.AutoPlayRollsLeft, 17);
  EXPECT_EQ(s.autoPlay.AutoPlayDelay, 2);
  // Checks all the conditions, so that one read from a neighbouring field is caught as well as a
  // missing one; 0 and 16 are the two switched on.
  for (int k = 0; k < stop::kCount; ++k)
    EXPECT_EQ(s.autoPlay.StopConditions[k], k == 0 || k == 16) << k;
  EXPECT_TRUE(s.run.AutoBetActive);
  EXPECT_TRUE(s.autoBetRun.ShowSteps);
  EXPECT_TRUE(s.windows.AutoBetLineNumbers);
  EXPECT_EQ(t.Point, 6);
  EXPECT_EQ(s.dice.DieOne, 2);
  EXPECT_EQ(s.dice.DieTwo, 4);
  EXPECT_EQ(s.stats.BankrollHigh, 1500);
  EXPECT_EQ(s.stats.BankrollLow, 800);
  EXPECT_EQ(s.history.HistoryCount, 3);
  EXPECT_FALSE(s.history.AutoPrint);
  EXPECT_EQ(s.history.GraphScale, 2);
  EXPECT_EQ(s.history.DefaultGraphScale, 4);
  EXPECT_EQ(s.history.GraphTop, 1600);
  EXPECT_TRUE(s.history.ShowCursors);
  EXPECT_EQ(s.history.ColourScheme, 5);
  EXPECT_EQ(s.history.ScaleMode, 0);
  EXPECT_EQ(s.history.FillMode, 2);
  EXPECT_FALSE(s.history.ShowGrid);
  EXPECT_FALSE(s.history.ShowAverage);
  EXPECT_EQ(s.history.AverageLength, 40);
  EXPECT_EQ(s.game.NewGameBankrollRule, 2);
  EXPECT_EQ(s.game.BeginningBankroll, 1000);
  EXPECT_EQ(s.stats.BankrollSum, 3210.5);
  EXPECT_EQ(s.change.AtmNet, 1000);
  EXPECT_EQ(s.windows.AtmAmount, 250);
  EXPECT_EQ(s.dice.Seed, 0.25);
  EXPECT_EQ(s.dice.LastSeed, 0.5);

  // Record 4.
  EXPECT_EQ(s.dice.DiceLandingRule, 2);
  EXPECT_EQ(t.LayBias, 1);
  EXPECT_EQ(t.PlaceBias, 2);
  EXPECT_EQ(t.DoOddsBias, 1);
  EXPECT_EQ(t.DontOddsBias, 2);
  EXPECT_EQ(s.windows.ActiveTab, 3);
  EXPECT_EQ(s.recorder.DiceFileMode, recorder::kOff);
  EXPECT_EQ(s.windows.InsertMode, 1);
  EXPECT_TRUE(s.windows.PrintDicePair);
  EXPECT_FALSE(s.windows.PrintRollNumbers);
  EXPECT_TRUE(s.windows.PrintSelectionOnly);
  EXPECT_EQ(s.windows.PrintFontSize, 14);
  EXPECT_EQ(s.windows.MainWindowState, kWindowMaximised);
  EXPECT_EQ(s.windows.StackOptionBits, 5);
  EXPECT_EQ(s.windows.StackScrollPos, 7);
  EXPECT_EQ(s.roll.RollPoint, 6);
  EXPECT_EQ(s.roll.PriorRollPoint, 0);
  EXPECT_EQ(s.windows.PositiveColour, 0);
  EXPECT_EQ(s.windows.NegativeColour, 0);
  EXPECT_TRUE(t.HopPanelShown);
  EXPECT_EQ(s.dice.RngChoice, 0);  // 7 names no generator
  EXPECT_TRUE(s.dice.AskForSeed);
  EXPECT_FALSE(s.dice.ReseedEachGame);
  EXPECT_TRUE(t.amountBox.shown);
  EXPECT_EQ(t.amountBox.BetIndex, 1);  // 90 is a tool, not a bet
  // The amount box is placed 11 units left of and above the spot of its bet, taken from the bet
  // finally chosen and not from the one in the file.
  EXPECT_EQ(t.amountBox.x, t.ChipX[1] - 11);
  EXPECT_EQ(t.amountBox.y, t.ChipY[1] - 11);
  EXPECT_TRUE(s.windows.ShowSetDiceMenu);
  EXPECT_FALSE(t.ShowAmounts);
  EXPECT_FALSE(t.AllowNegativeBankroll);
  EXPECT_EQ(t.VisibleStack[1], 101);  // 250 is no chip stack: the slot keeps its stack
  EXPECT_EQ(t.VisibleStack[2], 110);
  EXPECT_EQ(t.VisibleStack[3], 103);
  EXPECT_EQ(t.VisibleStack[4], 199);
  EXPECT_EQ(t.BetName[bet::kChipStack0 + 4], "Chip-Stack # 99");
  EXPECT_EQ(t.LayVigRounding, 1);
  EXPECT_EQ(t.BuyVigRounding, 2);
  EXPECT_DOUBLE_EQ(s.stats.CompPercent, 12.345);
  EXPECT_EQ(s.stats.CompBetMask, (std::array<int32_t, 3>{7, 0, -1}));
  EXPECT_EQ(s.stats.CompBasis, 2);
  EXPECT_FALSE(s.windows.MouseToButtons);

  // The money arrays: the chip values and tools keep their current values.
  EXPECT_EQ(Bankroll(t), 1234);
  EXPECT_EQ(t.BetAmount[1], 41);
  EXPECT_EQ(t.BetAmount[bet::kPassLine], 10);
  EXPECT_EQ(t.BetAmount[bet::kPassLineOdds], 20);
  EXPECT_EQ(t.BetAmount[bet::kField], 5);
  EXPECT_EQ(t.BetAmount[bet::kBig6], 6);
  EXPECT_EQ(t.BetAmount[bet::kChipRack], 1);
  EXPECT_EQ(t.BetAmount[150], -40);
  EXPECT_EQ(t.BetAmount[200], 9);
  // The copies of the table before and after the roll are restored separately from the current
  // amounts: position 0 is 1234 now but 1200 after the roll.
  EXPECT_EQ(s.roll.TableBeforeRoll[bet::kPassLine], 10);
  EXPECT_EQ(s.roll.TableBeforeRoll[bet::kChipRack + 2], 25);
  EXPECT_EQ(s.roll.AmountAfterRoll[0], 1200);
  EXPECT_EQ(t.EstablishedAmount[bet::kPassLine], 10);
  EXPECT_EQ(t.LayVig[bet::kLay4], 2);
  EXPECT_EQ(t.BuyVig[bet::kBuy4 + 5], 0) << "the $1 stored on Buy 10, which holds no bet, is cleared";
  // The stored total (99999) is recomputed: bets 1..83 and the lay vig charged up front.
  EXPECT_EQ(t.TotalBets, 41 + 10 + 20 + 5 + 6 + 2);
  // Odds on a point of 6 pay 6 to 5. The ratio depends on the point, so the load has to set it.
  EXPECT_EQ(t.PayoffNum[bet::kPassLineOdds], 6);  // the point's odds ratio
  EXPECT_EQ(t.PayoffDen[bet::kPassLineOdds], 5);

  // Working states and the statistics.
  EXPECT_EQ(t.ComeOutState[1], BetState::NotWorking);
  EXPECT_EQ(t.ComeOutState[2], BetState::Working);
  EXPECT_EQ(t.WorkingState[bet::kPassLine], BetState::CalledOn);
  EXPECT_EQ(t.WorkingState[bet::kBig6], BetState::CalledOff);
  EXPECT_EQ(t.WorkingState[bet::kField], BetState::Working);
  EXPECT_EQ(s.stats.DecidedStats[3][2], 7.5);
  EXPECT_EQ(s.stats.DecidedStats[100][14], 3.0);
  EXPECT_EQ(s.stats.WonStats[1][1], 2.0);
  EXPECT_EQ(s.stats.LostStats[43][0], 4.0);
  EXPECT_EQ(s.history.BankrollHistory[2], 1500);
  // This entry lies beyond the three that HistoryCount declares. It is kept, but the page's low
  // below is 800 and not 5.
  EXPECT_EQ(s.history.BankrollHistory[700], 5);
  EXPECT_EQ(s.history.PageHigh, 1500);
  EXPECT_EQ(s.history.PageLow, 800);
  EXPECT_EQ(s.stats.WinLossStreak[7], -3);
  EXPECT_TRUE(s.stats.DecidedLastRoll[43]);
  EXPECT_FALSE(s.stats.DecidedLastRoll[44]);
  EXPECT_EQ(s.stats.RollCount[0], 42);
  EXPECT_EQ(s.stats.RollCount[6], 9);
  EXPECT_EQ(RollsSinceLast(s.stats, 0), 42);
  EXPECT_EQ(RollsSinceLast(s.stats, 3), 11);
  EXPECT_EQ(s.stats.OutcomeCount[2], 4);
  EXPECT_EQ(s.stats.OutcomeCountBefore[2], 3);
  // Outcome 21 has two distances, one as it stands now and one from before the last roll, and they
  // must not be exchanged.
  EXPECT_EQ(RollsSince(s.stats, 21), 8);
  EXPECT_EQ(RollsSinceBefore(s.stats, 21), 7);
  EXPECT_EQ(s.stats.GapHistogram[5][7], 13);
  EXPECT_EQ(s.stats.GapHistogram[21][200], 99);
  EXPECT_EQ(s.stats.BetsDecided, 12);
  EXPECT_EQ(s.stats.BetsWon, 7);
  EXPECT_EQ(s.stats.BetsLost, 5);
  EXPECT_EQ(s.stats.AmountDecided, 300);
  EXPECT_EQ(s.stats.AmountWon, 180);
  EXPECT_EQ(s.stats.AmountLost, 120);
  EXPECT_EQ(s.stats.HandStats[3], 11);
  // Matches the 42 rolls in RollCount[0] above.
  EXPECT_EQ(s.autoBetRun.RollCountSeen, 42);
  EXPECT_EQ(s.autoBetRun.ChipStackName[4], "rainy day");
  EXPECT_EQ(s.autoBetRun.ChipStackName[99], "last");
  EXPECT_EQ(s.autoBetRun.ChipStackName[0], "");
  ASSERT_EQ(t.Chips.size(), 2u);
  EXPECT_EQ(t.Chips[0].BetIndex, bet::kPassLine);
  EXPECT_EQ(t.Chips[0].type, 2);
  EXPECT_EQ(t.Chips[0].x, 300);
  EXPECT_EQ(t.Chips[0].y, 200);
  // Position 0 is a valid place for a chip, so the record must not be dropped as empty.
  EXPECT_EQ(t.Chips[1].BetIndex, 0);
}

// The format line decides, and both ends of the file's last record are read the same way.
TEST(GameFile, AcceptsItsTwoFormatLinesAndAPaddedOrUnpaddedEnd) {
  const Bytes handmade = ReadBytes(kFixtures / "game" / "handmade.crp");
  struct Case {
    const char* name;
    std::function<void(Bytes&)> change;
    int32_t result;
  };
  // Padding to At(283, 0) makes the file 282 * 256 = 72192 bytes, the end of record 282. Both that
  // length and the shorter one as composed are accepted. Of the two accepted format lines the
  // earlier one names another program, so neither the program name nor the number alone can
  // decide.
  const std::vector<Case> cases = {
      {"as composed", [](Bytes&) {}, kGameLoaded},
      {"padded to whole records", [](Bytes& b) { b.resize(At(283, 0), 0); }, kGameLoaded},
      {"earlier program name", [](Bytes& b) { PutText(b, 0, "Kestrova Game File, Data Format 4.2", 92); },
       kGameLoaded},
      {"older format", [](Bytes& b) { PutText(b, 0, "Ravelstone Game File, Data Format 4.1", 92); },
       kGameRefused},
      {"an auto-bet file", [](Bytes& b) { PutText(b, 0, "Ravelstone AutoBets, Data Format 3.9", 92); },
       kGameRefused},
  };
  for (const Case& c : cases) {
    Player p;
    Bytes bytes = handmade;
    c.change(bytes);
    WriteBytes(p.File("game.crp"), bytes);
    std::error_code ec;
    EXPECT_EQ(LoadGame(p.s, p.File("game.crp"), ec), c.result) << c.name;
    // The player's table is new, without a point, so 0 shows that a refused file changed nothing
    // and 6 that the file was taken.
    EXPECT_EQ(p.s.table.Point, c.result == kGameLoaded ? 6 : 0) << c.name;
    // Outside the file window (at start-up, for the scheduler) a refusal is silent.
    EXPECT_TRUE(p.fe.messages.empty()) << c.name;
  }
}

// A damaged file is refused with the player's notice, and nothing of the game changes.
TEST(GameFile, DamagedFilesAreRefusedLeavingTheGameAsItWas) {
  struct Case {
    const char* name;
    std::function<void(Bytes&)> damage;
  };
  // Each entry spoils one thing in an otherwise good file. Some cut it short: At(100, 17) leaves
  // 99 * 256 + 17 = 25361 bytes. Some declare more than the file can hold, such as 32767 chips,
  // and the load must see that before it reads or reserves for them. Others hold values that the
  // game cannot have, such as a point of 7, for which no default would make sense.
  const std::vector<Case> cases = {
      {"empty", [](Bytes& b) { b.clear(); }},
      {"cut inside the header", [](Bytes& b) { b.resize(60); }},
      {"cut inside the statistics", [](Bytes& b) { b.resize(At(100, 17)); }},
      {"cut inside the chip list", [](Bytes& b) { b.resize(At(282, 12)); }},
      {"more chips than records", [](Bytes& b) { Put16(b, At(3, 130), 32767); }},
      {"negative chip count", [](Bytes& b) { Put16(b, At(3, 130), -1); }},
      {"more flags than records", [](Bytes& b) { Put16(b, At(3, 162), 30000); }},
      {"negative flag count", [](Bytes& b) { Put16(b, At(3, 162), -2); }},
      {"history count beyond a page", [](Bytes& b) { Put16(b, At(3, 172), 526); }},
      {"point of 7", [](Bytes& b) { Put16(b, At(3, 132), 7); }},
      {"die of 0", [](Bytes& b) { Put16(b, At(3, 134), 0); }},
      {"die of 7", [](Bytes& b) { Put16(b, At(3, 136), 7); }},
      {"roll point of 3", [](Bytes& b) { Put32(b, At(4, 15 * 4), 3); }},
      {"working state 9", [](Bytes& b) { Put16(b, At(20, 2 * 44), 9); }},
      {"negative bet", [](Bytes& b) { Put32(b, At(5, 4 * 43), -10); }},
      {"bet above the bank limit", [](Bytes& b) { Put32(b, At(5, 4 * 49), 10000000); }},
      {"chip of kind 9", [](Bytes& b) { Put16(b, At(282, 2), 9); }},
      {"chip on position 300", [](Bytes& b) { Put16(b, At(282, 0), 300); }},
      {"far too long", [](Bytes& b) { b.resize(4 << 20, 0); }},
  };
  const Bytes handmade = ReadBytes(kFixtures / "game" / "handmade.crp");
  for (const Case& c : cases) {
    Player p;
    p.PlayIntoAHand();
    p.s.run.GameModified = true;
    const Bytes before = p.Saved("before.crp");
    // The save just made cleared the mark. It is set again so that a refused load can be seen to
    // leave it alone.
    p.s.run.GameModified = true;
    const std::string caption = p.s.game.Caption;
    Bytes bytes = handmade;
    c.damage(bytes);
    WriteBytes(p.File("damaged.crp"), bytes);
    // Drops what was recorded while the game was set up, since ExpectOneMessage counts the
    // messages.
    p.fe.messages.clear();
    // The refusal is shown only while the file window is active; the test above runs the same kind
    // of refusal without it and expects silence.
    p.fe.activeWindow = "frmFile";

    std::error_code ec;
    EXPECT_EQ(LoadGame(p.s, p.File("damaged.crp"), ec), kGameRefused) << c.name;
    // Refusal is a verdict on the content of a file that was read without trouble, so the error
    // code stays clear. A file that cannot be read gives kGameReadFailed and sets it.
    EXPECT_FALSE(ec) << c.name;
    ExpectOneMessage(
        p.fe,
        p.File("damaged.crp").string() + "\r" +
            "is either from an older version, has been corrupted, or is not a true Ravelstone game "
            "file.",
        "Unable to Open Ravelstone Game File", 105);
    EXPECT_TRUE(p.s.run.GameModified) << c.name;
    EXPECT_EQ(p.s.game.Caption, caption) << c.name;
    // Must come last, because saving changes the mark and the caption checked above. Equal bytes
    // mean that everything a game file holds survived the refused load.
    EXPECT_EQ(p.Saved("after.crp"), before) << c.name;
  }
}

TEST(GameFile, AFileThatCannotBeReadIsAnErrorAndChangesNothing) {
  Player p;
  p.PlayIntoAHand();
  const Bytes before = p.Saved("before.crp");
  p.fe.messages.clear();
  std::error_code ec;
  // The caller can tell this from a refusal by the result and by the error code. No message is
  // shown here; that is left to the caller, as the file window does with its notice.
  EXPECT_EQ(LoadGame(p.s, p.File("missing.crp"), ec), kGameReadFailed);
  EXPECT_TRUE(ec);
  EXPECT_TRUE(p.fe.messages.empty());
  EXPECT_EQ(p.Saved("after.crp"), before);
}

// A place in the dice roll file beyond its end is cut to the file as the game loads, not kept as
// read until the first roll needs it.
TEST(GameFile, APlaceBeyondTheDiceRollFileIsCutToIt) {
  Player p;
  p.PlayIntoAHand();
  Bytes bytes = p.Saved("game.crp");
  Put32(bytes, At(3, 138), 1000000);  // NextRollRecord
  Put32(bytes, At(3, 142), 999999);   // LastRollRecord
  WriteBytes(p.File("game.crp"), bytes);
  Fresh f(p);
  std::error_code ec;
  ASSERT_EQ(LoadGame(f.s, p.File("game.crp"), ec), kGameLoaded);
  // One byte is one roll, so the length of the file is also the number of its last record.
  const auto rolls = static_cast<int32_t>(fs::file_size(p.File("good.rol")));
  EXPECT_EQ(f.s.recorder.NextRollRecord, rolls + 1) << "the append position";
  EXPECT_EQ(f.s.recorder.LastRollRecord, rolls);
  EXPECT_EQ(f.s.recorder.RollMark, rolls + 1);
}

// Settings out of their range come back as their start-up defaults; the game itself loads.
TEST(GameFile, BadSettingsAreReplacedByTheirDefaults) {
  struct Case {
    const char* name;
    std::function<void(Bytes&)> damage;
    std::function<bool(const Session&)> defaulted;
  };
  // Each entry damages one field of the good file and names the default that must replace it. The
  // limits can depend on another field: a maximum of 2 is wrong because the file's minimum is 5,
  // and it becomes 1000, while a bad minimum becomes 1 and leaves the maximum of 2500 in place.
  // The not-a-number case matters because such a value makes every ordinary comparison false, so a
  // test for too small or too large would let it through.
  const std::vector<Case> cases = {
      {"table minimum 0", [](Bytes& b) { Put32(b, At(3, 0), 0); },
       [](const Session& s) { return s.table.TableMinimum == 1 && s.table.TableMaximum == 2500; }},
      {"maximum below minimum", [](Bytes& b) { Put32(b, At(3, 4), 2); },
       [](const Session& s) { return s.table.TableMaximum == 1000; }},
      {"odds multiple not a number",
       [](Bytes& b) { PutFloat(b, At(3, 8), std::numeric_limits<float>::quiet_NaN()); },
       [](const Session& s) { return s.table.OddsMultiple4and10 == 2; }},
      {"bar number 7", [](Bytes& b) { Put16(b, At(3, 24), 7); },
       [](const Session& s) { return s.table.BarNumber == 12; }},
      {"selected chip 6", [](Bytes& b) { Put16(b, At(3, 26), 6); },
       [](const Session& s) { return s.table.SelectedChip == 1; }},
      {"chip style 8", [](Bytes& b) { Put16(b, At(3, 28), 8); },
       [](const Session& s) { return s.windows.ChipStyle == 1; }},
      {"dice style 0", [](Bytes& b) { Put16(b, At(3, 30), 0); },
       [](const Session& s) { return s.dice.DiceStyle == 1; }},
      {"field rule 4", [](Bytes& b) { Put16(b, At(3, 32), 4); },
       [](const Session& s) { return s.table.FieldRule == 0; }},
      {"negative sound", [](Bytes& b) { Put16(b, At(3, 36), -3); },
       [](const Session& s) { return s.sound.DiceSound == 0; }},
      {"vig rate above 1", [](Bytes& b) { PutFloat(b, At(3, 48), 7.0f); },
       [](const Session& s) { return s.table.BuyVigRate == 0.05; }},
      {"no rolls per hour", [](Bytes& b) { Put32(b, At(3, 62), 0); },
       [](const Session& s) { return s.stats.RollsPerHour == 120; }},
      {"settle mode 6", [](Bytes& b) { Put16(b, At(3, 76), 6); },
       [](const Session& s) { return s.table.SettleMode == 0; }},
      {"average of 600 rolls", [](Bytes& b) { Put16(b, At(3, 200), 600); },
       [](const Session& s) { return s.history.AverageLength == 120; }},
      {"graph scale 0", [](Bytes& b) { PutFloat(b, At(3, 176), 0); },
       [](const Session& s) { return s.history.GraphScale == 1; }},
      {"graph scale off the ladder", [](Bytes& b) { PutFloat(b, At(3, 176), 0.001f); },
       [](const Session& s) { return s.history.GraphScale == 1; }},
      {"default graph scale off the ladder", [](Bytes& b) { PutFloat(b, At(3, 180), 3); },
       [](const Session& s) { return s.history.DefaultGraphScale == 1; }},
      {"message flags -1", [](Bytes& b) { Put16(b, At(3, 22), -1); },
       [](const Session& s) { return s.table.MessageFlags == 15; }},
      {"message flags 32", [](Bytes& b) { Put16(b, At(3, 22), 32); },
       [](const Session& s) { return s.table.MessageFlags == 15; }},
      {"adjust mode 9", [](Bytes& b) { Put16(b, At(3, 66), 9); },
       [](const Session& s) { return s.table.AutoAdjustMode == 2; }},
      {"ten million rolls per hour", [](Bytes& b) { Put32(b, At(3, 62), 10000000); },
       [](const Session& s) { return s.stats.RollsPerHour == 120; }},
      {"a delay of two hours", [](Bytes& b) { Put16(b, At(3, 88), 7200); },
       [](const Session& s) { return s.autoPlay.AutoPlayDelay == 0; }},
      {"beginning bankroll beyond the limit",
       [](Bytes& b) {
         // The bankroll is an 8-byte double, unlike the rates and odds, which are 4-byte floats
         // written with PutFloat.
         const double v = 1e10;
         std::memcpy(&b[At(3, 204)], &v, 8);
       },
       [](const Session& s) { return s.game.BeginningBankroll == 0; }},
      {"bankroll rule 4", [](Bytes& b) { Put16(b, At(3, 202), 4); },
       [](const Session& s) { return s.game.NewGameBankrollRule == 0; }},
      {"landing rule 4", [](Bytes& b) { Put32(b, At(4, 0), 4); },
       [](const Session& s) { return s.dice.DiceLandingRule == 1; }},
      {"negative generator", [](Bytes& b) { Put32(b, At(4, 20 * 4), -1); },
       [](const Session& s) { return s.dice.RngChoice == 0; }},
      {"font size 99", [](Bytes& b) { Put32(b, At(4, 11 * 4), 99); },
       [](const Session& s) { return s.windows.PrintFontSize == 10; }},
      {"come-out state 5", [](Bytes& b) { Put16(b, At(19, 0), 5); },
       [](const Session& s) { return s.table.ComeOutState[1] == Catalogue(1).comeOut; }},
  };
  // A bad setting and a bad game state are treated differently. A come-out state of 5 is replaced
  // from the catalogue, while a working state of 9 makes the load refuse the file.
  const Bytes handmade = ReadBytes(kFixtures / "game" / "handmade.crp");
  for (const Case& c : cases) {
    Player p;
    Bytes bytes = handmade;
    c.damage(bytes);
    WriteBytes(p.File("game.crp"), bytes);
    std::error_code ec;
    ASSERT_EQ(LoadGame(p.s, p.File("game.crp"), ec), kGameLoaded) << c.name;
    EXPECT_TRUE(c.defaulted(p.s)) << c.name;
    // The point shows that the rest of the file was still loaded around the one replaced value.
    EXPECT_EQ(p.s.table.Point, 6) << c.name;
  }
}

// A save that cannot be written leaves the old file whole and the game marked as changed.
TEST(GameFile, AFailedSaveKeepsTheOldFileAndTheChangedMark) {
  Player p;
  p.PlayIntoAHand();
  const Bytes old = p.Saved("game.crp");
  // Makes the game in memory differ from the file, so a save that did get through would change the
  // bytes on disk.
  p.Roll(4, 4);
  ASSERT_TRUE(p.s.run.GameModified);
  const std::string caption = "Ravelstone (elsewhere)";
  // An invented caption, so that it stays recognisable if the failed save wrongly sets a new one.
  p.s.game.Caption = caption;

  // The system refuses to let a file grow past the limit, so the new file cannot be written.
  rlimit before{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
  rlimit limited = before;
  // 4096 bytes are 16 records, far less than a game needs. Only the soft limit is lowered, so the
  // process may raise it again afterwards.
  limited.rlim_cur = 4096;
  // Going past the limit raises SIGXFSZ, which would end the test program. With the signal
  // ignored, the write fails with an error that SaveGame can report.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  std::error_code ec;
  // The result is kept and checked after the limit and the handler are restored. The limit holds
  // for the whole process, and a check made under it could be hindered in writing its own output.
  const bool saved = SaveGame(p.s, p.File("game.crp"), ec);
  ::setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(saved);
  EXPECT_TRUE(ec);
  EXPECT_EQ(ReadBytes(p.File("game.crp")), old);
  EXPECT_TRUE(p.s.run.GameModified);
  EXPECT_EQ(p.s.game.Caption, caption);
  std::vector<fs::path> names;
  // Looks in the folder of the target, where an unfinished ".crp" file would otherwise stay beside
  // the game.
  for (const auto& entry : fs::directory_iterator(p.temp.path))
    if (entry.path().extension() == ".crp") names.push_back(entry.path().filename());
  EXPECT_EQ(names, std::vector<fs::path>{"game.crp"});  // no temporary file left behind
}

TEST(GameFile, ASaveIntoAReadOnlyFolderKeepsTheOldFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  Player p;
  p.PlayIntoAHand();
  const Bytes old = p.Saved("game.crp");
  p.s.run.GameModified = true;
  // Takes the write permission from the folder, not from the file, so no new file can be created
  // beside the old one. The rights to read and search stay, and the old bytes can still be
  // compared.
  fs::permissions(p.temp.path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  std::error_code ec;
  EXPECT_FALSE(SaveGame(p.s, p.File("game.crp"), ec));
  EXPECT_TRUE(ec);
  EXPECT_EQ(ReadBytes(p.File("game.crp")), old);
  EXPECT_TRUE(p.s.run.GameModified);
}

TEST(GameFile, AShorterGameReplacesALongerFileWhole) {
  Player p;
  p.PlayIntoAHand();
  // Each chip adds to the list at the end of the file, so 200 of them make it clearly longer than
  // the next save.
  for (int k = 0; k < 200; ++k)
    p.s.table.Chips.push_back(ChipRecord{bet::kField, 1, 10, 10});
  const Bytes longer = p.Saved("game.crp");
  p.s.table.Chips.resize(3);
  const Bytes shorter = p.Saved("game.crp");
  EXPECT_LT(shorter.size(), longer.size());
  // The second file has no earlier content. Equal bytes show that no tail of the longer game was
  // left behind the shorter one.
  EXPECT_EQ(shorter, p.Saved("fresh.crp"));
  EXPECT_EQ(shorter.size() % 256, 0u);
}

TEST(GameFile, TheStickmanCallsFollowTheLoadedSet) {
  Player p;
  p.s.sound.StackSoundSets = {"/sounds/amy", "/sounds/bob"};
  // Sets are numbered from 1, so 2 picks "/sounds/bob".
  p.s.sound.StackSoundSet = 2;
  p.Saved("game.crp");
  Fresh f(p);
  // The file brings the number of the set; the list of sets has to be in the session already for
  // the load to turn that number into file names.
  f.s.sound.StackSoundSets = p.s.sound.StackSoundSets;
  std::error_code ec;
  ASSERT_EQ(LoadGame(f.s, p.File("game.crp"), ec), kGameLoaded);
  // The name is the path of the set, the number of the call and ".stk", joined without a slash.
  EXPECT_EQ(f.s.sound.StackSoundFiles[13], "/sounds/bob13.stk");
}

TEST(GameFile, TheDefaultGameIsKnownByItsNameInTheDataFolder) {
  Player p;
  const fs::path data = p.s.folders.data;
  EXPECT_EQ(DefaultGameFile(p.s), data / "default.crp");
  struct Case {
    fs::path path;
    bool isDefault;
  };
  // The name is compared without regard to case, but as a whole: "mydefault.crp" ends the same way
  // and is not the default. The folder must be the data folder itself, neither its parent nor a
  // folder inside it.
  for (const Case& c : {Case{data / "default.crp", true}, Case{data / "DEFAULT.CRP", true},
                        Case{data / "mydefault.crp", false}, Case{p.temp.path / "default.crp", false},
                        Case{data / "sub" / "default.crp", false}})
    EXPECT_EQ(IsDefaultGameFile(p.s, c.path), c.isDefault) << c.path;
}

// The default game keeps the caption plain and the window in place; it carries unsaved
// auto-bets in "default.bet", which no other game file refers to.
TEST(GameFile, UnsavedAutoBetsTravelOnlyWithTheDefaultGame) {
  Player p;
  p.PlayIntoAHand();
  p.s.autoBetEditor.AutoBetsUnsaved = true;
  const size_t pathField = At(1, 100);

  // The lines in the editor no longer match strategy.bet, so a reference to it would bring back
  // the wrong program. The field stays blank instead.
  const Bytes named = p.Saved("named.crp");
  EXPECT_EQ(GetText(named, pathField, 100), "");
  EXPECT_EQ(p.s.game.CurrentGameFile, p.File("named.crp").string());

  std::error_code ec;
  ASSERT_TRUE(SaveGame(p.s, DefaultGameFile(p.s), ec)) << ec.message();
  const Bytes standard = ReadBytes(DefaultGameFile(p.s));
  const fs::path defaultBet = p.s.folders.data / "default.bet";
  // Saving the default game writes the unsaved lines to default.bet and refers to that file, so a
  // fresh session gets both lines back.
  EXPECT_EQ(GetText(standard, pathField, 100), defaultBet.string());
  EXPECT_TRUE(fs::exists(defaultBet));
  EXPECT_EQ(p.s.game.Caption, "Ravelstone");
  // The default game counts as no named file, so the name from the save before it has to be
  // cleared.
  EXPECT_EQ(p.s.game.CurrentGameFile, "");

  Fresh f(p);
  ASSERT_EQ(LoadGame(f.s, DefaultGameFile(f.s), ec), kGameLoaded);
  EXPECT_EQ(f.s.autoBet.lines.size(), 2u);
  EXPECT_FALSE(f.s.windows.MoveToStoredPlace);
  EXPECT_EQ(f.s.game.Caption, "Ravelstone");
  EXPECT_TRUE(f.fe.messages.empty());
}

TEST(GameFile, AReferenceTooLongForItsFieldIsNotStored) {
  Player p;
  p.PlayIntoAHand();
  // One folder name of 120 characters makes the path longer than its field of 100. The file is
  // copied there, so the length is the one thing wrong with the reference.
  const fs::path deep = p.temp.path / std::string(120, 'd');
  fs::create_directories(deep);
  fs::copy_file(p.File("strategy.bet"), deep / "strategy.bet");
  p.s.autoBetEditor.CurrentAutoBetFile = deep / "strategy.bet";
  p.fe.messages.clear();

  const Bytes saved = p.Saved("game.crp");
  // A cut path would name some other file or none. Both fields that belong to the reference are
  // left blank, and the player is told in one message.
  EXPECT_EQ(GetText(saved, At(1, 100), 100), "");
  EXPECT_EQ(GetText(saved, At(1, 208), 40), "");
  ASSERT_EQ(p.fe.messages.size(), 1u);
  EXPECT_EQ(p.fe.messages[0].title, "Game File");
}

// Money totals past the 32-bit field are cut to its range in the file and kept in memory.
TEST(GameFile, TotalsBeyondTheirFieldAreCutInTheFileOnly) {
  Player p;
  // The field ends at 2147483647, and converting a larger double to a 32-bit integer is undefined
  // in C++. The save therefore has to limit the value before it converts it, at both ends of the
  // range.
  p.s.stats.AmountWon = 3e9;
  p.s.stats.AmountLost = -3e9;
  const Bytes saved = p.Saved("game.crp");
  EXPECT_EQ(Get32(saved, At(247, 4 * 4)), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(Get32(saved, At(247, 5 * 4)), std::numeric_limits<int32_t>::min());
  // The limit applies to the copy that is written; the session goes on with the full amount.
  EXPECT_EQ(p.s.stats.AmountWon, 3e9);
}

// The companion files named in a game file are checked before they are used.
TEST(GameFile, CompanionFilesAreTakenOnlyWhenTheyAreStillThere) {
  const auto missingDice = [](const Player&) {
    return std::string("The Dice Roll file that was open when this game") + "\r" +
           "was saved, was not found.";
  };
  struct Case {
    const char* name;
    // Gets the player and the bytes of the saved game, so a case can alter the companion file on
    // disk, the reference in the game file, or both.
    std::function<void(Player&, Bytes&)> change;
    std::function<std::string(const Player&)> text;
    std::string title;
    // Tells whether a dice roll file is still in use after the load. A missing or unsuitable file
    // is dropped, a changed one is kept.
    bool diceKept;
  };
  const std::vector<Case> cases = {
      {"dice roll file moved away", [](Player& p, Bytes&) { fs::remove(p.File("good.rol")); }, missingDice,
       "Missing Dice Roll File", false},
      {"dice roll file that is no dice roll file",
       [](Player& p, Bytes& b) { PutText(b, At(2, 100), p.File("strategy.bet").string(), 100); }, missingDice,
       "Missing Dice Roll File", false},
      {"dice roll file that is a folder",
       [](Player& p, Bytes& b) {
         fs::create_directory(p.File("folder.rol"));
         PutText(b, At(2, 100), p.File("folder.rol").string(), 100);
       },
       missingDice, "Missing Dice Roll File", false},
      {"dice roll file changed",
       [](Player& p, Bytes&) {
         std::error_code ec;
         // Replaces the rolls by a single one. It is a good dice roll file, but not the one the
         // game was saved with.
         ASSERT_TRUE(ReplaceFile(p.File("good.rol"), Bytes{EncodeRoll(3, 4)}, ec));
       },
       [](const Player&) {
         return std::string("The Dice Roll file that was open when this game") + "\r" +
                "was saved, has been changed.";
       },
       "Altered Dice Roll File", true},
      {"auto-bet file moved away", [](Player& p, Bytes&) { fs::remove(p.File("strategy.bet")); },
       [](const Player& p) {
         return "The following Auto-Bet file (that was in use when this game was saved) was not found.\r\r" +
                p.File("strategy.bet").string();
       },
       "Missing Auto-Bet File", true},
  };
  for (const Case& c : cases) {
    Player p;
    p.PlayIntoAHand();
    Bytes bytes = p.Saved("game.crp");
    c.change(p, bytes);
    // Written after the change, because some cases edit these bytes to name another file.
    WriteBytes(p.File("game.crp"), bytes);
    Fresh f(p);
    std::error_code ec;
    ASSERT_EQ(LoadGame(f.s, p.File("game.crp"), ec), kGameLoaded) << c.name;
    ASSERT_EQ(f.fe.messages.size(), 1u) << c.name;
    EXPECT_EQ(f.fe.messages[0].title, c.title) << c.name;
    EXPECT_EQ(f.fe.messages[0].text, c.text(p)) << c.name;
    const Recorder& r = f.s.recorder;
    EXPECT_EQ(r.CurrentDiceRollFile.empty(), !c.diceKept) << c.name;
    // The dice roll file is untouched in this case, so the place in it is kept at record 3 and the
    // checks for a lost place do not apply.
    if (c.title == "Missing Auto-Bet File") {
      EXPECT_TRUE(f.s.autoBet.lines.empty()) << c.name;
      EXPECT_EQ(r.NextRollRecord, 3) << c.name;
      continue;
    }
    // The place in a missing or changed file is lost: back to its start, the recorder off.
    EXPECT_EQ(r.NextRollRecord, 1) << c.name;
    EXPECT_EQ(r.LastRollRecord, 0) << c.name;
    EXPECT_EQ(r.RollMark, 1) << c.name;
    EXPECT_EQ(r.DiceFileMode, recorder::kOff) << c.name;
    EXPECT_EQ(f.s.table.Point, 6) << c.name;
  }
}

// A changed auto-bet file is used as it is now. The file keeps the flag states by position
// only, so they are taken only while the program has exactly as many flags.
TEST(GameFile, AChangedAutoBetFileIsUsedAsItIsNow) {
  struct Case {
    const char* name;
    std::vector<AutoBetLine> lines;
    std::vector<int16_t> states;
  };
  const std::vector<Case> cases = {
      {"same flags, another line",
       {SetFlagLine("hot", true), SetFlagLine("cold", true), SetFlagLine("hot", false)},
       {flag_state::kTrue, flag_state::kTurnedFalse}},
      {"a flag more",
       {SetFlagLine("hot", true), SetFlagLine("cold", false), SetFlagLine("warm", true)},
       {flag_state::kFalse, flag_state::kFalse, flag_state::kFalse}},
  };
  for (const Case& c : cases) {
    Player p;
    p.PlayIntoAHand();
    p.Saved("game.crp");
    std::error_code ec;
    ASSERT_TRUE(SaveAutoBetFile(AutoBet{c.lines}, p.File("strategy.bet"), false, ec));
    // The file may be rewritten within the same tick of the file system's clock. Moving its time
    // on by 5 seconds makes sure that the change can be seen.
    fs::last_write_time(p.File("strategy.bet"),
                        fs::last_write_time(p.File("strategy.bet")) + std::chrono::seconds(5));
    Fresh f(p);
    ASSERT_EQ(LoadGame(f.s, p.File("game.crp"), ec), kGameLoaded) << c.name;
    ExpectOneMessage(
        f.fe,
        "The following Auto-Bet file (that was in use when this game was saved) has been changed.\r\r" +
            p.File("strategy.bet").string(),
        "Altered Auto-Bet File", 105);
    EXPECT_EQ(f.s.autoBet.lines.size(), c.lines.size()) << c.name;
    std::vector<int16_t> states;
    for (const AutoBetFlag& flag : f.s.autoBetRun.flags)
      states.push_back(flag.FlagState);
    // Compares the whole list, so the number of flags is checked along with their states.
    EXPECT_EQ(states, c.states) << c.name;
  }
}

// A loaded game never goes on recording into a file named from outside.
TEST(GameFile, ALoadedGameDoesNotResumeRecording) {
  Player p;
  p.PlayIntoAHand();
  // Replaces the playback from PlayIntoAHand, which a load does restore, with the mode that it
  // must not restore.
  ASSERT_TRUE(SetDiceFileMode(p.s, recorder::kRecording));
  p.Saved("game.crp");
  const Bytes rolls = ReadBytes(p.File("good.rol"));
  Fresh f(p);
  std::error_code ec;
  ASSERT_EQ(LoadGame(f.s, p.File("game.crp"), ec), kGameLoaded);
  EXPECT_EQ(f.s.recorder.DiceFileMode, recorder::kOff);
  // The file stays in use and just the mode is dropped, so the player can start recording again by
  // choice.
  EXPECT_EQ(f.s.recorder.CurrentDiceRollFile, p.File("good.rol"));
  // Without preset dice ResolveRoll makes a roll of its own, the kind of roll that a recorder
  // still running would add to the file.
  f.s.dice.PresetDice = false;
  ResolveRoll(f.s);
  // The bytes were read after the save and before the load, so a single appended roll would show.
  EXPECT_EQ(ReadBytes(p.File("good.rol")), rolls);
}

}  // namespace
}  // namespace rs
