/*
 * Prints the statistics summary: a heading with the files and the comp value, then three boxed
 * sections down the left and the hands on the right, both columns starting at the same height. The
 * sections' figures come from one ComputeSummary call and are turned into Entry rows, which
 * PrintSection writes line by line. The height it returns tells the caller how tall to draw the
 * box and where the next section starts.
 */
#include <vector>

#include "session.h"
#include "stats/report_heading.h"
#include "stats/statistics_reports.h"
#include "stats/summary.h"

namespace rs::app {
namespace {

constexpr double kInset = 100;  // keeps a section's title off its box

QString Text(const std::string& text) {
  return QString::fromStdString(text);
}

struct Entry {
  QString label;
  QString value;
  // For the value and the share; the label is written in colour 0.
  int16_t colour;
  QString share = {};  // printed after the value, for the net lines
};

// A titled section: labels right-aligned at labelX, values right-aligned at valueX; returns the
// height it took.
double PrintSection(PrintSheet& sheet, const rs::Session& s, double left, double top, const QString& title,
                    const std::vector<Entry>& entries, double labelX, double valueX, double shareX) {
  const double line = sheet.TextHeight();
  sheet.SetColour(s.windows.PositiveColour);
  sheet.TextAt(left + kInset, top, title);
  double y = top + line;
  for (const Entry& e : entries) {
    sheet.SetColour(0);
    sheet.TextAt(left + labelX, y, e.label, PrintAlign::Right);
    sheet.SetColour(e.colour);
    sheet.TextAt(left + valueX, y, e.value, PrintAlign::Right);
    if (!e.share.isEmpty()) sheet.TextAt(left + shareX, y, e.share, PrintAlign::Right);
    y += line;
  }
  sheet.SetColour(0);
  // One line for the title and one for each entry, so four entries give five lines; an empty list
  // still takes the title's line.
  return y - top;
}

int16_t ByValue(const rs::Session& s, const rs::ShownFigure& figure) {
  // Translates the engine's colour into the session's own: a figure marked kNegative takes the
  // negative colour, and any other mark takes the positive one.
  return figure.colour == rs::shown_colour::kNegative ? s.windows.NegativeColour : s.windows.PositiveColour;
}

std::vector<Entry> TotalsEntries(const rs::Session& s, const rs::DecisionTotals& t) {
  // The net line has one colour for value and share, so the share follows the net's colour here
  // and not the one its own figure carries.
  const int16_t net = ByValue(s, t.net);
  return {{QStringLiteral("Bets decided:"), Text(t.decided), s.windows.PositiveColour},
          {QStringLiteral("Bets won:"), Text(t.won), s.windows.PositiveColour},
          {QStringLiteral("Bets lost:"), Text(t.lost), s.windows.NegativeColour},
          {Text(t.netCaption), Text(t.net.text), net, Text(t.share.text)}};
}

}  // namespace

void WriteSummaryReport(PrintSheet& sheet, rs::Session& s, const rs::CivilTime& now) {
  const rs::SummaryFigures f = rs::ComputeSummary(s);
  const rs::ReportFiles files = rs::ReportFileLines(s);
  // The left edge of the hands column, cut to a whole number: a width of 10205 gives 5002.
  const double c = static_cast<int>((sheet.width() - 200) / 2);
  const double right = sheet.width() - 1000;
  sheet.SetFont(15);
  sheet.TextAt(sheet.width() / 2, 0, QStringLiteral("Ravelstone"), PrintAlign::Centre);
  sheet.Print();
  sheet.Print();
  sheet.SetFont(10);
  // The right half is placed at CurrentY before Print writes the left half and moves on to the
  // next line.
  sheet.TextAt(right, sheet.CurrentY(), Text(rs::RollsAndHoursLine(s)), PrintAlign::Right);
  sheet.Print(Text(files.game));
  sheet.TextAt(right, sheet.CurrentY(), Text(rs::FormatPrintedAt(now)), PrintAlign::Right);
  sheet.Print(Text(files.autoBet));
  if (!files.diceRoll.empty()) sheet.Print(Text(files.diceRoll));
  sheet.PrintInline(QStringLiteral("Total comp value:  "));
  sheet.SetColour(s.windows.PositiveColour);
  sheet.Print(Text(f.compValue));
  sheet.SetColour(0);
  sheet.Print();

  // These are right edges, measured from sample strings in the current font, so they must come
  // after SetFont(10). Text wider than its sample grows to the left, towards the column before it.
  const double labelX = sheet.TextWidth(QStringLiteral("BBBBBBets decided:"));
  const double valueX = labelX + sheet.TextWidth(QStringLiteral("2000000000"));
  const double shareX = valueX + sheet.TextWidth(QStringLiteral("88888888888"));
  const double line = sheet.TextHeight();
  const double top = sheet.CurrentY();
  const std::vector<Entry> bankroll = {
      {QStringLiteral("High:"), Text(f.high.text), ByValue(s, f.high)},
      {QStringLiteral("Current:"), Text(f.current.text), ByValue(s, f.current)},
      {QStringLiteral("Low:"), Text(f.low.text), ByValue(s, f.low)},
      {QStringLiteral("Average:"), Text(f.average.text), ByValue(s, f.average)}};
  double y = top;
  for (const auto& [title, entries] :
       {std::pair{QStringLiteral("Bankroll:"), bankroll},
        std::pair{QStringLiteral("Total number of:"), TotalsEntries(s, f.count)},
        std::pair{QStringLiteral("Total $ amount of:"), TotalsEntries(s, f.amount)}}) {
    const double height = PrintSection(sheet, s, 0, y, title, entries, labelX, valueX, shareX);
    // With a line of 240 and four entries the height is 1200. The box then runs from y - 60 to y +
    // 1260, and the next section starts at y + 1440 with its box at y + 1380, which leaves half a
    // line between the boxes.
    sheet.Box(QRectF(0, y - line / 4, c - 1000, height + line / 2));
    y += height + line;
  }
  std::vector<Entry> hands;
  for (const rs::HandLine& h : f.hands)
    hands.push_back({QString::fromLatin1(h.label), Text(h.value), s.windows.PositiveColour});
  const double handLabelX = 500 + sheet.TextWidth(QStringLiteral("BBBBBBBBBBBBBBBBBB"));
  // The hands have no share, so the 0 passed for shareX is not used.
  const double handsHeight = PrintSection(sheet, s, c, top, QStringLiteral("Hands:"), hands, handLabelX,
                                          handLabelX + sheet.TextWidth(QStringLiteral("2000000000")), 0);
  // The left column takes 18 lines: three sections, each with a title, four entries and a gap. The
  // hands reach lower only when there are more than 17 of them.
  sheet.MoveTo(0, std::max(y, top + handsHeight));
}

}  // namespace rs::app
