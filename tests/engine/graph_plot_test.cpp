#include "stats/graph_plot.h"

#include <gtest/gtest.h>

#include <memory>

#include "automation/flag_list.h"
#include "platform/headless_frontend.h"
#include "session.h"
#include "stats/bankroll_history.h"

namespace rs {
namespace {

struct Graph {
  HeadlessFrontend fe;
  Session s{fe};
  BankrollHistory& h = s.history;

  // Samples with the given bankrolls and second-line values, at scale 1 with the top at 150.
  void Samples(std::initializer_list<std::pair<int32_t, int32_t>> samples) {
    h.GraphScale = 1;
    h.GraphTop = 150;
    h.HistoryCount = 0;
    for (const auto& [bankroll, second] : samples) {
      ++h.HistoryCount;
      h.BankrollHistory[h.HistoryCount] = bankroll;
      h.AverageHistory[h.HistoryCount] = second;
    }
    s.stats.RollCount[0] = h.HistoryCount;
  }
};

std::unique_ptr<Graph> NewGraph() {
  return std::make_unique<Graph>();
}

// The fill rules: hatched fills only even samples, solid every one, points draw the second line
// alone and only where it lies on the plot; the colour follows the bankroll against the line.
TEST(GraphPlot, FillModesAndColours) {
  const struct {
    int16_t fillMode;
    std::vector<bool> filled;
  } cases[] = {
      {1, {false, true, false, true}}, {2, {true, true, true, true}}, {0, {true, true, true, false}}};
  for (const auto& c : cases) {
    auto g = NewGraph();
    g->h.FillMode = c.fillMode;
    g->Samples({{100, 50}, {50, 100}, {0, 0}, {10, 1000}});  // the last second line is off the plot
    const std::vector<GraphColumn> columns = GraphColumns(g->s, false);
    ASSERT_EQ(columns.size(), 4u);
    for (size_t i = 0; i < columns.size(); ++i)
      EXPECT_EQ(columns[i].filled, c.filled[i]) << "mode " << c.fillMode << " sample " << i + 1;
    EXPECT_TRUE(columns[0].aboveLine);
    EXPECT_FALSE(columns[1].aboveLine);
    EXPECT_EQ(columns[0].x, 0);
    EXPECT_EQ(columns[1].lineFrom, columns[0].lineTo);
    EXPECT_EQ(columns[0].lineFrom, columns[0].lineTo);  // the first sample starts where it is
  }
}

// On paper the rows are held to the plot; on screen they leave it.
TEST(GraphPlot, PaperHoldsRowsToThePlot) {
  auto g = NewGraph();
  g->Samples({{1000, -1000}});
  EXPECT_EQ(GraphColumns(g->s, false)[0].lineTo, -1);
  EXPECT_EQ(GraphColumns(g->s, true)[0].lineTo, 0);
  EXPECT_EQ(GraphColumns(g->s, true)[0].fillFrom, 300);
}

// The status line and the cursors: distance in rolls always, in dollars only on samples; Shift
// brings the other cursor onto the opposite line.
TEST(GraphPlot, Cursors) {
  auto g = NewGraph();
  g->Samples({{100, 90}, {120, 95}, {80, 99}});
  g->h.ShowCursors = true;
  MoveGraphCursor(g->h, 1, 0, false, false);
  MoveGraphCursor(g->h, 2, 2, false, false);
  EXPECT_EQ(CursorRollsText(g->s), "Rolls:  2");
  EXPECT_EQ(CursorBankrollText(g->s), "Bankroll:  20");
  MoveGraphCursor(g->h, 2, 1, true, true);
  EXPECT_EQ(g->h.Cursor1, 1);
  EXPECT_TRUE(g->h.Cursor2OnSecondLine);
  EXPECT_FALSE(g->h.Cursor1OnSecondLine);
  EXPECT_EQ(CursorBankrollText(g->s), "Bankroll:  25");
  MoveGraphCursor(g->h, 1, 900, false, false);
  EXPECT_EQ(g->h.Cursor1, 524);
  EXPECT_EQ(CursorRow(g->s, 1), -1);  // beyond the last sample
  EXPECT_EQ(CursorBankrollText(g->s), "");
}

TEST(GraphPlot, GraphsPerPageIsAtLeastOne) {
  EXPECT_EQ(GraphsPerPageFor(15840), 3);
  EXPECT_EQ(GraphsPerPageFor(5000), 1);
  EXPECT_EQ(GraphsPerPageFor(0), 1);
  EXPECT_EQ(GraphsPerPageFor(-1e9), 1);
}

TEST(GraphPlot, AverageCaption) {
  BankrollHistory h;
  EXPECT_EQ(AverageCaption(h, true), "120 roll moving average");
  h.AverageLength = 0;
  EXPECT_EQ(AverageCaption(h, true), "All rolls moving average");
  EXPECT_EQ(AverageCaption(h, false), "All rolls average");
}

// The flags window's rows and settings: states 1 and 11 read True; only selected rows change.
TEST(FlagList, RowsAndSettings) {
  std::vector<AutoBetFlag> flags = {{"a", flag_state::kFalse},
                                    {"b", flag_state::kTurnedFalse},
                                    {"c", flag_state::kTurnedTrue},
                                    {"d", flag_state::kTrue}};
  EXPECT_EQ(FlagRowText(flags[1]), "b - False");
  EXPECT_EQ(FlagRowText(flags[3]), "d - True");
  const int rows[] = {1, 3, 7, -1};  // rows past the list are ignored
  SetFlags(flags, rows, FlagSetting::Toggle);
  EXPECT_EQ(flags[1].FlagState, flag_state::kTurnedTrue);
  EXPECT_EQ(flags[3].FlagState, flag_state::kFalse);
  EXPECT_EQ(flags[0].FlagState, flag_state::kFalse);
  EXPECT_EQ(flags[2].FlagState, flag_state::kTurnedTrue);
  const int all[] = {0, 1, 2, 3};
  SetFlags(flags, all, FlagSetting::False);
  for (const AutoBetFlag& f : flags)
    EXPECT_EQ(f.FlagState, flag_state::kFalse);
}

}  // namespace
}  // namespace rs
