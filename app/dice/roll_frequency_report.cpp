/*
 * Prints the report for one dice outcome: a title line, the outcome's name, six captioned figures
 * and the table of its gaps. WriteRollFrequencyReport works down the page with the sheet's own
 * cursor; PrintGapTable then starts at the height the cursor has reached, places everything by
 * coordinates and moves the cursor below the table.
 */
#include <algorithm>

#include "dice/roll_frequency_window.h"
#include "session.h"
#include "stats/report_heading.h"
#include "stats/roll_frequency.h"
#include "stats/statistics_reports.h"

namespace rs::app {
namespace {

constexpr double kLeft = 50;
constexpr int kColumns = 8;
constexpr int kPerColumn = 25;

// Where a gap's count goes, right of its column's start: clear of the label even in a wide font.
double CountOffset(const PrintSheet& sheet, int g) {
  const double stated = g == rs::kLongestGap ? 450 : (g > 99 ? 350 : 300);
  // A label wider than 240 pushes a stated 300 outwards: a width of 250 gives 250 + 60 = 310.
  return std::max(stated, sheet.TextWidth(QString::fromStdString(rs::GapLabel(g))) + 60);
}

void PrintGapTable(PrintSheet& sheet, const rs::Session& s, int k) {
  const auto& gaps = s.stats.GapHistogram[static_cast<size_t>(k)];
  // Cut to a whole unit: a sheet 1000 wide gives (1000 - 100) / 8 = 112.5, so 112.
  const double column = static_cast<int>((sheet.width() - 100) / kColumns);
  const double line = sheet.TextHeight();
  const double top = sheet.CurrentY();
  const double bottom = top + kPerColumn * line;
  for (int g = 1; g <= rs::kLongestGap; ++g) {
    // Gaps fill a column downwards before the next one starts: 25 is the last row of column 0, 26
    // the first row of column 1.
    const int c = (g - 1) / kPerColumn;
    const double x = kLeft + c * column;
    const double y = top + ((g - 1) % kPerColumn) * line;
    sheet.SetColour(0);
    sheet.TextAt(x, y, QString::fromStdString(rs::GapLabel(g)));
    if (gaps[static_cast<size_t>(g)] > 0) {
      sheet.SetColour(s.windows.NegativeColour);
      sheet.TextAt(x + CountOffset(sheet, g), y, QString::number(gaps[static_cast<size_t>(g)]));
    }
  }
  // The last count printed may have left the count colour set.
  sheet.SetColour(0);
  for (int c = 1; c < kColumns; ++c)
    sheet.Line({kLeft + c * column - 30, top}, {kLeft + c * column - 30, bottom});
  sheet.Box(QRectF(0, top, sheet.width() - 50, bottom - top));
  sheet.MoveTo(0, bottom + line);
}

}  // namespace

void WriteRollFrequencyReport(PrintSheet& sheet, rs::Session& s, int row, const rs::CivilTime& now) {
  // An unknown row falls back to the first outcome, before row is used as an index below.
  if (row < 0 || row >= rs::kFrequencyRows) row = 0;
  const rs::FrequencyFigures f = rs::ComputeFrequency(s.stats, row);
  sheet.Print(QString::fromStdString(rs::ReportTitleLine(s, now)));
  sheet.Print();
  sheet.Print(QStringLiteral("Roll Frequencies for ") +
              QString::fromLatin1(rs::kFrequencyOutcomes[static_cast<size_t>(row)].text));
  sheet.Print();
  const double labelRight = sheet.TextWidth(QStringLiteral("Average # of Rolls to achieve:    "));
  // In the order of kFrequencyCaptions, since one index picks both caption and value.
  const std::string* values[6] = {&f.totalRolls, &f.appearances, &f.sinceLast,
                                  &f.percentage, &f.expected,    &f.averageGap};
  for (size_t k = 0; k < 6; ++k) {
    const double y = sheet.CurrentY();
    sheet.TextAt(labelRight, y, QString::fromLatin1(kFrequencyCaptions[k]), PrintAlign::Right);
    sheet.TextAt(labelRight + sheet.TextWidth(QStringLiteral("  ")), y, QString::fromStdString(*values[k]));
    sheet.Print();
  }
  sheet.Print();
  // Rows count from 0, while the outcomes' histograms begin at kFirstFrequencyCategory.
  PrintGapTable(sheet, s, row + rs::kFirstFrequencyCategory);
}

}  // namespace rs::app
