/*
 * Compares the computed house edges with fractions worked out from the 36 outcomes of two dice.
 * Each table-driven case starts with a fresh session, changes the rules or odds on its table and
 * only then asks for the edge. A positive edge favours the house, 0 is a fair bet and a negative
 * one favours the player. The tolerance is 1e-12, so expected values have to be written as exact
 * fractions and not as rounded percentages.
 */
#include "stats/house_edge.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "platform/headless_frontend.h"
#include "session.h"

namespace rs {
namespace {

struct EdgeFixture {
  HeadlessFrontend fe;
  Session s{fe};
};

// Cases without a rule change need a callable that does nothing, since calling an empty
// std::function throws.
void Defaults(Table&) {}

struct EdgeCase {
  const char* name;
  int bet;
  std::function<void(Table&)> rules;
  double edge;  // exact fractions from the dice, not rounded table figures
  EdgeBasis basis;
};

constexpr auto kDecision = EdgeBasis::PerDecision;
constexpr auto kRoll = EdgeBasis::PerRoll;

TEST(HouseEdge, EveryKindOfBetAtItsKnownEdge) {
  // The returned lambda copies the rule, because it runs long after this call's parameter is gone.
  const auto field = [](int16_t rule) { return [rule](Table& t) { t.FieldRule = rule; }; };
  // Clears both flags, so the same setter serves the buy and the lay cases.
  const auto vigOnWin = [](Table& t) { t.BuyVigUpFront = t.LayVigUpFront = false; };
  // A point takes the odds ratio of the come odds on its number, as the roll does.
  const auto point = [](int16_t p) {
    return [p](Table& t) {
      t.Point = p;
      t.PayoffNum[bet::kPassLineOdds] = t.PayoffNum[bet::kCome4Odds + BoxOffset(p)];
      t.PayoffDen[bet::kPassLineOdds] = t.PayoffDen[bet::kCome4Odds + BoxOffset(p)];
    };
  };
  const auto barTwo = [](Table& t) { t.BarNumber = 2; };
  // Place 6 shows how a fraction arises: it pays 7 to 6, with 5 ways to win and 6 to lose, so the
  // loss is (6 * 6 - 5 * 7) / (11 * 6) = 1/66. A vig paid up front is part of the stake, hence
  // 0.05 / 1.05 for a buy bet. Hop bets are reached by their offset from kHop13, so their order in
  // the enumeration matters here.
  const std::vector<EdgeCase> cases = {
      {"Pass Line", bet::kPassLine, Defaults, 7.0 / 495, kDecision},
      {"Come", bet::kCome, Defaults, 7.0 / 495, kDecision},
      {"Don't Pass, 12 barred", bet::kDontPass, Defaults, 3.0 / 220, kDecision},
      {"Don't Pass, 2 barred", bet::kDontPass, barTwo, 3.0 / 220, kDecision},
      {"Don't Come", bet::kDontCome, Defaults, 3.0 / 220, kDecision},
      {"Come 4 on its number", bet::kCome4, Defaults, 1.0 / 3, kDecision},
      {"Come 8 on its number", bet::kCome4 + BoxOffset(8), Defaults, 1.0 / 11, kDecision},
      {"Don't Come 10 on its number favours the player", bet::kDontCome4 + BoxOffset(10), Defaults, -1.0 / 3,
       kDecision},
      {"Place 4", bet::kPlace4, Defaults, 1.0 / 15, kDecision},
      {"Place 5", bet::kPlace4 + BoxOffset(5), Defaults, 1.0 / 25, kDecision},
      {"Place 6", bet::kPlace4 + BoxOffset(6), Defaults, 1.0 / 66, kDecision},
      {"Place 8", bet::kPlace4 + BoxOffset(8), Defaults, 1.0 / 66, kDecision},
      {"Buy 4, vig up front", bet::kBuy4, Defaults, 0.05 / 1.05, kDecision},
      {"Buy 10, vig on the win", bet::kBuy4 + BoxOffset(10), vigOnWin, 0.05 / 3, kDecision},
      {"Buy 6, vig up front", bet::kBuy4 + BoxOffset(6), Defaults, 0.05 / 1.05, kDecision},
      {"Lay 4, vig up front", bet::kLay4, Defaults, 0.025 / 1.025, kDecision},
      {"Lay 10, vig on the win", bet::kLay4 + BoxOffset(10), vigOnWin, 0.05 / 3, kDecision},
      {"Lay 6, vig up front", bet::kLay4 + BoxOffset(6), Defaults, (1.0 / 24) / (1 + 1.0 / 24), kDecision},
      {"Come 5 Odds", bet::kCome4Odds + BoxOffset(5), Defaults, 0, kDecision},
      {"Don't Come 6 Odds", bet::kDontCome4Odds + BoxOffset(6), Defaults, 0, kDecision},
      {"Pass Line Odds, no point", bet::kPassLineOdds, Defaults, 0, kDecision},
      {"Don't Pass Odds, no point", bet::kDontPassOdds, Defaults, 0, kDecision},
      {"Field, 2 to 1 on 2 and 12", bet::kField, field(0), 1.0 / 18, kRoll},
      {"Field, 3 to 1 on 2", bet::kField, field(1), 1.0 / 36, kRoll},
      {"Field, 3 to 1 on 12", bet::kField, field(2), 1.0 / 36, kRoll},
      {"Field, 3 to 1 on both", bet::kField, field(3), 0, kRoll},
      {"Big 6", bet::kBig6, Defaults, 1.0 / 11, kDecision},
      {"Hard 4", bet::kHard4, Defaults, 1.0 / 9, kDecision},
      {"Hard 8", bet::kHard8, Defaults, 1.0 / 11, kDecision},
      {"Two", bet::kTwo, Defaults, 5.0 / 36, kRoll},
      {"Three", bet::kThree, Defaults, 1.0 / 9, kRoll},
      {"Any seven", bet::kSeven, Defaults, 1.0 / 6, kRoll},
      {"Any craps", bet::kCraps, Defaults, 1.0 / 9, kRoll},
      {"C and E", bet::kCandE, Defaults, 1.0 / 9, kRoll},
      {"Horn", bet::kHorn, Defaults, 1.0 / 8, kRoll},
      {"Whirl", bet::kWhirl, Defaults, 2.0 / 15, kRoll},
      {"Over 7", bet::kOver7, Defaults, 1.0 / 6, kRoll},
      {"Under 7", bet::kUnder7, Defaults, 1.0 / 6, kRoll},
      {"Hop 1-3", bet::kHop13, Defaults, 1.0 / 9, kRoll},
      {"Hop 2-2", bet::kHop13 + 4, Defaults, 5.0 / 36, kRoll},
      {"Hop 3-4", bet::kHop13 + 10, Defaults, 1.0 / 9, kRoll},
      {"Hop 5-5", bet::kHop55, Defaults, 5.0 / 36, kRoll},
      {"Pass Line Odds on a point of 6", bet::kPassLineOdds, point(6), 0, kDecision},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EdgeFixture f;
    c.rules(f.s.table);
    const std::optional<HouseEdge> e = BetHouseEdge(f.s, c.bet);
    // Stops the case before an empty optional is dereferenced.
    ASSERT_TRUE(e.has_value());
    EXPECT_NEAR(e->edge, c.edge, 1e-12);
    EXPECT_EQ(e->basis, c.basis);
  }
}

TEST(HouseEdge, FollowsThePayoffsAndTheVigRate) {
  EdgeFixture f;
  Table& t = f.s.table;
  // Odds paid short of true odds cost the player; the line odds use the ratio set for the point.
  t.Point = 4;
  // The 4 has 3 ways to win and 6 to lose, so at 3 to 2 the loss is (6 - 3 * 1.5) / 9 = 1/6.
  t.PayoffNum[bet::kPassLineOdds] = 3;
  t.PayoffDen[bet::kPassLineOdds] = 2;
  EXPECT_NEAR(BetHouseEdge(f.s, bet::kPassLineOdds)->edge, 1.0 / 6, 1e-12);
  // A 4% vig on a buy bet paid on the win.
  t.BuyVigRate = 0.04;
  t.BuyVigUpFront = false;
  // The 9 wins 4 of its 10 deciding rolls and the vig is charged on those alone, which gives 0.04
  // * 0.4 = 0.016.
  EXPECT_NEAR(BetHouseEdge(f.s, bet::kBuy4 + BoxOffset(9))->edge, 0.04 * 0.4, 1e-12);
  // A buy bet with no vig pays true odds.
  t.BuyVigRate = 0;
  EXPECT_NEAR(BetHouseEdge(f.s, bet::kBuy4)->edge, 0, 1e-12);
}

TEST(HouseEdge, OnlyTheBetsOfTheTableHaveOne) {
  EdgeFixture f;
  // A number without a bet gives an empty optional and not 0, because 0 is a real answer for bets
  // that pay true odds.
  for (int i : {0, 84, 88, 95, 100, 199, -1, 500}) {
    EXPECT_FALSE(BetHouseEdge(f.s, i).has_value()) << i;
  }
  EXPECT_TRUE(BetHouseEdge(f.s, 1).has_value());
  EXPECT_TRUE(BetHouseEdge(f.s, kBetCount).has_value());
}

TEST(HouseEdge, FullOddsDiluteTheLineBets) {
  struct Case {
    const char* name;
    int bet;
    double m4and10, m5and9, m6and8;
    double edge;
  };
  // The flat bet's edge is divided by one plus the average odds stake. Of 36 come-out rolls 6 make
  // a 4 or 10, 8 a 5 or 9 and 10 a 6 or 8, so 3-4-5x odds add (6 * 3 + 8 * 4 + 10 * 5) / 36 =
  // 100/36. Laying single odds adds (12 + 12 + 12) / 36 = 1, which halves 3/220.
  const std::vector<Case> cases = {
      {"Pass Line, single odds", bet::kPassLine, 1, 1, 1, (7.0 / 495) / (1 + 24.0 / 36)},
      {"Come, 3-4-5x odds", bet::kCome, 3, 4, 5, (7.0 / 495) / (1 + 100.0 / 36)},
      {"Pass Line, the table's 2x, 2x and 2.5x", bet::kPassLine, 2, 2, 2.5, (7.0 / 495) / (1 + 53.0 / 36)},
      // Lay odds are limited by what they win: a 4 lays 2 to win 1.
      {"Don't Pass, single odds", bet::kDontPass, 1, 1, 1,
       (3.0 / 220) / (1 + (6 * 2 + 8 * 1.5 + 10 * 1.2) / 36)},
      {"Don't Come, no odds", bet::kDontCome, 0, 0, 0, 3.0 / 220},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EdgeFixture f;
    f.s.table.OddsMultiple4and10 = c.m4and10;
    f.s.table.OddsMultiple5and9 = c.m5and9;
    f.s.table.OddsMultiple6and8 = c.m6and8;
    const std::optional<double> e = LineBetWithFullOddsEdge(f.s, c.bet);
    ASSERT_TRUE(e.has_value());
    EXPECT_NEAR(*e, c.edge, 1e-12);
  }
  EdgeFixture f;
  // A place bet is not a line bet, so the result is empty.
  EXPECT_FALSE(LineBetWithFullOddsEdge(f.s, bet::kPlace4).has_value());
}

}  // namespace
}  // namespace rs
