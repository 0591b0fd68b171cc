// The game scheduler window "frmScheduler": a grid of games, each with its game file, auto-bet
// program, roll count, seed, save file, dice roll file and bankroll, run one after the other in
// Hyper-Drive on the table's game, with a row of results for each. Modeless; the engine starts and
// plays every line.
#pragma once

#include <QDialog>
#include <filesystem>
#include <functional>
#include <optional>
#include <vector>

#include "play/scheduler.h"

class QPushButton;
class QTableWidget;
class QTimer;

namespace rs {
struct Session;
}

namespace rs::app {

class QtFrontend;

class SchedulerWindow : public QDialog {
  Q_OBJECT

 public:
  SchedulerWindow(rs::Session& session, QtFrontend& frontend, QWidget* parent = nullptr);

  // The controls, for the tests.
  QTableWidget* linesGrid() const { return lines_; }
  QTableWidget* resultsGrid() const { return results_; }
  QPushButton* runButton() const { return run_; }

  // Fills the grid from a schedule file; false, with the reason shown, when it cannot be read.
  bool LoadSchedule(const std::filesystem::path& path);
  // The lines of the grid; none, with the reason shown, when a cell does not read.
  std::optional<std::vector<rs::ScheduleLine>> GridLines();
  // Run Schedule: every line in turn; pressed while a line runs, it stops the schedule after the
  // roll in progress.
  void RunOrStop();
  bool running() const { return running_; }

  // Runs after the schedule ended (the table repaints).
  std::function<void()> onScheduleEnded;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void BuildControls();
  void AddLine(const rs::ScheduleLine& line);
  // Opens the pick list of a cell (by its place among the window's cell buttons) for the current row.
  void ChooseCell(size_t pickList);
  void ShowResult(int row, const rs::ScheduleResult& result);
  void ShowLiveFigures();
  void Notify(const std::string& text);

  rs::Session& s_;
  QtFrontend& frontend_;
  QTableWidget* lines_ = nullptr;
  QTableWidget* results_ = nullptr;
  QPushButton* run_ = nullptr;
  QTimer* live_ = nullptr;
  int liveRow_ = -1;
  bool running_ = false;
  bool stopRequested_ = false;
};

}  // namespace rs::app
