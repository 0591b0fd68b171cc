/*
 * Writes the printed report for a choice of bets: a title, a boxed heading with the bets' names,
 * the wagers and a table of results. WriteBetResultsReport works the figures out once and hands
 * the same set to PrintWagers and PrintTable, so the two parts agree. The helpers share the sheet
 * and its current position, each starting where the one before stopped, so the order of calls is
 * the layout.
 */
#include <QStringList>

#include "session.h"
#include "stats/bet_results.h"
#include "stats/report_heading.h"
#include "stats/statistics_reports.h"

namespace rs::app {
namespace {

constexpr double kInset = 60;  // keeps the heading and the names off their box

QString Text(const std::string& text) {
  return QString::fromStdString(text);
}

// The chosen bets' names, each after a blank, comma-separated, wrapped before right.
void PrintBetNames(PrintSheet& sheet, const rs::Session& s, const rs::BetResultsChoice& choice,
                   double right) {
  QString line;
  for (int i = 1; i <= rs::kBetCount; ++i) {
    if (!choice.selected[static_cast<size_t>(i)]) continue;
    const QString name = QStringLiteral(" ") + Text(s.table.BetName[static_cast<size_t>(i)]);
    const QString next = line.isEmpty() ? name : line + QStringLiteral(",") + name;
    // The comma is measured too, because a line that wraps is printed with one. A line's first
    // name is taken unmeasured, so a name too wide by itself still gets a line.
    if (!line.isEmpty() && kInset + sheet.TextWidth(next + QStringLiteral(",")) > right) {
      sheet.MoveTo(kInset, sheet.CurrentY());
      sheet.Print(line + QStringLiteral(","));
      line = name;
    } else {
      line = next;
    }
  }
  sheet.MoveTo(kInset, sheet.CurrentY());
  sheet.Print(line);
}

void PrintWagers(PrintSheet& sheet, const rs::BetResultsFigures& f, double w) {
  // Measured but not printed: the longest left label plus dashes for a gap, so the values line up.
  const double valueX = sheet.TextWidth(QStringLiteral("$ amount wagered on last roll:----"));
  const struct {
    QString label;
    std::string value;
    QString rightLabel;
    std::string rightValue;
  } lines[3] = {{QStringLiteral("Current $ amount wagered:"), f.currentWagered,
                 QStringLiteral("Total rolls:   "), f.totalRolls},
                {QStringLiteral("$ amount wagered on last roll:"), f.lastRollWagered,
                 QStringLiteral("Rolls / hour:   "), f.rollsPerHour},
                {QString(), std::string(), QStringLiteral("Sim hours:   "), f.hours}};
  for (const auto& l : lines) {
    const double y = sheet.CurrentY();
    sheet.TextAt(0, y, l.label);
    sheet.TextAt(valueX, y, Text(l.value));
    // The label ends at 5 * w and its value starts there; the blanks at the label's end keep them
    // apart.
    sheet.TextAt(5 * w, y, l.rightLabel, PrintAlign::Right);
    sheet.TextAt(5 * w, y, Text(l.rightValue));
    sheet.Print();
  }
}

void PrintTable(PrintSheet& sheet, const rs::Session& s, const rs::BetResultsFigures& f, double w) {
  const double line = sheet.TextHeight();
  const double top = sheet.CurrentY();
  sheet.SetColour(s.windows.PositiveColour);
  // Centred on the boundary of the last two columns, which it spans; the upright at 5 * w
  // therefore starts one row lower.
  sheet.TextAt(5 * w, top, QStringLiteral("Net"), PrintAlign::Centre);
  const double rowsTop = top + line;
  for (int c = 1; c < static_cast<int>(rs::kResultsHeadings.size()); ++c)
    sheet.TextAt((c + 0.5) * w, rowsTop, QString::fromLatin1(rs::kResultsHeadings[static_cast<size_t>(c)]),
                 PrintAlign::Centre);
  for (int k = 0; k < rs::kResultsRows; ++k) {
    const rs::ResultsRow& row = f.rows[static_cast<size_t>(k)];
    const double y = rowsTop + (k + 1) * line;
    sheet.SetColour(s.windows.PositiveColour);
    sheet.TextAt(0.5 * w, y, QString::fromLatin1(row.caption), PrintAlign::Centre);
    sheet.SetColour(0);
    // Column 0 holds the captions, so value 0 belongs under heading 1: (0 + 1.5) * w is the same
    // centre as (1 + 0.5) * w.
    const std::string* values[5] = {&row.decided, &row.won, &row.lost, &row.net.text, &row.share.text};
    for (int c = 0; c < 5; ++c)
      sheet.TextAt((c + 1.5) * w, y, Text(*values[c]), PrintAlign::Centre);
  }
  sheet.SetColour(0);
  const double bottom = rowsTop + (rs::kResultsRows + 1) * line;
  sheet.Line({0, top}, {6 * w, top});
  for (int k = 0; k <= rs::kResultsRows + 1; ++k)
    sheet.Line({0, rowsTop + k * line}, {6 * w, rowsTop + k * line});
  for (const int c : {0, 1, 2, 3, 4, 6})
    sheet.Line({c * w, top}, {c * w, bottom});
  sheet.Line({5 * w, rowsTop}, {5 * w, bottom});
  sheet.MoveTo(0, bottom + line);
}

}  // namespace

void WriteBetResultsReport(PrintSheet& sheet, rs::Session& s, const rs::BetResultsChoice& choice,
                           const rs::CivilTime& now) {
  const rs::BetResultsFigures f = rs::ComputeBetResults(s, choice);
  // Six equal columns, with 100 left over at the right of the table and the box.
  const double w = (sheet.width() - 100) / 6;
  sheet.Print(Text(rs::ReportTitleLine(s, now)));
  sheet.Print();
  const double boxTop = sheet.CurrentY();
  sheet.SetColour(s.windows.PositiveColour);
  sheet.MoveTo(kInset, boxTop);
  sheet.Print(Text(rs::BetResultsHeading(choice)));
  sheet.SetColour(0);
  PrintBetNames(sheet, s, choice, sheet.width() - 200);
  sheet.Print();
  sheet.Print();
  // Drawn after the text because its height depends on how many lines the names took. The box is
  // shifted up by 40, so its bottom lies 40 above the current position.
  sheet.Box(QRectF(0, boxTop - 40, 6 * w, sheet.CurrentY() - boxTop));
  PrintWagers(sheet, f, w);
  sheet.Print();
  PrintTable(sheet, s, f, w);
}

}  // namespace rs::app
