/*
 * Runs bet requests through the placement rules and checks the amount applied, the message shown
 * and the totals kept. TableFixture supplies a session with a known bankroll, into which a test
 * writes a position directly before it asks for a change through ApplyBetChange, PlaceBet, MoveBet
 * or CommitAmountBox. BetAmount is what lies on the table now, and EstablishedAmount is the
 * contract from the last roll; many rules compare the two. One table of cases is run with messages
 * on, with messages off and in Hyper-Drive, so that the rules can't come to depend on the
 * messages. The last test sends random requests and recomputes the totals after each one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "expect_message.h"
#include "platform/headless_frontend.h"
#include "session.h"
#include "table/catalogue_setup.h"
#include "table/holding.h"
#include "table/placement.h"

namespace rs {
namespace {

const std::string CR = "\r";
// Compared character by character, so the two blanks before Configuration are part of the expected
// text.
const std::string kNegativeHint = CR + CR +
                                  "(Checking \"Allow negative bankroll amounts\" on the  Configuration "
                                  "screen will allow your total bets to "
                                  "exceed your available bankroll.)";

// The frontend must be declared before the session, because members are built in order of
// declaration and the session is built on the frontend.
struct TableFixture {
  HeadlessFrontend fe;
  Session s{fe};
  TableFixture() { Bankroll(s.table) = 1000; }

  // Puts money on a bet as if it had been there since the last roll.
  void Seat(int i, int32_t amount) {
    // Written past the placement rules on purpose, so that a test can set up positions a request
    // would be refused. No vig is recorded or added to TotalBets; a case that needs one sets it
    // itself.
    s.table.BetAmount[i] = amount;
    // Makes the whole amount contract money. A case that wants the two to differ overwrites
    // BetAmount after this call.
    s.table.EstablishedAmount[i] = amount;
    s.table.TotalBets += amount;
    // Needed because the amount was written directly and not by a placement call.
    MarkHolding(s.table, i);
  }
  void SetPoint(int point) {
    s.table.Point = static_cast<int16_t>(point);
    // The payoff of line odds depends on the point, so the ratios have to be set again after Point
    // changes.
    SetLineOddsRatios(s.table);
  }
  int32_t Request(int i, double change) { return ApplyBetChange(s, i, change); }
};

// A bet change given as a request, with the part of it that must be applied. Request and applied
// are both changes, not totals, so a reduction is negative.
struct PlacementCase {
  const char* name;
  std::function<void(TableFixture&)> setup;
  int bet;
  double request;
  int32_t applied;
  std::string text;  // empty: no message
  std::string title;
  int32_t help;
};

const std::string kPutBetText = "You may not directly make or increase an" + CR +
                                "established Pass Line or Come bet." + CR + CR +
                                "(Unless you check \"Allow Put Bets\" on" + CR + "the Configuration screen.)";

// Each setup works on a fresh fixture, so cases don't affect one another and their order is free.
// A case expects at most one message, and the setups that could trigger a second one narrow
// MessageFlags.
std::vector<PlacementCase> PlacementCases() {
  auto none = [](TableFixture&) {};
  auto point6 = [](TableFixture& f) { f.SetPoint(6); };
  return {
      {"come needs a point", none, bet::kCome, 10, 0,
       "You may not make a Come bet until " + CR + "a Point is established for the Pass Line.", "Come Bet",
       45},
      {"come with a point", point6, bet::kCome, 10, 10, "", "", 0},
      {"pass odds need a pass line bet", point6, bet::kPassLineOdds, 10, 0,
       "You may not make a Pass Line Odds Bet unless " + CR +
           "you also have a Pass Line bet and a Point is established.",
       "Pass Line Odds Bet", 43},
      {"pass odds need a point", [](TableFixture& f) { f.Seat(bet::kPassLine, 10); }, bet::kPassLineOdds, 10,
       0,
       "You may not make a Pass Line Odds Bet unless " + CR +
           "you also have a Pass Line bet and a Point is established.",
       "Pass Line Odds Bet", 43},
      {"come odds need their come bet", point6, bet::kCome4Odds, 10, 0,
       "You may not make an Odds bet here until " + CR + "you have established a Come 4 bet.",
       "Come 4 Odds Bet", 45},
      {"don't pass odds need don't pass", point6, bet::kDontPassOdds, 10, 0,
       "You may not make a Don't Pass Odds bet unless " + CR +
           "you also have a Don't Pass bet, and a Point is established.",
       "Don't Pass Odds Bet", 46},
      {"don't come odds need their bet", point6, bet::kDontCome4Odds + 4, 10, 0,
       "You may not make an Odds bet here until " + CR + "you have established a Don't Come 9 bet.",
       "Don't Come 9 Odds Bet", 48},
      {"don't come needs a point", none, bet::kDontCome, 10, 0,
       "You may not make a Don't Come bet until " + CR + "a Point is established.", "Don't Come Bet", 48},
      {"odds may always come down", [](TableFixture& f) { f.Seat(bet::kCome4Odds, 10); }, bet::kCome4Odds,
       -10, -10, "", "", 0},
      {"don't pass not raised after the point",
       [](TableFixture& f) {
         f.SetPoint(6);
         f.Seat(bet::kDontPass, 10);
       },
       bet::kDontPass, 5, 0,
       "You may not make or increase a Don't Pass bet " + CR + "once a Point has been established.",
       "Don't Pass Bet", 46},
      {"reduced don't pass restored up to its contract",
       [](TableFixture& f) {
         f.SetPoint(6);
         f.Seat(bet::kDontPass, 10);
         // The contract is still 10 with 4 on the table, so 6 of the 10 requested may go back even
         // though the point is on.
         f.s.table.BetAmount[bet::kDontPass] = 4;
       },
       bet::kDontPass, 10, 6, "", "", 0},
      {"pass line held after the point",
       [](TableFixture& f) {
         f.SetPoint(6);
         f.Seat(bet::kPassLine, 10);
       },
       bet::kPassLine, -5, 0,
       "You may not decrease or remove your Pass Line bet " + CR + "once a Point has been established.",
       "Pass Line Bet", 250},
      {"money added since the roll may come back",
       [](TableFixture& f) {
         f.SetPoint(6);
         f.Seat(bet::kPassLine, 10);
         // 15 lie on a contract of 10. Of the 10 to be taken off, just the 5 added since the roll
         // may go.
         f.s.table.BetAmount[bet::kPassLine] = 15;
       },
       bet::kPassLine, -10, -5, "", "", 0},
      {"come point bets stay", [](TableFixture& f) { f.Seat(bet::kCome4 + 2, 10); }, bet::kCome4 + 2, -10, 0,
       "You may not decrease or remove Come bets " + CR + "once their Points have been established.",
       "Come 6 Bet", 250},
      {"no put bets on the pass line",
       [](TableFixture& f) {
         f.SetPoint(6);
         f.Seat(bet::kPassLine, 10);
       },
       bet::kPassLine, 5, 0, kPutBetText, "Pass Line Bet", 510},
      {"put bets when allowed",
       [](TableFixture& f) {
         f.SetPoint(6);
         f.Seat(bet::kPassLine, 10);
         f.s.table.AllowPutBets = true;
       },
       bet::kPassLine, 5, 5, "", "", 0},
      {"no put bet on a come point", none, bet::kCome4, 5, 0, kPutBetText, "Come 4 Bet", 510},
      {"don't come point not raised", [](TableFixture& f) { f.Seat(bet::kDontCome4, 10); }, bet::kDontCome4,
       5, 0, "You may not directly make or increase an" + CR + "established Don't Come bet.",
       "Don't Come 4 Bet", 48},
      {"don't come point restored up to its contract",
       [](TableFixture& f) {
         f.Seat(bet::kDontCome4, 10);
         // 10 - 3 leaves room for 7, so the request of 20 is cut to 7 without a message.
         f.s.table.BetAmount[bet::kDontCome4] = 3;
       },
       bet::kDontCome4, 20, 7, "", "", 0},
      {"don't come point above its contract takes nothing",
       [](TableFixture& f) {
         f.Seat(bet::kDontCome4, 10);
         // The bet is already 2 above its contract. The negative room must count as none;
         // otherwise asking for more would take 2 off.
         f.s.table.BetAmount[bet::kDontCome4] = 12;
       },
       bet::kDontCome4, 5, 0, "You may not directly make or increase an" + CR + "established Don't Come bet.",
       "Don't Come 4 Bet", 48},
      {"a new bet is raised to the minimum", [](TableFixture& f) { f.s.table.TableMinimum = 5; },
       bet::kPlace4 + 2, 1, 5, "Minimum bet here is $5" + CR + "which is being bet.", "Place 6 Bet", 130},
      {"props have a one dollar minimum", [](TableFixture& f) { f.s.table.TableMinimum = 5; }, bet::kHard6, 1,
       1, "", "", 0},
      {"odds have no minimum",
       [](TableFixture& f) {
         // The minimum of 5 would raise a 1 dollar flat bet, but odds are exempt from it.
         f.s.table.TableMinimum = 5;
         f.SetPoint(4);
         f.Seat(bet::kPassLine, 10);
       },
       bet::kPassLineOdds, 1, 1, "", "", 0},
      {"a bet at the maximum stays", [](TableFixture& f) { f.Seat(bet::kField, 1000); }, bet::kField, 5, 0,
       "Maximum bet here is: $1000" + CR + "which is already bet.", "Field Bet", 130},
      {"a bet is cut to the maximum", [](TableFixture& f) { f.Seat(bet::kField, 995); }, bet::kField, 25, 5,
       "Maximum bet here is: $1000" + CR + "which is being bet.", "Field Bet", 130},
      {"the maximum is never above the bank limit", [](TableFixture& f) { f.s.table.BankLimit = 300; },
       bet::kField, 500, 300, "Maximum bet here is: $300" + CR + "which is being bet.", "Field Bet", 130},
      {"odds are cut to the odds maximum",
       [](TableFixture& f) {
         // A flat bet of 10 on the six allows 25 in odds, so that limit applies long before the
         // general maximum of 1000.
         f.SetPoint(6);
         f.Seat(bet::kPassLine, 10);
       },
       bet::kPassLineOdds, 100, 25, "Maximum bet here is: $25" + CR + "which is being bet.",
       "Pass Line Odds Bet", 130},
      {"the table maximum never limits odds",
       [](TableFixture& f) {
         // With 1000 on the pass line and a point of four, odds may reach 2000, twice what a flat
         // bet may hold.
         f.SetPoint(4);
         f.Seat(bet::kPassLine, 1000);
       },
       bet::kPassLineOdds, 5000, 2000, "Maximum bet here is: $2000" + CR + "which is being bet.",
       "Pass Line Odds Bet", 130},
      {"a bet never goes below zero", [](TableFixture& f) { f.Seat(bet::kField, 10); }, bet::kField, -50, -10,
       "", "", 0},
      {"requests round half to even (down)", none, bet::kField, 2.5, 2, "", "", 0},
      {"requests round half to even (up)", none, bet::kField, 3.5, 4, "", "", 0},
      {"a huge request is cut, not wrapped", none, bet::kField, 1e300, 1000,
       "Maximum bet here is: $1000" + CR + "which is being bet.", "Field Bet", 130},
      {"a request beyond 32 bits the other way", [](TableFixture& f) { f.Seat(bet::kField, 10); },
       bet::kField, -1e300, -10, "", "", 0},
      {"NaN asks for nothing", none, bet::kField, std::numeric_limits<double>::quiet_NaN(), 0, "", "", 0},
      {"bankroll index is not a bet", none, 0, 10, 0, "", "", 0},
      {"unassigned index", none, 84, 10, 0, "", "", 0},
      {"chip values are not bets", none, 95, 10, 0, "", "", 0},
      {"index 200 is not a bet", none, 200, 10, 0, "", "", 0},
      {"negative index", none, -1, 10, 0, "", "", 0},
      {"index past the arrays", none, 5000, 10, 0, "", "", 0},
      {"chip stack up to the bank limit", none, 101, 2e7, 9999999,
       "Maximum Chip-Stack value is: $9999999" + CR + "which is being stacked.", "Chip-Stack #1", 130},
      {"chip stack down to minus the bank limit", none, 101, -2e7, -9999999,
       "Minimum Chip-Stack value is: $-9999999" + CR + "which is being stacked.", "Chip-Stack #1", 130},
      {"chip stack already full", [](TableFixture& f) { f.s.table.BetAmount[142] = 9999999; }, 142, 1, 0,
       "Maximum Chip-Stack value is: $9999999" + CR + "which is already stacked.", "Chip-Stack #42", 130},
      {"chip stack from one limit to the other", [](TableFixture& f) { f.s.table.BetAmount[101] = -9999999; },
       101, 1e10, 19999998, "Maximum Chip-Stack value is: $9999999" + CR + "which is being stacked.",
       "Chip-Stack #1", 130},
      {"no bankroll available",
       [](TableFixture& f) {
         Bankroll(f.s.table) = 0;
         f.s.table.AllowNegativeBankroll = false;
       },
       bet::kField, 10, 0,
       "You have no bankroll available, and therefore are unable to add to this bet." + kNegativeHint,
       "Field Bet", 130},
      {"limited by the bankroll",
       [](TableFixture& f) {
         // 30 of bankroll less the 20 already on the field leaves 10, so 10 of the 25 requested
         // are applied.
         Bankroll(f.s.table) = 30;
         f.Seat(bet::kField, 20);
         f.s.table.AllowNegativeBankroll = false;
       },
       bet::kPlace4 + 2, 25, 10,
       "Counting your current bets you only have $10 of bankroll available, and therefore are limited in the "
       "amount you can add to this bet." +
           kNegativeHint,
       "Place 6 Bet", 130},
      {"less bankroll than the minimum",
       [](TableFixture& f) {
         // The 3 available can't cover the minimum of 5, so nothing is placed; cutting the bet to
         // 3 would leave it below the minimum.
         Bankroll(f.s.table) = 3;
         f.s.table.TableMinimum = 5;
         f.s.table.AllowNegativeBankroll = false;
       },
       bet::kField, 10, 0,
       "Minimum bet here is $5" + CR + CR +
           "You only have $3 of bankroll available, and therefore are unable to add to this bet." +
           kNegativeHint,
       "Field Bet", 130},
      {"take-down with bets above the bankroll",
       [](TableFixture& f) {
         // 50 is bet against a bankroll of 0. Taking money down needs no bankroll, so the limit
         // must not block it.
         Bankroll(f.s.table) = 0;
         f.Seat(bet::kField, 50);
         f.s.table.AllowNegativeBankroll = false;
       },
       bet::kField, -20, -20, "", "", 0},
      {"the buy vig counts against the bankroll",
       [](TableFixture& f) {
         // A bet of 20 and its vig of 1 use up the 21 exactly. If the vig were left out of the
         // sum, 21 would be placed and the total would go over the bankroll.
         Bankroll(f.s.table) = 21;
         f.s.table.AllowNegativeBankroll = false;
         // Lets the bankroll message through and holds back the vig message, which the cases below
         // select with 4.
         f.s.table.MessageFlags = 2;
       },
       bet::kBuy4, 25, 20,
       "You only have $21 of bankroll available, and therefore are limited in the amount you can add to this "
       "bet." +
           kNegativeHint,
       "Buy 4 Bet", 130},
      {"vig charged up front", [](TableFixture& f) { f.s.table.MessageFlags = 4; }, bet::kBuy4, 25, 25,
       "Total \"Vig\" charge: $1", "Buy 4 Bet", 225},
      {"vig charged on a win",
       [](TableFixture& f) {
         // The amount placed is the same as with the vig up front; just the wording of the charge
         // changes.
         f.s.table.BuyVigUpFront = false;
         f.s.table.MessageFlags = 4;
       },
       bet::kBuy4, 25, 25, "If you win, the \"Vig\" charge will be: $1", "Buy 4 Bet", 225},
      {"vig increased",
       [](TableFixture& f) {
         f.Seat(bet::kBuy4, 25);
         // Seat records no vig, so the charge for the 25 is entered by hand. Going up by 35 makes
         // 60, and 5% of that is 3, an increase of 2.
         f.s.table.BuyVig[bet::kBuy4] = 1;
         f.s.table.MessageFlags = 4;
       },
       bet::kBuy4, 35, 35, "\"Vig\" increased by: $2" + CR + CR + "Total \"Vig\" charge: $3", "Buy 4 Bet",
       225},
      {"vig decreased",
       [](TableFixture& f) {
         f.Seat(bet::kBuy4, 60);
         // 60 carries a vig of 3. Taking 20 off leaves 40 with a vig of 2, so the message names a
         // decrease of 1.
         f.s.table.BuyVig[bet::kBuy4] = 3;
         f.s.table.MessageFlags = 4;
       },
       bet::kBuy4, -20, -20, "\"Vig\" decreased by: $1" + CR + CR + "Total \"Vig\" charge: $2", "Buy 4 Bet",
       225},
      {"vig returned",
       [](TableFixture& f) {
         f.Seat(bet::kBuy4, 25);
         // Without a recorded vig there would be nothing to return when the bet goes to zero.
         f.s.table.BuyVig[bet::kBuy4] = 1;
         f.s.table.MessageFlags = 4;
       },
       bet::kBuy4, -25, -25, "\"Vig\" charge returned: $1", "Buy 4 Bet", 225},
      {"lay vig on the win", [](TableFixture& f) { f.s.table.MessageFlags = 4; }, bet::kLay4, 40, 40,
       "Total \"Vig\" charge: $1", "Lay 4 Bet", 1},
  };
}

// Runs one case on its own fixture. A negative flagsOverride keeps the message flags the setup
// chose, and expectMessage says whether the case's text should appear; amounts are checked either
// way.
void ExpectCase(const PlacementCase& c, int16_t flagsOverride, bool expectMessage) {
  TableFixture f;
  c.setup(f);
  // Comes after the setup, so that the override wins over flags the setup wrote.
  if (flagsOverride >= 0) f.s.table.MessageFlags = flagsOverride;
  // Some cases use indexes such as -1 and 5000, which lie outside the arrays and must not be read
  // here.
  const int32_t before = IsPosition(c.bet) ? f.s.table.BetAmount[c.bet] : 0;
  const double bankroll = Bankroll(f.s.table);
  EXPECT_EQ(f.Request(c.bet, c.request), c.applied);
  if (IsPosition(c.bet)) {
    EXPECT_EQ(f.s.table.BetAmount[c.bet], before + c.applied);
  }
  // Money on the table is counted in TotalBets and set against the bankroll, not taken out of it.
  EXPECT_EQ(Bankroll(f.s.table), bankroll) << "placement never moves the bankroll";
  // An empty text stands for no message at all.
  ExpectOneMessage(f.fe, expectMessage ? c.text : "", c.title, c.help);
  if (expectMessage && !c.text.empty()) {
    EXPECT_EQ(f.fe.messages.at(0).flags, 1);
  }
}

TEST(Placement, RulesLimitsAndMessages) {
  for (const PlacementCase& c : PlacementCases()) {
    SCOPED_TRACE(c.name);
    ExpectCase(c, -1, true);
  }
}

// Turning messages off or running fast must change what is shown and not what is bet, so the same
// cases must apply the same amounts.
TEST(Placement, SameEffectWithMessagesOffOrInHyperDrive) {
  for (const PlacementCase& c : PlacementCases()) {
    SCOPED_TRACE(c.name);
    ExpectCase(c, 0, false);
    // A second fixture, because ExpectCase has its own and this run needs the untouched starting
    // position with the setup's flags still in place.
    TableFixture f;
    c.setup(f);
    f.s.run.HyperDriveRunning = true;
    EXPECT_EQ(f.Request(c.bet, c.request), c.applied);
    EXPECT_TRUE(f.fe.messages.empty());
  }
}

// The sum comes to 77 after the three bets; the 500 on the chip stack adds nothing. Taking the buy
// bet down removes its 25 and the vig of 1 together, which leaves 51.
TEST(Placement, TotalBetsCountsBetsAndUpFrontVigOnly) {
  TableFixture f;
  f.Request(bet::kBuy4, 25);   // vig 1 up front
  f.Request(bet::kLay4, 40);   // vig 1 up front
  f.Request(bet::kField, 10);  //
  f.Request(101, 500);         // chip stacks are not bets
  EXPECT_DOUBLE_EQ(f.s.table.TotalBets, 25 + 1 + 40 + 1 + 10);
  f.Request(bet::kBuy4, -25);  // recorded vig returned
  EXPECT_DOUBLE_EQ(f.s.table.TotalBets, 40 + 1 + 10);
}

TEST(Placement, ZeroAmountResetsCalledStates) {
  TableFixture f;
  f.Seat(bet::kPlace4, 10);
  f.s.table.WorkingState[bet::kPlace4] = BetState::CalledOn;
  // Takes off the whole bet, so a bet made here later doesn't inherit the player's earlier call.
  f.Request(bet::kPlace4, -10);
  EXPECT_EQ(f.s.table.WorkingState[bet::kPlace4], BetState::NotWorking) << "come-out default of a place bet";
}

struct VigCase {
  int bet;
  double amount;
  double rate;
  int16_t rounding;
  double vig;
};

// In mode 0 the fraction is dropped: 270 at 5% is 13.5 and gives 13. Mode 2 rounds up, so 25 gives
// 2, yet 100 at 7% stays 7 although the product is a hair above 7. A bet with money on it is
// charged at least 1, and an empty one nothing. The lay vig is figured on the win and not on the
// bet: 60 against the six wins 50, and 5% of that is 2.5, hence 2 or 3.
TEST(Placement, VigRounding) {
  const std::vector<VigCase> cases = {
      {bet::kBuy4, 25, 0.05, 0, 1},     {bet::kBuy4, 25, 0.05, 2, 2},     {bet::kBuy4, 25, 0.05, 1, 1},
      {bet::kBuy4, 250, 0.05, 0, 12},   {bet::kBuy4, 250, 0.05, 2, 13},   {bet::kBuy4, 270, 0.05, 0, 13},
      {bet::kBuy4, 100, 0.07, 2, 7},    {bet::kBuy4, 10, 0.05, 1, 1},     {bet::kBuy4, 0, 0.05, 0, 0},
      {bet::kBuy4 + 2, 5, 0.05, 0, 1},  {bet::kPlace4, 100, 0.05, 0, 0},  {bet::kLay4, 40, 0.05, 0, 1},
      {bet::kLay4 + 2, 60, 0.05, 0, 2}, {bet::kLay4 + 2, 60, 0.05, 2, 3}, {bet::kLay4 + 1, 3, 0.05, 0, 1},
      {bet::kField, 100, 0.05, 0, 0},
  };
  for (const VigCase& c : cases) {
    TableFixture f;
    // Buy and lay have separate settings; giving both the same value lets one table serve both
    // kinds.
    f.s.table.BuyVigRate = f.s.table.LayVigRate = c.rate;
    f.s.table.BuyVigRounding = f.s.table.LayVigRounding = c.rounding;
    // Place and field bets go through the buy function as well, which must answer 0 for them.
    const double vig =
        IsLay(c.bet) ? ComputeLayVig(f.s, c.bet, c.amount) : ComputeBuyVig(f.s, c.bet, c.amount);
    EXPECT_EQ(vig, c.vig) << "bet " << c.bet << " amount " << c.amount << " rounding " << c.rounding;
  }
}

struct OddsCase {
  const char* name;
  int point;
  int flat;  // index of the flat bet
  int odds;  // index of its odds
  int32_t amount;
  double multiple;  // for the point's pair of numbers; 0 keeps the defaults
  int16_t mode;
  int32_t max;
};

// The multiple gives a first figure, which is then raised to an amount that pays evenly. Single
// odds on 12 at the six go from 12 to 15, and on 5 at the five from 5 to 6. Larger limits are also
// lined up with chips: 60 at double odds is 120 and becomes 125, and at four times is 240 and
// becomes 250. Lay odds are sized by what they win, so 10 against the four allows 40, which wins
// 20.
TEST(Placement, OddsMaximum) {
  const std::vector<OddsCase> cases = {
      {"default on six", 6, bet::kPassLine, bet::kPassLineOdds, 10, 0, 0, 25},
      {"default on five", 5, bet::kPassLine, bet::kPassLineOdds, 10, 0, 0, 20},
      {"default on four", 4, bet::kPassLine, bet::kPassLineOdds, 10, 0, 0, 20},
      {"single odds, five units", 6, bet::kPassLine, bet::kPassLineOdds, 15, 1, 0, 25},
      {"single odds, even units", 5, bet::kPassLine, bet::kPassLineOdds, 5, 1, 0, 6},
      {"single odds made payable", 6, bet::kPassLine, bet::kPassLineOdds, 12, 1, 0, 15},
      {"triple odds", 5, bet::kPassLine, bet::kPassLineOdds, 10, 3, 0, 30},
      {"triple odds on eight", 8, bet::kPassLine, bet::kPassLineOdds, 10, 3, 0, 30},
      {"chip alignment to green chips", 6, bet::kPassLine, bet::kPassLineOdds, 60, 2, 2, 125},
      {"high multiples align", 6, bet::kPassLine, bet::kPassLineOdds, 60, 4, 0, 250},
      {"payable without alignment", 6, bet::kPassLine, bet::kPassLineOdds, 14, 2.5, 2, 35},
      {"come odds", 0, bet::kCome4 + 2, bet::kCome4Odds + 2, 10, 0, 0, 25},
      {"lay odds on four", 4, bet::kDontPass, bet::kDontPassOdds, 10, 0, 0, 40},
      {"lay odds on six", 6, bet::kDontPass, bet::kDontPassOdds, 12, 0, 0, 36},
      {"don't come odds", 0, bet::kDontCome4, bet::kDontCome4Odds, 10, 0, 0, 40},
      {"line odds without a point", 0, bet::kPassLine, bet::kPassLineOdds, 10, 0, 0, 0},
  };
  for (const OddsCase& c : cases) {
    SCOPED_TRACE(c.name);
    TableFixture f;
    // The come and don't come cases use 0 here, because their number comes from the bet's own
    // index; line odds without a point must come out as 0.
    f.SetPoint(c.point);
    // The flat bet has to be in place first, since the limit is a multiple of it.
    f.Seat(c.flat, c.amount);
    if (c.multiple > 0)
      f.s.table.OddsMultiple4and10 = f.s.table.OddsMultiple5and9 = f.s.table.OddsMultiple6and8 = c.multiple;
    f.s.table.OddsRoundingMode = c.mode;
    // The result is left in the session's change record, not returned.
    ComputeMaxBet(f.s, c.odds);
    EXPECT_EQ(f.s.change.MaxBet, c.max);
  }
}

TEST(Placement, OddsFollowTheFlatBet) {
  TableFixture f;
  f.SetPoint(6);
  f.s.table.AutoTakeFullOdds = true;
  // The point is already on, so without this the pass line bet would be refused and no odds would
  // follow.
  f.s.table.AllowPutBets = true;
  PlaceBet(f.s, bet::kPassLine, 10, 354, 360);
  EXPECT_EQ(f.s.table.BetAmount[bet::kPassLineOdds], 25) << "full odds taken";

  TableFixture g;
  g.SetPoint(4);
  g.Seat(bet::kDontPass, 10);
  g.Seat(bet::kDontPassOdds, 40);
  // Halving the flat bet halves what may be laid, from 40 to 20, so the 40 already there has to
  // come down with it.
  PlaceBet(g.s, bet::kDontPass, -5, 354, 329);
  EXPECT_EQ(g.s.table.BetAmount[bet::kDontPassOdds], 20) << "lay odds cut to the new maximum";
  EXPECT_TRUE(g.fe.messages.empty()) << "silently";
  EXPECT_EQ(g.s.table.MessageFlags, 15) << "message categories untouched";
}

// Mode 0 leaves amounts alone, mode 1 adjusts place, lay and horn bets, and mode 2 leaves place
// bets as they are but adjusts odds. Bias 0 goes to the nearest payable amount, 1 upwards and 2
// downwards.
struct AdjustCase {
  const char* name;
  int16_t mode;
  int bet;
  double request;
  int16_t bias;
  int32_t amount;
};

// On the five, odds pay 3 to 2, so even amounts are payable and 7 lies midway between 6 and 8.
// Place bets on the six go in sixes and lay bets on the five in threes, which takes 10 to 9. An
// upward adjustment must still respect the maximum: 1000 would become 1002, so it drops to 996,
// which is 166 sixes.
TEST(Placement, AutoAdjustToPayableAmounts) {
  const std::vector<AdjustCase> cases = {
      {"odds to the nearest, a tie goes down", 2, bet::kPassLineOdds, 7, 0, 6},
      {"odds increased", 2, bet::kPassLineOdds, 7, 1, 8},
      {"odds decreased", 2, bet::kPassLineOdds, 7, 2, 6},
      {"odds already payable", 2, bet::kPassLineOdds, 8, 0, 8},
      {"place bets are left in the odds-only mode", 2, bet::kPlace4 + 2, 5, 1, 5},
      {"place bets adjusted in mode 1", 1, bet::kPlace4 + 2, 5, 1, 6},
      {"lay bets to the nearest", 1, bet::kLay4 + 1, 10, 0, 9},
      {"horn in fours", 1, bet::kHorn, 5, 0, 4},
      {"place kept under the table maximum", 1, bet::kPlace4 + 2, 1000, 1, 996},
      {"no adjustment in mode 0", 0, bet::kPassLineOdds, 7, 0, 7},
  };
  for (const AdjustCase& c : cases) {
    SCOPED_TRACE(c.name);
    TableFixture f;
    f.SetPoint(5);
    f.Seat(bet::kPassLine, 10);  // odds up to 20 on the five, paying 3 to 2
    f.s.table.AutoAdjustMode = c.mode;
    // The bias is kept per kind of bet; setting all three alike lets a case name a single value.
    f.s.table.LayBias = f.s.table.PlaceBias = f.s.table.DoOddsBias = c.bias;
    f.Request(c.bet, c.request);
    EXPECT_EQ(f.s.table.BetAmount[c.bet], c.amount);
  }
}

// Neither mode nor bias is set, so this also holds the defaults to adjusting odds, with a tie
// going down.
TEST(Placement, AutoAdjustExplainsItself) {
  TableFixture f;
  f.SetPoint(5);
  f.Seat(bet::kPassLine, 10);
  f.Request(bet::kPassLineOdds, 7);
  ASSERT_EQ(f.fe.messages.size(), 1u);
  EXPECT_EQ(f.fe.messages[0].text, "Payable amount here is $6" + CR + "which is being bet.");
}

TEST(Placement, MoveBetCarriesTheContract) {
  TableFixture f;
  f.SetPoint(6);
  f.s.table.PlaceOffPoint = true;
  // A chip sound is set up so that the silence checked below comes from the move and not from a
  // missing file.
  f.s.sound.ChipSound = 1;
  f.s.sound.ChipSoundFiles = {"/sounds/chip.chp"};
  f.Seat(bet::kCome, 10);
  f.Seat(bet::kPlace4, 10);
  f.Seat(bet::kBuy4, 20);
  // The number is taken from the target bet: the place and buy bets on the four go although the
  // table's point is six.
  MoveBet(f.s, bet::kCome, bet::kCome4);
  EXPECT_EQ(f.s.table.BetAmount[bet::kCome], 0);
  EXPECT_EQ(f.s.table.BetAmount[bet::kCome4], 10);
  // The contract moves with the money; without it the come bet would look newly made and could be
  // taken down.
  EXPECT_EQ(f.s.table.EstablishedAmount[bet::kCome4], 10);
  EXPECT_EQ(f.s.table.BetAmount[bet::kPlace4], 0) << "place bet on the come point taken down";
  EXPECT_EQ(f.s.table.BetAmount[bet::kBuy4], 0) << "buy bet on the come point taken down";
  EXPECT_TRUE(f.fe.sounds.empty()) << "the move is silent";
  EXPECT_FALSE(f.s.sound.SoundOff) << "the sound setting untouched";
}

TEST(Placement, PlaceBetSoundAndChips) {
  TableFixture f;
  f.s.sound.ChipSound = 1;
  f.s.sound.ChipSoundFiles = {"/sounds/chip.chp"};
  PlaceBet(f.s, bet::kField, 1, 360, 300);
  ASSERT_EQ(f.fe.sounds.size(), 1u);
  EXPECT_EQ(f.fe.sounds[0], (std::pair<std::string, int>{"/sounds/chip.chp", 3}));
  ASSERT_EQ(f.s.table.Chips.size(), 1u) << "a clicked chip lies where it was dropped";
  EXPECT_EQ(f.s.table.Chips[0].x, 360);
  EXPECT_EQ(f.s.table.Chips[0].y, 300);

  PlaceBet(f.s, bet::kPlace4, 5, 200, 170);
  // Looked up by bet, so the test doesn't depend on the order in which the chip records are kept.
  const auto place = std::find_if(f.s.table.Chips.begin(), f.s.table.Chips.end(),
                                  [](const ChipRecord& r) { return r.BetIndex == bet::kPlace4; });
  ASSERT_NE(place, f.s.table.Chips.end());
  // The click was at 200, but here the chip takes the box's own position, unlike the field chip
  // above.
  EXPECT_EQ(place->x, 189) << "number boxes are rebuilt at their chip position";

  f.s.run.HyperDriveRunning = true;
  PlaceBet(f.s, bet::kField, 5, 360, 300);
  // Still the two sounds of the earlier placements.
  EXPECT_EQ(f.fe.sounds.size(), 2u) << "no sound in Hyper-Drive";
}

// The box holds the total wanted, not a change: entering 20 over a bet of 50 leaves 20. The return
// value is true when the entry was refused, and the text is then set back to what is really bet.
TEST(Placement, CommitAmountBox) {
  TableFixture f;
  f.s.table.amountBox = {true, bet::kField, "25", 343, 286};
  EXPECT_FALSE(CommitAmountBox(f.s));
  EXPECT_EQ(f.s.table.BetAmount[bet::kField], 25);

  f.s.table.amountBox = {true, bet::kBuy4, "50", 178, 154};
  CommitAmountBox(f.s);
  // Rewrites the text alone, as when a player edits a box that already has a bet.
  f.s.table.amountBox.text = "20";
  CommitAmountBox(f.s);
  EXPECT_EQ(f.s.table.BetAmount[bet::kBuy4], 20);
  EXPECT_DOUBLE_EQ(f.s.table.TotalBets, 25 + 20 + 1) << "old vig taken off with the bet";

  f.SetPoint(6);
  // Seated after the TotalBets check, which would otherwise have to count these 10 as well.
  f.Seat(bet::kPassLine, 10);
  f.s.table.amountBox = {true, bet::kPassLine, "5", 343, 349};
  EXPECT_TRUE(CommitAmountBox(f.s)) << "the contract rule refuses, with a message";
  EXPECT_EQ(f.s.table.BetAmount[bet::kPassLine], 10);
  EXPECT_EQ(f.s.table.amountBox.text, "10");
}

// Any sequence of requests, valid or not, keeps the table consistent: no bet below zero, chip stacks
// within the bank limit, TotalBets equal to the bets plus the vig charged up front.
TEST(Placement, RandomRequestsKeepTheTableConsistent) {
  // A fixed seed, so a failing sequence can be run again exactly.
  std::mt19937 rng(20261221);
  for (int game = 0; game < 40; ++game) {
    TableFixture f;
    Table& t = f.s.table;
    // The settings follow from the game number, so the 40 games cover different mixes of them.
    t.AllowNegativeBankroll = game % 2 == 0;
    t.AllowPutBets = game % 3 == 0;
    t.TableMinimum = 1 + game % 7;
    t.AutoAdjustMode = static_cast<int16_t>(game % 3);
    Bankroll(t) = static_cast<int32_t>(rng() % 5000);
    for (int step = 0; step < 400; ++step) {
      // About one step in twenty changes the point. The factor of 0 or 1 turns roughly half of
      // those into having no point.
      if (rng() % 20 == 0) f.SetPoint(kBoxNumbers[rng() % 6] * static_cast<int>(rng() % 2));
      // Gives -5 to 204, so that indexes below the arrays, the bankroll, bets, chip stacks and
      // unassigned positions all come up.
      const int i = static_cast<int>(rng() % 210) - 5;
      // Amounts run from -2000 to 2000. About one in fifty is multiplied by ten million, far
      // beyond 32 bits, to try the clamping.
      const double request = (static_cast<double>(rng() % 4001) - 2000) * (rng() % 50 == 0 ? 1e7 : 1);
      PlaceBet(f.s, i, request, 300, 200);
      // Added up afresh at each step, because TotalBets is kept by adding and subtracting changes
      // and a small slip would otherwise be carried along.
      double expected = 0;
      for (int b = 1; b <= kBetCount; ++b) {
        ASSERT_GE(t.BetAmount[b], 0);
        expected += t.BetAmount[b];
        // A vig due on a win is recorded too, but it isn't money on the table and must stay out of
        // the sum.
        if (IsBuy(b) && t.BuyVigUpFront) expected += t.BuyVig[b];
        if (IsLay(b) && t.LayVigUpFront) expected += t.LayVig[b];
      }
      ASSERT_DOUBLE_EQ(t.TotalBets, expected);
      for (int c = bet::kChipStack0; c <= bet::kChipStackLast; ++c) {
        // Chip stacks may be negative, so the limit is checked on the size without the sign.
        ASSERT_LE(std::abs(t.BetAmount[c]), t.BankLimit);
      }
      // Checked after increases alone, since the bankroll limits adding money and not taking it
      // down.
      if (!t.AllowNegativeBankroll && f.s.change.AppliedChange > 0) {
        ASSERT_LE(t.TotalBets, std::max(Bankroll(t), 0));
      }
    }
  }
}

}  // namespace
}  // namespace rs
