/*
 * Shows the combined results of the bets picked in a list and prints them on request. The widgets
 * themselves hold the choice: Choice() reads it from them whenever it is needed, and Refresh()
 * passes it to ComputeBetResults and fills the labels. A change of selection, of wager kind or of
 * the stored rolls per hour leads to Refresh(), so both panels must be built before it first runs.
 * The choice is decoded from the session on opening and encoded back in done().
 */
#include "stats/bet_results_window.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/help_topics.h"
#include "session.h"
#include "stats/rolls_per_hour_box.h"
#include "stats/statistics_reports.h"
#include "table/message.h"

namespace rs::app {
namespace {

QLabel* AddLabel(QGridLayout* grid, int row, int column, const QString& text, Qt::Alignment align) {
  // The label has no parent yet. It becomes the panel's child when its grid is added to the
  // panel's layout, and from then on the panel owns it and findChild can reach it.
  auto* label = new QLabel(text);
  label->setAlignment(align | Qt::AlignVCenter);
  grid->addWidget(label, row, column);
  return label;
}

}  // namespace

// QDialog hides itself as it is destroyed; the box then loses the focus and stores, and its signal
// must not reach this window, whose own part is gone by then.
BetResultsWindow::~BetResultsWindow() {
  disconnect(rollsPerHour_, nullptr, this, nullptr);
}

BetResultsWindow::BetResultsWindow(rs::Session& session, QWidget* parent)
    : StatisticsDialog(session, "frmBetResults", tr("Bet Results"), help_topic::kBetResults, parent) {
  auto* layout = new QVBoxLayout(this);
  auto* columns = new QHBoxLayout;
  columns->addWidget(BuildChoicePanel());
  columns->addWidget(BuildFiguresPanel(), 1);
  layout->addLayout(columns);
  AddButtons(layout);
  // The remembered choice is set before the signals are connected, so restoring many bets does not
  // work the figures out once for each; the single Refresh() below covers them all.
  const rs::BetResultsChoice remembered = rs::DecodeResultsChoice(s_.statsWindows.BetResultsSelection);
  for (int i = 1; i <= rs::kBetCount; ++i)
    list_->item(i - 1)->setSelected(remembered.selected[static_cast<size_t>(i)]);
  (remembered.phantom ? phantom_ : actual_)->setChecked(true);
  connect(list_, &QListWidget::itemSelectionChanged, this, &BetResultsWindow::Refresh);
  // One connection is enough: the two buttons exclude each other, so a switch either way toggles
  // this one exactly once.
  connect(phantom_, &QRadioButton::toggled, this, &BetResultsWindow::Refresh);
  Refresh();
  PlaceOverOpener();
}

QWidget* BetResultsWindow::BuildChoicePanel() {
  auto* panel = SunkenPanel(this);
  auto* layout = new QVBoxLayout(panel);
  list_ = new QListWidget(panel);
  list_->setObjectName("bets");
  // Each click turns one bet on or off and leaves the others as they are, with no modifier key
  // needed.
  list_->setSelectionMode(QAbstractItemView::MultiSelection);
  for (int i = 1; i <= rs::kBetCount; ++i)
    list_->addItem(Shown(s_.table.BetName[static_cast<size_t>(i)]));
  list_->setMinimumHeight(320);
  layout->addWidget(list_);
  auto* all = new QPushButton(tr("Select &All"), panel);
  connect(all, &QPushButton::clicked, this, &BetResultsWindow::SelectAll);
  layout->addWidget(all);
  actual_ = new QRadioButton(tr("Ac&tual decided wagers"), panel);
  phantom_ = new QRadioButton(tr("P&hantom $1 wagers"), panel);
  phantom_->setObjectName("phantom");
  layout->addWidget(actual_);
  layout->addWidget(phantom_);
  return panel;
}

QWidget* BetResultsWindow::BuildFiguresPanel() {
  auto* panel = SunkenPanel(this);
  auto* layout = new QVBoxLayout(panel);
  auto* top = new QGridLayout;
  // The value sits one column right of its caption, and its object name is what value() looks it
  // up by.
  const auto addValue = [&](int row, int column, const QString& caption, const char* name) {
    AddLabel(top, row, column, caption, Qt::AlignRight);
    QLabel* value = AddLabel(top, row, column + 1, QString(), Qt::AlignLeft);
    value->setObjectName(name);
    return value;
  };
  currentWagered_ = addValue(0, 0, tr("Current $ amount wagered:"), "currentWagered");
  lastRollWagered_ = addValue(1, 0, tr("$ amount wagered on last roll:"), "lastRollWagered");
  totalRolls_ = addValue(0, 2, tr("Total rolls:"), "totalRolls");
  AddLabel(top, 1, 2, tr("Rolls / hour:"), Qt::AlignRight);
  rollsPerHour_ = new RollsPerHourBox(s_, panel);
  top->addWidget(rollsPerHour_, 1, 3);
  connect(rollsPerHour_, &RollsPerHourBox::stored, this, &BetResultsWindow::Refresh);
  hours_ = addValue(2, 2, tr("Sim hours:"), "hours");
  layout->addLayout(top);

  auto* table = new QGridLayout;
  table->setHorizontalSpacing(16);
  AddLabel(table, 0, 4, tr("Net"), Qt::AlignRight);
  for (int c = 1; c < static_cast<int>(rs::kResultsHeadings.size()); ++c)
    AddLabel(table, 1, c, QString::fromLatin1(rs::kResultsHeadings[static_cast<size_t>(c)]), Qt::AlignRight);
  // Only the row captions are used from this result. Refresh() does not write captions, so they
  // are set once here, with no bet selected.
  const rs::BetResultsFigures empty = rs::ComputeBetResults(s_, {});
  for (int k = 0; k < rs::kResultsRows; ++k) {
    AddLabel(table, k + 2, 0, QString::fromLatin1(empty.rows[static_cast<size_t>(k)].caption), Qt::AlignLeft);
    // Two heading rows and a caption column come first, so cells_[0][3], the first row's net
    // amount, lands at grid row 2, column 4, below "Net".
    for (int c = 0; c < 5; ++c)
      cells_[static_cast<size_t>(k)][static_cast<size_t>(c)] =
          AddLabel(table, k + 2, c + 1, QString(), Qt::AlignRight);
  }
  layout->addLayout(table);
  layout->addStretch();
  return panel;
}

rs::BetResultsChoice BetResultsWindow::Choice() const {
  rs::BetResultsChoice choice;
  // Bets count from 1 and list items from 0, so bet 1 is item 0; selected[0] is not set here.
  for (int i = 1; i <= rs::kBetCount; ++i)
    choice.selected[static_cast<size_t>(i)] = list_->item(i - 1)->isSelected();
  choice.phantom = phantom_->isChecked();
  return choice;
}

// No call to Refresh() is needed: the list signals the changed selection, which runs it.
void BetResultsWindow::SelectAll() {
  list_->selectAll();
}

void BetResultsWindow::Refresh() {
  const rs::BetResultsFigures f = rs::ComputeBetResults(s_, Choice());
  currentWagered_->setText(Shown(f.currentWagered));
  lastRollWagered_->setText(Shown(f.lastRollWagered));
  totalRolls_->setText(Shown(f.totalRolls));
  rollsPerHour_->Reload();
  hours_->setText(Shown(f.hours));
  for (size_t k = 0; k < rs::kResultsRows; ++k) {
    const rs::ResultsRow& row = f.rows[k];
    cells_[k][0]->setText(Shown(row.decided));
    cells_[k][1]->setText(Shown(row.won));
    cells_[k][2]->setText(Shown(row.lost));
    // The last two columns are passed as whole figures, not just their text, so that ShowFigure
    // decides how they appear.
    ShowFigure(cells_[k][3], row.net);
    ShowFigure(cells_[k][4], row.share);
  }
}

// The row counts from 1 and the column from 0, so cell(1, 0) is cells_[0][0]. Neither is checked;
// the caller must stay within the table.
QLabel* BetResultsWindow::cell(int row, int column) const {
  return cells_[static_cast<size_t>(row - 1)][static_cast<size_t>(column)];
}

// Returns null when no label has that name.
QLabel* BetResultsWindow::value(const char* name) const {
  return findChild<QLabel*>(QString::fromLatin1(name));
}

// QDialog's accept() and reject() both end here, and the result is not looked at, so the choice is
// remembered either way.
void BetResultsWindow::done(int result) {
  s_.statsWindows.BetResultsSelection = rs::EncodeResultsChoice(Choice());
  StatisticsDialog::done(result);
}

void BetResultsWindow::Print() {
  // Taken once and copied into the report's lambda, so the choice printed is the one checked here.
  // The time, by contrast, is read when the report is written.
  const rs::BetResultsChoice choice = Choice();
  if (!std::count(choice.selected.begin(), choice.selected.end(), true)) {
    rs::ShowMessage(s_, "You need to select one or more bets to print.", "Print Bet Results",
                    help_topic::kAutoBetLabels, rs::msg::kOk);
    list_->setFocus();
    return;
  }
  PrintReport(
      this, s_,
      {windowTitle(), QStringLiteral("bet-results"), help_topic::kBetResults, "Form Bet Results Print"},
      [this, choice](PrintSheet& sheet) { WriteBetResultsReport(sheet, s_, choice, LocalNow()); });
}

}  // namespace rs::app
