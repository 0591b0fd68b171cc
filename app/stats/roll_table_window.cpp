/*
 * Shows the roll table in a dialog: the window computes the table once from the session's
 * statistics, gives it to the chart and writes the total in a label above. The chart paints from
 * its own table at fixed pixel coordinates and uses the bar lengths as pixels, without scaling.
 * Nothing refreshes the figures while the window is open, whereas printing has the report compute
 * a table of its own from the session.
 */
#include "stats/roll_table_window.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include "frontend/palette.h"
#include "platform/help_topics.h"
#include "session.h"
#include "stats/statistics_reports.h"

namespace rs::app {
namespace {

constexpr int kChartLeft = 128;
constexpr int kChartTop = 80;
// The chart is four grid steps of 56 wide and eleven rows of 20 high. The grid loops in paintEvent
// end on the far edges only while width and height stay exact multiples of the steps.
constexpr int kChartWidth = 224;
constexpr int kChartHeight = 220;
constexpr int kRowHeight = 20;
constexpr int kGridStep = 56;
constexpr int kTimesX = 420;  // centres of the two count columns
constexpr int kSinceX = 530;
constexpr int kWidth = 600;
constexpr int kHeight = 360;

// The 7 in light red, the other totals in light blue.
int RowColour(int total) {
  return total == 7 ? rs::shown_colour::kNegative : rs::shown_colour::kPositive;
}

void Centred(QPainter& p, int x, int y, const QString& text) {
  // x is the centre of the text and y its top: for x = 420 the box runs from 360 to 480.
  p.drawText(QRect(x - 60, y, 120, kRowHeight), Qt::AlignCenter, text);
}

}  // namespace

RollTableChart::RollTableChart(QWidget* parent) : QWidget(parent) {
  setFixedSize(kWidth, kHeight);
}

void RollTableChart::SetTable(const rs::RollTable& table) {
  table_ = table;
  update();
}

void RollTableChart::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  const QColor grey = PaletteColour(rs::shown_colour::kDarkGrey);
  p.setPen(Qt::black);
  Centred(p, kChartLeft + kChartWidth / 2, kChartTop - 40, tr("PERCENT"));
  Centred(p, kChartLeft / 2 + 30, kChartTop - 40, tr("NUMBER"));
  Centred(p, kTimesX, kChartTop - 40, tr("# of times"));
  Centred(p, kTimesX, kChartTop - 22, tr("rolled"));
  Centred(p, kSinceX, kChartTop - 40, tr("# of rolls since"));
  Centred(p, kSinceX, kChartTop - 22, tr("last appeared"));
  // Background, grid and bars are painted in this order, as each covers the one before.
  p.fillRect(kChartLeft, kChartTop, kChartWidth, kChartHeight, PaletteColour(rs::shown_colour::kLightCyan));
  p.setPen(grey);
  // The <= draws the closing edge too: x takes 128, 184, 240, 296 and 352, five lines for four
  // steps.
  for (int x = kChartLeft; x <= kChartLeft + kChartWidth; x += kGridStep)
    p.drawLine(x, kChartTop, x, kChartTop + kChartHeight);
  for (int y = kChartTop; y <= kChartTop + kChartHeight; y += kRowHeight)
    p.drawLine(kChartLeft, y, kChartLeft + kChartWidth, y);
  for (int r = 0; r < rs::kRollTableRows; ++r) {
    const rs::RollTableRow& row = table_.rows[static_cast<size_t>(r)];
    const int top = kChartTop + r * kRowHeight;
    const QColor colour = PaletteColour(RowColour(row.total));
    // Each bar is 8 pixels high: the probable one from 2 to 10 below the row's top, the actual one
    // from 10 to 18. That keeps the bars of neighbouring rows 4 pixels apart.
    p.fillRect(QRectF(kChartLeft, top + 2, row.probableBar, kRowHeight / 2 - 2), grey);
    p.fillRect(QRectF(kChartLeft, top + kRowHeight / 2, row.actualBar, kRowHeight / 2 - 2), colour);
    p.setPen(colour);
    p.drawText(QRect(kChartLeft - 60, top, 50, kRowHeight), Qt::AlignRight | Qt::AlignVCenter,
               QString::number(row.total));
    Centred(p, kTimesX, top, Shown(row.timesRolled));
    Centred(p, kSinceX, top, Shown(row.sinceLast));
  }
  p.setPen(Qt::black);
  const int labels = kChartTop + kChartHeight + 4;
  Centred(p, kChartLeft, labels, QStringLiteral("0"));
  for (int k = 0; k < 4; ++k)
    Centred(p, kChartLeft + (k + 1) * kGridStep, labels, Shown(table_.scaleLabels[static_cast<size_t>(k)]));
  // The legend starts at 330 (300 + 4 + 26). Its swatches end at 344, which is also the baseline
  // of its words, within the fixed height of 360.
  const int legend = labels + 26;
  p.fillRect(kChartLeft, legend + 4, 40, 10, grey);
  p.drawText(kChartLeft + 46, legend + 14, tr("probable"));
  p.fillRect(kChartLeft + 130, legend + 4, 40, 10, PaletteColour(rs::shown_colour::kPositive));
  p.drawText(kChartLeft + 176, legend + 14, tr("actual"));
}

RollTableWindow::RollTableWindow(rs::Session& session, QWidget* parent)
    : StatisticsDialog(session, "frmRollTable", tr("Roll Table"), help_topic::kRollTable, parent),
      table_(rs::ComputeRollTable(session.stats)) {
  auto* layout = new QVBoxLayout(this);
  auto* panel = SunkenPanel(this);
  auto* inner = new QVBoxLayout(panel);
  totalRolls_ = new QLabel(tr("Total rolls:   %1").arg(Shown(table_.totalRolls)), panel);
  totalRolls_->setObjectName("totalRolls");
  inner->addWidget(totalRolls_);
  auto* chart = new RollTableChart(panel);
  chart->SetTable(table_);
  inner->addWidget(chart);
  layout->addWidget(panel);
  // The button row lands below the panel because it is added after it, and the window is placed
  // last because its size depends on everything in the layout.
  AddButtons(layout);
  PlaceOverOpener();
}

void RollTableWindow::Print() {
  // The time is read when the report is written, not when the button is pressed. The report works
  // from s_, so table_ plays no part in it.
  PrintReport(this, s_,
              {windowTitle(), QStringLiteral("roll-table"), help_topic::kRollTable, "Form Roll Table Print"},
              [this](PrintSheet& sheet) { WriteRollTableReport(sheet, s_, LocalNow()); });
}

}  // namespace rs::app
