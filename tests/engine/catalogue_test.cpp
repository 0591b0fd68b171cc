/*
 * Checks what a new session puts in its table, then the functions that adjust payoff ratios and
 * working states as the point changes. The start-up tests only read; the others set the point and
 * a starting state, call one function and read the arrays back. One list of working-state cases
 * serves two tests, first on a single bet and then on the whole range of bets. Positions are
 * mostly written as plain numbers, so renumbering the bets would make these tests fail.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless_frontend.h"
#include "session.h"
#include "table/catalogue_setup.h"

namespace rs {
namespace {

// The ratio reads as win to stake: Lay 4 at 1, 2 wins one for every two, Place 6 at 7, 6 wins
// seven for every six.
struct CatalogueRow {
  int bet;
  const char* name;
  int16_t num;
  int16_t den;
  int16_t x;
  int16_t y;
  BetState comeOut;
};

// Positions the game files and auto-bet files rely on, one from each group and every special case.
TEST(Catalogue, StartUpValuesOfTheBets) {
  constexpr BetState W = BetState::Working;
  constexpr BetState N = BetState::NotWorking;
  const std::vector<CatalogueRow> rows = {
      {1, "Lay 4", 1, 2, 189, 65, W},
      {6, "Lay 10", 1, 2, 459, 65, W},
      {9, "Don't Come 6", 1, 1, 297, 90, W},
      {15, "Don't Come 6 Odds", 5, 6, 297, 99, W},
      {19, "Come 4", 1, 1, 189, 140, W},
      {26, "Come 5 Odds", 3, 2, 243, 131, N},
      {33, "Place 6", 7, 6, 297, 165, N},
      {36, "Place 10", 9, 5, 459, 165, N},
      {40, "Buy 8", 6, 5, 351, 165, N},
      {43, "Pass Line", 1, 1, 354, 360, W},
      {44, "Pass Line Odds", 1, 1, 354, 387, N},
      {45, "Come", 1, 1, 354, 210, N},
      {46, "Don't Pass", 1, 1, 354, 329, W},
      {47, "Don't Pass Odds", 1, 1, 327, 329, N},
      {48, "Don't Come", 1, 1, 135, 165, N},
      {49, "Field", 1, 1, 354, 297, W},
      {51, "Big 8", 1, 1, 130, 328, W},
      {53, "Hard 6", 9, 1, 587, 204, W},
      {56, "Two", 30, 1, 587, 282, W},
      {61, "Craps", 7, 1, 524, 165, W},
      {62, "C and E", 1, 1, 463, 356, W},
      {63, "Horn", 1, 4, 553, 360, W},
      {64, "Whirl", 1, 5, 524, 360, W},
      {66, "Under 7", 1, 1, 587, 113, W},
      {71, "Hop 2-2", 30, 1, 524, 163, W},
      {83, "Hop 5-5", 30, 1, 524, 288, W},
  };
  HeadlessFrontend fe;
  Session s(fe);
  const Table& t = s.table;
  for (const CatalogueRow& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(t.BetName[r.bet], r.name);
    EXPECT_EQ(t.PayoffNum[r.bet], r.num);
    EXPECT_EQ(t.PayoffDen[r.bet], r.den);
    EXPECT_EQ(t.ChipX[r.bet], r.x);
    EXPECT_EQ(t.ChipY[r.bet], r.y);
    EXPECT_EQ(t.ComeOutState[r.bet], r.comeOut);
    // A new session has a point of 0, which is the come-out, so the two state arrays must agree.
    EXPECT_EQ(t.WorkingState[r.bet], r.comeOut) << "the come-out state is in force at start-up";
  }
  // Counts over all bets, so a wrong state also shows in a bet that has no row above. Six come
  // odds, six Place and six Buy bets make the 18.
  int notWorking = 0;
  for (int i = 1; i <= kBetCount; ++i)
    notWorking += t.ComeOutState[i] == BetState::NotWorking;
  EXPECT_EQ(notWorking, 18 + 4) << "come odds, place and buy, pass odds, come, don't pass odds, don't come";
}

TEST(Catalogue, StartUpValuesOfTheTable) {
  HeadlessFrontend fe;
  Session s(fe);
  const Table& t = s.table;
  EXPECT_EQ(t.BetName[93], "Rail");
  // Slot 1 shows stack 101, slot 2 stack 102, and so on up to 104.
  for (int slot = 1; slot <= 4; ++slot) {
    EXPECT_EQ(t.VisibleStack[slot], 100 + slot);
    EXPECT_EQ(t.BetName[100 + slot], "Chip-Stack # " + std::to_string(slot));
  }
  // The chip values share the BetAmount array with the bets, from position 95 up, so position 97
  // holds 25. Code that sums or clears bets has to stop before them.
  const int32_t chipValues[5] = {1, 5, 25, 100, 500};
  for (int k = 0; k < 5; ++k)
    EXPECT_EQ(t.BetAmount[95 + k], chipValues[k]);
  EXPECT_EQ(t.BankLimit, 9999999);
  EXPECT_EQ(t.TableMinimum, 1);
  EXPECT_EQ(t.TableMaximum, 1000);
  EXPECT_TRUE(t.AllowNegativeBankroll);
  EXPECT_FALSE(t.AllowPutBets);
  EXPECT_EQ(t.BuyVigRate, 0.05);
  EXPECT_EQ(t.LayVigRate, 0.05);
  EXPECT_TRUE(t.BuyVigUpFront);
  EXPECT_TRUE(t.LayVigUpFront);
  EXPECT_EQ(t.OddsMultiple4and10, 2);
  EXPECT_EQ(t.OddsMultiple5and9, 2);
  EXPECT_EQ(t.OddsMultiple6and8, 2.5);
  EXPECT_EQ(t.AutoAdjustMode, 2);
  EXPECT_EQ(t.PlaceBias, 1);
  // 15 is 1 + 2 + 4 + 8, so the 16 bit starts clear.
  EXPECT_EQ(t.MessageFlags, 15);
  EXPECT_EQ(t.SelectedChip, 1);
  EXPECT_EQ(t.TotalBets, 0);
  EXPECT_EQ(t.Point, 0);
  EXPECT_EQ(t.BetAmount.size(), 201u) << "index 200 is stored by the game file";
}

TEST(Catalogue, LineOddsTakeTheRatiosOfThePoint) {
  HeadlessFrontend fe;
  Session s(fe);
  // One row for each box number from 4 to 10: Pass Line odds first, then Don't Pass odds, which
  // are the same ratio turned over. A point of 5 gives 3 to 2 and 2 to 3.
  const int16_t expected[6][4] = {{2, 1, 1, 2}, {3, 2, 2, 3}, {6, 5, 5, 6},
                                  {6, 5, 5, 6}, {3, 2, 2, 3}, {2, 1, 1, 2}};
  for (int k = 0; k < 6; ++k) {
    s.table.Point = static_cast<int16_t>(kBoxNumbers[k]);
    // Reads the point, so the point must be stored first. The session is reused, so each pass has
    // to overwrite the ratios of the one before.
    SetLineOddsRatios(s.table);
    EXPECT_EQ(s.table.PayoffNum[bet::kPassLineOdds], expected[k][0]);
    EXPECT_EQ(s.table.PayoffDen[bet::kPassLineOdds], expected[k][1]);
    EXPECT_EQ(s.table.PayoffNum[bet::kDontPassOdds], expected[k][2]);
    EXPECT_EQ(s.table.PayoffDen[bet::kDontPassOdds], expected[k][3]);
  }
}

// The roll total matters only next to the point: when the two are equal, that roll has just made
// the point.
struct WorkingCase {
  const char* name;
  int point;
  int rollTotal;
  BetState before;
  BetState after;
};

// Called states outlast each change of point. Otherwise a bet goes to work when roll and point
// match, as with 6 and 6, keeps its state when they differ, as with 6 and 8, and falls back to its
// come-out state when the point is 0.
std::vector<WorkingCase> PointWorkingCases() {
  return {
      {"a new point puts a resting bet to work", 6, 6, BetState::NotWorking, BetState::Working},
      {"a called-off bet stays off when the point comes", 6, 6, BetState::CalledOff, BetState::CalledOff},
      {"a roll that made no point changes nothing", 6, 8, BetState::NotWorking, BetState::NotWorking},
      {"the come-out takes the come-out state", 0, 7, BetState::Working, BetState::NotWorking},
      {"called OFF survives the come-out", 0, 7, BetState::CalledOff, BetState::CalledOff},
      {"called ON survives the come-out", 0, 7, BetState::CalledOn, BetState::CalledOn},
  };
}

TEST(Catalogue, PointWorkingStates) {
  constexpr int kPlace6 = 33;  // not working on the come-out
  for (const WorkingCase& c : PointWorkingCases()) {
    SCOPED_TRACE(c.name);
    HeadlessFrontend fe;
    Session s(fe);
    s.table.Point = static_cast<int16_t>(c.point);
    s.table.WorkingState[kPlace6] = c.before;
    ApplyPointWorkingStates(s.table, c.rollTotal);
    EXPECT_EQ(s.table.WorkingState[kPlace6], c.after);
  }
}

// The same rules on every bet at once, from the first to the last, and on nothing beyond the bets:
// the bankroll's and the chip stacks' entries keep whatever they hold.
TEST(Catalogue, PointWorkingStatesReachEveryBetAndNoOther) {
  for (const WorkingCase& c : PointWorkingCases()) {
    SCOPED_TRACE(c.name);
    HeadlessFrontend fe;
    Session s(fe);
    Table& t = s.table;
    t.Point = static_cast<int16_t>(c.point);
    // Fills the bankroll and chip stack entries too. In the new-point case the bets turn to
    // Working, so a loop that ran too far would show up in these entries.
    t.WorkingState.fill(BetState::NotWorking);
    for (int i = 1; i <= kBetCount; ++i) {
      t.WorkingState[i] = c.before;
      // Lay 4 and many others normally work on the come-out. One come-out state for every bet lets
      // a single expected result hold for the whole range.
      t.ComeOutState[i] = BetState::NotWorking;
    }
    ApplyPointWorkingStates(t, c.rollTotal);
    for (int i = 1; i <= kBetCount; ++i)
      ASSERT_EQ(t.WorkingState[i], c.after) << "bet " << i;
    // Goes through all positions, including 0, which is no bet, and leaves out the bets already
    // checked.
    for (int i = 0; i < kPositions; ++i) {
      if (IsBet(i)) continue;
      ASSERT_EQ(t.WorkingState[i], BetState::NotWorking) << "position " << i;
    }
  }
}

// A reset drops the call and gives the normal state for the current point: the come-out state with
// a point of 0, Working with 6.
TEST(Catalogue, ResetWorkingStateLeavesChipStacksAlone) {
  HeadlessFrontend fe;
  Session s(fe);
  s.table.WorkingState[33] = BetState::CalledOn;
  ResetWorkingState(s.table, 33);
  EXPECT_EQ(s.table.WorkingState[33], BetState::NotWorking);
  s.table.Point = 6;
  s.table.WorkingState[33] = BetState::CalledOff;
  ResetWorkingState(s.table, 33);
  EXPECT_EQ(s.table.WorkingState[33], BetState::Working);
  s.table.WorkingState[150] = BetState::CalledOff;
  ResetWorkingState(s.table, 150);
  // 999 lies past the table's last position, 200, so the call must return without indexing the
  // arrays.
  ResetWorkingState(s.table, 999);
  EXPECT_EQ(s.table.WorkingState[150], BetState::CalledOff);
}

}  // namespace
}  // namespace rs
