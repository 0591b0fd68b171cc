/*
 * Edits a list of games as text cells and plays them in order, with one result row for each. Lines
 * enter the grid by hand, from pick lists or from a schedule file, and GridLines turns the cells
 * back into checked lines before a run. RunOrStop then holds control in its loop until the
 * schedule ends, while the same button, pressed again during that loop, asks it to stop. running_,
 * stopRequested_ and liveRow_ carry the state between that loop, the button, the timer and the
 * close event.
 */
#include "windows/scheduler_window.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "frontend/palette.h"
#include "frontend/qt_frontend.h"
#include "frontend/window_placement.h"
#include "game/file_window.h"
#include "platform/help_topics.h"
#include "platform/number_format.h"
#include "session.h"
#include "table/message.h"
#include "windows/file_window.h"

namespace rs::app {
namespace {

constexpr int kLiveFiguresMs = 250;
// The grid reads like the schedule file: its columns in the file's order.
enum Column { kGame = 0, kAutoBet, kRolls, kSeed, kSave, kDiceRoll, kBankroll, kColumns };

// A cell's pick list: its first entry chooses a file through the file window (or, for the
// bankroll, empties the cell for typing); the others are put into the cell as they read.
struct PickList {
  Column column;
  const char* button;
  std::vector<std::string_view> entries;
  std::string_view caption;  // of the file window
  std::string_view pattern;
  // A pointer to member, so that one ChooseCell serves every file column.
  std::string rs::SchedulerFileCells::*chosen;  // where the file window leaves the path; none: no file
};

// Built on first use and then kept. The order here is the order of the cell buttons, and each
// button remembers its position, not its column: position 2 is Save, while kSave is column 4.
// Rolls and Seed have no entry and are typed.
const std::vector<PickList>& PickLists() {
  using rs::kUseCurrentConfiguration;
  static const std::vector<PickList> lists = {
      {kGame,
       "&Game...",
       {"Select Game File", kUseCurrentConfiguration},
       rs::file_caption::kSchedulerGame,
       "*.crp",
       &rs::SchedulerFileCells::Game},
      {kAutoBet,
       "A&uto-Bets...",
       {"Select Auto-Bet File", kUseCurrentConfiguration, rs::kNoAutoBets},
       rs::file_caption::kSchedulerAutoBet,
       "*.txt;*.log;*.bet",
       &rs::SchedulerFileCells::AutoBet},
      {kSave,
       "Sa&ve...",
       {"Select Save File", kUseCurrentConfiguration, rs::kNoSave},
       rs::file_caption::kSchedulerSave,
       "*.crp",
       &rs::SchedulerFileCells::Save},
      {kDiceRoll,
       "&Dice Roll...",
       {"Select Dice Roll File", kUseCurrentConfiguration},
       rs::file_caption::kSchedulerDiceRoll,
       "*.rol",
       &rs::SchedulerFileCells::DiceRoll},
      {kBankroll,
       "&Bankroll...",
       {"Set Bankroll", kUseCurrentConfiguration, rs::kCarryForward},
       {},
       {},
       nullptr},
  };
  return lists;
}

QString Text(const std::string& text) {
  return QString::fromStdString(text);
}

QTableWidgetItem* ReadOnly(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setFlags(item->flags() & ~Qt::ItemIsEditable);
  item->setBackground(PaletteColour(11));
  return item;
}

}  // namespace

SchedulerWindow::SchedulerWindow(rs::Session& session, QtFrontend& frontend, QWidget* parent)
    : QDialog(parent), s_(session), frontend_(frontend) {
  setObjectName(QStringLiteral("frmScheduler"));
  setWindowTitle(tr("Game Scheduler"));
  setModal(false);
  BuildControls();
  // The grid opens with one line ready to edit, taking its rolls from the session's auto-play
  // setting.
  rs::ScheduleLine first;
  first.rolls = s_.autoPlay.AutoPlayRollCount;
  AddLine(first);
  live_ = new QTimer(this);
  live_->setInterval(kLiveFiguresMs);
  connect(live_, &QTimer::timeout, this, &SchedulerWindow::ShowLiveFigures);
  resize(1040, 520);
  PlaceOverOpener(*this);
}

void SchedulerWindow::BuildControls() {
  auto* layout = new QVBoxLayout(this);
  lines_ = new QTableWidget(0, kColumns);
  lines_->setHorizontalHeaderLabels(
      {tr("Game"), tr("Auto-Bets"), tr("Rolls"), tr("Seed"), tr("Save"), tr("Dice Roll"), tr("Bankroll")});
  // The paths and the bankroll's words share the width; the numbers take what they need.
  for (const Column stretched : {kGame, kAutoBet, kSave, kDiceRoll, kBankroll})
    lines_->horizontalHeader()->setSectionResizeMode(stretched, QHeaderView::Stretch);
  for (const Column number : {kRolls, kSeed})
    lines_->horizontalHeader()->setSectionResizeMode(number, QHeaderView::ResizeToContents);
  lines_->setSelectionBehavior(QAbstractItemView::SelectRows);
  layout->addWidget(new QLabel(tr("Games, played one after the other in Hyper-Drive:")));
  layout->addWidget(lines_);

  auto* cells = new QHBoxLayout;
  for (size_t k = 0; k < PickLists().size(); ++k) {
    auto* button = new QPushButton(tr(PickLists()[k].button));
    connect(button, &QPushButton::clicked, this, [this, k] { ChooseCell(k); });
    cells->addWidget(button);
  }
  auto* add = new QPushButton(tr("&Add Line"));
  auto* remove = new QPushButton(tr("Re&move Line"));
  auto* open = new QPushButton(tr("&Open Schedule..."));
  connect(add, &QPushButton::clicked, this, [this] {
    rs::ScheduleLine line;
    line.rolls = s_.autoPlay.AutoPlayRollCount;
    AddLine(line);
  });
  connect(remove, &QPushButton::clicked, this, [this] {
    if (lines_->currentRow() >= 0 && !running_) lines_->removeRow(lines_->currentRow());
  });
  connect(open, &QPushButton::clicked, this, [this] {
    if (ShowFileWindow(s_, this, rs::file_caption::kOpenSchedule, "*.txt;*.csv;*.scd") == rs::msg::kAnswerOk)
      LoadSchedule(s_.files.ScheduleFileName);
  });
  for (QPushButton* b : {add, remove, open})
    cells->addWidget(b);
  cells->addStretch();
  layout->addLayout(cells);

  const std::vector<std::string> headings = rs::ScheduleResultHeadings();
  results_ = new QTableWidget(0, static_cast<int>(headings.size()));
  QStringList labels;
  for (const std::string& h : headings)
    labels << Text(h);
  results_->setHorizontalHeaderLabels(labels);
  results_->horizontalHeader()->setStretchLastSection(true);
  results_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  layout->addWidget(new QLabel(tr("Results:")));
  layout->addWidget(results_);

  auto* bottom = new QHBoxLayout;
  run_ = new QPushButton(tr("&Run Schedule"));
  auto* help = new QPushButton(tr("&Help"));
  auto* close = new QPushButton(tr("&Close"));
  connect(run_, &QPushButton::clicked, this, &SchedulerWindow::RunOrStop);
  connect(help, &QPushButton::clicked, this, [this] { frontend_.OpenHelp(help_topic::kHyperDrive); });
  connect(close, &QPushButton::clicked, this, &QDialog::close);
  bottom->addWidget(run_);
  bottom->addStretch();
  bottom->addWidget(help);
  bottom->addWidget(close);
  layout->addLayout(bottom);
  // The buttons were made without a parent and become children of the window when their layouts
  // are added to it, so this loop must come after the last addLayout. Without it, Enter in the
  // dialog could press a button.
  for (QPushButton* button : findChildren<QPushButton*>())
    button->setAutoDefault(false);
}

void SchedulerWindow::AddLine(const rs::ScheduleLine& line) {
  const int row = lines_->rowCount();
  lines_->insertRow(row);
  lines_->setItem(row, kGame, new QTableWidgetItem(Text(line.game)));
  lines_->setItem(row, kAutoBet, new QTableWidgetItem(Text(line.autoBet)));
  lines_->setItem(row, kRolls, new QTableWidgetItem(QString::number(line.rolls)));
  // A line without a seed shows an empty cell, which keeps it apart from a seed of 0.
  lines_->setItem(row, kSeed, new QTableWidgetItem(line.seed ? QString::number(*line.seed) : QString()));
  lines_->setItem(row, kSave, new QTableWidgetItem(Text(line.save)));
  lines_->setItem(row, kDiceRoll, new QTableWidgetItem(Text(line.diceRoll)));
  lines_->setItem(row, kBankroll, new QTableWidgetItem(Text(rs::BankrollCellText(line))));
  // Makes the new line current, so the cell buttons act on it at once; after a file is loaded that
  // is its last line.
  lines_->setCurrentCell(row, kGame);
}

void SchedulerWindow::ChooseCell(size_t pickList) {
  const PickList& list = PickLists()[pickList];
  const int row = lines_->currentRow();
  if (row < 0 || running_) return;
  QMenu pick(this);
  for (const std::string_view entry : list.entries)
    pick.addAction(Text(std::string(entry)));
  // Blocks until an entry is picked; null means the menu was dismissed, and the cell stays as it
  // was.
  QAction* chosen = pick.exec(QCursor::pos());
  if (!chosen) return;
  QTableWidgetItem* cell = lines_->item(row, list.column);
  // Compares actions, not their text: only the first entry needs more work, the others are cell
  // contents as they stand.
  if (chosen != pick.actions().front()) {
    cell->setText(chosen->text());
    return;
  }
  if (!list.chosen) {
    cell->setText(QString());
    lines_->setCurrentItem(cell);
    lines_->editItem(cell);
    return;
  }
  if (ShowFileWindow(s_, this, list.caption, list.pattern) != rs::msg::kAnswerOk) return;
  // The member pointer selects the field for this column, so a Save pick reads
  // SchedulerCells.Save, where the file window left the path.
  cell->setText(Text(s_.files.SchedulerCells.*list.chosen));
}

bool SchedulerWindow::LoadSchedule(const std::filesystem::path& path) {
  rs::ScheduleFileError error;
  const std::optional<std::vector<rs::ScheduleLine>> lines = rs::ReadScheduleFile(path, error);
  if (!lines) {
    Notify(rs::ScheduleErrorText(path, error));
    return false;
  }
  // The grid is cleared only after the whole file has been read, so a failure leaves the lines
  // already there.
  lines_->setRowCount(0);
  for (const rs::ScheduleLine& line : *lines)
    AddLine(line);
  return true;
}

std::optional<std::vector<rs::ScheduleLine>> SchedulerWindow::GridLines() {
  std::vector<rs::ScheduleLine> lines;
  for (int row = 0; row < lines_->rowCount(); ++row) {
    std::vector<std::string> cells;
    for (int column = 0; column < kColumns; ++column) {
      const QTableWidgetItem* item = lines_->item(row, column);
      cells.push_back(item ? item->text().toStdString() : std::string());
    }
    rs::ScheduleLine line;
    std::string error;
    if (!rs::ReadScheduleCells(cells, s_.folders.data, line, error)) {
      Notify("Line " + std::to_string(row + 1) + ": " + error);
      return std::nullopt;
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

void SchedulerWindow::RunOrStop() {
  // running_ is true only while an earlier call is still in the loop below, so this press arrives
  // from inside it. stopRequested_ keeps the next line from starting, and clearing KeepRolling
  // ends the present one; neither does both.
  if (running_) {
    stopRequested_ = true;
    s_.run.KeepRolling = false;  // the line ends after the roll in progress
    return;
  }
  // The lines are read once, before the first is played, so later edits to the grid do not reach a
  // running schedule.
  const std::optional<std::vector<rs::ScheduleLine>> lines = GridLines();
  if (!lines || lines->empty()) return;
  running_ = true;
  stopRequested_ = false;
  run_->setText(tr("&Stop Hyper-Drive"));
  // Going through 0 drops the old cells; setting the same count directly would keep the last run's
  // figures.
  results_->setRowCount(0);
  results_->setRowCount(static_cast<int>(lines->size()));
  live_->start();
  std::vector<rs::ScheduleResult> rows;
  rows.reserve(lines->size());
  for (size_t k = 0; k < lines->size() && !stopRequested_; ++k) {
    liveRow_ = static_cast<int>(k);
    // The first line has no predecessor and gets null. The space reserved above keeps the earlier
    // results in place while rows grows.
    const rs::ScheduleResult* before = k > 0 ? &rows[k - 1] : nullptr;
    rows.push_back(rs::RunScheduledLine(s_, (*lines)[k], before));
    ShowResult(liveRow_, rows.back());
  }
  live_->stop();
  liveRow_ = -1;
  running_ = false;
  run_->setText(tr("&Run Schedule"));
  // Called last, when running_ is already false, so the callback finds the window idle. It may be
  // unset.
  if (onScheduleEnded) onScheduleEnded();
}

void SchedulerWindow::ShowResult(int row, const rs::ScheduleResult& result) {
  const std::vector<std::string> cells = rs::ScheduleResultCells(result);
  for (size_t column = 0; column < cells.size(); ++column) {
    QTableWidgetItem* item = ReadOnly(Text(cells[column]));
    // The figures line up on their last digit; why the line stopped reads as text.
    if (column + 1 < cells.size()) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The table owns the item and deletes the one it replaces, so repeated live updates of a row
    // do not pile up.
    results_->setItem(row, static_cast<int>(column), item);
  }
}

void SchedulerWindow::ShowLiveFigures() {
  // A tick that finds no line in play or Hyper-Drive off leaves the results as they are.
  if (liveRow_ < 0 || !s_.run.HyperDriveRunning) return;
  ShowResult(liveRow_, rs::LiveScheduleResult(s_));
}

void SchedulerWindow::Notify(const std::string& text) {
  rs::ShowMessage(s_, text, "Game Scheduler", help_topic::kHyperDrive, rs::msg::kOkNotice);
}

void SchedulerWindow::closeEvent(QCloseEvent* event) {
  if (running_) {
    RunOrStop();  // stop first; the window closes once the schedule has ended
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

}  // namespace rs::app
