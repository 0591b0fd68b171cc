/*
 * Shows the bets' current streaks in a fixed-size painted panel and prints them on request.
 * BetTrendWindow::Refresh works the columns out from the session and gives them to the panel,
 * which keeps a copy and repaints from it, so painting does no calculation. The figures are
 * renewed on opening and each time the window is activated.
 */
#include "stats/bet_trend_window.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "frontend/palette.h"
#include "platform/help_topics.h"
#include "session.h"
#include "stats/statistics_reports.h"

namespace rs::app {
namespace {

constexpr int kStreakGap = 13;  // pixels between a bet's name and its streak
// These two samples are only measured, not drawn; they set the room for a name and for a streak.
constexpr const char* kNameWidth = "Don't Come 10 Odds   ";
constexpr const char* kStreakWidth = "-88888";

}  // namespace

BetTrendPanel::BetTrendPanel(QWidget* parent) : QWidget(parent) {
  setFixedSize(rs::kTrendColumns * ColumnWidth(), rs::kTrendRows * fontMetrics().height() + 1);
}

// Used for both the panel's size and its painting, so the dividers fit the width. If the samples
// measure 120 and 40 pixels, a column is 120 + 13 + 40 + 6 = 179.
int BetTrendPanel::ColumnWidth() const {
  return fontMetrics().horizontalAdvance(QString::fromLatin1(kNameWidth)) + kStreakGap +
         fontMetrics().horizontalAdvance(QString::fromLatin1(kStreakWidth)) + 6;
}

void BetTrendPanel::SetColumns(const std::array<rs::TrendColumn, rs::kTrendColumns>& columns) {
  columns_ = columns;
  update();
}

void BetTrendPanel::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), PaletteColour(rs::shown_colour::kLightCyan));
  const int line = fontMetrics().height();
  const int column = ColumnWidth();
  const int nameRight = fontMetrics().horizontalAdvance(QString::fromLatin1(kNameWidth));
  const QColor grey = PaletteColour(rs::shown_colour::kDarkGrey);
  p.setPen(grey);
  // The grid goes down before the text, so the text lies over it. Lines start at 1 because only
  // the gaps between rows and columns are ruled.
  for (int r = 1; r < rs::kTrendRows; ++r)
    p.drawLine(0, r * line, width(), r * line);
  for (int c = 1; c < rs::kTrendColumns; ++c)
    p.drawLine(c * column, 0, c * column, height());
  for (int c = 0; c < rs::kTrendColumns; ++c) {
    const int left = c * column;
    int top = 0;
    for (const rs::TrendRow& row : columns_[static_cast<size_t>(c)]) {
      p.setPen(Qt::black);
      p.drawText(QRect(left, top, nameRight, line), Qt::AlignRight | Qt::AlignVCenter,
                 QString::fromStdString(row.name));
      // A bet with no streak text still shows its name and keeps its row.
      if (!row.streakText.empty()) {
        p.setPen(PaletteColour(row.colour));
        p.drawText(QRect(left + nameRight + kStreakGap, top, column, line), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromStdString(row.streakText));
      }
      top += line;
    }
  }
}

BetTrendWindow::BetTrendWindow(rs::Session& session, QWidget* parent)
    : StatisticsDialog(session, "frmBetTrend", tr("Bet Trend"), help_topic::kBetTrend, parent) {
  auto* layout = new QVBoxLayout(this);
  auto* frame = SunkenPanel(this);
  auto* inner = new QVBoxLayout(frame);
  inner->setContentsMargins(2, 2, 2, 2);
  panel_ = new BetTrendPanel(frame);
  inner->addWidget(panel_);
  layout->addWidget(frame);
  AddButtons(layout);
  Refresh();
  PlaceOverOpener();
}

void BetTrendWindow::Refresh() {
  panel_->SetColumns(rs::ComputeBetTrend(s_));
}

bool BetTrendWindow::event(QEvent* event) {
  // Coming back to this window picks up what changed in the session meanwhile. The event is still
  // passed on, so the base class handles it as usual.
  if (event->type() == QEvent::WindowActivate) Refresh();
  return StatisticsDialog::event(event);
}

void BetTrendWindow::Print() {
  // The report works the streaks out again when it is written, so it does not depend on what the
  // panel last showed.
  PrintReport(this, s_,
              {windowTitle(), QStringLiteral("bet-trend"), help_topic::kBetTrend, "Form Bet Trend Print"},
              [this](PrintSheet& sheet) { WriteBetTrendReport(sheet, s_, LocalNow()); });
}

}  // namespace rs::app
