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
enum Column { kGame = 0, kAutoBet, kRolls, kSeed, kColumns };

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
  rs::ScheduleLine first;
  first.rolls = s_.autoPlay.AutoPlayRollCount;
  AddLine(first);
  live_ = new QTimer(this);
  live_->setInterval(kLiveFiguresMs);
  connect(live_, &QTimer::timeout, this, &SchedulerWindow::ShowLiveFigures);
  resize(820, 480);
  PlaceOverOpener(*this);
}

void SchedulerWindow::BuildControls() {
  auto* layout = new QVBoxLayout(this);
  lines_ = new QTableWidget(0, kColumns);
  lines_->setHorizontalHeaderLabels({tr("Game"), tr("Auto-Bets"), tr("Rolls"), tr("Seed")});
  lines_->horizontalHeader()->setSectionResizeMode(kGame, QHeaderView::Stretch);
  lines_->horizontalHeader()->setSectionResizeMode(kAutoBet, QHeaderView::Stretch);
  lines_->setSelectionBehavior(QAbstractItemView::SelectRows);
  layout->addWidget(new QLabel(tr("Games, played one after the other in Hyper-Drive:")));
  layout->addWidget(lines_);

  auto* cells = new QHBoxLayout;
  auto* game = new QPushButton(tr("&Game..."));
  auto* autoBet = new QPushButton(tr("A&uto-Bets..."));
  auto* add = new QPushButton(tr("&Add Line"));
  auto* remove = new QPushButton(tr("Re&move Line"));
  auto* open = new QPushButton(tr("&Open Schedule..."));
  connect(game, &QPushButton::clicked, this, [this] { ChooseFileCell(kGame); });
  connect(autoBet, &QPushButton::clicked, this, [this] { ChooseFileCell(kAutoBet); });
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
  for (QPushButton* b : {game, autoBet, add, remove, open})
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
  for (QPushButton* button : findChildren<QPushButton*>())
    button->setAutoDefault(false);
}

void SchedulerWindow::AddLine(const rs::ScheduleLine& line) {
  const int row = lines_->rowCount();
  lines_->insertRow(row);
  lines_->setItem(row, kGame, new QTableWidgetItem(Text(line.game)));
  lines_->setItem(row, kAutoBet, new QTableWidgetItem(Text(line.autoBet)));
  lines_->setItem(row, kRolls, new QTableWidgetItem(QString::number(line.rolls)));
  lines_->setItem(row, kSeed, new QTableWidgetItem(line.seed ? QString::number(*line.seed) : QString()));
  lines_->setCurrentCell(row, kGame);
}

void SchedulerWindow::ChooseFileCell(int column) {
  const int row = lines_->currentRow();
  if (row < 0 || running_) return;
  const bool game = column == kGame;
  // The pick list: its first entry chooses a file, the others are put into the cell as they read.
  QMenu pick(this);
  pick.addAction(game ? tr("Select Game File") : tr("Select Auto-Bet File"));
  pick.addAction(Text(std::string(rs::kUseCurrentConfiguration)));
  if (!game) pick.addAction(Text(std::string(rs::kNoAutoBets)));
  QAction* chosen = pick.exec(QCursor::pos());
  if (!chosen) return;
  if (chosen != pick.actions().front()) {
    lines_->item(row, column)->setText(chosen->text());
    return;
  }
  const std::string_view caption =
      game ? rs::file_caption::kSchedulerGame : rs::file_caption::kSchedulerAutoBet;
  const std::string_view pattern = game ? std::string_view("*.crp") : std::string_view("*.txt;*.log;*.bet");
  if (ShowFileWindow(s_, this, caption, pattern) != rs::msg::kAnswerOk) return;
  lines_->item(row, column)
      ->setText(Text(game ? s_.files.SchedulerCells.Game : s_.files.SchedulerCells.AutoBet));
}

bool SchedulerWindow::LoadSchedule(const std::filesystem::path& path) {
  rs::ScheduleFileError error;
  const std::optional<std::vector<rs::ScheduleLine>> lines = rs::ReadScheduleFile(path, error);
  if (!lines) {
    Notify(rs::ScheduleErrorText(path, error));
    return false;
  }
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
  if (running_) {
    stopRequested_ = true;
    s_.run.KeepRolling = false;  // the line ends after the roll in progress
    return;
  }
  const std::optional<std::vector<rs::ScheduleLine>> lines = GridLines();
  if (!lines || lines->empty()) return;
  running_ = true;
  stopRequested_ = false;
  run_->setText(tr("&Stop Hyper-Drive"));
  results_->setRowCount(0);
  results_->setRowCount(static_cast<int>(lines->size()));
  live_->start();
  for (size_t k = 0; k < lines->size() && !stopRequested_; ++k) {
    liveRow_ = static_cast<int>(k);
    ShowResult(liveRow_, rs::RunScheduledLine(s_, (*lines)[k]));
  }
  live_->stop();
  liveRow_ = -1;
  running_ = false;
  run_->setText(tr("&Run Schedule"));
  if (onScheduleEnded) onScheduleEnded();
}

void SchedulerWindow::ShowResult(int row, const rs::ScheduleResult& result) {
  const std::vector<std::string> cells = rs::ScheduleResultCells(result);
  for (size_t column = 0; column < cells.size(); ++column) {
    QTableWidgetItem* item = ReadOnly(Text(cells[column]));
    // The figures line up on their last digit; why the line stopped reads as text.
    if (column + 1 < cells.size()) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    results_->setItem(row, static_cast<int>(column), item);
  }
}

void SchedulerWindow::ShowLiveFigures() {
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
