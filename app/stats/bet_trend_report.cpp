/*
 * Prints the recent won and lost streaks of the bets in ruled columns inside a box. The streaks
 * are worked out afresh from the session for each report, and the positions come from the sheet's
 * width and text measurements.
 */
#include "session.h"
#include "stats/bet_trend.h"
#include "stats/report_heading.h"
#include "stats/statistics_reports.h"

namespace rs::app {

void WriteBetTrendReport(PrintSheet& sheet, rs::Session& s, const rs::CivilTime& now) {
  const auto columns = rs::ComputeBetTrend(s);
  sheet.Print(QString::fromStdString(rs::ReportTitleLine(s, now)));
  sheet.Print();
  sheet.Print(
      QStringLiteral("Recent Won / Lost trend for bets actually made (losses shown as negative numbers)."));
  sheet.Print();
  // The cast drops the fraction, so a quotient of 333.3 gives columns 333 wide.
  const double width = static_cast<int>((sheet.width() - 100) / rs::kTrendColumns);
  const double nameRight = sheet.TextWidth(QStringLiteral("Don't Come 10 Odds   "));
  const double line = sheet.TextHeight();
  const double top = sheet.CurrentY();
  constexpr double kLeft = 50;
  for (int c = 0; c < rs::kTrendColumns; ++c) {
    const double left = kLeft + c * width;
    double y = top;
    for (const rs::TrendRow& row : columns[static_cast<size_t>(c)]) {
      sheet.SetColour(0);
      sheet.TextAt(left + nameRight, y, QString::fromStdString(row.name), PrintAlign::Right);
      // A streak of 0 takes the positive colour.
      sheet.SetColour(row.streak < 0 ? s.windows.NegativeColour : s.windows.PositiveColour);
      sheet.TextAt(left + nameRight + 200, y, QString::number(row.streak));
      y += line;
    }
  }
  sheet.SetColour(0);
  const double bottom = top + rs::kTrendRows * line;
  // Only the inner dividers are drawn here; the box supplies the outer edges.
  for (int c = 1; c < rs::kTrendColumns; ++c)
    sheet.Line({kLeft + c * width, top}, {kLeft + c * width, bottom});
  sheet.Box(QRectF(kLeft, top, rs::kTrendColumns * width, bottom - top));
  sheet.MoveTo(0, bottom + line);
}

}  // namespace rs::app
