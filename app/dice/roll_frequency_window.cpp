/*
 * Shows one dice outcome at a time: a list to choose from, six figures and a painted table of the
 * gaps between appearances. A change of the list's current row runs Show, which computes the
 * figures from the session's statistics and hands the matching histogram to GapTable, which keeps
 * a copy and repaints. The chosen row is read from the session when the window is built and
 * written back in done, so the next window opens on the same outcome. Printing goes through
 * WriteRollFrequencyReport with the row selected at that moment.
 */
#include "dice/roll_frequency_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QVBoxLayout>

#include "frontend/palette.h"
#include "platform/help_topics.h"
#include "session.h"
#include "stats/statistics_reports.h"

namespace rs::app {
namespace {

constexpr int kGapColumns = 8;
constexpr int kGapsPerColumn = 25;

}  // namespace

const std::array<const char*, 6> kFrequencyCaptions = {
    "Total # of Rolls:",    "# of times Rolled:",   "# of Rolls since last:",
    "Percentage achieved:", "Percentage expected:", "Average # of Rolls to achieve:"};

GapTable::GapTable(QWidget* parent) : QWidget(parent) {
  const QFontMetrics m = fontMetrics();
  // Eight columns as wide as the sample text, plus 7 pixels that paintEvent takes off again before
  // dividing by eight. The two must change together, or the columns no longer fit the widget.
  setFixedSize(kGapColumns * m.horizontalAdvance(QStringLiteral("200+ 88888  ")) + 7,
               kGapsPerColumn * m.height() + 2);
}

void GapTable::SetGaps(const std::array<int32_t, rs::kGapEntries>& gaps) {
  // A copy, so later rolls do not show in the table until SetGaps is called again.
  gaps_ = gaps;
  update();
}

void GapTable::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().base());
  const int line = fontMetrics().height();
  const int column = (width() - 7) / kGapColumns;
  // The counts start after the widest gap label, so that they never run into it.
  const int countX = fontMetrics().horizontalAdvance(QStringLiteral("200+ "));
  p.drawLine(0, 0, width(), 0);
  for (int g = 1; g <= rs::kLongestGap; ++g) {
    const int c = (g - 1) / kGapsPerColumn;
    const int x = 3 + c * column;
    const int y = 1 + ((g - 1) % kGapsPerColumn) * line;
    // True at the first gap of every column but the first (26, 51 and so on), so each dividing
    // line is drawn once.
    if (c > 0 && (g - 1) % kGapsPerColumn == 0) {
      p.setPen(Qt::black);
      p.drawLine(x - 2, 0, x - 2, kGapsPerColumn * line);
    }
    p.setPen(Qt::black);
    p.drawText(QRect(x, y, countX, line), Qt::AlignLeft | Qt::AlignVCenter, Shown(rs::GapLabel(g)));
    const int32_t count = gaps_[static_cast<size_t>(g)];
    // A gap that has not occurred keeps its label and shows no number, as on paper.
    if (count > 0) {
      p.setPen(PaletteColour(rs::shown_colour::kNegative));
      p.drawText(QRect(x + countX, y, column - countX, line), Qt::AlignLeft | Qt::AlignVCenter,
                 QString::number(count));
    }
  }
}

RollFrequencyWindow::RollFrequencyWindow(rs::Session& session, QWidget* parent)
    : StatisticsDialog(session, "frmRollFrequency", tr("Roll Frequency"), help_topic::kRollFrequency,
                       parent) {
  auto* layout = new QVBoxLayout(this);
  auto* top = new QHBoxLayout;
  auto* listPanel = SunkenPanel(this);
  auto* listLayout = new QVBoxLayout(listPanel);
  list_ = new QListWidget(listPanel);
  list_->setObjectName("outcomes");
  for (const rs::FrequencyOutcome& o : rs::kFrequencyOutcomes)
    list_->addItem(QString::fromLatin1(o.text));
  // The size hint comes from the items, so the list must be filled before its width is fixed.
  list_->setFixedWidth(list_->sizeHintForColumn(0) + 30);
  listLayout->addWidget(list_);
  top->addWidget(listPanel);
  auto* valuesPanel = SunkenPanel(this);
  auto* grid = new QGridLayout(valuesPanel);
  for (int k = 0; k < 6; ++k) {
    grid->addWidget(new QLabel(QString::fromLatin1(kFrequencyCaptions[static_cast<size_t>(k)])), k, 0,
                    Qt::AlignRight);
    values_[static_cast<size_t>(k)] = new QLabel(valuesPanel);
    // Room for a large total, so the column keeps its width while smaller figures change.
    values_[static_cast<size_t>(k)]->setMinimumWidth(
        fontMetrics().horizontalAdvance(QStringLiteral("2,000,000,000")));
    grid->addWidget(values_[static_cast<size_t>(k)], k, 1);
  }
  top->addWidget(valuesPanel, 1);
  layout->addLayout(top);
  auto* gapPanel = SunkenPanel(this);
  auto* gapLayout = new QVBoxLayout(gapPanel);
  gapLayout->addWidget(new QLabel(tr("Appearances by the number of rolls since the last one:")));
  gaps_ = new GapTable(gapPanel);
  gapLayout->addWidget(gaps_);
  layout->addWidget(gapPanel);
  AddButtons(layout);
  // Connected before the row is set below: that first selection is what fills the figures and the
  // gap table.
  connect(list_, &QListWidget::currentRowChanged, this, &RollFrequencyWindow::Show);
  const int remembered = s_.statsWindows.FrequencyRow;
  // A remembered row outside the list selects the first outcome.
  list_->setCurrentRow(remembered >= 0 && remembered < rs::kFrequencyRows ? remembered : 0);
  PlaceOverOpener();
}

void RollFrequencyWindow::Show(int row) {
  // Qt reports row -1 when the list has no current item; the figures shown then stay as they are.
  if (row < 0) return;
  const rs::FrequencyFigures f = rs::ComputeFrequency(s_.stats, row);
  // The order must match kFrequencyCaptions, whose captions were laid out by the same index.
  const std::string* texts[6] = {&f.totalRolls, &f.appearances, &f.sinceLast,
                                 &f.percentage, &f.expected,    &f.averageGap};
  for (size_t k = 0; k < values_.size(); ++k)
    values_[k]->setText(Shown(*texts[k]));
  gaps_->SetGaps(s_.stats.GapHistogram[static_cast<size_t>(row + rs::kFirstFrequencyCategory)]);
}

void RollFrequencyWindow::done(int result) {
  // With no current item currentRow is -1, which is stored as 0.
  s_.statsWindows.FrequencyRow = static_cast<int16_t>(std::max(list_->currentRow(), 0));
  StatisticsDialog::done(result);
}

void RollFrequencyWindow::Print() {
  const int row = std::max(list_->currentRow(), 0);
  // The row is captured by value, while the statistics are read through s_ when the sheet is
  // written.
  PrintReport(this, s_,
              {windowTitle(), QStringLiteral("roll-frequency"), help_topic::kRollFrequency,
               "Form Roll Frequency Print"},
              [this, row](PrintSheet& sheet) { WriteRollFrequencyReport(sheet, s_, row, LocalNow()); });
}

}  // namespace rs::app
