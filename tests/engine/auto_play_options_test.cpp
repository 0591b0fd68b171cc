/*
 * Tests the functions behind the auto-play options: automatic full odds, roll count and delay, bet
 * adjustment and the working state of bets on the come-out roll. Each test sets up a table in
 * OptionsFixture, calls one option function and reads the result from the session and the messages
 * collected by the frontend. Bets are written straight into BetAmount, so the tests set TotalBets
 * themselves to match. An answer to a question must be scripted before the call that asks it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "automation/auto_play_options.h"
#include "platform/headless_frontend.h"
#include "session.h"
#include "table/catalogue_setup.h"

namespace rs {
namespace {

struct OptionsFixture {
  HeadlessFrontend fe;
  Session s{fe};
  OptionsFixture() {
    Bankroll(s.table) = 1000;
    s.table.MessageFlags = 0;
  }
  void PointOn(int point) {
    // The point is stored before the odds ratios are set, so that ratios depending on it see the
    // new number.
    s.table.Point = static_cast<int16_t>(point);
    SetLineOddsRatios(s.table);
  }
};

TEST(AutoPlayOptions, TakingFullOddsAsksAboutTheBetsOnTheTable) {
  struct Case {
    const char* name;
    int answer;  // button: 1 Yes, 2 No
    int32_t passOdds;
    int32_t come5Odds;
  };
  // With 10 on each bet, "yes" puts 25 behind the pass line on the six and 20 behind the come bet
  // on the five. Both win 30: 25 at 6 to 5 and 20 at 3 to 2. With "no" the option is still
  // switched on, but the bets already on the table get no odds.
  for (const Case& c : std::vector<Case>{{"yes", 1, 25, 20}, {"no", 2, 0, 0}}) {
    SCOPED_TRACE(c.name);
    OptionsFixture f;
    f.PointOn(6);
    f.s.table.BetAmount[bet::kPassLine] = 10;
    // The come bets follow each other in the order 4, 5, 6, 8, 9, 10, so an offset of 1 is the
    // five. The odds bets use the same offsets.
    f.s.table.BetAmount[bet::kCome4 + 1] = 10;
    f.s.table.TotalBets = 20;
    f.fe.Script(c.answer);
    SetAutoTakeFullOdds(f.s, true);
    EXPECT_TRUE(f.s.table.AutoTakeFullOdds);
    ASSERT_EQ(f.fe.messages.size(), 1u);
    EXPECT_EQ(f.fe.messages[0].text,
              "Auto-Take Full Odds is now active.\r\rDo you also want to take full odds on any bets that are "
              "already on "
              "the table?");
    EXPECT_EQ(f.fe.messages[0].title, "Auto-Take Full Odds");
    EXPECT_EQ(f.fe.messages[0].helpId, 215);
    EXPECT_EQ(f.fe.messages[0].flags, 5126);
    EXPECT_EQ(f.s.table.BetAmount[bet::kPassLineOdds], c.passOdds);
    EXPECT_EQ(f.s.table.BetAmount[bet::kCome4Odds + 1], c.come5Odds);
  }
  OptionsFixture off;
  SetAutoTakeFullOdds(off.s, false);
  EXPECT_FALSE(off.s.table.AutoTakeFullOdds);
  EXPECT_TRUE(off.fe.messages.empty()) << "unticking asks nothing";
}

TEST(AutoPlayOptions, LayingFullOddsOnTheDontSide) {
  OptionsFixture f;
  f.PointOn(4);
  f.s.table.BetAmount[bet::kDontPass] = 10;
  f.s.table.BetAmount[bet::kDontCome4 + 4] = 12;  // don't come 9
  f.s.table.TotalBets = 22;
  f.fe.Script(1);
  SetAutoLayFullOdds(f.s, true);
  EXPECT_EQ(f.fe.messages.at(0).text,
            "Auto-Lay Full Odds is now active.\r\rDo you also want to lay full odds on any bets that are "
            "already on "
            "the table?");
  // Laying 40 against the four wins 20 at 1 to 2, which is twice the flat bet of 10.
  EXPECT_EQ(f.s.table.BetAmount[bet::kDontPassOdds], 40);
  EXPECT_EQ(f.s.table.BetAmount[bet::kDontCome4Odds + 4], 36) << "2x on the nine, to win 24";
}

TEST(AutoPlayOptions, RollCountAndAutoPlayBox) {
  OptionsFixture f;
  // A typed number is brought into range rather than refused: the upper end is the table's
  // BankLimit and the lower end is 0.
  SetAutoPlayRollCount(f.s, 2e9);
  EXPECT_EQ(f.s.autoPlay.AutoPlayRollCount, f.s.table.BankLimit);
  SetAutoPlayRollCount(f.s, -5);
  EXPECT_EQ(f.s.autoPlay.AutoPlayRollCount, 0);
  SetAutoPlayRollCount(f.s, 120);
  // Ticking the box copies the roll count into AutoPlayRollsLeft, so the count has to be set
  // first. It does not start the rolling by itself.
  SetAutoPlayOn(f.s, true);
  EXPECT_TRUE(f.s.autoPlay.AutoPlayOn);
  EXPECT_FALSE(f.s.run.KeepRolling);
  EXPECT_EQ(f.s.autoPlay.AutoPlayRollsLeft, 120);
  // Unticking while rolls wait between them lets no further roll through.
  f.s.run.KeepRolling = true;
  SetAutoPlayOn(f.s, false);
  EXPECT_FALSE(f.s.run.KeepRolling);
}

// The game file keeps the delay in 16 bits.
TEST(AutoPlayOptions, DelayKeptToWhatTheGameFileHolds) {
  OptionsFixture f;
  // Fractions are cut, not rounded: 2.7 becomes 2. The limits must be applied while the value is
  // still a double, because converting 1e300 to an integer type is undefined.
  for (const auto& [typed, kept] : std::vector<std::pair<double, double>>{
           {5, 5}, {99999, kMaxAutoPlayDelay}, {-3, 0}, {2.7, 2}, {1e300, kMaxAutoPlayDelay}}) {
    SetAutoPlayDelay(f.s, typed);
    EXPECT_EQ(f.s.autoPlay.AutoPlayDelay, kept) << typed;
  }
}

TEST(AutoPlayOptions, ANewAdjustmentModeRechecksUnevenBetsSilently) {
  struct Case {
    const char* name;
    int16_t atOpening;
    int16_t chosen;
    int32_t place6After;
  };
  // The recheck happens when the new mode differs from the one at opening and is not 0. A place
  // bet of 5 on the six then becomes 6, since that bet pays 7 to 6. The field bet of 5 stays as it
  // is in each case.
  for (const Case& c : std::vector<Case>{
           {"mode changed to all bets", 0, 1, 6}, {"mode unchanged", 1, 1, 5}, {"no adjustment", 1, 0, 5}}) {
    SCOPED_TRACE(c.name);
    OptionsFixture f;
    // Set to a nonzero value so the test can see that the recheck, which shows no messages, leaves
    // the flags as it found them.
    f.s.table.MessageFlags = 15;
    f.s.table.BetAmount[bet::kPlace4 + 2] = 5;
    f.s.table.BetAmount[bet::kField] = 5;
    f.s.table.TotalBets = 10;
    f.s.table.AutoAdjustMode = c.chosen;
    ApplyAdjustmentMode(f.s, c.atOpening);
    EXPECT_EQ(f.s.table.BetAmount[bet::kPlace4 + 2], c.place6After);
    EXPECT_EQ(f.s.table.BetAmount[bet::kField], 5);
    EXPECT_TRUE(f.fe.messages.empty());
    EXPECT_EQ(f.s.table.MessageFlags, 15);
  }
}

TEST(AutoPlayOptions, WorkingDefaults) {
  OptionsFixture f;
  const std::vector<WorkingDefaultRow> rows = WorkingDefaultsList(f.s);
  // Three groups of six bets are left out of the 83, which leaves 65 rows. A row's position is
  // therefore not its bet number, and place 6 is looked up by its bet field below.
  ASSERT_EQ(rows.size(), 83u - 6 - 6 - 6);
  EXPECT_EQ(rows[0].text, "Lay 4 - Yes");
  const auto place6 = std::find_if(rows.begin(), rows.end(), [](const auto& r) { return r.bet == 33; });
  ASSERT_NE(place6, rows.end());
  EXPECT_EQ(place6->text, "Place 6 - No");

  const std::vector<int> selected = {33, 49};
  SetComeOutWorking(f.s, selected, true);
  EXPECT_EQ(f.s.table.ComeOutState[33], BetState::Working);
  EXPECT_EQ(f.s.table.WorkingState[33], BetState::Working) << "the come-out state is in force at once";
  // Both bets were set to Working above, so the toggle turns both off.
  ToggleComeOutWorking(f.s, selected);
  EXPECT_EQ(f.s.table.ComeOutState[33], BetState::NotWorking);
  EXPECT_EQ(f.s.table.ComeOutState[49], BetState::NotWorking);
  const std::vector<int> lineBets = {43, 19};
  SetComeOutWorking(f.s, lineBets, false);
  // Bet 43 was passed in with false and still reads Working: bets outside the list are skipped
  // even when the caller names them.
  EXPECT_EQ(f.s.table.ComeOutState[43], BetState::Working) << "line bets are not in the list";
  // Restoring resets the come-out state and, as with setting it, the state in force.
  RestoreComeOutDefaults(f.s);
  EXPECT_EQ(f.s.table.ComeOutState[49], BetState::Working);
  EXPECT_EQ(f.s.table.WorkingState[49], BetState::Working);
}

}  // namespace
}  // namespace rs
