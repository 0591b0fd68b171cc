// The bet results window: the combined figures of the bets chosen in its list, for the player's
// actual wagers or the phantom $1 wagers, worked out again whenever the choice changes. The choice is
// remembered for the next opening.
#pragma once

#include <array>

#include "stats/bet_results.h"
#include "stats/statistics_dialog.h"

class QLabel;
class QListWidget;
class QRadioButton;

namespace rs::app {

class RollsPerHourBox;

class BetResultsWindow : public StatisticsDialog {
  Q_OBJECT

 public:
  BetResultsWindow(rs::Session& session, QWidget* parent = nullptr);
  ~BetResultsWindow() override;

  QListWidget* list() const { return list_; }
  QRadioButton* phantomChoice() const { return phantom_; }
  RollsPerHourBox* rollsPerHourBox() const { return rollsPerHour_; }
  // Row k (1..10) of the table, column 0 decided .. 4 the net share.
  QLabel* cell(int row, int column) const;
  QLabel* value(const char* name) const;
  rs::BetResultsChoice Choice() const;
  void SelectAll();
  void Refresh();

 protected:
  void Print() override;
  void done(int result) override;

 private:
  QWidget* BuildChoicePanel();
  QWidget* BuildFiguresPanel();

  QListWidget* list_ = nullptr;
  QRadioButton* actual_ = nullptr;
  QRadioButton* phantom_ = nullptr;
  RollsPerHourBox* rollsPerHour_ = nullptr;
  QLabel* currentWagered_ = nullptr;
  QLabel* lastRollWagered_ = nullptr;
  QLabel* totalRolls_ = nullptr;
  QLabel* hours_ = nullptr;
  std::array<std::array<QLabel*, 5>, rs::kResultsRows> cells_{};
};

}  // namespace rs::app
