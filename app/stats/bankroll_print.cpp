/*
 * Draws the bankroll graph on a PrintSheet and gathers such graphs into a document to send.
 * LayOutBankrollGraph works downwards from the sheet's current position and leaves that position
 * below the graph, ready for the next one. BankrollPrinter holds the sheet: PrintGraph makes it on
 * demand and counts graphs in GraphsOnPage, FinishPage sets the count back to zero, and
 * SendDocument gives up the sheet and passes its document to the sender. While Hyper-Drive runs,
 * FinishPage keeps the sheet, so later graphs add pages to the same document.
 */
#include "stats/bankroll_print.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "automation/auto_bet_state.h"
#include "dice/dice_roll_file.h"
#include "platform/help_topics.h"
#include "platform/number_format.h"
#include "session.h"
#include "stats/bankroll_history.h"
#include "stats/graph_plot.h"
#include "stats/graph_scale.h"
#include "table/bet_messages.h"
#include "table/catalogue_setup.h"
#include "table/message.h"

namespace rs::app {
namespace {

constexpr double kBoxWidth = 9450;   // 18 twips a sample
constexpr double kBoxHeight = 3000;  // 10 twips a pixel row
// The box holds 9450 / 18 = 525 samples across and 3000 / 10 = 300 rows down. Change the box and
// these scales together, or the plot no longer fills its frame.
constexpr double kSampleTwips = 18;
constexpr double kRowTwips = 10;
constexpr double kGridTwips = 500;
constexpr double kLabelGap = 100;
constexpr double kNextGraphGap = 400;
// The cursors' roll numbers stand at fixed places, about a quarter and three quarters across the
// box, and not under their lines. They stay apart however close the cursors are.
constexpr double kCursor1RollX = 2362;
constexpr double kCursor2RollX = 7087;
constexpr double kCursor1ValueY = 250;
constexpr double kCursor2ValueY = 2750;

QString Q(const std::string& text) {
  return QString::fromStdString(text);
}

QString Whole(double value) {
  return Q(rs::FormatNumber(value, rs::kMoneyWholeFormat));
}

QString FileName(const std::filesystem::path& path) {
  return path.empty() ? QStringLiteral("untitled") : Q(path.filename().string());
}

struct Piece {
  QString text;
  int colour = 0;
};

// Pieces of one line in their own colours, the last ending at `right`.
void RightAligned(PrintSheet& sheet, double right, double top, const std::vector<Piece>& pieces) {
  // The widths are summed first to find the start: pieces of 300 and 200 ending at 1000 begin at
  // 500. The font must stay the same through both loops.
  double width = 0;
  for (const Piece& p : pieces)
    width += sheet.TextWidth(p.text);
  double x = right - width;
  for (const Piece& p : pieces) {
    sheet.SetColour(p.colour);
    sheet.TextAt(x, top, p.text);
    x += sheet.TextWidth(p.text);
  }
  sheet.SetColour(0);
}

struct Colours {
  int positive = 9;
  int negative = 12;
  // Zero takes the positive colour.
  int Of(double value) const { return value < 0 ? negative : positive; }
};

// The heading lines above the box; returns the top of the line after them.
void Heading(PrintSheet& sheet, rs::Session& s, double m, const Colours& c, const rs::CivilTime& now) {
  const double right = m + kBoxWidth;
  const auto line = [&sheet](const QString& left, double at, const std::vector<Piece>& pieces, double right) {
    // The row is read once before drawing, so both halves of the line share it even if drawing
    // text moves the current position.
    const double top = sheet.CurrentY();
    if (!left.isEmpty()) sheet.TextAt(at, top, left);
    RightAligned(sheet, right, top, pieces);
    sheet.MoveTo(0, top + sheet.TextHeight());
  };
  const double high = s.stats.BankrollHigh;
  const double low = s.stats.BankrollLow;
  const double current = rs::Bankroll(s.table);
  line("Game File:  " + FileName(s.game.CurrentGameFile), m,
       {{"High:  ", 0},
        {Whole(high), c.Of(high)},
        {"  Current:  ", 0},
        {Whole(current), c.Of(current)},
        {"  Low:  ", 0},
        {Whole(low), c.Of(low)}},
       right);
  if (s.run.AutoBetActive) {
    const QString rolls = Whole(s.stats.RollCount[0]) + " rolls @ " + Whole(s.stats.RollsPerHour) +
                          " rolls/hr = " + Q(rs::FormatNumber(rs::HoursPlayed(s), "#,#.00;-#;0")) +
                          " sim hrs";
    line("Auto-Bet File:  " + FileName(s.autoBetEditor.CurrentAutoBetFile), m, {{rolls, 0}}, right);
  }
  if (!s.recorder.CurrentDiceRollFile.empty()) {
    QString mode;
    if (rs::RecorderPlaying(s)) mode = QStringLiteral("  < playback >");
    if (rs::RecorderRecording(s)) mode = QStringLiteral("  < recording >");
    const QString when = Q(rs::FormatMediumDate(now) + ", " + rs::FormatTime(now));
    line("Dice Roll File:  " + FileName(s.recorder.CurrentDiceRollFile) + mode, m, {{when, 0}}, right);
  }
}

QPointF At(double m, double top, double x, int row) {
  // Turns a plot column and row into sheet coordinates, rows counting down from the top. With m =
  // 1000 and top = 2000, column 10 and row 5 give 1180 and 2050.
  return {m + kSampleTwips * x, top + kRowTwips * row};
}

void Plot(PrintSheet& sheet, const rs::Session& s, double m, double top, const Colours& c) {
  const std::vector<rs::GraphColumn> columns = rs::GraphColumns(s, true);
  for (const rs::GraphColumn& col : columns) {
    if (!col.filled) continue;
    sheet.SetColour(col.aboveLine ? c.positive : c.negative);
    // A fill of no height (the second line drawn as points) still shows one row.
    const int to = col.fillTo == col.fillFrom ? col.fillTo + 1 : col.fillTo;
    sheet.Line(At(m, top, col.x, col.fillFrom), At(m, top, col.x, to));
  }
  // The bankroll line gets a loop of its own after the fills, so no later column's fill is drawn
  // over it.
  sheet.SetColour(c.positive);
  // Each piece starts at the column before, which joins the pieces into one line; at column 0 the
  // start is held at 0 so that it does not leave the box.
  for (const rs::GraphColumn& col : columns)
    sheet.Line(At(m, top, std::max(col.x - 1, 0), col.lineFrom), At(m, top, col.x, col.lineTo));
  sheet.SetColour(0);
}

// The two cursors in dotted lines; returns the bottom of their texts.
double Cursors(PrintSheet& sheet, const rs::Session& s, double m, double top, double rollsRow,
               const Colours& c) {
  const rs::BankrollHistory& h = s.history;
  sheet.SetFont(7);
  const struct {
    int cursor;
    int position;
    int colour;
    double valueY;
    double rollX;
  } cursors[] = {{1, h.Cursor1, c.positive, kCursor1ValueY, kCursor1RollX},
                 {2, h.Cursor2, c.negative, kCursor2ValueY, kCursor2RollX}};
  for (const auto& k : cursors) {
    sheet.SetColour(k.colour);
    const rs::CursorReading r = rs::ReadCursor(s, k.cursor);
    // With no sample under the cursor there is no value to show; the upright line and the roll
    // number are still drawn.
    if (r.onSample) {
      // A value beyond the scale is drawn on the box's edge, while the text beside it still gives
      // the true figure.
      const int row = std::clamp(rs::GraphY(h, r.value), 0, rs::kPlotHeight);
      sheet.Line(At(m, top, 0, row), At(m, top, rs::kPlotWidth - 1, row), true);
      sheet.TextAt(0, top + k.valueY, Whole(r.value));
    }
    sheet.Line(At(m, top, k.position, 0), At(m, top, k.position, rs::kPlotHeight), true);
    // The position counts from the page's first roll: 501 and position 20 print as 521.
    sheet.TextAt(m + k.rollX, rollsRow, Whole(rs::PageFirstRoll(h) + k.position), PrintAlign::Centre);
  }
  sheet.SetColour(0);
  const double textRow = rollsRow + sheet.TextHeight();
  QString differences = "Reference line differences:  " + Q(rs::CursorRollsText(s));
  const std::string bankroll = rs::CursorBankrollText(s);
  if (!bankroll.empty()) differences += "    " + Q(bankroll);
  sheet.TextAt(m + kBoxWidth / 2, textRow, differences, PrintAlign::Centre);
  // Back to the caller's font size before the height is taken, so the bottom returned allows for a
  // line of that size.
  sheet.SetFont(9);
  return textRow + sheet.TextHeight();
}

}  // namespace

void LayOutBankrollGraph(PrintSheet& sheet, rs::Session& s, bool firstOnPage, const rs::CivilTime& now) {
  const rs::BankrollHistory& h = s.history;
  const Colours c{s.windows.PositiveColour, s.windows.NegativeColour};
  sheet.SetColour(0);
  sheet.SetFont(9);
  // The left margin is measured from a sample text, and the other horizontal positions build on
  // it. It must be taken in the size 9 font set just above; another size would shift the whole
  // graph.
  const double m = sheet.TextWidth("B -10,000,000  ");
  if (firstOnPage) {
    sheet.SetFont(15);
    const double y = sheet.CurrentY();
    sheet.TextAt(m + kBoxWidth / 2, y, QStringLiteral("Ravelstone"), PrintAlign::Centre);
    sheet.MoveTo(0, y + sheet.TextHeight());
    sheet.Print();
    sheet.SetFont(9);
  }
  Heading(sheet, s, m, c, now);

  const double top = sheet.CurrentY() + sheet.TextHeight() / 2;
  sheet.SetFont(7);
  for (int k = 0; k <= 6; ++k) {
    const double y = top + kGridTwips * k;
    if (h.ShowGrid || k == 0 || k == 6) sheet.Line({m, y}, {m + kBoxWidth, y});
    sheet.TextAt(m - kLabelGap, y - sheet.TextHeight() / 2, Whole(rs::GraphValueLabel(h, k)),
                 PrintAlign::Right);
  }
  sheet.Box(QRectF(m, top, kBoxWidth, kBoxHeight));
  sheet.SetFont(9);
  const QString bankroll = QStringLiteral("BANKROLL");
  // The word runs down the margin one letter to a row, centred on the box. With letters 200 high
  // its eight rows take 1600, so it starts (3000 - 1600) / 2 = 700 below the top.
  const double letters = sheet.TextHeight() * bankroll.size();
  for (int i = 0; i < bankroll.size(); ++i)
    sheet.TextAt(0, top + (kBoxHeight - letters) / 2 + i * sheet.TextHeight(), bankroll.mid(i, 1));
  const double under = top + kBoxHeight + kLabelGap / 2;
  sheet.TextAt(m + kBoxWidth / 2, under, QStringLiteral("ROLLS"), PrintAlign::Centre);
  double bottom = under + sheet.TextHeight();
  sheet.SetFont(7);
  sheet.TextAt(m, under, Whole(rs::PageFirstRoll(h)));
  sheet.TextAt(m + kBoxWidth, under, Whole(rs::PageLastRoll(h)), PrintAlign::Right);
  sheet.SetFont(9);

  Plot(sheet, s, m, top, c);
  // The cursors' texts start at the bottom reached so far and push it down, so a graph without
  // cursors takes less room on the page.
  if (h.ShowCursors) bottom = Cursors(sheet, s, m, top, bottom, c);
  sheet.SetColour(0);
  sheet.MoveTo(0, bottom + kNextGraphGap);
}

BankrollPrinter::BankrollPrinter(rs::Session& session, QWidget* parent, NoticeCloser closeNotice)
    : s_(session), parent_(parent), closeNotice_(std::move(closeNotice)) {
  // The default sender holds this, so the printer must stay at the address where it was built for
  // as long as the sender is used.
  send_ = [this](const PrintDocument& document) {
    const PrintJob job{QStringLiteral("Bankroll Graph"), QStringLiteral("bankroll-graph"),
                       help_topic::kBankroll, "Print Bankroll Graph"};
    return SendToPrinter(parent_, s_, job, document);
  };
}

void BankrollPrinter::PrintGraph() {
  rs::BankrollHistory& h = s_.history;
  // A QPointer becomes null if that window is destroyed in the meantime, so the activation further
  // down cannot reach a dead widget.
  QPointer<QWidget> active = QApplication::activeWindow();
  rs::ShowMessage(s_, "Preparing output for printer.", "Bankroll Graph", help_topic::kBankroll, 0);
  if (!sheet_) sheet_ = NewPrintSheet();
  // A count below 1 is worked out from the sheet's height; a count already set is kept.
  if (h.GraphsPerPage < 1) h.GraphsPerPage = rs::GraphsPerPageFor(sheet_->height());
  // Taken before the count goes up. It decides both whether a new page is needed and whether the
  // title is printed.
  const bool firstOnPage = h.GraphsOnPage <= 0;
  // Full pages kept during Hyper-Drive: the next graph starts a page of its own.
  if (firstOnPage && !sheet_->document().pages.empty() && !sheet_->document().pages.back().items.empty())
    sheet_->NewPage();
  LayOutBankrollGraph(*sheet_, s_, firstOnPage, LocalNow());
  // A negative count is treated as zero, so the first graph always makes it 1.
  h.GraphsOnPage = static_cast<int16_t>(std::max<int>(h.GraphsOnPage, 0) + 1);
  // The limit is at least 1, so a page can be ended even if the computed count is zero.
  if (h.GraphsOnPage >= std::max<int>(h.GraphsPerPage, 1)) FinishPage();
  // FinishPage has already called this when the page was full, so the closer must bear being
  // called twice in a row.
  closeNotice_();
  if (active) active->activateWindow();
  h.LastPrintedRoll = s_.stats.RollCount[0];
}

void BankrollPrinter::FinishPage() {
  rs::ShowMessage(s_, std::string("Sending output to printer.") + rs::kCR + rs::kCR + "Standby . . .",
                  "Bankroll Graph", help_topic::kBankroll, 0);
  // Zero graphs on a last page that has content is the sign by which PrintGraph starts a new page
  // when the sheet is kept.
  s_.history.GraphsOnPage = 0;
  if (!s_.run.HyperDriveRunning) SendDocument();
  closeNotice_();
}

void BankrollPrinter::SendDocument() {
  if (!sheet_) return;
  // Taken before the reset, which ends the sheet it comes from.
  const PrintDocument document = sheet_->document();
  sheet_.reset();  // a print asked for while this one is sent starts a document of its own
  send_(document);
}

void BankrollPrinter::PrintCommand() {
  // The questions belong to the table; the window printed from comes back to the front after them.
  QPointer<QWidget> active = QApplication::activeWindow();
  PrintGraph();
  // PrintGraph may have ended the page already. FinishPage then finds no sheet and sends nothing,
  // unless Hyper-Drive has kept it.
  if (rs::AskFinishPrinting(s_)) FinishPage();
  if (active) active->activateWindow();
}

void BankrollPrinter::PrintFilledPage() {
  if (!s_.history.PagePrintPending) return;
  // Cleared first, so a second call that arrives while the graph is being printed finds nothing
  // pending.
  s_.history.PagePrintPending = false;
  PrintGraph();
}

void BankrollPrinter::OfferPendingPrints() {
  if (s_.history.AutoPrint) {
    if (rs::AskPrintLastGraph(s_)) {
      // Covers only the printing, not the questions around it. Override cursors stack, so each one
      // set needs its restore.
      QApplication::setOverrideCursor(Qt::WaitCursor);
      PrintGraph();
      QApplication::restoreOverrideCursor();
    }
    if (rs::AskFinishPrinting(s_)) FinishPage();
  }
  // Full pages kept while nothing could be asked go out now, unless a page is still being filled.
  if (s_.history.GraphsOnPage <= 0) SendDocument();
}

void BankrollPrinter::EndDocument() {
  // Unlike FinishPage, this sends even while Hyper-Drive runs and shows no notice.
  s_.history.GraphsOnPage = 0;
  SendDocument();
}

}  // namespace rs::app
