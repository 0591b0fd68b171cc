/*
 * Draws the roll table on a print sheet: a row for each entry of the computed table, with a
 * probable and an actual bar on a percent scale and two columns of counts to the right. Measures
 * are in twips, and the chart's x positions are counted from m0, a left margin measured from a
 * sample string. The rows go down first and the rules after them, so the lines stay visible across
 * the bars. The captions and the legend then hang from the bottom of the last row.
 */
#include "session.h"
#include "stats/report_heading.h"
#include "stats/roll_table.h"
#include "stats/statistics_reports.h"

namespace rs::app {
namespace {

constexpr double kRow = 200;
constexpr double kBar = 80;  // a bar's height, within its half of the row
constexpr double kTotalRollsX = 2520;
constexpr double kScaleStep = 840;                                     // twips between the scale lines
// Bar lengths come from the table in window pixels and are stretched to the printed scale: 3360 /
// 224 is 15 twips a pixel, so a bar of 112 pixels prints 1680 long and ends on the second scale
// line.
constexpr double kTwipsPerPixel = 4 * kScaleStep / rs::kRollTableBar;  // the chart's 224 pixels fill 3360
constexpr double kChartRight = 4 * kScaleStep;
constexpr double kTimesLeft = 3860;
constexpr double kTimesCentre = 4460;
constexpr double kSinceSplit = 5060;
constexpr double kSinceCentre = 5660;
constexpr double kTableRight = 6260;

QString Text(const std::string& text) {
  return QString::fromStdString(text);
}

// Capitals one under the other, centred on the height from top.
void PrintDownwards(PrintSheet& sheet, const QString& word, double top, double height) {
  // The spare height is split evenly above and below the word: six letters of 200 in a height of
  // 2200 leave 1000, so the first starts 500 below top. A word taller than the height starts above
  // top.
  const double line = sheet.TextHeight();
  double y = top + (height - word.size() * line) / 2;
  for (const QChar letter : word) {
    sheet.TextAt(0, y, QString(letter));
    y += line;
  }
}

void PrintRows(PrintSheet& sheet, const rs::Session& s, const rs::RollTable& table, double m0, double top) {
  for (int r = 0; r < rs::kRollTableRows; ++r) {
    const rs::RollTableRow& row = table.rows[static_cast<size_t>(r)];
    const double y = top + r * kRow;
    const double textTop = y + (kRow - sheet.TextHeight()) / 2;
    const int16_t colour = row.total == 7 ? s.windows.NegativeColour : s.windows.PositiveColour;
    sheet.SetColour(colour);
    sheet.TextAt(m0 - 100, textTop, QString::number(row.total), PrintAlign::Right);
    sheet.TextAt(m0 + kTimesCentre, textTop, Text(row.timesRolled), PrintAlign::Centre);
    sheet.TextAt(m0 + kSinceCentre, textTop, Text(row.sinceLast), PrintAlign::Centre);
    // The probable bar in the row's upper half, the actual one in its lower half.
    sheet.Box(QRectF(m0, y + kRow / 2, row.actualBar * kTwipsPerPixel, kBar), true);
    // The two bars meet at the row's middle: the probable one covers 20 to 100 below the row's
    // top, the actual one 100 to 180. The actual bar is drawn first, while the row's own colour is
    // still set.
    sheet.SetColour(rs::shown_colour::kDarkGrey);
    sheet.Box(QRectF(m0, y + kRow / 2 - kBar, row.probableBar * kTwipsPerPixel, kBar), true);
  }
}

void PrintRules(PrintSheet& sheet, double m0, double top) {
  sheet.SetColour(0);
  const double bottom = top + rs::kRollTableRows * kRow;
  // One rule more than there are rows, to close the last row. Each is drawn in two pieces, which
  // leaves the strip from 3360 to 3860 open between the chart and the counts.
  for (int r = 0; r <= rs::kRollTableRows; ++r) {
    const double y = top + r * kRow;
    sheet.Line({m0, y}, {m0 + kChartRight, y});
    sheet.Line({m0 + kTimesLeft, y}, {m0 + kTableRight, y});
  }
  for (int k = 0; k <= 4; ++k)
    sheet.Line({m0 + k * kScaleStep, top}, {m0 + k * kScaleStep, bottom});
  for (const double x : {kTimesLeft, kSinceSplit, kTableRight})
    sheet.Line({m0 + x, top}, {m0 + x, bottom});
}

}  // namespace

void WriteRollTableReport(PrintSheet& sheet, rs::Session& s, const rs::CivilTime& now) {
  const rs::RollTable table = rs::ComputeRollTable(s.stats);
  const double m0 = sheet.TextWidth(QStringLiteral("B 2000000  "));
  sheet.Print(Text(rs::ReportTitleLine(s, now)));
  sheet.Print();
  sheet.MoveTo(m0 + kTotalRollsX, sheet.CurrentY());
  sheet.Print(QStringLiteral("Total rolls:   ") + Text(table.totalRolls));
  sheet.Print();
  const double top = sheet.CurrentY();
  PrintDownwards(sheet, QStringLiteral("NUMBER"), top, rs::kRollTableRows * kRow);
  PrintRows(sheet, s, table, m0, top);
  PrintRules(sheet, m0, top);
  const double line = sheet.TextHeight();
  double y = top + rs::kRollTableRows * kRow + 40;
  sheet.TextAt(m0, y, QStringLiteral("0"), PrintAlign::Centre);
  // Label k - 1 belongs under line k, as the 0 at the left edge is not among the table's labels.
  for (int k = 1; k <= 4; ++k)
    sheet.TextAt(m0 + k * kScaleStep, y, Text(table.scaleLabels[static_cast<size_t>(k - 1)]),
                 PrintAlign::Centre);
  y += line * 1.5;
  sheet.TextAt(m0 + 2 * kScaleStep, y, QStringLiteral("PERCENT"), PrintAlign::Centre);
  sheet.TextAt(m0 + kTimesCentre, y, QStringLiteral("# of times"), PrintAlign::Centre);
  sheet.TextAt(m0 + kSinceCentre, y, QStringLiteral("# of rolls"), PrintAlign::Centre);
  y += line;
  sheet.TextAt(m0 + kScaleStep, y, QStringLiteral("probable"), PrintAlign::Centre);
  sheet.TextAt(m0 + 3 * kScaleStep, y, QStringLiteral("actual"), PrintAlign::Centre);
  sheet.TextAt(m0 + kTimesCentre, y, QStringLiteral("rolled"), PrintAlign::Centre);
  sheet.TextAt(m0 + kSinceCentre, y, QStringLiteral("since last"), PrintAlign::Centre);
  y += line;
  sheet.TextAt(m0 + kSinceCentre, y, QStringLiteral("appeared"), PrintAlign::Centre);
  const double legend = y + 40;
  sheet.SetColour(rs::shown_colour::kDarkGrey);
  // Each swatch is one scale step wide and centred under its word: 420 to 1260 around "probable"
  // at 840, 2100 to 2940 around "actual" at 2520.
  sheet.Box(QRectF(m0 + kScaleStep / 2, legend, kScaleStep, line / 2), true);
  sheet.SetColour(s.windows.PositiveColour);
  sheet.Box(QRectF(m0 + 2.5 * kScaleStep, legend, kScaleStep, line / 2), true);
  sheet.SetColour(0);
  // Leaves the position at the left edge, half a line below the swatches, so that what is printed
  // next starts clear of them.
  sheet.MoveTo(0, legend + line);
}

}  // namespace rs::app
