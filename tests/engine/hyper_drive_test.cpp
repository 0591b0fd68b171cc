/*
 * Runs Hyper-Drive to its end on a headless session, then reads what it left in the session and
 * what the frontend recorded. StartHyperDrive returns once play has stopped, so limits, bets, dice
 * and programs all have to be set before the call. The tests cover how a run ends, when it refuses
 * to start, how it shows its stop message and how a betting program takes part.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dice/generators.h"
#include "platform/headless_frontend.h"
#include "play/hyper_drive.h"
#include "preset_dice.h"
#include "session.h"
#include "stats/statistics_state.h"
#include "table/catalogue_setup.h"
#include "table/holding.h"

namespace rs {
namespace {

const std::string kNewHint = "\r\rSelect \"New\" from the \"Game\" menu to reset the table.";

struct DriveFixture {
  HeadlessFrontend fe;
  Session s{fe};
  DriveFixture() {
    Bankroll(s.table) = 1000;
    // A fixed seed makes the rolls repeat from run to run.
    RndSeedPB(s.dice, 5);
  }
  void PresetDice(int d1, int d2) { test::PresetDice(s, d1, d2); }
};

// Every way fast play ends, with the reason it gives and the cause beside it.
TEST(HyperDrive, StopCauses) {
  struct Case {
    const char* name;
    // A plain function pointer, so the setup lambdas cannot capture and work on the fixture they
    // are given.
    void (*setup)(DriveFixture&);
    std::string stopMessage;
    StopCause cause;
  };
  const std::vector<Case> cases = {
      {"the Auto-Play roll count",
       [](DriveFixture& f) { f.s.autoPlay.AutoPlayRollCount = f.s.autoPlay.AutoPlayRollsLeft = 40; },
       "Stopped by roll count on Auto-Play screen.", StopCause::RollCount},
      {"the roll limit",
       [](DriveFixture& f) {
         // BankLimit also sets the roll limit, so 30 here means at most 30 rolls. A small bank
         // with no bets keeps the money limits out of the way.
         f.s.table.BankLimit = 30;
         f.s.table.BetAmount[0] = 10;
       },
       "Stopped due to reaching the maximum roll limit of 30 rolls." + kNewHint, StopCause::RollLimit},
      {"the bank limit broken",
       [](DriveFixture& f) {
         // The bank starts $10 under the limit, and a roll of 1-1 wins the $100 field bet, which
         // carries it past $1,000.
         f.s.table.BankLimit = 1000;
         f.s.table.BetAmount[0] = 990;
         f.s.table.BetAmount[bet::kField] = 100;
         // The bet is written straight into the table, so its holding mark and the total have to
         // be set by hand to agree with it.
         MarkHolding(f.s.table, bet::kField);
         f.s.table.TotalBets = 100;
         f.PresetDice(1, 1);
       },
       "Stopped by breaking the bank limit of $1,000" + kNewHint, StopCause::BankLimit},
      {"the loss limit exceeded",
       [](DriveFixture& f) {
         // The same limit applies on the losing side: from -990, losing the $100 on any seven to a
         // roll of 1-1 goes beyond -1,000.
         f.s.table.BankLimit = 1000;
         f.s.table.BetAmount[0] = -990;
         f.s.table.BetAmount[bet::kSeven] = 100;
         MarkHolding(f.s.table, bet::kSeven);
         f.s.table.TotalBets = 100;
         f.PresetDice(1, 1);
       },
       "Stopped by exceeding the max loss limit of $1,000" + kNewHint, StopCause::MaxLoss},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DriveFixture f;
    c.setup(f);
    StartHyperDrive(f.s, HyperDriveSource::BankrollWindow);
    EXPECT_FALSE(f.s.run.HyperDriveRunning);
    EXPECT_EQ(f.s.run.LastStopMessage, c.stopMessage);
    EXPECT_EQ(f.s.run.lastStopCause, c.cause);
    EXPECT_EQ(f.s.run.stopCause, StopCause::None) << "cleared with the message once shown";
    ASSERT_FALSE(f.fe.messages.empty());
    EXPECT_EQ(f.fe.messages.back().title, "Hyper-Drive Stopped");
    EXPECT_EQ(f.fe.messages.back().text, c.stopMessage);
    // The frontend hears of exactly one start and one stop.
    EXPECT_EQ(f.fe.hyperDriveChanges, (std::vector<bool>{true, false}));
    EXPECT_GT(f.fe.lastFigures.rolls, 0);
  }
}

TEST(HyperDrive, ANoughtRollCountRunsToTheRollLimit) {
  DriveFixture f;
  f.s.table.BankLimit = 500;
  // With nothing in the bank and no bets the money cannot move, so only the roll limit can end the
  // run.
  f.s.table.BetAmount[0] = 0;
  StartHyperDrive(f.s, HyperDriveSource::BankrollWindow);
  // The count that was not set is filled in from BankLimit.
  EXPECT_EQ(f.s.autoPlay.AutoPlayRollCount, 500);
  EXPECT_EQ(f.s.stats.RollCount[0], 500);
}

// Nothing is drawn while it runs, so at its end the dice come to rest showing the last roll, not
// the faces of the last roll drawn before it.
TEST(HyperDrive, TheDiceShowTheLastRollWhenItEnds) {
  for (const int landingRule : {0, 2, 3}) {
    SCOPED_TRACE(landingRule);
    DriveFixture f;
    f.s.dice.DiceLandingRule = static_cast<int16_t>(landingRule);
    // Count and rolls left are set together, and the run then makes exactly 7 rolls.
    f.s.autoPlay.AutoPlayRollCount = f.s.autoPlay.AutoPlayRollsLeft = 7;
    StartHyperDrive(f.s, HyperDriveSource::BankrollWindow);
    ASSERT_EQ(f.s.stats.RollCount[0], 7);
    ASSERT_FALSE(f.fe.diceAtRest.empty());
    // Only the last resting picture counts, as earlier ones may be recorded too.
    const DicePicture& shown = f.fe.diceAtRest.back();
    EXPECT_EQ(shown.face1, f.s.dice.DieOne);
    EXPECT_EQ(shown.face2, f.s.dice.DieTwo);
    EXPECT_TRUE(f.s.dice.DiceAtRest);
  }
}

TEST(HyperDrive, ABankrollBeyondTheLimitDoesNotStart) {
  DriveFixture f;
  f.s.table.BetAmount[0] = 10000000;
  f.s.roll.AmountAfterRoll[0] = 10000000;
  StartHyperDrive(f.s, HyperDriveSource::BankrollWindow);
  // No roll and no change reported show that the run was refused at the start, not stopped after
  // its first roll.
  EXPECT_EQ(f.s.stats.RollCount[0], 0);
  EXPECT_TRUE(f.fe.hyperDriveChanges.empty());
}

TEST(HyperDrive, ProgramsThatAskCannotRunUnattended) {
  struct Case {
    int32_t action;
    std::string text;
  };
  const std::string lead =
      "Hyper-Drive cannot run with the current Auto-Bets because they contain one or more ";
  for (const Case& c :
       std::vector<Case>{{82, lead + "Yes/No questions that must be answered during play."},
                         {85, lead + "Yes/No questions that must be answered during play."},
                         {83, lead + "\"Get Input\" queries that must be answered during play."}}) {
    DriveFixture f;
    // The program has to be active for its lines to bar the run.
    f.s.run.AutoBetActive = true;
    AutoBetLine line;
    line.kind = 30;
    line.code = c.action;
    f.s.autoBet.lines.push_back(line);
    // Even when the scheduler starts the run, the refusal is shown as a message.
    StartHyperDrive(f.s, HyperDriveSource::Scheduler);
    EXPECT_EQ(f.s.stats.RollCount[0], 0);
    ASSERT_EQ(f.fe.messages.size(), 1u);
    EXPECT_EQ(f.fe.messages[0].text, c.text);
    EXPECT_EQ(f.fe.messages[0].title, "Hyper-Drive");
    EXPECT_EQ(f.fe.messages[0].helpId, 540);
  }
}

TEST(HyperDrive, TheBusyGuardAsksToStop) {
  DriveFixture f;
  f.s.run.KeepRolling = true;
  // The reply has to be queued before the question is asked. A reply of 2 lets play go on, while 1
  // clears KeepRolling and returns true.
  f.fe.Script(2);
  EXPECT_FALSE(AskToStopHyperDrive(f.s));
  EXPECT_TRUE(f.s.run.KeepRolling);
  f.fe.Script(1);
  EXPECT_TRUE(AskToStopHyperDrive(f.s));
  EXPECT_FALSE(f.s.run.KeepRolling);
  EXPECT_EQ(f.fe.messages[0].text, "Do you want to stop Hyper-Drive?");
  EXPECT_EQ(f.fe.messages[0].title, "Hyper-Drive Active");
  EXPECT_EQ(f.fe.messages[0].flags, 9222);
}

TEST(HyperDrive, AStopMessageWaitsWhileTheWindowIsMinimised) {
  DriveFixture f;
  f.fe.minimised = true;
  f.s.autoPlay.AutoPlayRollCount = f.s.autoPlay.AutoPlayRollsLeft = 10;
  StartHyperDrive(f.s, HyperDriveSource::BankrollWindow);
  EXPECT_TRUE(f.fe.messages.empty());
  // The message stays in StopMessage for as long as it has not been shown, and until then the
  // caption carries the news.
  EXPECT_EQ(f.s.run.StopMessage, "Stopped by roll count on Auto-Play screen.") << "kept for the restore";
  EXPECT_EQ(f.s.game.Caption, "Ravelstone Hyper-Drive Stopped");
}

}  // namespace
}  // namespace rs

namespace rs {
namespace {

// A betting program runs after every roll of fast play, and its stop line ends it.
TEST(HyperDrive, AProgramBetsEveryRollUntilItsStopLine) {
  DriveFixture f;
  const auto line = [](int16_t kind, int32_t code = 0, int32_t source = 0, double amount = 0,
                       int32_t target = 0) {
    AutoBetLine l;
    l.kind = kind;
    l.code = code;
    l.source = source;
    l.amount = amount;
    l.target = target;
    return l;
  };
  f.s.autoBet.lines = {
      line(13),                          // Do this . . .
      line(30, 10, 0, 10, bet::kField),  // Bet $10 on the field
      line(2),                           // While . . .
      line(20, 16, 1400, 1100),          // Bankroll is not less than $1100
      line(11),                          // then . . .
      line(30, 75),                      // Stop
  };
  f.s.run.AutoBetActive = true;
  f.s.table.SettleMode = 2;
  // Getting from $1,000 to $1,100 in $10 field bets depends on the dice, so this ending rests on
  // the fixture's seed as well as on the program.
  StartHyperDrive(f.s, HyperDriveSource::BankrollWindow);
  EXPECT_EQ(f.s.run.LastStopMessage, "Stopped by Auto-Bet command.");
  EXPECT_GE(Bankroll(f.s.table), 1100);
  // A single bet could account for one decision at most, so more than one shows that the program
  // bet again after earlier rolls.
  EXPECT_GT(f.s.stats.DecidedStats[bet::kField][stat::kCount], 1) << "the field was bet on many rolls";
}

}  // namespace
}  // namespace rs
