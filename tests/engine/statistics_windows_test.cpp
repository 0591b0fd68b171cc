// The figures of the statistics windows, on the game of played_game.h worked out by hand, and the
// rules at their edges.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "played_game.h"
#include "stats/bet_results.h"
#include "stats/bet_trend.h"
#include "stats/roll_frequency.h"
#include "stats/roll_table.h"
#include "stats/shown_figures.h"
#include "stats/summary.h"

namespace rs {
namespace {

// Builds the finished game afresh on each call, so a test may change the session it gets, as the
// bet trend test does with a streak, without affecting another test. The game is returned as a
// temporary and is constructed directly in the caller's variable, with no copy or move of the
// session inside it.
test::PlayedGame Played() {
  return test::PlayedGame(std::filesystem::path(RAVELSTONE_SOURCE_DIR) /
                          "tests/fixtures/cli/seven_rolls.rol");
}

// The shown member owns its string while the other two point at literals. EXPECT_EQ still compares
// characters and not addresses, because one side is a std::string.
struct TextCase {
  const char* what;
  std::string shown;
  const char* expected;
};

// Uses EXPECT rather than ASSERT, so one wrong figure does not hide the rest, and adds the row's
// name because every row fails at the same place in the source.
void ExpectTexts(const std::vector<TextCase>& cases) {
  for (const TextCase& c : cases)
    EXPECT_EQ(c.shown, c.expected) << c.what;
}

TEST(SummaryFigures, ShowThePlayedGame) {
  auto g = Played();
  // The bankroll after the seven rolls runs 105, 110, 115, 130, 130, 125, 110, which gives the
  // high, the current figure and the sum of 825. The starting 100 takes part in the low but not in
  // the average, which divides by 7. The 11 decisions are 4 on the Pass Line at $10 and 7 on the
  // Field at $5, so 40 + 35 = 75 is decided.
  const SummaryFigures f = ComputeSummary(g.s);
  ExpectTexts({
      {"rolls", f.rolls, "7"},
      {"rolls per hour", f.rollsPerHour, "120"},
      {"hours (7 / 120)", f.hours, ".06"},
      {"high", f.high.text, "130"},
      {"current", f.current.text, "110"},
      {"low (the new game's bankroll)", f.low.text, "100"},
      {"average (825 / 7)", f.average.text, "118"},
      {"bets decided", f.count.decided, "11"},
      {"bets won", f.count.won, "6"},
      {"bets lost", f.count.lost, "5"},
      {"net bets", f.count.net.text, "1"},
      {"net share of bets", f.count.share.text, "9.09%"},
      {"amount decided", f.amount.decided, "75"},
      {"amount won", f.amount.won, "45"},
      {"amount lost", f.amount.lost, "35"},
      {"net amount", f.amount.net.text, "10"},
      {"net share of the amount", f.amount.share.text, "13.33%"},
      {"net caption", f.amount.netCaption, "Net win:"},
      // 30% of the house's expected win: 0.0141 x $40 on the Pass Line + 0.0555 x $35 on the Field.
      {"comp value", f.compValue, "$0.75"},
  });
  EXPECT_EQ(f.high.colour, shown_colour::kPositive);
  EXPECT_EQ(f.amount.net.colour, shown_colour::kPositive);
  // The rolls are 7, 4, 11, 4, 12, 5, 7. Rolls 1, 2, 5 and 6 are come-outs: the 7 passes, the 12
  // misses, and the 4 and the 5 become points. The 4 is made on roll 4 and the 5 is lost to the 7
  // on roll 7, which completes the one hand. The 11 on roll 3 falls while the point is 4, so it is
  // no come-out pass.
  const std::vector<std::pair<std::string, std::string>> hands = {{"# of rolls (current Hand):", "0"},
                                                                  {"# of Passes (current Hand):", "0"},
                                                                  {"Total completed:", "1"},
                                                                  {"Longest # of rolls:", "7"},
                                                                  {"Average # of rolls:", "7"},
                                                                  {"Most Passes:", "2"},
                                                                  {"Average # of Passes:", "2"},
                                                                  {"# of Come-out rolls:", "4"},
                                                                  {"# that Passed (7, 11):", "1"},
                                                                  {"# that Missed (2, 3, 12):", "1"},
                                                                  {"# of Points established:", "2"},
                                                                  {"# that Passed (rolled point):", "1"},
                                                                  {"# that Missed (Seven-out):", "1"},
                                                                  {"Total Passes:", "2"},
                                                                  {"Total Misses:", "2"}};
  // Labels are compared along with the values, which fixes the order of the rows; the next test
  // relies on it when it reads hands[4] and hands[6], the two averages.
  for (size_t k = 0; k < hands.size(); ++k) {
    EXPECT_EQ(f.hands[k].label, hands[k].first);
    EXPECT_EQ(f.hands[k].value, hands[k].second) << hands[k].first;
  }
}

TEST(SummaryFigures, ANewGameShowsZerosAndTheAveragesWaitForAHand) {
  HeadlessFrontend fe;
  Session s(fe);
  s.stats.HandStats[hand::kRolls] = 5;
  s.stats.HandStats[hand::kCompletedRolls] = 5;  // a hand under way is not yet an average
  const SummaryFigures f = ComputeSummary(s);
  EXPECT_EQ(f.rolls, "0");
  EXPECT_EQ(f.hours, "0");
  EXPECT_EQ(f.average.text, "0");
  EXPECT_EQ(f.count.share.text, "0%");
  EXPECT_EQ(f.count.netCaption, "Net win:");
  EXPECT_EQ(f.hands[4].value, "0");
  EXPECT_EQ(f.hands[6].value, "0");
  EXPECT_EQ(f.compValue, "0");
}

TEST(SummaryFigures, AGameFileWithNoRollsPerHourCountsOneAnHour) {
  HeadlessFrontend fe;
  Session s(fe);
  s.stats.RollCount[0] = 30;
  // A rate of zero or below is taken as 1, so 30 rolls make 30 / 1 = 30 hours. Otherwise 0 would
  // be a division by zero and -5 would give -6 hours.
  s.stats.RollsPerHour = 0;
  EXPECT_EQ(ComputeSummary(s).hours, "30");
  s.stats.RollsPerHour = -5;
  EXPECT_EQ(HoursPlayed(s.stats), 30);
}

TEST(SummaryFigures, TheNetShareAndItsCaptionFollowTheNet) {
  struct Case {
    double decided, won, lost;
    const char* net;
    const char* share;
    const char* caption;
    int16_t colour;
  };
  // Net is won - lost and the share is net / decided, so decided need not equal won + lost. The
  // net text is rounded to whole units, but the share uses the unrounded net: 4.5 - 4 = .5 shows
  // as 1, while .5 / 8 gives 6.25%. Caption and colour change only below zero, so an even result
  // reads as a win. With nothing decided the share is 0% instead of 0 / 0.
  const std::vector<Case> cases = {
      {10, 6, 4, "2", "20.00%", "Net win:", shown_colour::kPositive},
      {10, 4, 6, "-2", "-20.00%", "Net loss:", shown_colour::kNegative},
      {3, 1, 1, "0", "0%", "Net win:", shown_colour::kPositive},
      {0, 0, 0, "0", "0%", "Net win:", shown_colour::kPositive},
      // One rounding rule: halves away from zero, for the share as for every format.
      {8, 4.5, 4, "1", "6.25%", "Net win:", shown_colour::kPositive},
      {800, 401, 400, "1", ".13%", "Net win:", shown_colour::kPositive},
      {800, 400, 401, "-1", "-.13%", "Net loss:", shown_colour::kNegative},
      {20000, 10001, 10000, "1", ".01%", "Net win:", shown_colour::kPositive},
      {1234567, 1234567, 0, "1,234,567", "100.00%", "Net win:", shown_colour::kPositive},
  };
  for (const Case& c : cases) {
    const DecisionTotals t = ComputeDecisionTotals(c.decided, c.won, c.lost);
    EXPECT_EQ(t.net.text, c.net) << c.decided;
    EXPECT_EQ(t.share.text, c.share) << c.decided;
    EXPECT_EQ(t.netCaption, c.caption) << c.decided;
    EXPECT_EQ(t.share.colour, c.colour) << c.decided;
  }
}

TEST(RollTableFigures, ShowThePlayedGame) {
  auto g = Played();
  const RollTable t = ComputeRollTable(g.s.stats);
  EXPECT_EQ(t.totalRolls, "7");
  EXPECT_EQ(t.scale, 30);  // 2 of 7 rolls are 28.57%
  // The labels are the quarters of the scale, 30 / 4 = 7.5 and so on. A bar is 224 long at the
  // full scale, so the 4 with its 28.57% gets 224 x 28.57 / 30, about 213.3.
  EXPECT_EQ(t.scaleLabels, (std::array<std::string, 4>{"7.5", "15", "22.5", "30"}));
  struct Row {
    int total;
    const char* times;
    const char* since;
    double actual;
  };
  const std::vector<Row> rows = {{2, "0", "7", 0},          {4, "2", "3", 200.0 / 7},
                                 {5, "1", "1", 100.0 / 7},  {7, "2", "0", 200.0 / 7},
                                 {11, "1", "4", 100.0 / 7}, {12, "1", "2", 100.0 / 7}};
  for (const Row& r : rows) {
    // Rows start at a total of 2, so the 7 is rows[5]. A total that never came up counts the whole
    // game as the rolls since it last did, hence the 7 for the 2.
    const RollTableRow& row = t.rows[static_cast<size_t>(r.total - 2)];
    EXPECT_EQ(row.total, r.total);
    EXPECT_EQ(row.timesRolled, r.times) << r.total;
    EXPECT_EQ(row.sinceLast, r.since) << r.total;
    EXPECT_DOUBLE_EQ(row.actual, r.actual) << r.total;
    EXPECT_DOUBLE_EQ(row.actualBar, 224 * r.actual / 30) << r.total;
  }
  EXPECT_DOUBLE_EQ(t.rows[5].probable, 100.0 / 6);  // six of 36 combinations make 7
  EXPECT_DOUBLE_EQ(t.rows[5].probableBar, 224 * (100.0 / 6) / 30);
  EXPECT_DOUBLE_EQ(t.rows[0].probable, 100.0 / 36);
}

TEST(RollTableFigures, TheScaleIsTheNextTenAboveAndAtLeastTwenty) {
  struct Case {
    double largest;
    double scale;
  };
  // The largest share is rounded to a whole number before the next ten is taken. A share that is
  // exactly a multiple of ten keeps it, so 30 stays 30, while 29.9 only rounds to 30 and goes on
  // to 40. Anything that would end below 20 is raised to 20.
  const std::vector<Case> cases = {
      {0, 20},  {12.5, 20}, {19.4, 20},  {19.6, 30},              // 19.6 rounds to 20: 20 \ 10 x 10 + 10
      {20, 20}, {20.4, 30}, {29.9, 40},                           // rounds to 30, which is not 29.9
      {30, 30}, {35, 40},   {99.5, 110}, {100, 100}, {24.5, 30},  // 24.5 rounds to the even 24
  };
  for (const Case& c : cases)
    EXPECT_EQ(RollTableScale(c.largest), c.scale) << c.largest;
}

TEST(RollTableFigures, NoRollsShowNothingAgainstTheScaleOfTwenty) {
  const Stats st;
  const RollTable t = ComputeRollTable(st);
  EXPECT_EQ(t.scale, 20);
  EXPECT_EQ(t.scaleLabels, (std::array<std::string, 4>{"5", "10", "15", "20"}));
  // Without rolls a share would be 0 / 0, and the resulting NaN would spread to the bar length.
  // Comparing with 0 catches that, since NaN equals nothing.
  for (const RollTableRow& row : t.rows) {
    EXPECT_EQ(row.actual, 0);
    EXPECT_EQ(row.actualBar, 0);
    EXPECT_EQ(row.timesRolled, "0");
  }
}

TEST(BetTrendFigures, ThreeColumnsOfAtMostThirtyWithTheStreaks) {
  auto g = Played();
  const auto columns = ComputeBetTrend(g.s);
  // The bets run through the columns by number, 1 to 30, 31 to 60 and 61 to 83. Row k of the
  // middle column is therefore bet 31 + k, which is where the 31 subtracted below comes from.
  EXPECT_EQ(columns[0].size(), 30u);
  EXPECT_EQ(columns[1].size(), 30u);
  EXPECT_EQ(columns[2].size(), 23u);
  EXPECT_EQ(columns[0].front().name, "Lay 4");
  EXPECT_EQ(columns[1].front().name, "Place 4");
  EXPECT_EQ(columns[2].front().name, "Craps");
  EXPECT_EQ(columns[2].back().bet, bet::kHop55);
  // Won, won, lost, lost on the Pass Line; the Field lost its last two.
  const TrendRow& pass = columns[1][bet::kPassLine - 31];
  EXPECT_EQ(pass.name, "Pass Line");
  // A streak carries its direction in its sign and starts again when the result turns, so two wins
  // followed by two losses give -2 and not 0.
  EXPECT_EQ(pass.streakText, "-2");
  EXPECT_EQ(pass.colour, shown_colour::kNegative);
  EXPECT_EQ(columns[1][bet::kField - 31].streak, -2);
  // A bet without a decision of the player's shows no streak, however its phantom went.
  EXPECT_EQ(columns[1][bet::kDontPass - 31].streakText, "");
  // The figures are computed again after the change because the columns taken above are a copy and
  // do not follow the session.
  g.s.stats.WinLossStreak[bet::kHard4] = 3;
  EXPECT_EQ(ComputeBetTrend(g.s)[1][bet::kHard4 - 31].streakText, "3");
  EXPECT_EQ(ComputeBetTrend(g.s)[1][bet::kHard4 - 31].colour, shown_colour::kPositive);
}

BetResultsChoice LineAndField(bool phantom) {
  BetResultsChoice c;
  c.selected[bet::kPassLine] = true;
  c.selected[bet::kField] = true;
  c.phantom = phantom;
  return c;
}

TEST(BetResultsFigures, ShowThePlayedGamesActualWagers) {
  auto g = Played();
  const BetResultsFigures f = ComputeBetResults(g.s, LineAndField(false));
  EXPECT_EQ(f.selectedCount, 2);
  ExpectTexts({{"now on the table", f.currentWagered, "15"},
               {"on the last roll", f.lastRollWagered, "15"},
               {"rolls", f.totalRolls, "7"},
               {"hours", f.hours, ".06"}});
  struct Row {
    const char* decided;
    const char* won;
    const char* lost;
    const char* net;
    const char* share;
  };
  // The average row takes its net from the averages, 7.5 - 7 = .5, and its share as .5 / 6.818.
  // The latest row adds each bet's last amount column by column, so the Field's $10 win on the 12
  // stands beside the $15 lost on the final 7, and won + lost exceeds decided. The hourly rows use
  // the exact 7 / 120: 11 x 120 / 7 = 188.571, where the shown .06 would give 183.333.
  const std::vector<Row> rows = {
      {"11", "6", "5", "1", "9.09 %"},
      {"75", "45", "35", "10", "13.33 %"},
      {"10", "10", "10", "0", "0 %"},
      {"5", "5", "5", "0", "0 %"},
      {"6.818", "7.5", "7", ".5", "7.33 %"},                 // the averages 75 / 11, 45 / 6, 35 / 5
      {"15", "20", "15", "5", "33.33 %"},                    // the latest: $10 + $5 decided, $10 + $10 won
      {"2", "0", "2", "-2", "-100.00 %"},                    // the seven-out decided both
      {"15", "0", "15", "-15", "-100.00 %"},                 //
      {"188.571", "102.857", "85.714", "17.143", "9.09 %"},  // per hour of 7 / 120
      {"1,285.714", "771.429", "600", "171.429", "13.33 %"},
  };
  for (size_t k = 0; k < rows.size(); ++k) {
    SCOPED_TRACE(f.rows[k].caption);
    EXPECT_EQ(f.rows[k].decided, rows[k].decided);
    EXPECT_EQ(f.rows[k].won, rows[k].won);
    EXPECT_EQ(f.rows[k].lost, rows[k].lost);
    EXPECT_EQ(f.rows[k].net.text, rows[k].net);
    EXPECT_EQ(f.rows[k].share.text, rows[k].share);
  }
  EXPECT_EQ(f.rows[0].net.colour, shown_colour::kBlue);
  EXPECT_EQ(f.rows[6].net.colour, shown_colour::kNegative);
}

TEST(BetResultsFigures, ThePhantomWagerIsOneDollarOnEveryDecision) {
  auto g = Played();
  const BetResultsFigures f = ComputeBetResults(g.s, LineAndField(true));
  // The real stakes drop out: the Pass Line wins 2 x 1 and the Field 3 x 1 + 2, together 7.
  // Against 5 lost that nets 2, and 2 / 11 is 18.18%.
  EXPECT_EQ(f.rows[0].decided, "11");
  EXPECT_EQ(f.rows[1].decided, "11");
  EXPECT_EQ(f.rows[1].won, "7");  // even money on the line, and the Field's 12 paid 2
  EXPECT_EQ(f.rows[2].won, "2");
  EXPECT_EQ(f.rows[1].share.text, "18.18 %");
}

TEST(BetResultsFigures, HeadingsAndTheRememberedChoice) {
  BetResultsChoice one;
  one.selected[bet::kPassLine] = true;
  EXPECT_EQ(BetResultsHeading(one), "Results of actual decided wagers for this bet:");
  BetResultsChoice three = one;
  three.selected[bet::kField] = three.selected[bet::kHop55] = true;
  three.phantom = true;
  EXPECT_EQ(BetResultsHeading(three), "Combined results of continuous phantom $1 wagers for these 3 bets:");
  three.phantom = false;
  EXPECT_EQ(BetResultsHeading(three), "Combined results of actual decided wagers for these 3 bets:");
  one.phantom = true;
  EXPECT_EQ(BetResultsHeading(one), "Results of continuous phantom $1 wagers for this bet:");

  // The remembered text has one character a bet, S or a blank, with bet n at position n - 1, and a
  // trailing 1 only for phantom wagers. The blank right after the Pass Line's S would expose a
  // shift by one, and kHop55, the last bet, must land on the last character.
  const std::string text = EncodeResultsChoice(three);
  ASSERT_EQ(text.size(), size_t{kBetCount});
  EXPECT_EQ(text[bet::kPassLine - 1], 'S');
  EXPECT_EQ(text[bet::kPassLine], ' ');
  EXPECT_EQ(text.back(), 'S');
  three.phantom = true;
  EXPECT_EQ(EncodeResultsChoice(three), text + "1");
  const BetResultsChoice back = DecodeResultsChoice(text + "1");
  EXPECT_EQ(back.selected, three.selected);
  EXPECT_TRUE(back.phantom);
  // Text shorter than the list of bets is read as far as it goes: a lone S selects bet 1, and the
  // empty text leaves phantom off.
  EXPECT_TRUE(DecodeResultsChoice("S").selected[1]);
  EXPECT_FALSE(DecodeResultsChoice("").phantom);
}

TEST(BetResultsFigures, NothingSelectedOrNoHoursShowZeros) {
  HeadlessFrontend fe;
  Session s(fe);
  const BetResultsFigures f = ComputeBetResults(s, BetResultsChoice{});
  EXPECT_EQ(f.selectedCount, 0);
  for (const ResultsRow& row : f.rows) {
    EXPECT_EQ(row.decided, "0");
    EXPECT_EQ(row.share.text, "0 %");
  }
}

TEST(RollFrequencyFigures, ShowThePlayedGame) {
  auto g = Played();
  struct Case {
    int row;
    const char* appearances;
    const char* percentage;
    const char* expected;
    const char* sinceLast;
    const char* averageGap;
  };
  // The percentage is appearances / 7 and the expected one is combinations / 36, such as 24 / 36
  // for the box numbers. The first gap counts from the start of the game, and the rolls since the
  // last appearance form no gap: Number 7 on rolls 1 and 7 has gaps of 1 and 6, averaging 3.50.
  const std::vector<Case> cases = {
      {2, "2", "28.57", "8.33", "3", "2.00"},    // Number 4 on rolls 2 and 4
      {5, "2", "28.57", "16.67", "0", "3.50"},   // Number 7 on rolls 1 and 7
      {11, "1", "14.29", "2.78", "5", "2.00"},   // Hard 4 on roll 2 (roll 4 was 1-3)
      {12, "0", "0.00", "2.78", "7", "0.00"},    // Hard 6 never: no gap at all
      {15, "3", "42.86", "66.67", "1", "2.00"},  // the box numbers on rolls 2, 4 and 6
      {19, "4", "57.14", "44.44", "2", "1.25"},  // the Field on rolls 2, 3, 4 and 5
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(kFrequencyOutcomes[static_cast<size_t>(c.row)].text);
    const FrequencyFigures f = ComputeFrequency(g.s.stats, c.row);
    EXPECT_EQ(f.totalRolls, "7");
    EXPECT_EQ(f.appearances, c.appearances);
    EXPECT_EQ(f.percentage, c.percentage);
    EXPECT_EQ(f.expected, c.expected);
    EXPECT_EQ(f.sinceLast, c.sinceLast);
    EXPECT_EQ(f.averageGap, c.averageGap);
  }
  EXPECT_EQ(ComputeFrequency(g.s.stats, 20).appearances, "0") << "a row outside the list reads as Number 2";
}

TEST(RollFrequencyFigures, TheAverageGapCountsLongGapsAndGuardsItsCount) {
  Stats st;
  auto& gaps = st.GapHistogram[7];
  // Entry n counts the gaps of n rolls up to 199, entry 200 counts those of 200 or more, and entry
  // 0 holds the true lengths of the latter added together. The average is (3 x 2 + 450) / (2 + 2)
  // = 114.
  gaps[3] = 2;    // 6 rolls
  gaps[200] = 2;  // one gap of 200 and one of 250, both counted in entry 0
  gaps[0] = 450;
  EXPECT_DOUBLE_EQ(AverageGap(st, 7), (6 + 450) / 4.0);
  // A foreign file with a length but no gap gives 0 rather than a division by zero.
  Stats foreign;
  foreign.GapHistogram[9][0] = 500;
  EXPECT_EQ(AverageGap(foreign, 9), 0);
  // The histogram is indexed by total but ComputeFrequency takes a row, and row 7 is Number 9, so
  // both checks read the same entry.
  EXPECT_EQ(ComputeFrequency(foreign, 7).averageGap, "0.00");
  // Gap x count beyond 32 bits.
  Stats long_game;
  // 199 x 20,000,000 is 3,980,000,000, above the 2,147,483,647 that a signed 32-bit integer holds.
  // The full sum of 4,000,000,000 over 40,000,000 gaps is exactly 100.
  long_game.GapHistogram[2][199] = 20'000'000;
  long_game.GapHistogram[2][1] = 20'000'000;
  EXPECT_DOUBLE_EQ(AverageGap(long_game, 2), 100);
}

TEST(RollFrequencyFigures, TheGapTableAddsAPlusAfterTwoHundred) {
  EXPECT_EQ(GapLabel(1), "1");
  EXPECT_EQ(GapLabel(199), "199");
  EXPECT_EQ(GapLabel(200), "200+");
  EXPECT_EQ(kFrequencyOutcomes[12].text, std::string("Hard 6"));
  // The expected share comes from the 36 dice combinations and not from the rolls, so empty
  // statistics still show 1 / 36 and 16 / 36.
  EXPECT_EQ(ComputeFrequency(Stats{}, 12).expected, "2.78");
  EXPECT_EQ(ComputeFrequency(Stats{}, 19).expected, "44.44");
}

}  // namespace
}  // namespace rs
