// The placement rules remember each bet's limits, and what odds put back to their maximum came to,
// while their inputs stay as they are. Whatever is written to the table between two requests, and
// however it is written, a session that remembers must answer exactly as one that forgets
// everything before each request and takes every short way the long way.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/headless_frontend.h"
#include "session.h"
#include "table/adjustments.h"
#include "table/catalogue_setup.h"
#include "table/placement.h"

namespace rs {
namespace {

struct Player {
  HeadlessFrontend fe;
  Session s{fe};
  Player() {
    Bankroll(s.table) = 5000;
    s.table.AllowPutBets = true;  // so that random requests reach the limits more often
  }
};

// What a request leaves behind that anyone may read: the whole table, the outputs of the change and
// the notices shown.
void ExpectSameOutcome(const Session& remembering, const Session& forgetting, const std::string& step) {
  SCOPED_TRACE(step);
  EXPECT_EQ(remembering.table.BetAmount, forgetting.table.BetAmount);
  EXPECT_EQ(remembering.table.TotalBets, forgetting.table.TotalBets);
  EXPECT_EQ(remembering.table.WorkingState, forgetting.table.WorkingState);
  EXPECT_TRUE(remembering.table == forgetting.table);
  EXPECT_EQ(remembering.change.AppliedChange, forgetting.change.AppliedChange);
  EXPECT_EQ(remembering.change.MinBet, forgetting.change.MinBet);
  EXPECT_EQ(remembering.change.MaxBet, forgetting.change.MaxBet);
  EXPECT_EQ(remembering.change.NewBuyVig, forgetting.change.NewBuyVig);
  EXPECT_EQ(remembering.change.NewLayVig, forgetting.change.NewLayVig);
  EXPECT_EQ(remembering.change.MessagesShown, forgetting.change.MessagesShown);
  EXPECT_EQ(remembering.msg.MsgText, forgetting.msg.MsgText);
}

// Bets whose limits read the most inputs: line and come bets with their odds, place and buy bets,
// lays, the field, a hardway and a one-roll bet.
constexpr int kBets[] = {bet::kPassLine,  bet::kPassLineOdds,  bet::kDontPass,   bet::kDontPassOdds,
                         bet::kCome,      bet::kDontCome,      bet::kCome4 + 2,  bet::kCome4Odds + 2,
                         bet::kDontCome4, bet::kDontCome4Odds, bet::kPlace4 + 1, bet::kPlace4 + 2,
                         bet::kBuy4,      bet::kLay4 + 3,      bet::kField,      bet::kHard6,
                         bet::kSeven};

// One setting that a limit reads, changed the way a game file, the configuration or a program
// would: straight into the table.
void ChangeASetting(Table& t, std::mt19937& rng) {
  auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
  constexpr double kMultiples[] = {1, 2, 2.5, 3, 5};
  switch (pick(14)) {
    case 0:
      t.TableMinimum = 1 + pick(150);
      break;
    case 1:
      t.TableMaximum = 20 + pick(400);
      break;
    case 2:
      t.BankLimit = 50 + pick(5000);
      break;
    case 3:
      t.OddsMultiple4and10 = kMultiples[pick(5)];
      break;
    case 4:
      t.OddsMultiple5and9 = kMultiples[pick(5)];
      break;
    case 5:
      t.OddsMultiple6and8 = kMultiples[pick(5)];
      break;
    case 6:
      t.OddsRoundingMode = static_cast<int16_t>(pick(5));
      break;
    case 7:
      t.AutoAdjustMode = static_cast<int16_t>(pick(3));
      break;
    case 8:
      t.PlaceBias = static_cast<int16_t>(pick(3));
      t.DoOddsBias = static_cast<int16_t>(pick(3));
      t.DontOddsBias = static_cast<int16_t>(pick(3));
      break;
    case 9:
      t.Point = static_cast<int16_t>(kBoxNumbers[pick(6)] * pick(2));
      SetLineOddsRatios(t);
      break;
    case 10:
      Bankroll(t) = pick(400);  // so that the bankroll, not the limit, cuts the odds now and then
      break;
    case 11:
      for (BetState& w : t.WorkingState)
        if (pick(8) == 0) w = BetState::CalledOff;
      break;
    case 12:
      // A roll thrown: the contract bets are held to what they have now.
      for (int i = 0; i <= bet::kDontPass; ++i)
        t.EstablishedAmount[i] = t.BetAmount[i];
      break;
    default:
      t.AllowNegativeBankroll = pick(2) == 0;
      break;
  }
}

// One way a bet is changed: the rules alone, a placement as the player or a program makes it, in
// or out of Hyper-Drive, odds put back to their maximum, the whole bet taken off as a lost bet is, or
// the bet held as a winner kept up is.
enum class Way { Rules, Placement, FastPlacement, Remax, RemoveMoney, Hold };
constexpr int kWays = 6;

// The short ways and the long ways they stand for.
enum class Route { Short, Long };

void Change(Session& s, Way way, Route route, int i, double request) {
  s.run.HyperDriveRunning = way == Way::FastPlacement;
  switch (way) {
    case Way::RemoveMoney:
      if (route == Route::Short)
        RemoveBetMoney(s, i, {.silent = true});
      else
        ApplyFullRules(s, i, -static_cast<double>(s.table.BetAmount[i]), {.silent = true});
      break;
    case Way::Hold:
      if (route == Route::Short)
        HoldBet(s, i);
      else
        ApplyFullRules(s, i, 0);
      break;
    case Way::Rules:
      if (route == Route::Short)
        ApplyBetChange(s, i, request);
      else
        ApplyFullRules(s, i, request);
      break;
    case Way::Placement:
    case Way::FastPlacement:
      PlaceBet(s, i, request, static_cast<int>(s.table.ChipX[i]), static_cast<int>(s.table.ChipY[i]));
      break;
    case Way::Remax:
      if (IsOddsBet(i)) RemaxOdds(s, i);
      break;
  }
}

double ARequest(const Table& t, int i, std::mt19937& rng) {
  switch (rng() % 8) {
    case 0:
      return -static_cast<double>(t.BetAmount[i]);
    case 1:
    case 2:
    case 3:
    case 4:
      return 0;  // the same bet, held against the limits
    case 5:
      return -static_cast<double>(rng() % 20);
    case 6:
      return 9999999;  // as odds are put back to their maximum
    default:
      return static_cast<double>(1 + rng() % 60);
  }
}

TEST(LimitCache, RememberingSessionAnswersAsOneThatForgets) {
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    Player remembering;
    Player forgetting;
    std::mt19937 rng(seed);
    for (int step = 0; step < 400; ++step) {
      if (rng() % 3 == 0) {
        std::mt19937 same = rng;
        ChangeASetting(remembering.s.table, rng);
        ChangeASetting(forgetting.s.table, same);
        continue;
      }
      const int i = kBets[rng() % std::size(kBets)];
      const double request = ARequest(remembering.s.table, i, rng);
      const Way way = static_cast<Way>(rng() % kWays);
      forgetting.s.change.limitCache = {};
      Change(remembering.s, way, Route::Short, i, request);
      Change(forgetting.s, way, Route::Long, i, request);
      ExpectSameOutcome(remembering.s, forgetting.s,
                        "seed " + std::to_string(seed) + ", step " + std::to_string(step) + ", bet " +
                            std::to_string(i) + ", request " + std::to_string(request) + ", way " +
                            std::to_string(static_cast<int>(way)));
      if (HasFailure()) return;
    }
  }
}

// Each input of a held bet, changed after the bet was held twice: the next request of nothing must
// see it.
TEST(LimitCache, HeldBetIsCheckedAgainWhenAnInputMoves) {
  struct Case {
    const char* name;
    int bet;
    int32_t amount;
    void (*change)(Table&);
    int32_t applied;  // by the request of nothing after the change
  };
  const Case cases[] = {
      {"minimum raised", bet::kPlace4 + 2, 10, [](Table& t) { t.TableMinimum = 15; }, 5},
      {"maximum lowered", bet::kPlace4 + 2, 30, [](Table& t) { t.TableMaximum = 24; }, -6},
      {"bank limit lowered", bet::kField, 30, [](Table& t) { t.BankLimit = 25; }, -5},
      {"payable amounts asked", bet::kPlace4 + 2, 10, [](Table& t) { t.AutoAdjustMode = 1; }, 2},
      {"odds multiple lowered", bet::kPassLineOdds, 25, [](Table& t) { t.OddsMultiple6and8 = 1; }, -15},
      {"flat bet lowered", bet::kPassLineOdds, 25, [](Table& t) { t.BetAmount[bet::kPassLine] = 4; }, -15},
      {"point moved", bet::kPassLineOdds, 25,
       [](Table& t) {
         t.Point = 4;
         SetLineOddsRatios(t);
       },
       -5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Player p;
    Table& t = p.s.table;
    t.AutoAdjustMode = 0;
    t.Point = 6;
    SetLineOddsRatios(t);
    t.BetAmount[bet::kPassLine] = 10;
    t.BetAmount[c.bet] = c.amount;
    RecomputeTotalBets(t);
    ASSERT_EQ(ApplyBetChange(p.s, c.bet, 0), 0);
    ASSERT_EQ(ApplyBetChange(p.s, c.bet, 0), 0);
    c.change(t);
    EXPECT_EQ(ApplyBetChange(p.s, c.bet, 0), c.applied);
    EXPECT_EQ(t.BetAmount[c.bet], c.amount + c.applied);
  }
}

// A bet below a raised minimum that the bankroll could not top up was left as it was; that answer
// came from the bankroll, which the remembered limits do not read, so money added later must count.
TEST(LimitCache, HoldThatTheBankrollDecidedIsAskedAgain) {
  Player p;
  Table& t = p.s.table;
  t.AllowNegativeBankroll = false;
  t.BetAmount[bet::kPlace4 + 2] = 10;
  RecomputeTotalBets(t);
  t.TableMinimum = 15;
  Bankroll(t) = 10;  // all of it on the table
  ASSERT_EQ(ApplyBetChange(p.s, bet::kPlace4 + 2, 0), 0);
  ASSERT_EQ(ApplyBetChange(p.s, bet::kPlace4 + 2, 0), 0);
  const int shown = p.s.change.MessagesShown;
  Bankroll(t) = 100;
  EXPECT_EQ(ApplyBetChange(p.s, bet::kPlace4 + 2, 0), 5);
  EXPECT_EQ(t.BetAmount[bet::kPlace4 + 2], 15);
  EXPECT_EQ(p.s.change.MessagesShown, shown + 1);  // "Minimum bet here is $15", being bet
}

// A bet taken down whole skips the limits but never its contract.
TEST(LimitCache, WholeTakeDownStillMeetsTheContract) {
  Player p;
  Table& t = p.s.table;
  t.Point = 6;
  SetLineOddsRatios(t);
  t.BetAmount[bet::kPassLine] = t.EstablishedAmount[bet::kPassLine] = 10;
  t.BetAmount[bet::kCome4] = t.EstablishedAmount[bet::kCome4] = 5;
  t.BetAmount[bet::kPlace4 + 2] = 12;
  t.TableMinimum = 25;  // below the minimum: a take-down is never cut to it
  RecomputeTotalBets(t);
  EXPECT_EQ(ApplyBetChange(p.s, bet::kPassLine, -10), 0);
  EXPECT_EQ(ApplyBetChange(p.s, bet::kCome4, -5), 0);
  EXPECT_EQ(ApplyBetChange(p.s, bet::kPlace4 + 2, -12), -12);
  EXPECT_EQ(t.TotalBets, 15);
  t.TableMinimum = 1;
  t.BetAmount[bet::kPassLine] = 15;  // five added since the roll may come back off
  t.TotalBets += 5;
  EXPECT_EQ(ApplyBetChange(p.s, bet::kPassLine, -15), -5);
}

}  // namespace
}  // namespace rs
