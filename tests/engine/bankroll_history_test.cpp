/*
 * Tests the record of the bankroll over the rolls and the graph drawn from it. Each roll passes
 * through SampleBankroll, which stores the bankroll in a page of 525 samples, keeps the previous
 * page behind it, extends the moving average and adjusts scale and top when the scale mode asks
 * for it. The averages, cursors and graph functions then read those arrays. Roll statistics must
 * be up to date before each sample. Scale tests that need no rolls work on a bare BankrollHistory.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

#include "platform/headless_frontend.h"
#include "platform/money.h"
#include "session.h"
#include "stats/bankroll_history.h"
#include "stats/graph_scale.h"

namespace rs {
namespace {

// A game whose rolls are fed to the bankroll history as the end-of-roll statistics feed them.
struct Game {
  // One roll: counted, summed, then sampled.
  void Roll(int32_t bankroll) {
    s.table.BetAmount[0] = bankroll;
    // The roll count goes up before sampling because a new page stores the number of its first
    // roll in entry 0, and the average over all rolls divides the sum by the count. Sampling first
    // would leave both one roll behind.
    s.stats.RollCount[0] += 1;
    s.stats.BankrollSum += bankroll;
    SampleBankroll(s.history, s.stats, s.table.BetAmount[0], s.run.HyperDriveRunning);
  }
  // Rolls 1..n with the bankroll equal to the roll number, so that averages are easy to check.
  void RollsNumbered(int n) {
    for (int k = 1; k <= n; ++k)
      Roll(k);
  }

  // Members are initialised in this order: the session needs the frontend, and h refers to a part
  // of the session.
  HeadlessFrontend fe;
  Session s{fe};
  BankrollHistory& h = s.history;
};

// Sessions are large; each case gets a fresh one on the heap.
std::unique_ptr<Game> NewGame() {
  auto g = std::make_unique<Game>();
  ResetBankrollHistory(g->s);
  return g;
}

// --- Sampling and paging ---

TEST(BankrollSampling, PagesOf525KeepThePreviousPage) {
  struct Case {
    int rolls;
    int count;
    int32_t firstRoll;                             // entry 0
    std::vector<std::pair<int, int32_t>> entries;  // entry, bankroll
    double pageHigh, pageLow;
  };
  // Entries 1 to 525 are the current page and 526 to 1050 the previous one, so old sample i is
  // found at 525 + i. A full page stays where it is until the next roll: after 1050 rolls the
  // count is still 525. Roll 1051 moves rolls 526 to 1050 back and becomes sample 1. The page's
  // high and low restart with that sample.
  const std::vector<Case> cases = {
      {1, 1, 1, {{1, 1}}, 1, 0},  // the first page also holds the new game's bankroll, 0
      {525, 525, 1, {{1, 1}, {525, 525}}, 525, 0},
      {526, 1, 526, {{1, 526}, {526, 1}, {1050, 525}}, 526, 526},
      {700, 175, 526, {{175, 700}, {526, 1}, {1050, 525}}, 700, 526},
      {1050, 525, 526, {{525, 1050}, {526, 1}}, 1050, 526},
      {1051, 1, 1051, {{1, 1051}, {526, 526}, {1050, 1050}}, 1051, 1051},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rolls);
    auto g = NewGame();
    g->RollsNumbered(c.rolls);
    EXPECT_EQ(g->h.HistoryCount, c.count);
    EXPECT_EQ(g->h.BankrollHistory[0], c.firstRoll);
    for (const auto& [i, v] : c.entries)
      EXPECT_EQ(g->h.BankrollHistory[i], v) << "entry " << i;
    EXPECT_EQ(g->h.PageHigh, c.pageHigh);
    EXPECT_EQ(g->h.PageLow, c.pageLow);
  }
}

TEST(BankrollSampling, AutoPrintMarksEachCompletedPage) {
  struct Case {
    bool autoPrint;
    int rolls;
    bool pending;
  };
  // The mark is set by the roll that fills the page, the 525th, and not by the first roll of the
  // next one.
  const std::vector<Case> cases = {{true, 524, false}, {true, 525, true}, {false, 525, false}};
  for (const auto& c : cases) {
    auto g = NewGame();
    g->h.AutoPrint = c.autoPrint;
    g->RollsNumbered(c.rolls);
    EXPECT_EQ(g->h.PagePrintPending, c.pending) << c.autoPrint << " " << c.rolls;
  }
}

TEST(BankrollSampling, ACountAGameFileLeftOutOfRangeStartsANewPage) {
  // Used as an index, -3 would point before the array and 600 into the previous page. Both are
  // treated as the start of a page, so the next roll becomes sample 1.
  for (int16_t count : {int16_t{-3}, int16_t{600}}) {
    auto g = NewGame();
    g->h.HistoryCount = count;
    g->Roll(70);
    EXPECT_EQ(g->h.HistoryCount, 1);
    EXPECT_EQ(g->h.BankrollHistory[1], 70);
  }
}

TEST(BankrollSampling, NewPageAppliesTheScaleRules) {
  auto g = NewGame();
  g->h.DefaultGraphScale = 4;
  g->h.GraphScale = 0.2;
  // 526 rolls fill the first page and put one sample on the second, which is when the rules for a
  // new page apply. The grid step is 50 times the scale, so 200 at scale 4.
  for (int k = 0; k < 526; ++k)
    g->Roll(1000);
  EXPECT_EQ(g->h.GraphScale, 4);             // scale mode 2 restarts each page at the default
  EXPECT_EQ(g->h.GraphTop, 1000 + 3 * 200);  // recentred on the bankroll
}

TEST(BankrollSampling, AverageLineFollowsEverySample) {
  auto g = NewGame();
  g->h.AverageLength = 3;
  for (int32_t v : {10, 20, 40})
    g->Roll(v);
  EXPECT_EQ(g->h.AverageHistory[3], 23);  // 70 / 3
  // With the average line hidden a sample is still recorded, but its average entry stays 0.
  g->h.ShowAverage = false;
  g->Roll(100);
  EXPECT_EQ(g->h.AverageHistory[4], 0);
}

TEST(BankrollSampling, HyperDriveRefitsWhenASampleLeavesThePlot) {
  struct Case {
    bool hyperDrive;
    int16_t scaleMode;
    double scale;
    int32_t top;
  };
  // A jump from 0 to 1,000 at scale 1 with the top at 150: a range of 1,000 fits at scale 4.
  const std::vector<Case> cases = {{true, 1, 4, 1200}, {true, 0, 1, 150}, {false, 1, 1, 150}};
  // The plot covers 300 times the scale: scale 2 gives 600, too little for a range of 1,000, and
  // scale 4 gives 1,200. The top of 1,200 puts the low of 0 on the bottom edge. Scale mode 0 keeps
  // the graph fixed, and outside hyper-drive a sample does not refit it here.
  for (const auto& c : cases) {
    auto g = NewGame();
    g->s.run.HyperDriveRunning = c.hyperDrive;
    g->h.ScaleMode = c.scaleMode;
    g->Roll(0);
    g->Roll(1000);
    EXPECT_EQ(g->h.GraphScale, c.scale) << c.hyperDrive << " mode " << c.scaleMode;
    EXPECT_EQ(g->h.GraphTop, c.top) << c.hyperDrive << " mode " << c.scaleMode;
  }
}

// The bounds a sample is held against follow the top and scale whoever moves them: here the
// window scrolls between two samples of the same bankroll, and only the second one is off the plot.
TEST(BankrollSampling, HyperDriveRefitsAfterTheWindowMovedTheGraph) {
  auto g = NewGame();
  g->s.run.HyperDriveRunning = true;
  g->h.ScaleMode = 1;
  g->Roll(140);
  ASSERT_EQ(g->h.GraphTop, 150);
  for (int k = 0; k < 4; ++k)
    ScrollGraph(g->h, false);  // four grid lines down: the top at -50, 140 above the plot
  // The same bankroll leaves the page's high and low unchanged, so the refit has to come from
  // comparing the sample with the moved plot and not from a wider range.
  g->Roll(140);
  EXPECT_GE(GraphY(g->h, 140), 0);
  EXPECT_LE(GraphY(g->h, 140), kPlotHeight);
  EXPECT_NE(g->h.GraphTop, -50);
}

TEST(BankrollSampling, ResetStartsAnEmptyPage) {
  struct Case {
    int16_t scaleMode;
    double defaultScale;
    int32_t bankroll;
    double scale;
    int32_t top;
  };
  // Scale mode 0 goes back to scale 1 and ignores the default of 4; mode 2 takes the default. The
  // top sits three grid steps above the bankroll: 1000 + 3 * 50 is 1150 and 1000 + 3 * 200 is
  // 1600.
  const std::vector<Case> cases = {
      {0, 4, 1000, 1, 1150},
      {2, 4, 1000, 4, 1600},
      {2, 1, 0, 1, 150},
  };
  for (const auto& c : cases) {
    auto g = NewGame();
    // Fills the page and sets odd values for scale, top and print mark, so that a field the reset
    // forgets is noticed.
    g->RollsNumbered(30);
    g->h.GraphScale = 40;
    g->h.GraphTop = 9000;
    g->h.ScaleMode = c.scaleMode;
    g->h.DefaultGraphScale = c.defaultScale;
    g->h.PagePrintPending = true;
    g->s.table.BetAmount[0] = c.bankroll;
    ResetBankrollHistory(g->s);
    EXPECT_EQ(g->h.HistoryCount, 0);
    EXPECT_EQ(g->h.BankrollHistory[0], 1);
    EXPECT_EQ(g->h.PageHigh, c.bankroll);
    EXPECT_EQ(g->h.PageLow, c.bankroll);
    EXPECT_EQ(g->h.GraphScale, c.scale);
    EXPECT_EQ(g->h.GraphTop, c.top);
    EXPECT_FALSE(g->h.PagePrintPending);
  }
}

// --- Averages ---

TEST(BankrollAverage, OverSamplesAndPages) {
  struct Case {
    const char* name;
    int rolls;  // rolls 1..rolls with the bankroll equal to the roll number
    bool useCurrent;
    int position;  // -1: the page's latest sample
    int count;
    double expected;
  };
  // With the current sample, the latest three of ten rolls are 8, 9 and 10, average 9; without it
  // they are 7, 8 and 9. A count of 0 or less means all rolls of the game: (55 - 10) / 9 is 5
  // before the latest. After 535 rolls, 120 samples are rolls 416 to 535, of which ten are on the
  // current page and the rest on the previous one. Where no sample qualifies the result is 0, not
  // a division by zero.
  const std::vector<Case> cases = {
      {"latest three", 10, true, -1, 3, 9},
      {"three before the latest roll", 10, false, -1, 3, 8},
      {"more than exist before 526 rolls", 10, true, -1, 120, 5.5},
      {"position 0 before 526 rolls", 10, true, 0, 5, 0},
      {"nothing before the only roll", 1, false, -1, 5, 0},
      {"all rolls of the game", 10, true, -1, 0, 5.5},
      {"all rolls before the latest", 10, false, -1, 0, 5},
      {"all rolls with none made", 0, true, 0, 0, 0},
      {"all rolls before the only roll", 1, false, -1, -4, 0},
      {"sample 10 of page 2 reaches back into page 1", 535, true, -1, 120, (416 + 535) / 2.0},
      {"before the first sample of page 2", 526, false, -1, 3, 524},
      {"position 0 after 526 rolls reads the previous page", 1051, true, 0, 2, 1049.5},
      {"a count above 525 counts 525", 1000, true, -1, 1000, (476 + 1000) / 2.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto g = NewGame();
    g->RollsNumbered(c.rolls);
    const int p = c.position < 0 ? g->h.HistoryCount : c.position;
    EXPECT_DOUBLE_EQ(BankrollAverage(g->s, c.useCurrent, p, c.count), c.expected);
  }
}

TEST(BankrollAverage, SumsBeyond32Bits) {
  auto g = NewGame();
  // 525 samples of this size add up to 1.05 million million, far beyond a 32-bit sum, while the
  // average itself fits in an int32_t.
  const int32_t big = 2'000'000'000;
  for (int k = 0; k < kPageSamples; ++k)
    g->Roll(big);
  EXPECT_DOUBLE_EQ(BankrollAverage(g->s, true, g->h.HistoryCount, kPageSamples), big);
  EXPECT_EQ(g->h.AverageHistory[kPageSamples], big);
}

TEST(BankrollAverage, LineRecomputedForThePage) {
  struct Case {
    double length;
    int16_t stored;
    std::vector<int32_t> line;  // samples 1..5 of the bankroll 1..5
  };
  // The typed length is rounded half to even and then held to 0 to 525: 2.5 is stored as 2, 3.5 as
  // 4, -3 as 0 and 600 as 525. The averages round the same way. With length 2 they are 1, 1.5,
  // 2.5, 3.5 and 4.5, stored as 1, 2, 2, 4 and 4.
  const std::vector<Case> cases = {
      {0, 0, {1, 2, 2, 2, 3}},  // all rolls: 1/1, 3/2, 6/3, 10/4, 15/5, halves to even
      {2, 2, {1, 2, 2, 4, 4}},   {-3, 0, {1, 2, 2, 2, 3}},    {2.5, 2, {1, 2, 2, 4, 4}},
      {3.5, 4, {1, 2, 2, 2, 4}}, {600, 525, {1, 2, 2, 2, 3}},
  };
  auto g = NewGame();
  g->RollsNumbered(5);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    g->h.AverageHistory = {};
    // Wrong on purpose, so the recomputation must replace it. The low becomes 1, not 0, because
    // the range is now taken from the samples and the opening bankroll is not one of them.
    g->h.PageHigh = g->h.PageLow = 100;
    SetAverageLength(g->s, c.length);
    EXPECT_EQ(g->h.AverageLength, c.stored);
    for (int i = 1; i <= 5; ++i)
      EXPECT_EQ(g->h.AverageHistory[i], c.line[i - 1]) << "sample " << i;
    EXPECT_EQ(g->h.PageHigh, 5);
    EXPECT_EQ(g->h.PageLow, 1);
  }
}

TEST(BankrollAverage, TurningTheLineOffRecomputesOnlyTheRange) {
  auto g = NewGame();
  g->RollsNumbered(5);
  g->h.AverageHistory = {};
  g->h.PageHigh = g->h.PageLow = 100;
  // Turning the line off leaves the cleared averages at 0, yet the high and low are worked out
  // again, since the range must no longer take in a hidden line.
  SetShowAverage(g->s, false);
  EXPECT_EQ(g->h.AverageHistory[5], 0);
  EXPECT_EQ(g->h.PageHigh, 5);
  EXPECT_EQ(g->h.PageLow, 1);
  SetShowAverage(g->s, true);
  EXPECT_EQ(g->h.AverageHistory[5], 3);  // 120 rolls wanted, five made
}

// --- Cursors and colours ---

TEST(BankrollCursors, ReadTheirSample) {
  struct Case {
    const char* name;
    int16_t position;
    bool secondLine;
    bool showAverage;
    CursorReading reading;
  };
  // Cursor positions count from 0 and samples from 1, so position 3 reads the fourth sample, 40.
  // Its average over two samples is (10 + 40) / 2 = 25. With the average hidden, the second line
  // is the break-even level from AtmNet, 250. Position 4 has no sample yet and reads as 0 with
  // onSample false.
  const std::vector<Case> cases = {
      {"bankroll", 3, false, true, {true, 40}},
      {"average line", 3, true, true, {true, 25}},
      {"break-even level", 3, true, false, {true, 250}},
      {"beyond the last sample", 4, false, true, {false, 0}},
      {"before the page", -1, false, true, {false, 0}},
  };
  auto g = NewGame();
  g->h.AverageLength = 2;
  for (int32_t v : {10, 20, 10, 40})
    g->Roll(v);
  g->s.change.AtmNet = 250;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    g->h.Cursor2 = c.position;
    g->h.Cursor2OnSecondLine = c.secondLine;
    g->h.ShowAverage = c.showAverage;
    const CursorReading r = ReadCursor(g->s, 2);
    EXPECT_EQ(r.onSample, c.reading.onSample);
    EXPECT_EQ(r.value, c.reading.value);
  }
}

TEST(BankrollColours, SchemeOutsideTheTableReadsAsSchemeZero) {
  // 7 is the last scheme; the numbers just outside the table on both sides, and one far beyond,
  // fall back to scheme 0.
  for (int scheme : {-1, 8, 300})
    EXPECT_EQ(ColoursOfScheme(scheme).background, ColoursOfScheme(0).background);
  EXPECT_EQ(ColoursOfScheme(7).background, 8);
}

// --- Scale rules ---

TEST(BankrollGraphScale, LadderZoomsStepByStepAndStopsAtItsEnds) {
  const std::vector<double> ladder = {0.02, 0.04, 0.1, 0.2,  0.4,  1,    2,     4,     10,    20,    40,
                                      100,  200,  400, 1000, 2000, 4000, 10000, 20000, 40000, 100000};
  for (size_t i = 0; i < ladder.size(); ++i) {
    EXPECT_TRUE(IsLadderScale(ladder[i]));
    // At either end a zoom returns the same scale, so repeated commands cannot leave the ladder.
    EXPECT_EQ(ZoomOut(ladder[i]), ladder[std::min(i + 1, ladder.size() - 1)]) << ladder[i];
    EXPECT_EQ(ZoomIn(ladder[i]), ladder[i == 0 ? 0 : i - 1]) << ladder[i];
  }
  // The game file keeps the scale in single precision.
  EXPECT_EQ(ZoomIn(static_cast<float>(0.1)), 0.04);
  // A scale that is not on the ladder is returned unchanged by both zooms. Not-a-number is unequal
  // even to itself, hence the separate isnan check.
  for (double off : {3.0, 0.0, -1.0, 200000.0, std::numeric_limits<double>::quiet_NaN()}) {
    EXPECT_FALSE(IsLadderScale(off));
    EXPECT_TRUE(ZoomIn(off) == off || std::isnan(off));
    EXPECT_TRUE(ZoomOut(off) == off || std::isnan(off));
  }
}

TEST(BankrollGraphScale, RecentredTopSitsThreeGridLinesAboveTheValue) {
  struct Case {
    double scale;
    double value;
    int32_t top;
  };
  // The value is cut to a whole number of grid steps and three steps are added. At scale 1, 1049 /
  // 50 cuts to 20, giving 1000 + 150. For -120 it cuts to -2, giving -100 + 150 = 50. At scale
  // 0.02 the grid step is 1, so 7 becomes 10.
  const std::vector<Case> cases = {
      {1, 1000, 1150}, {1, 1049, 1150},                                    // whole grid steps only
      {1, -120, 50},                                                       // the division cuts towards zero
      {2, 1234, 1500}, {0.02, 7, 10},   {100000, 2147483647, 2147483647},  // cut to the 32-bit range
  };
  for (const auto& c : cases)
    EXPECT_EQ(RecentredTop(c.scale, c.value), c.top) << c.scale << " " << c.value;
}

TEST(BankrollGraphScale, RecentreAimsAtTheCursorsOnSamples) {
  struct Case {
    const char* name;
    bool show;
    int16_t cursor1, cursor2;
    double value;
  };
  // Samples 1..3 are 100, 201, 300; the bankroll is 50.
  const std::vector<Case> cases = {
      {"cursors off", false, 0, 1, 50},
      {"cursor 1 only", true, 1, 400, 201},
      {"cursor 2 only", true, 400, 2, 300},
      {"both, rounded half to even", true, 0, 1, 150},
      {"both, rounded half to even upwards", true, 1, 2, 250},
      {"neither", true, 3, 524, 50},
      {"a cursor before the page", true, -1, 524, 50},
  };
  BankrollHistory h;
  h.HistoryCount = 3;
  h.BankrollHistory[1] = 100;
  h.BankrollHistory[2] = 201;
  h.BankrollHistory[3] = 300;
  for (const auto& c : cases) {
    h.ShowCursors = c.show;
    h.Cursor1 = c.cursor1;
    h.Cursor2 = c.cursor2;
    EXPECT_EQ(RecentreValue(h, 50), c.value) << c.name;
  }
}

// One state of the page and graph before the scale rules run, with the scale and top expected
// afterwards.
struct FitCase {
  const char* name;
  int16_t scaleMode;
  double scale;
  double pageHigh, pageLow;
  int32_t top;
  double expectedScale;
  int32_t expectedTop;
};

TEST(BankrollGraphScale, FittingKeepsThePageOnThePlot) {
  // The scale is settled first, then the top moves in whole grid steps until the page fits. From
  // 150 it rises in steps of 50 to 450, the first top above 420. For a page at -380 to -400 it
  // falls to -100, whose bottom edge is -400. When no scale is large enough, the low end stays on
  // the plot: 900 at scale 3 reaches down to 0. At 0.005 the grid step would be a quarter dollar,
  // so the scale becomes 1.
  const std::vector<FitCase> cases = {
      {"a range of 600 at scale 2 zooms out to 4", 1, 2, 1600, 1000, 2000, 4, 2200},
      {"fixed scale leaves the graph alone", 0, 2, 1600, 1000, 2000, 2, 2000},
      {"top raised over the page", 1, 1, 420, 400, 150, 1, 450},
      {"top lowered onto the page", 1, 1, -380, -400, 150, 1, -100},
      {"a huge jump stops at the top of the ladder", 1, 1, 2'000'000'000, 1000, 1150, 100000, 30'000'000},
      {"a scale off the ladder is kept and the loop ends", 1, 3, 10000, 0, 150, 3, 900},
      {"a zero scale becomes 1", 0, 0, 0, 0, 150, 1, 150},
      {"a negative scale becomes 1", 1, -5, 100, 0, 150, 1, 150},
      {"a scale without a whole-dollar grid step becomes 1", 0, 0.005, 0, 0, 150, 1, 150},
      {"a not-a-number scale becomes 1", 1, std::numeric_limits<double>::quiet_NaN(), 100, 0, 150, 1, 150},
      {"a single-precision ladder value is put on the ladder", 0, static_cast<float>(0.1), 0, 0, 150, 0.1,
       150},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BankrollHistory h;
    h.HistoryCount = 10;
    h.ScaleMode = c.scaleMode;
    h.GraphScale = c.scale;
    h.PageHigh = c.pageHigh;
    h.PageLow = c.pageLow;
    h.GraphTop = c.top;
    ApplyScaleRules(h, 0, false);
    EXPECT_EQ(h.GraphScale, c.expectedScale);
    EXPECT_EQ(h.GraphTop, c.expectedTop);
  }
}

TEST(BankrollGraphScale, ZoomAndScrollCommands) {
  BankrollHistory h;
  h.ScaleMode = 0;
  h.HistoryCount = 1;
  // Zooming also recentres on the given bankroll. One step in from 1 is 0.4 with a grid step of
  // 20, so the top is 1060; two steps out lead to 2, a grid step of 100 and a top of 1300.
  ZoomGraph(h, 1000, true);
  EXPECT_EQ(h.GraphScale, 0.4);
  EXPECT_EQ(h.GraphTop, 1000 + 3 * 20);
  ZoomGraph(h, 1000, false);
  ZoomGraph(h, 1000, false);
  EXPECT_EQ(h.GraphScale, 2);
  EXPECT_EQ(h.GraphTop, 1300);
  // Each scroll moves the top by one grid step, 100 at scale 2, and leaves the scale alone.
  ScrollGraph(h, true);
  EXPECT_EQ(h.GraphTop, 1400);
  ScrollGraph(h, false);
  ScrollGraph(h, false);
  EXPECT_EQ(h.GraphTop, 1200);
  // In a fitting mode the page's range wins over a zoom in.
  h.ScaleMode = 1;
  // Zooming in from 2 would give 1, but a range of 1,000 needs more than the 600 that scale 2
  // covers, so the fit ends at 4.
  h.PageHigh = 1000;
  h.PageLow = 0;
  ZoomGraph(h, 1000, true);
  EXPECT_EQ(h.GraphScale, 4);
}

TEST(BankrollGraphScale, ValuesMapToRowsAndOffThePlot) {
  struct Case {
    double scale;
    double value;
    int y;
  };
  // The row is the distance below the top divided by the scale, so at scale 2 the value 0 lies 150
  // / 2 = 75 rows down. Rows 0 to 300 are on the plot; a value above gives -1 and one below gives
  // 301. Halves go to the even row: 149.5 is half a row down and gives 0, 148.5 is one and a half
  // and gives 2.
  const std::vector<Case> cases = {
      {1, 150, 0},
      {1, -150, 300},
      {1, 151, -1},
      {1, -151, 301},
      {1, 149.6, 0},
      {1, 149.5, 0},  // halves to even
      {1, 148.5, 2},
      {2, 0, 75},
      {0, 0, 150},  // a zero scale reads as 1
      {1, std::numeric_limits<double>::infinity(), -1},
  };
  BankrollHistory h;
  h.GraphTop = 150;
  for (const auto& c : cases) {
    h.GraphScale = c.scale;
    EXPECT_EQ(GraphY(h, c.value), c.y) << c.scale << " " << c.value;
  }
}

// The range of whole values on the plot is exactly where GraphY gives a row: checked at both of its
// ends, one past them, and on a spread of values, for ladder scales, scales off the ladder, one
// read back in single precision, unusable ones, and tops near the ends of the 32-bit range.
TEST(BankrollGraphScale, WholeValuesOnPlotAgreeWithTheRows) {
  struct Case {
    double scale;
    int32_t top;
  };
  std::vector<Case> cases = {
      {1, 150},
      {0.02, 7},
      {100000, 0},
      {4, -1234567},
      {0.1f, 33},
      {2.5, 101},
      {0, 150},
      {std::numeric_limits<double>::quiet_NaN(), 150},
      {1, INT32_MAX},
      {1, INT32_MIN},
      {100000, INT32_MAX},
      {0.04, 1},
      {1e300, 5},
      {0.0100001, -77},
  };
  // A spread of tops and of scales on and off the ladder, as refits and loaded files leave them.
  uint32_t x = 2718281;
  // A plain generator with a fixed start in place of a random device. Unsigned arithmetic wraps,
  // so the overflow is well defined.
  const auto next = [&x] { return x = x * 1664525u + 1013904223u; };
  constexpr double kScales[] = {0.02, 0.04, 0.1, 0.2, 0.4, 1, 2, 4, 10, 20, 40, 100, 1000, 100000, 0.3, 7.77};
  for (int k = 0; k < 200; ++k) {
    // Each third scale is stretched by up to about a tenth, which takes most of them off the
    // ladder. The tops are spread over the whole 32-bit range, negative ones included.
    const double scale = kScales[next() % std::size(kScales)] * (k % 3 == 0 ? 1 + (next() % 1000) * 1e-4 : 1);
    cases.push_back({scale, static_cast<int32_t>(next())});
  }
  // Takes 64 bits because the checks step past both ends of the 32-bit range, where an int32_t
  // would overflow.
  const auto onPlot = [](const BankrollHistory& h, int64_t v) {
    const int y = GraphY(h, static_cast<double>(v));
    return y >= 0 && y <= kPlotHeight;
  };
  for (const auto& c : cases) {
    BankrollHistory h;
    h.GraphScale = c.scale;
    h.GraphTop = c.top;
    const PlotRange r = WholeValuesOnPlot(h);
    ASSERT_LE(r.low, r.high) << c.scale << " " << c.top;
    EXPECT_TRUE(onPlot(h, r.low)) << c.scale << " " << c.top;
    EXPECT_TRUE(onPlot(h, r.high)) << c.scale << " " << c.top;
    // Past the 32-bit range by more than one, the range is not looked at.
    constexpr int64_t kFirst = int64_t{INT32_MIN} - 1, kLast = int64_t{INT32_MAX} + 1;
    EXPECT_TRUE(r.low == kFirst || !onPlot(h, r.low - 1)) << c.scale << " " << c.top;
    EXPECT_TRUE(r.high == kLast || !onPlot(h, r.high + 1)) << c.scale << " " << c.top;
    // Looks up to 1,000 values beyond each end. The step is a 997th of the span but at least 1, so
    // a plot covering millions costs about as many checks as a small one.
    const int64_t from = std::max(kFirst, r.low - 1000), to = std::min(kLast, r.high + 1000);
    for (int64_t v = from; v <= to; v += std::max<int64_t>(1, (to - from) / 997))
      EXPECT_EQ(onPlot(h, v), v >= r.low && v <= r.high) << c.scale << " " << c.top << " " << v;
  }
}

}  // namespace
}  // namespace rs

namespace rs {
namespace {

// The moving average kept roll by roll agrees with the average summed afresh, across page wraps.
TEST(BankrollAverage, RunningWindowMatchesAFreshSum) {
  // The shortest window, two that cross from one page to the next, and one as long as a whole
  // page. All are above 0, so the average over all rolls is not part of this test.
  for (const int16_t length : {int16_t{1}, int16_t{7}, int16_t{120}, int16_t{525}}) {
    HeadlessFrontend fe;
    Session s(fe);
    s.history.AverageLength = length;
    uint32_t x = 12345;
    // 1,400 rolls start a new page twice, at rolls 526 and 1051, so windows reach back into a
    // previous page after each change.
    for (int roll = 1; roll <= 1400; ++roll) {
      x = x * 1103515245u + 12345u;
      // Gives bankrolls from -1,000,000 to 1,000,000. Negative values matter because the window
      // both adds and drops them.
      s.table.BetAmount[0] = static_cast<int32_t>(x % 2000001) - 1000000;
      s.stats.RollCount[0] = roll;
      SampleBankroll(s.history, s.stats, s.table.BetAmount[0], s.run.HyperDriveRunning);
      // Read after sampling, since the sample may just have started a new page and set the count
      // back to 1.
      const int n = s.history.HistoryCount;
      // The stored average is a whole number, so the fresh one is rounded in the same way before
      // comparing. An error in a running sum would carry into later rolls, so the test stops at
      // the first mismatch.
      ASSERT_EQ(s.history.AverageHistory[n], RoundHalfEven(BankrollAverage(s, true, n, length)))
          << "length " << length << " roll " << roll;
    }
  }
}

}  // namespace
}  // namespace rs
