/*
 * Drives the roll engine with chosen dice and checks what the player is left with. Most payoffs
 * are tables of cases: each names a set-up, two dice and a net bankroll change, and RunCases plays
 * it on its own RollFixture, then checks that TotalBets still matches the bets. A set-up writes
 * the table directly, point first and money after. The remaining tests arrange the session by hand
 * to cover sound calls, the point, limits, notices, the settling window, fast play and dice files.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "dice/dice_roll_file.h"
#include "platform/headless_frontend.h"
#include "play/roll_engine.h"
#include "preset_dice.h"
#include "session.h"
#include "table/catalogue_setup.h"
#include "table/holding.h"
#include "table/placement.h"
#include "temp_folder.h"

namespace rs {
namespace {

// A table where each winning bet is taken down with its winnings, so that a roll's result shows in
// the bankroll alone.
struct RollFixture {
  // fe is declared before s because s is built on a reference to it; swapped, the session would
  // start with a front end not yet constructed.
  HeadlessFrontend fe;
  Session s{fe};
  RollFixture() {
    Bankroll(s.table) = 1000;
    s.table.SettleMode = 1;
  }
  // Money on a bet as if it had been there since the last roll, with its vig recorded.
  void Seat(int i, int32_t amount) {
    // The bankroll is left alone: it counts chips on the table as still the player's, so a $10
    // line win reads as +10 and not +20.
    Table& t = s.table;
    t.BetAmount[i] = amount;
    t.EstablishedAmount[i] = amount;
    t.TotalBets += amount;
    if (IsBuy(i)) t.BuyVig[i] = ComputeBuyVig(s, i, amount);
    if (IsLay(i)) t.LayVig[i] = ComputeLayVig(s, i, amount);
    // A vig taken up front is part of the money on the table, so 25 on buy 4 adds 26 to TotalBets.
    // The up-front flags must therefore be set before a bet is seated.
    t.TotalBets += (t.BuyVigUpFront ? t.BuyVig[i] : 0) + (t.LayVigUpFront ? t.LayVig[i] : 0);
    MarkHolding(t, i);
    if (IsBet(i) && t.WorkingState[i] == BetState::NotWorking && t.Point != 0)
      t.WorkingState[i] = BetState::Working;
  }
  // Makes the table look as if the point had come on an earlier roll. The line odds take their
  // ratio from it, so Point is written first. Zero leaves the working states as they are for the
  // come-out.
  void SetPoint(int point) {
    s.table.Point = static_cast<int16_t>(point);
    SetLineOddsRatios(s.table);
    for (int i = 1; i <= kBetCount; ++i)
      if (point != 0 && s.table.WorkingState[i] == BetState::NotWorking)
        s.table.WorkingState[i] = BetState::Working;
  }
  void Roll(int d1, int d2) { test::RollPresetDice(s, d1, d2); }
};

// One row is a set-up, one roll and its net result. The last two fields can be left out: bet 0
// does not exist, so watched = 0 means no amount is checked.
struct SettleCase {
  const char* name;
  std::function<void(RollFixture&)> setup;
  int d1, d2;
  int32_t bankrollChange;
  int watched = 0;     // a bet whose amount after the roll is checked
  int32_t after = -1;  // its amount after the roll
};

void RunCases(const std::vector<SettleCase>& cases) {
  for (const SettleCase& c : cases) {
    SCOPED_TRACE(c.name);
    RollFixture f;
    c.setup(f);
    // Read after the set-up, so only what the roll itself changes is counted.
    const int32_t before = Bankroll(f.s.table);
    f.Roll(c.d1, c.d2);
    EXPECT_EQ(Bankroll(f.s.table) - before, c.bankrollChange);
    if (c.watched != 0) {
      EXPECT_EQ(f.s.table.BetAmount[c.watched], c.after);
    }
    double onTable = 0;
    for (int i = 1; i <= kBetCount; ++i)
      onTable += f.s.table.BetAmount[i];
    // Adds the vigs at the lay numbers 1 to 6 and the buy numbers 37 to 42, under the same
    // up-front rule as Seat. The numbers are written out, so they must follow the catalogue if
    // bets are renumbered.
    for (int i = 1; i <= 6; ++i)
      onTable += f.s.table.LayVigUpFront ? f.s.table.LayVig[i] : 0;
    for (int i = 37; i <= 42; ++i)
      onTable += f.s.table.BuyVigUpFront ? f.s.table.BuyVig[i] : 0;
    EXPECT_DOUBLE_EQ(f.s.table.TotalBets, onTable) << "TotalBets follows the table";
  }
}

auto Bets(std::vector<std::pair<int, int32_t>> bets, int point = 0) {
  // Captures by value since the returned set-up runs later, when the arguments are gone. The point
  // goes in before the money because Seat looks at it to decide whether a bet works.
  return [bets, point](RollFixture& f) {
    f.SetPoint(point);
    for (const auto& [i, amount] : bets)
      f.Seat(i, amount);
  };
}

// Amounts are net over all the bets: 10 on pass with 25 odds on six wins 10 + 30 = 40 and loses 35
// to a seven. A come bet that travels changes no money, so the watched bet, kCome4 + 1 for five,
// shows where it went.
TEST(RollEngine, LineBets) {
  RunCases({
      {"pass wins a come-out 7", Bets({{bet::kPassLine, 10}}), 3, 4, 10, bet::kPassLine, 0},
      {"pass wins a come-out 11", Bets({{bet::kPassLine, 10}}), 5, 6, 10},
      {"pass loses a come-out 2", Bets({{bet::kPassLine, 10}}), 1, 1, -10, bet::kPassLine, 0},
      {"pass loses a come-out 3", Bets({{bet::kPassLine, 10}}), 1, 2, -10},
      {"pass loses a come-out 12", Bets({{bet::kPassLine, 10}}), 6, 6, -10},
      {"a point leaves pass standing", Bets({{bet::kPassLine, 10}}), 2, 4, 0, bet::kPassLine, 10},
      {"point made", Bets({{bet::kPassLine, 10}}, 6), 2, 4, 10},
      {"seven-out", Bets({{bet::kPassLine, 10}}, 6), 3, 4, -10, bet::kPassLine, 0},
      {"another number", Bets({{bet::kPassLine, 10}}, 6), 4, 4, 0, bet::kPassLine, 10},
      {"odds on six pay 6 to 5", Bets({{bet::kPassLine, 10}, {bet::kPassLineOdds, 25}}, 6), 3, 3, 40},
      {"odds on four pay 2 to 1", Bets({{bet::kPassLine, 10}, {bet::kPassLineOdds, 20}}, 4), 1, 3, 50},
      {"odds on five pay 3 to 2", Bets({{bet::kPassLine, 10}, {bet::kPassLineOdds, 20}}, 5), 2, 3, 40},
      {"odds lose with the line", Bets({{bet::kPassLine, 10}, {bet::kPassLineOdds, 25}}, 6), 1, 6, -35},
      {"come wins on 7", Bets({{bet::kCome, 10}}, 6), 3, 4, 10 - 0, bet::kCome, 0},
      {"come wins on 11", Bets({{bet::kCome, 10}}, 6), 5, 6, 10},
      {"come loses on craps", Bets({{bet::kCome, 10}}, 6), 1, 2, -10},
      {"come travels to its number", Bets({{bet::kCome, 10}}, 6), 2, 3, 0, bet::kCome4 + 1, 10},
      {"come point made", Bets({{bet::kCome4 + 1, 10}}, 6), 1, 4, 10, bet::kCome4 + 1, 0},
      {"come point sevens out", Bets({{bet::kCome4 + 1, 10}}, 6), 1, 6, -10},
      {"come odds pay with the come point", Bets({{bet::kCome4 + 1, 10}, {bet::kCome4Odds + 1, 20}}, 6), 1, 4,
       40},
      {"come odds off on the come-out are returned",
       [](RollFixture& f) {
         // Seated with no point, so the roll is a come-out: the seven takes the flat 10, the 20
         // odds come back, and the change is -10, not -30.
         f.Seat(bet::kCome4 + 1, 10);
         f.Seat(bet::kCome4Odds + 1, 20);
       },
       3, 4, -10, bet::kCome4Odds + 1, 0},
  });
}

// Don't odds lay against the point: 40 on four wins 20, so with the flat 10 the seven-out brings
// 30, and the point made costs 50. A barred roll changes no money, so the amount left on the bet
// is watched to show it was not taken down.
TEST(RollEngine, DontBets) {
  RunCases({
      {"don't pass loses a come-out 7", Bets({{bet::kDontPass, 10}}), 3, 4, -10},
      {"don't pass loses a come-out 11", Bets({{bet::kDontPass, 10}}), 5, 6, -10},
      {"don't pass wins a come-out 2", Bets({{bet::kDontPass, 10}}), 1, 1, 10},
      {"don't pass wins a come-out 3", Bets({{bet::kDontPass, 10}}), 1, 2, 10},
      {"12 is barred", Bets({{bet::kDontPass, 10}}), 6, 6, 0, bet::kDontPass, 10},
      {"2 barred instead",
       [](RollFixture& f) {
         f.s.table.BarNumber = 2;
         f.Seat(bet::kDontPass, 10);
       },
       1, 1, 0, bet::kDontPass, 10},
      {"12 wins when 2 is barred",
       [](RollFixture& f) {
         f.s.table.BarNumber = 2;
         f.Seat(bet::kDontPass, 10);
       },
       6, 6, 10},
      {"don't pass with lay odds wins the seven-out",
       Bets({{bet::kDontPass, 10}, {bet::kDontPassOdds, 40}}, 4), 3, 4, 30},
      {"don't pass with lay odds loses the point", Bets({{bet::kDontPass, 10}, {bet::kDontPassOdds, 40}}, 4),
       2, 2, -50},
      {"don't come loses on 7", Bets({{bet::kDontCome, 10}}, 6), 3, 4, -10},
      {"don't come loses on 11", Bets({{bet::kDontCome, 10}}, 6), 5, 6, -10},
      {"don't come wins on 3", Bets({{bet::kDontCome, 10}}, 6), 1, 2, 10},
      {"don't come pushes on 12", Bets({{bet::kDontCome, 10}}, 6), 6, 6, 0, bet::kDontCome, 10},
      {"don't come travels", Bets({{bet::kDontCome, 10}}, 6), 4, 5, 0, bet::kDontCome4 + 4, 10},
      {"don't come point wins on 7 with its odds",
       Bets({{bet::kDontCome4 + 1, 10}, {bet::kDontCome4Odds + 1, 30}}, 6), 3, 4, 30},
      {"don't come point loses its number",
       Bets({{bet::kDontCome4 + 1, 10}, {bet::kDontCome4Odds + 1, 30}}, 6), 1, 4, -40},
  });
}

// The point is 8 where a bet must be working, so the rolls of four, five and six decide the bet
// without making the point. Five on place 6 earns 35 / 6 = 5.83, rounded down to 5. A 25 buy of
// four earns 50 less a vig of 1; 40 laid against four earns 20 less 1.
TEST(RollEngine, PlaceBuyAndLay) {
  RunCases({
      {"place 6 pays 7 to 6", Bets({{bet::kPlace4 + 2, 6}}, 8), 2, 4, 7},
      {"place 6 of $5 nets $5", Bets({{bet::kPlace4 + 2, 5}}, 8), 2, 4, 5},
      {"place 5 pays 7 to 5", Bets({{bet::kPlace4 + 1, 5}}, 8), 1, 4, 7},
      {"place 4 pays 9 to 5", Bets({{bet::kPlace4, 5}}, 8), 1, 3, 9},
      {"place loses to 7", Bets({{bet::kPlace4 + 2, 6}}, 8), 1, 6, -6},
      {"place not working on the come-out", Bets({{bet::kPlace4 + 2, 6}}), 1, 6, 0, bet::kPlace4 + 2, 6},
      {"buy 4 pays 2 to 1 less vig", Bets({{bet::kBuy4, 25}}, 8), 1, 3, 49},
      {"buy 4 loses with its vig", Bets({{bet::kBuy4, 25}}, 8), 1, 6, -26},
      {"buy vig taken on the win",
       [](RollFixture& f) {
         f.s.table.BuyVigUpFront = false;
         f.SetPoint(8);
         f.Seat(bet::kBuy4, 25);
       },
       1, 3, 49},
      {"buy vig not taken on a loss",
       [](RollFixture& f) {
         // With the vig due only on a win, a loss costs the 25 stake and not 26.
         f.s.table.BuyVigUpFront = false;
         f.SetPoint(8);
         f.Seat(bet::kBuy4, 25);
       },
       1, 6, -25},
      {"lay 4 wins 1 to 2 less vig", Bets({{bet::kLay4, 40}}, 8), 1, 6, 19},
      {"lay 4 loses with its vig", Bets({{bet::kLay4, 40}}, 8), 2, 2, -41},
      {"lay works on the come-out", Bets({{bet::kLay4, 40}}), 3, 4, 19},
  });
}

TEST(RollEngine, FieldAndBigSixEight) {
  // FieldRule is read by bits: bit 0 raises 2 to triple and bit 1 raises 12. With bit 0 alone, 12
  // still pays double.
  auto fieldRule = [](int16_t rule) {
    return [rule](RollFixture& f) {
      f.s.table.FieldRule = rule;
      f.Seat(bet::kField, 10);
    };
  };
  RunCases({
      {"field pays double on 2", Bets({{bet::kField, 10}}), 1, 1, 20},
      {"field pays double on 12", Bets({{bet::kField, 10}}), 6, 6, 20},
      {"field pays triple on 2 with bit 0", fieldRule(1), 1, 1, 30},
      {"field pays double on 12 with bit 0", fieldRule(1), 6, 6, 20},
      {"field pays triple on 12 with bit 1", fieldRule(2), 6, 6, 30},
      {"field pays even on 3", Bets({{bet::kField, 10}}), 1, 2, 10},
      {"field pays even on 9", Bets({{bet::kField, 10}}), 4, 5, 10},
      {"field loses on 5", Bets({{bet::kField, 10}}), 1, 4, -10},
      {"field loses on 7", Bets({{bet::kField, 10}}), 1, 6, -10},
      {"big 6 wins", Bets({{bet::kBig6, 10}}), 1, 5, 10},
      {"big 8 wins", Bets({{bet::kBig8, 10}}), 4, 4, 10},
      {"big 6 loses to 7", Bets({{bet::kBig6, 10}}), 2, 5, -10},
      {"big 6 stands on 8", Bets({{bet::kBig6, 10}}), 2, 6, 0, bet::kBig6, 10},
  });
}

// Split bets win on one share and lose the others: whirl of 10 is five shares of 2, so a two wins
// 60 and loses 8, net 52. On a seven it wins 8 and loses 8, which is why that case also checks
// that the bet is gone: the bankroll alone could not tell this from a bet left standing.
TEST(RollEngine, HardwaysPropositionsAndHops) {
  RunCases({
      {"hard 6 wins 9 to 1", Bets({{bet::kHard6, 10}}), 3, 3, 90},
      {"easy 6 beats hard 6", Bets({{bet::kHard6, 10}}), 2, 4, -10},
      {"hard 6 loses to 7", Bets({{bet::kHard6, 10}}), 2, 5, -10},
      {"hard 6 stands on 5", Bets({{bet::kHard6, 10}}), 2, 3, 0, bet::kHard6, 10},
      {"hard 4 wins 7 to 1", Bets({{bet::kHard4, 10}}), 2, 2, 70},
      {"two pays 30", Bets({{bet::kTwo, 1}}), 1, 1, 30},
      {"three pays 15", Bets({{bet::kThree, 1}}), 2, 1, 15},
      {"eleven pays 15", Bets({{bet::kEleven, 1}}), 6, 5, 15},
      {"twelve pays 30", Bets({{bet::kTwelve, 1}}), 6, 6, 30},
      {"any seven pays 4", Bets({{bet::kSeven, 1}}), 6, 1, 4},
      {"any seven loses", Bets({{bet::kSeven, 1}}), 6, 2, -1},
      {"any craps pays 7", Bets({{bet::kCraps, 1}}), 6, 6, 7},
      {"any craps loses on 11", Bets({{bet::kCraps, 1}}), 6, 5, -1},
      {"C and E on 11", Bets({{bet::kCandE, 10}}), 5, 6, 70},
      {"C and E on 2", Bets({{bet::kCandE, 10}}), 1, 1, 30},
      {"C and E loses on 7", Bets({{bet::kCandE, 10}}), 1, 6, -10},
      {"horn on 3", Bets({{bet::kHorn, 4}}), 1, 2, 12},
      {"horn on 12", Bets({{bet::kHorn, 4}}), 6, 6, 27},
      {"horn loses on 9", Bets({{bet::kHorn, 4}}), 4, 5, -4},
      {"whirl on 7 nets nothing", Bets({{bet::kWhirl, 10}}), 3, 4, 0, bet::kWhirl, 0},
      {"whirl on 2", Bets({{bet::kWhirl, 10}}), 1, 1, 52},
      {"whirl of $7 on 11", Bets({{bet::kWhirl, 7}}), 5, 6, 15},
      {"whirl loses on 8", Bets({{bet::kWhirl, 10}}), 4, 4, -10},
      {"over 7", Bets({{bet::kOver7, 10}}), 4, 4, 10},
      {"over 7 loses on 7", Bets({{bet::kOver7, 10}}), 3, 4, -10},
      {"under 7", Bets({{bet::kUnder7, 10}}), 1, 2, 10},
      {"hop 2-2 on a pair of twos", Bets({{bet::kHop13 + 4, 1}}), 2, 2, 30},
      {"hop 2-2 loses to 1-3", Bets({{bet::kHop13 + 4, 1}}), 1, 3, -1},
      {"hop 1-3 either way round", Bets({{bet::kHop13, 1}}), 3, 1, 15},
      {"hop 3-4 on a seven", Bets({{bet::kHop13 + 10, 1}}), 4, 3, 15},
      {"hop 5-5", Bets({{bet::kHop55, 1}}), 5, 5, 30},
  });
}

// The stickman calls a pass, a miss and a barred craps coming out, unless the sound is off, no set
// is chosen, Hyper-Drive runs or the set has no such call.
TEST(RollEngine, StickmanCallsTheLineDecisions) {
  struct Case {
    const char* name;
    bool soundOff;
    int16_t set;
    bool hyperDrive;
    bool fileNamed;
    bool played;
  };
  const std::vector<Case> cases = {
      {"a set chosen", false, 2, false, true, true}, {"sound off", true, 2, false, true, false},
      {"no set", false, 0, false, true, false},      {"Hyper-Drive", false, 2, true, true, false},
      {"no file", false, 2, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RollFixture f;
    f.s.sound.SoundOff = c.soundOff;
    f.s.sound.StackSoundSet = c.set;
    for (int n : {13, 14, 15})  // only the line calls are named, so that no other call plays
      f.s.sound.StackSoundFiles[n] = c.fileNamed ? "call" + std::to_string(n) + ".wav" : "";
    f.s.table.BarNumber = 12;
    // Seven, three and twelve all leave the point at zero, so each roll is a come-out, and a pass,
    // a miss and a barred twelve follow in turn.
    for (const auto& [d1, d2] : {std::pair{3, 4}, std::pair{1, 2}, std::pair{6, 6}}) {
      f.s.run.HyperDriveRunning = c.hyperDrive;
      f.Roll(d1, d2);
    }
    using Played = std::vector<std::pair<std::string, int>>;
    const Played expected = {{"call13.wav", 2}, {"call14.wav", 2}, {"call15.wav", 2}};
    EXPECT_EQ(f.fe.sounds, c.played ? expected : Played{});
  }
}

TEST(RollEngine, SameBetStaysUp) {
  RollFixture f;
  // Mode 2 pays the winnings and leaves the stake up: 12 at 7 to 6 wins 14. The point is 8, so the
  // roll of six decides the place bet alone.
  f.s.table.SettleMode = 2;
  f.SetPoint(8);
  f.Seat(bet::kPlace4 + 2, 12);
  f.Roll(3, 3);
  EXPECT_EQ(Bankroll(f.s.table), 1014);
  EXPECT_EQ(f.s.table.BetAmount[bet::kPlace4 + 2], 12);
}

TEST(RollEngine, PointMovesAndWorkingStates) {
  RollFixture f;
  f.Seat(bet::kPlace4 + 2, 12);
  f.Roll(2, 3);
  EXPECT_EQ(f.s.table.Point, 5);
  // RollPoint keeps the point the dice were thrown against, still zero on the roll that sets a new
  // one.
  EXPECT_EQ(f.s.roll.RollPoint, 0);
  EXPECT_EQ(f.s.table.WorkingState[bet::kPlace4 + 2], BetState::Working)
      << "a new point puts place bets to work";
  EXPECT_EQ(f.s.table.PayoffNum[bet::kPassLineOdds], 3) << "line odds take the ratio of the point";
  f.Roll(2, 3);
  EXPECT_EQ(f.s.table.Point, 0);
  EXPECT_EQ(f.s.table.WorkingState[bet::kPlace4 + 2], BetState::NotWorking) << "back to its come-out state";
}

TEST(RollEngine, FullOddsTakenWhenThePointComes) {
  RollFixture f;
  f.s.table.AutoTakeFullOdds = true;
  f.Seat(bet::kPassLine, 10);
  f.Roll(3, 3);
  EXPECT_EQ(f.s.table.BetAmount[bet::kPassLineOdds], 25);
}

TEST(RollEngine, RollLimitRollsNothing) {
  RollFixture f;
  // BankLimit serves as the roll limit as well; starting at it, the very next roll is refused with
  // a message and the count stays.
  f.s.stats.RollCount[0] = f.s.table.BankLimit;
  f.Roll(3, 4);
  ASSERT_EQ(f.fe.messages.size(), 1u);
  EXPECT_EQ(f.fe.messages[0].title, "Reached Maximum Roll Limit");
  EXPECT_EQ(f.fe.messages[0].text,
            "Sorry ... you've reached the maximum roll limit of 9,999,999 rolls.\r\rSelect \"New\" from the "
            "\"Game\" "
            "menu to reset the table.");
  EXPECT_EQ(f.s.stats.RollCount[0], f.s.table.BankLimit);
}

TEST(RollEngine, HyperDriveLoopsUntilTheRollCount) {
  RollFixture f;
  f.s.run.HyperDriveRunning = true;
  f.s.run.KeepRolling = true;
  f.s.autoPlay.AutoPlayRollsLeft = 250;
  f.s.autoPlay.AutoPlayRollCount = 250;
  f.s.dice.RngChoice = 1;
  // One call plays all 250 rolls: in Hyper-Drive the engine loops inside ResolveRoll until the
  // auto-play count runs out, then clears the flag and records why it stopped.
  ResolveRoll(f.s);
  EXPECT_EQ(f.s.stats.RollCount[0], 250);
  EXPECT_FALSE(f.s.run.HyperDriveRunning);
  EXPECT_EQ(f.s.run.LastStopMessage, "Stopped by roll count on Auto-Play screen.");
  EXPECT_TRUE(f.fe.diceFrames.empty()) << "nothing is drawn in Hyper-Drive";
}

TEST(RollEngine, BankrollBeyondTheLimitEndsHyperDrive) {
  RollFixture f;
  Bankroll(f.s.table) = 10000001;
  f.s.roll.AmountAfterRoll[0] = 10000001;
  f.s.run.HyperDriveRunning = true;
  f.s.run.KeepRolling = true;
  // The limit is checked before the dice, so the run ends with no roll counted.
  ResolveRoll(f.s);
  EXPECT_FALSE(f.s.run.HyperDriveRunning);
  EXPECT_EQ(f.s.stats.RollCount[0], 0);
}

TEST(RollEngine, LostBetNoticeOnce) {
  RollFixture f;
  // Bit 16 of MessageFlags turns on the lost-bet notice. The seven loses the one bet, so exactly
  // one message is expected.
  f.s.table.MessageFlags = 16;
  f.Seat(bet::kField, 10);
  f.Roll(3, 4);
  ASSERT_EQ(f.fe.messages.size(), 1u);
  EXPECT_EQ(f.fe.messages[0].text, "You lost your $10 Field Bet.");
  EXPECT_EQ(f.fe.messages[0].title, "Lost Bet Notice");
}

TEST(RollEngine, SettleWindowRows) {
  RollFixture f;
  // Mode 0 opens a window for the winning bet. Five at 7 to 6 comes to 5.83, so a third row shows
  // the rounded 5, and last marks where the used rows end.
  f.s.table.SettleMode = 0;
  f.SetPoint(8);
  f.Seat(bet::kPlace4 + 2, 5);
  f.Roll(3, 3);
  ASSERT_EQ(f.fe.settleWindows.size(), 1u);
  const SettleWindow& w = f.fe.settleWindows[0];
  EXPECT_EQ(w.rows[0].caption, "Place 6 bet:");
  EXPECT_EQ(w.rows[0].value, "$5");
  EXPECT_EQ(w.rows[1].caption, "Payoff at 7 to 6:");
  EXPECT_EQ(w.rows[2].caption, "Net payoff (rounded): ");
  EXPECT_EQ(w.rows[2].value, "$5");
  EXPECT_TRUE(w.rows[2].last);
}

// Rolls recorded to a file play back in the same order, and the end of the file stops fast play.
TEST(RollEngine, RecordedRollsPlayBack) {
  const TempFolder folder;
  const auto file = folder.path / "three.rol";
  RollFixture f;
  ASSERT_TRUE(StartRecording(f.s, file));
  const int dice[3][2] = {{1, 3}, {6, 6}, {2, 5}};
  for (const auto& d : dice)
    f.Roll(d[0], d[1]);
  ASSERT_TRUE(CloseDiceRollFile(f.s));

  // A second, separate session reads the closed file, so the dice come from the file and not from
  // state left in f.
  RollFixture g;
  ASSERT_TRUE(StartPlayback(g.s, file));
  std::vector<std::pair<int, int>> played;
  for (int k = 0; k < 3; ++k) {
    // Each run ends after its single roll, so the flags and the count are armed again every time;
    // one roll per call lets the dice be read between rolls.
    g.s.run.HyperDriveRunning = true;
    g.s.run.KeepRolling = true;
    g.s.autoPlay.AutoPlayRollsLeft = 1;
    ResolveRoll(g.s);
    played.emplace_back(g.s.dice.DieOne, g.s.dice.DieTwo);
  }
  EXPECT_EQ(played, (std::vector<std::pair<int, int>>{{1, 3}, {6, 6}, {2, 5}}));
  // Asks for a fourth roll from a file of three: the run stops instead of falling back on random
  // dice, which the count of 3 shows.
  g.s.run.HyperDriveRunning = true;
  g.s.run.KeepRolling = true;
  ResolveRoll(g.s);
  EXPECT_EQ(g.s.stats.RollCount[0], 3) << "no roll past the end of the file";
  EXPECT_EQ(g.s.run.LastStopMessage, "Stopped due to end of Dice Roll File reached.");
  EXPECT_FALSE(g.s.run.HyperDriveRunning);
  CloseDiceRollFile(g.s);
}

// Each pair has one value outside 1 to 6. The engine ignores the pair and throws its own dice, so
// a roll is still counted and both dice are in range.
TEST(RollEngine, PresetDiceThatAreNoDiceAreNotUsed) {
  for (const auto& [d1, d2] : {std::pair{0, 3}, {7, 1}, {3, -2}, {6, 200}}) {
    RollFixture f;
    f.Roll(d1, d2);
    EXPECT_EQ(f.s.stats.RollCount[0], 1);
    EXPECT_TRUE(InRange(f.s.dice.DieOne, 1, 6) && InRange(f.s.dice.DieTwo, 1, 6)) << d1 << "-" << d2;
  }
}

TEST(RollEngine, NoSecondRollWhileOneIsInProgress) {
  RollFixture f;
  // Stands for a roll that has begun and not finished; a second one asked for meanwhile must
  // return without being counted.
  f.s.roll.InProgress = true;
  f.Roll(3, 4);
  EXPECT_EQ(f.s.stats.RollCount[0], 0);
}

}  // namespace
}  // namespace rs
