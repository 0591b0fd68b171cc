/*
 * Checks the casino comp estimate in two halves: ComputeComps turns a session's decided wagers,
 * roll count and comp settings into figures, and FormatComps turns those figures into display
 * texts. The tests are table-driven, and every case builds its own session, so no wagers or
 * settings leak from one case to the next. Wagers are written straight into the decided statistics
 * instead of being played out, which lets an expected value be worked out by hand. The display
 * test skips the computation and feeds hand-made estimates to the formatter.
 */
#include "stats/comps.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/headless_frontend.h"
#include "session.h"

namespace rs {
namespace {

struct CompsFixture {
  HeadlessFrontend fe;
  // Built from the front end, so it has to be declared after it: members are constructed in
  // declaration order.
  Session s{fe};

  // Decisions of the player's own wagers on bet i.
  void Decided(int i, double count, double wagered) {
    // Overwrites the bet's figures instead of adding to them, so calling this twice for the same
    // bet keeps only the second call.
    s.stats.DecidedStats[i][stat::kCount] = count;
    s.stats.DecidedStats[i][stat::kTotal] = wagered;
  }
};

struct EdgeCase {
  const char* name;
  int bet;
  std::function<void(Table&)> rules;
  double edge;
};

// Leaves the table as a new session sets it up. The cases using it therefore depend on the
// starting rules, such as both vigs being charged up front and field rule 0.
void Defaults(Table&) {}

TEST(Comps, EdgeOfEachBet) {
  constexpr double r = 0.05;
  const auto vigOnWin = [](Table& t) { t.LayVigUpFront = t.BuyVigUpFront = false; };
  // The inner lambda captures the rule by value because it is stored in the case list and runs
  // long after this call has returned.
  const auto field = [](int16_t rule) { return [rule](Table& t) { t.FieldRule = rule; }; };
  // The vig edges are expected loss over money put up, counted across the ways to roll the number
  // or a seven. The 4 has 3 ways against 6, so 9 decisions. Laying 2 to win 1 puts up 18, and a
  // vig on the win falls due only on the 6 sevens: 6r / (18 + 6r). Charged up front it falls due
  // on all 9: 9r / (18 + 9r), about 0.0244 at 5%. A buy bet stakes 1 per decision and wins on the
  // number instead, hence 3r / (9 + 3r) on the win.
  const std::vector<EdgeCase> cases = {
      {"Pass Line", bet::kPassLine, Defaults, 0.0141},
      {"Come", bet::kCome, Defaults, 0.0141},
      {"Come 9", bet::kCome4 + BoxOffset(9), Defaults, 0.0141},
      {"Don't Pass", bet::kDontPass, Defaults, 0.014},
      {"Don't Come", bet::kDontCome, Defaults, 0.014},
      {"Don't Come 10", bet::kDontCome4 + BoxOffset(10), Defaults, 0.014},
      {"Place 4", bet::kPlace4, Defaults, 0.0667},
      {"Place 10", bet::kPlace4 + BoxOffset(10), Defaults, 0.0667},
      {"Place 5", bet::kPlace4 + BoxOffset(5), Defaults, 0.04},
      {"Place 8", bet::kPlace4 + BoxOffset(8), Defaults, 0.0152},
      {"Hard 6", bet::kHard6, Defaults, 0.0909},
      {"Big 8", bet::kBig8, Defaults, 0.0909},
      {"Hard 10", bet::kHard10, Defaults, 0.111},
      {"C and E", bet::kCandE, Defaults, 0.111},
      {"Eleven", bet::kEleven, Defaults, 0.111},
      {"Two", bet::kTwo, Defaults, 0.1389},
      {"Twelve", bet::kTwelve, Defaults, 0.1389},
      {"Hop 2-2", 71, Defaults, 0.1389},
      {"Hop 5-5", bet::kHop55, Defaults, 0.1389},
      {"Hop 1-3", bet::kHop13, Defaults, 0.111},
      {"Hop 4-6", 82, Defaults, 0.111},
      {"Seven", bet::kSeven, Defaults, 0.1667},
      {"Under 7", bet::kUnder7, Defaults, 0.1667},
      {"Over 7", bet::kOver7, Defaults, 0.1667},
      {"Come 4 Odds", bet::kCome4Odds, Defaults, 0},
      {"Don't Pass Odds", bet::kDontPassOdds, Defaults, 0},
      {"Horn", bet::kHorn, Defaults, 0},
      {"Whirl", bet::kWhirl, Defaults, 0},
      {"Field, rule 0", bet::kField, field(0), 0.0555},
      {"Field, rule 1", bet::kField, field(1), 0.0278},
      {"Field, rule 2", bet::kField, field(2), 0.0278},
      {"Field, rule 3", bet::kField, field(3), 0},
      {"Lay 4, up front", bet::kLay4, Defaults, 9 * r / (18 + 9 * r)},
      {"Lay 10, on the win", bet::kLay4 + BoxOffset(10), vigOnWin, 6 * r / (18 + 6 * r)},
      {"Lay 5, up front", bet::kLay4 + BoxOffset(5), Defaults, 10 * r / (15 + 10 * r)},
      {"Lay 9, on the win", bet::kLay4 + BoxOffset(9), vigOnWin, 6 * r / (15 + 6 * r)},
      {"Lay 6, up front", bet::kLay4 + BoxOffset(6), Defaults, 11 * r / (13.2 + 11 * r)},
      {"Lay 8, on the win", bet::kLay4 + BoxOffset(8), vigOnWin, 6 * r / (13.2 + 6 * r)},
      {"Buy 4, up front", bet::kBuy4, Defaults, 9 * r / (9 + 9 * r)},
      {"Buy 10, on the win", bet::kBuy4 + BoxOffset(10), vigOnWin, 3 * r / (9 + 3 * r)},
      {"Buy 9, up front", bet::kBuy4 + BoxOffset(9), Defaults, 10 * r / (10 + 10 * r)},
      {"Buy 5, on the win", bet::kBuy4 + BoxOffset(5), vigOnWin, 4 * r / (10 + 4 * r)},
      {"Buy 8, up front", bet::kBuy4 + BoxOffset(8), Defaults, 11 * r / (11 + 11 * r)},
      {"Buy 6, on the win", bet::kBuy4 + BoxOffset(6), vigOnWin, 5 * r / (11 + 5 * r)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CompsFixture f;
    f.s.table.LayVigRate = f.s.table.BuyVigRate = r;
    c.rules(f.s.table);
    f.Decided(c.bet, 4, 1000);
    // With 1000 wagered the theoretical loss is 1000 times the edge, so a Pass Line case expects
    // 14.1. The count of 4 has no influence on it.
    EXPECT_NEAR(ComputeComps(f.s).theoretical, 1000 * c.edge, 1e-9);
  }
}

TEST(Comps, MaskBitsSelectTheBets) {
  struct Case {
    int bet;
    int mask;
    int bit;
  };
  // A mask word holds 31 bets, so bet i sits in word (i - 1) / 31 at bit (i - 1) % 31. Bet 43
  // gives 42 / 31 = 1 and 42 % 31 = 11. The other cases sit at the first and last bet of each
  // word.
  const std::vector<Case> cases = {{1, 0, 0},  {31, 0, 30}, {32, 1, 0}, {62, 1, 30},
                                   {63, 2, 0}, {83, 2, 20}, {43, 1, 11}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bet);
    CompsFixture f;
    f.Decided(c.bet, 2, 50);
    auto& mask = f.s.stats.CompBetMask;
    mask = {0, 0, 0};
    mask[c.mask] = static_cast<int32_t>(1u << c.bit);
    EXPECT_EQ(ComputeComps(f.s).wagered, 50);
    EXPECT_EQ(ComputeComps(f.s).decisions, 2);
    // The reverse check: every bet counts except the one with wagers, so a bet read from the wrong
    // bit would show up as a nonzero total.
    mask = {-1, -1, -1};
    mask[c.mask] &= ~static_cast<int32_t>(1u << c.bit);
    EXPECT_EQ(ComputeComps(f.s).wagered, 0);
  }
}

TEST(Comps, EstimateForEachBasis) {
  // Pass Line 1000 over 40 decisions and Field 500 over 10 (rule 0), 240 rolls at 120 an hour.
  const double theoretical = 1000 * 0.0141 + 500 * 0.0555;
  const double averageBet = 1500.0 / 50, hours = 2;
  struct Case {
    int16_t basis;
    double percent;
    double compValue;
  };
  // Basis 0 takes the percentage of the theoretical loss (41.85 * 0.3 = 12.555), basis 1 of the
  // amount wagered (450) and basis 2 of hours times average bet (2 * 30 * 0.3 = 18). An unknown
  // basis such as 7 falls back to the theoretical loss, and a negative percentage gives 0, not a
  // negative comp.
  const std::vector<Case> cases = {
      {0, 30, theoretical * 0.3}, {1, 30, 1500 * 0.3}, {2, 30, hours * averageBet * 0.3},
      {7, 30, theoretical * 0.3}, {1, 0, 0},           {1, -10, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "basis " << c.basis << ", " << c.percent << "%");
    CompsFixture f;
    f.Decided(bet::kPassLine, 40, 1000);
    f.Decided(bet::kField, 10, 500);
    f.s.stats.RollCount[0] = 240;
    f.s.stats.CompBasis = c.basis;
    f.s.stats.CompPercent = c.percent;
    const CompsEstimate e = ComputeComps(f.s);
    EXPECT_EQ(e.wagered, 1500);
    EXPECT_EQ(e.decisions, 50);
    EXPECT_DOUBLE_EQ(e.averageBet, averageBet);
    EXPECT_DOUBLE_EQ(e.theoretical, theoretical);
    EXPECT_DOUBLE_EQ(e.hours, hours);
    EXPECT_DOUBLE_EQ(e.betHours, hours * averageBet);
    EXPECT_DOUBLE_EQ(e.compValue, c.compValue);
  }
}

// Neither divisor may be zero: without decisions the average bet is 0, and a rolls-per-hour
// setting below one is taken as one, so 90 rolls become 90 hours.
TEST(Comps, NoDecisionsAndNoRollsPerHour) {
  struct Case {
    const char* name;
    int32_t rollsPerHour;
    double hours;
  };
  for (const Case& c :
       {Case{"zero counts as one", 0, 90}, Case{"negative counts as one", -5, 90}, Case{"sixty", 60, 1.5}}) {
    SCOPED_TRACE(c.name);
    CompsFixture f;
    f.s.stats.RollCount[0] = 90;
    f.s.stats.RollsPerHour = c.rollsPerHour;
    f.s.stats.CompBasis = 2;
    const CompsEstimate e = ComputeComps(f.s);
    EXPECT_EQ(e.hours, c.hours);
    EXPECT_EQ(e.averageBet, 0);
    EXPECT_EQ(e.betHours, 0);
    EXPECT_EQ(e.compValue, 0);
    const CompsTexts texts = FormatComps(e);
    EXPECT_EQ(texts.figures, (std::array<std::string, 6>{"0", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(texts.summary, "0");
  }
}

TEST(Comps, DisplayTexts) {
  struct Case {
    const char* name;
    CompsEstimate e;
    std::array<std::string, 6> figures;
    int colour;
    std::string summary;
  };
  // An estimate has seven values but only six figures are shown; hours, the fifth value, is left
  // out. Formats differ by figure: an average bet of 12.5 stays "12.5" while bet-hours of 12.5
  // become "12.50", and a theoretical loss of 24 keeps its decimals while bet-hours of 60 drop
  // them. The comp value loses its leading zero among the figures (".50") but not in the summary
  // ("$0.50"), and a zero summary has no dollar sign. Only the negative loss changes the colour.
  const std::vector<Case> cases = {
      {"fractional figures",
       {12345.6, 1234, 10.0049, 178.125, 0, 4321.5, 53.4375},
       {"12,346", "1,234", "10", "178.13", "4,321.50", "53.44"},
       1,
       "$53.44"},
      {"whole figures",
       {2400, 80, 30, 24, 2, 60, 1234.5},
       {"2,400", "80", "30", "24.00", "60", "1,234.50"},
       1,
       "$1,234.50"},
      {"a fractional average bet",
       {100, 8, 12.5, 1.41, 1, 12.5, 0.5},
       {"100", "8", "12.5", "1.41", "12.50", ".50"},
       1,
       "$0.50"},
      {"a negative theoretical loss",
       {100, 8, 12.5, -3.5, 1, 12.5, 0},
       {"100", "8", "12.5", "-3.50", "12.50", "0"},
       12,
       "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CompsTexts texts = FormatComps(c.e);
    EXPECT_EQ(texts.figures, c.figures);
    EXPECT_EQ(texts.theoreticalColour, c.colour);
    EXPECT_EQ(texts.summary, c.summary);
  }
}

}  // namespace
}  // namespace rs
