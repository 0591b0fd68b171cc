/*
 * Turns the bankroll page and the session's figures into plain data for drawing: plot rows,
 * columns, cursor positions and texts, plus the prompts around printing and averaging. Slot 0 of
 * the BankrollHistory array holds the roll number of the page's left end and the samples start at
 * slot 1, so sample i is drawn at x = i - 1. Rows come from GraphY, which reads the graph's top
 * and scale, so both must be settled before columns or cursor rows are asked for.
 */
#include "stats/graph_plot.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/help_topics.h"
#include "platform/number_format.h"
#include "session.h"
#include "stats/bankroll_history.h"
#include "stats/graph_scale.h"
#include "table/bet_messages.h"
#include "table/catalogue_setup.h"
#include "table/message.h"

namespace rs {
namespace {

constexpr int kLastPosition = kPageSamples - 1;

// Bounds the column loop to the samples one page can hold; a negative count gives an empty page.
int PageCount(const BankrollHistory& h) {
  return std::clamp<int>(h.HistoryCount, 0, kPageSamples);
}

// GraphY answers -1 or 301 for values off the plot; clamping turns these into 0 and 300, so the
// line runs along the edge instead of leaving it.
int Row(const BankrollHistory& h, double value, bool clampToPlot) {
  const int y = GraphY(h, value);
  return clampToPlot ? std::clamp(y, 0, kPlotHeight) : y;
}

std::string Whole(double value) {
  return FormatNumber(value, kMoneyWholeFormat);
}

}  // namespace

double SecondLineValue(const Session& s, int i) {
  // AtmNet does not depend on i, so the break-even line is flat.
  return s.history.ShowAverage ? s.history.AverageHistory[static_cast<size_t>(i)] : s.change.AtmNet;
}

GraphColumn GraphColumnAt(const Session& s, int i, int previousRow, bool clampToPlot) {
  const BankrollHistory& h = s.history;
  GraphColumn c;
  c.x = i - 1;
  const int y1 = Row(h, h.BankrollHistory[static_cast<size_t>(i)], clampToPlot);
  const int y2 = Row(h, SecondLineValue(s, i), clampToPlot);
  // In mode 0 the segment starts and ends on the second line's row, so just that line is marked;
  // other modes fill from it to the bankroll.
  const int end = h.FillMode == 0 ? y2 : y1;
  const bool onPlot = end > -1 && end < kPlotHeight + 1;
  // Mode 1 fills even samples only: sample 4 is filled, sample 3 is not. Mode 0 skips a second
  // line that is off the plot, such as row 301.
  c.filled = (h.FillMode > 0 || onPlot) && (i % 2 == 0 || h.FillMode != 1);
  // Rows grow downwards, so the larger row is the lower value.
  c.aboveLine = y2 > y1;
  c.fillFrom = y2;
  c.fillTo = end;
  c.lineFrom = previousRow;
  c.lineTo = y1;
  return c;
}

std::vector<GraphColumn> GraphColumns(const Session& s, bool clampToPlot) {
  const BankrollHistory& h = s.history;
  std::vector<GraphColumn> columns;
  columns.reserve(static_cast<size_t>(PageCount(h)));
  // The first sample has no predecessor on the page, so its line starts at its own row and is
  // flat.
  int previous = PageCount(h) > 0 ? Row(h, h.BankrollHistory[1], clampToPlot) : 0;
  for (int i = 1; i <= PageCount(h); ++i) {
    columns.push_back(GraphColumnAt(s, i, previous, clampToPlot));
    previous = columns.back().lineTo;
  }
  return columns;
}

double GraphValueLabel(const BankrollHistory& h, int k) {
  // With top 500 and scale 2 the labels step by 100: 500 for k = 0, -100 for k = 6.
  return h.GraphTop - h.GraphScale * kGridPixels * k;
}

int32_t PageFirstRoll(const BankrollHistory& h) {
  return h.BankrollHistory[0];
}

int32_t PageLastRoll(const BankrollHistory& h) {
  // This is the roll at the page's right edge, even while the page holds fewer samples.
  return h.BankrollHistory[0] + kLastPosition;
}

int CursorRow(const Session& s, int cursor) {
  const CursorReading r = ReadCursor(s, cursor);
  // A sample above the plot also gives -1, because GraphY does.
  return r.onSample ? GraphY(s.history, r.value) : -1;
}

void PlaceGraphCursor(BankrollHistory& h, int cursor, int x) {
  // Clamping comes before the narrowing to 16 bits, so a far-off x lands on an end of the page
  // instead of wrapping.
  const auto position = static_cast<int16_t>(std::clamp(x, 0, kLastPosition));
  (cursor == 1 ? h.Cursor1 : h.Cursor2) = position;
}

void MoveGraphCursor(BankrollHistory& h, int cursor, int position, bool ctrl, bool shift) {
  PlaceGraphCursor(h, cursor, position);
  (cursor == 1 ? h.Cursor1OnSecondLine : h.Cursor2OnSecondLine) = ctrl;
  if (!shift) return;
  // Both cursors now share a position but read opposite lines, so their difference is the gap
  // between bankroll and second line at that roll.
  const int other = cursor == 1 ? 2 : 1;
  PlaceGraphCursor(h, other, position);
  (other == 1 ? h.Cursor1OnSecondLine : h.Cursor2OnSecondLine) = !ctrl;
}

std::string CursorRollsText(const Session& s) {
  return "Rolls:  " + Whole(std::abs(s.history.Cursor1 - s.history.Cursor2));
}

std::string CursorBankrollText(const Session& s) {
  const CursorReading one = ReadCursor(s, 1);
  const CursorReading two = ReadCursor(s, 2);
  if (!one.onSample || !two.onSample) return {};
  return "Bankroll:  " + Whole(std::fabs(one.value - two.value));
}

std::string AverageCaption(const BankrollHistory& h, bool opening) {
  if (h.AverageLength > 0) return std::to_string(h.AverageLength) + " roll moving average";
  return opening ? "All rolls moving average" : "All rolls average";
}

std::string RollsFigure(int32_t rolls) {
  return FormatNumber(rolls, "#,#\\  ;-#,#;0");
}

double HoursPlayed(const Session& s) {
  // A rate below 1 counts as 1, which keeps the division defined; 250 rolls at 100 an hour give
  // 2.5.
  const int32_t perHour = s.stats.RollsPerHour < 1 ? 1 : s.stats.RollsPerHour;
  return static_cast<double>(s.stats.RollCount[0]) / perHour;
}

std::string HoursFigure(const Session& s) {
  return FormatNumber(HoursPlayed(s), "#,#.00;-#,#;0");
}

int16_t GraphsPerPageFor(double pageHeightTwips) {
  constexpr double kHeadTwips = 660;
  constexpr double kGraphTwips = 4700;
  // A height of 15000 gives 14340 / 4700 = 3.05, so three graphs.
  const double fit = std::floor((pageHeightTwips - kHeadTwips) / kGraphTwips);
  // A page too small for one whole graph still takes one, or printing could never end a page.
  return static_cast<int16_t>(std::clamp(fit, 1.0, 100.0));
}

bool AskPrintLastGraph(Session& s) {
  // Comparing roll counts keeps the question from coming up again for a graph already printed at
  // this roll.
  if (!s.history.AutoPrint || s.history.LastPrintedRoll == s.stats.RollCount[0]) return false;
  return ShowMessage(s, "Would you like to print the last graph now?", "Bankroll Graph Auto-Print Active",
                     help_topic::kBankroll, msg::kYesNoDefaultYes) == msg::kAnswerYes;
}

bool AskFinishPrinting(Session& s) {
  const BankrollHistory& h = s.history;
  if (h.GraphsOnPage <= 0) return false;
  const std::string text = std::to_string(std::max<int>(h.GraphsPerPage, 1)) + " graphs will fit on a page." +
                           kCR + "So far you've sent " + std::to_string(h.GraphsOnPage) +
                           " to the current page." + kCR + kCR + "Would you like to finish printing now?";
  return ShowMessage(s, text, "Bankroll Graph", help_topic::kBankroll, msg::kYesNoDefaultYes) ==
         msg::kAnswerYes;
}

void AskAverageLength(Session& s) {
  const std::string text = std::string("Enter the number of rolls (max 525) that you'd like to include ") +
                           "in the bankroll moving average (a value of 0 will display an " +
                           "average of all rolls since the beginning of the game):";
  const double current = s.history.AverageLength;
  const double entered = AskForNumber(s, text, "Set Bankroll Moving Average", help_topic::kBankroll,
                                      PlainNumber(current), InputKind::Amount, current);
  // Entering the present length again is treated like a cancel, so SetAverageLength runs only on a
  // real change.
  if (entered != current) SetAverageLength(s, entered);
}

}  // namespace rs
