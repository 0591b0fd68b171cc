/*
 * Shows the session's statistics summary in labels that are built once and filled again by
 * Refresh. The Build methods create the panels and keep the label pointers, so the constructor
 * runs them all before its first Refresh. After that, Refresh runs when the window is activated
 * and when the rolls-per-hour box reports a stored value, each time from newly computed figures.
 * The labels' object names are the keys by which value finds them.
 */
#include "stats/summary_window.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/help_topics.h"
#include "session.h"
#include "stats/rolls_per_hour_box.h"
#include "stats/statistics_reports.h"

namespace rs::app {
namespace {}  // namespace

// QDialog hides itself as it is destroyed; the box then loses the focus and stores, and its signal
// must not reach this window, whose own part is gone by then.
SummaryWindow::~SummaryWindow() {
  // The box is a child widget and is deleted only later, by the base class, so the pointer is
  // still valid here.
  disconnect(rollsPerHour_, nullptr, this, nullptr);
}

SummaryWindow::SummaryWindow(rs::Session& session, QWidget* parent)
    : StatisticsDialog(session, "frmSummary", tr("Statistics Summary"), help_topic::kSummary, parent) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(BuildTopPanel());
  auto* columns = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  left->addWidget(BuildBankrollPanel());
  left->addWidget(BuildTotalsPanel(tr("Total number of:"), "count", count_));
  left->addWidget(BuildTotalsPanel(tr("Total $ amount of:"), "amount", amount_));
  left->addStretch();
  columns->addLayout(left);
  columns->addWidget(BuildHandsPanel());
  layout->addLayout(columns);
  AddButtons(layout);
  // The labels are filled before the window is placed, as their texts can widen it and
  // PlaceOverOpener works from the resulting size.
  Refresh();
  PlaceOverOpener();
}

QLabel* SummaryWindow::AddValue(QGridLayout* grid, int row, const QString& caption, const QString& name) {
  // Both labels are made without a parent; the grid hands them to the panel it is installed on,
  // which also puts them among the window's children.
  grid->addWidget(new QLabel(caption), row, 0, Qt::AlignRight);
  auto* value = new QLabel;
  value->setObjectName(name);
  // Figures up to the width of this sample leave the column where it is, so a refresh does not
  // make it jump.
  value->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("-2,000,000,000")));
  value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  grid->addWidget(value, row, 1);
  return value;
}

QWidget* SummaryWindow::BuildTopPanel() {
  auto* panel = SunkenPanel(this);
  auto* grid = new QGridLayout(panel);
  rolls_ = AddValue(grid, 0, tr("Rolls:"), "rolls");
  grid->addWidget(new QLabel(tr("Rolls / hour:")), 0, 2, Qt::AlignRight);
  rollsPerHour_ = new RollsPerHourBox(s_, panel);
  grid->addWidget(rollsPerHour_, 0, 3);
  // The box stores the new value before it signals, so Refresh already computes the hours and comp
  // value with it. Refresh in turn reloads the box through setText, which does not raise
  // editingFinished, so the two do not call each other in a circle.
  connect(rollsPerHour_, &RollsPerHourBox::stored, this, &SummaryWindow::Refresh);
  hours_ = AddValue(grid, 1, tr("Hours:"), "hours");
  grid->addWidget(new QLabel(tr("Total comp value:")), 1, 2, Qt::AlignRight);
  comp_ = new QLabel(panel);
  comp_->setObjectName("compValue");
  grid->addWidget(comp_, 1, 3);
  return panel;
}

QWidget* SummaryWindow::BuildBankrollPanel() {
  auto* panel = new QGroupBox(tr("Bankroll:"), this);
  auto* grid = new QGridLayout(panel);
  high_ = AddValue(grid, 0, tr("High:"), "high");
  current_ = AddValue(grid, 1, tr("Current:"), "current");
  low_ = AddValue(grid, 2, tr("Low:"), "low");
  average_ = AddValue(grid, 3, tr("Average:"), "average");
  return panel;
}

QWidget* SummaryWindow::BuildTotalsPanel(const QString& title, const char* prefix, TotalsLabels& labels) {
  auto* panel = new QGroupBox(title, this);
  auto* grid = new QGridLayout(panel);
  const QString p = QString::fromLatin1(prefix);
  // The prefix keeps the two totals panels apart: "count" gives countDecided, countWon and so on,
  // "amount" gives amountDecided.
  labels.decided = AddValue(grid, 0, tr("Bets decided:"), p + "Decided");
  labels.won = AddValue(grid, 1, tr("Bets won:"), p + "Won");
  labels.lost = AddValue(grid, 2, tr("Bets lost:"), p + "Lost");
  labels.net = AddValue(grid, 3, QString(), p + "Net");
  // AddValue returns only the value label, so the caption is fetched from its cell, which the call
  // above has just filled. It is kept because Refresh rewrites this caption, while the three above
  // it are fixed.
  labels.netCaption = qobject_cast<QLabel*>(grid->itemAtPosition(3, 0)->widget());
  labels.netCaption->setObjectName(p + "NetCaption");
  labels.share = new QLabel(panel);
  labels.share->setObjectName(p + "Share");
  labels.share->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  labels.share->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("-100.00%  ")));
  grid->addWidget(labels.share, 3, 2);
  return panel;
}

QWidget* SummaryWindow::BuildHandsPanel() {
  auto* panel = new QGroupBox(tr("Hands:"), this);
  auto* grid = new QGridLayout(panel);
  // Computed here just for the hands' labels, which are then kept for the life of the window;
  // Refresh writes only the values beside them.
  const rs::SummaryFigures figures = rs::ComputeSummary(s_);
  for (int k = 0; k < rs::kSummaryHandLines; ++k)
    hands_[static_cast<size_t>(k)] =
        AddValue(grid, k, QString::fromLatin1(figures.hands[static_cast<size_t>(k)].label),
                 QStringLiteral("hand%1").arg(k));
  // The empty row below the last line takes up the spare height, so the lines stay together at the
  // top when the left column is taller.
  grid->setRowStretch(rs::kSummaryHandLines, 1);
  return panel;
}

void SummaryWindow::ShowTotals(const TotalsLabels& labels, const rs::DecisionTotals& totals) {
  labels.decided->setText(Shown(totals.decided));
  labels.won->setText(Shown(totals.won));
  labels.lost->setText(Shown(totals.lost));
  labels.netCaption->setText(Shown(totals.netCaption));
  // Net and share bring their own palette colours, which can change from one refresh to the next;
  // the counts above keep the label's colour.
  ShowFigure(labels.net, totals.net);
  ShowFigure(labels.share, totals.share);
}

void SummaryWindow::Refresh() {
  // One set of figures fills all the labels, so that they agree with each other.
  const rs::SummaryFigures f = rs::ComputeSummary(s_);
  rolls_->setText(Shown(f.rolls));
  rollsPerHour_->Reload();
  hours_->setText(Shown(f.hours));
  comp_->setText(Shown(f.compValue));
  ShowFigure(high_, f.high);
  ShowFigure(current_, f.current);
  ShowFigure(low_, f.low);
  ShowFigure(average_, f.average);
  ShowTotals(count_, f.count);
  ShowTotals(amount_, f.amount);
  for (size_t k = 0; k < hands_.size(); ++k)
    hands_[k]->setText(Shown(f.hands[k].value));
}

QLabel* SummaryWindow::value(const char* name) const {
  // Searches the panels inside the window too, for names such as "amountNet" or "hand0"; the
  // result is null when no label has the name.
  return findChild<QLabel*>(QString::fromLatin1(name));
}

bool SummaryWindow::event(QEvent* event) {
  // Picks up what changed while another window was active, such as the rolls per hour. The event
  // goes on to the base class in every case, so the dialog still handles its activation.
  if (event->type() == QEvent::WindowActivate) Refresh();
  return StatisticsDialog::event(event);
}

void SummaryWindow::Print() {
  // The report computes the summary again from s_ and does not read the labels, so what it prints
  // is the session at that moment.
  PrintReport(this, s_,
              {windowTitle(), QStringLiteral("summary"), help_topic::kSummary, "Form Summary Print"},
              [this](PrintSheet& sheet) { WriteSummaryReport(sheet, s_, LocalNow()); });
}

}  // namespace rs::app
