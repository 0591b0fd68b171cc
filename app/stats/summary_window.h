// The summary window: rolls and hours, the bankroll, the decisions by count and amount, the hands
// and the comp value; shown again every time the window is activated.
#pragma once

#include <QString>
#include <array>

#include "stats/statistics_dialog.h"
#include "stats/summary.h"

class QGridLayout;
class QLabel;

namespace rs::app {

class RollsPerHourBox;

class SummaryWindow : public StatisticsDialog {
  Q_OBJECT

 public:
  SummaryWindow(rs::Session& session, QWidget* parent = nullptr);
  ~SummaryWindow() override;

  // The value label with this object name ("rolls", "hours", "average", "amountShare", "hand4", ...).
  QLabel* value(const char* name) const;
  RollsPerHourBox* rollsPerHourBox() const { return rollsPerHour_; }
  void Refresh();

 protected:
  bool event(QEvent* event) override;
  void Print() override;

 private:
  struct TotalsLabels {
    QLabel* decided;
    QLabel* won;
    QLabel* lost;
    QLabel* netCaption;
    QLabel* net;
    QLabel* share;
  };

  QWidget* BuildTopPanel();
  QWidget* BuildBankrollPanel();
  QWidget* BuildTotalsPanel(const QString& title, const char* prefix, TotalsLabels& labels);
  QWidget* BuildHandsPanel();
  QLabel* AddValue(QGridLayout* grid, int row, const QString& caption, const QString& name);
  static void ShowTotals(const TotalsLabels& labels, const rs::DecisionTotals& totals);

  RollsPerHourBox* rollsPerHour_ = nullptr;
  QLabel* rolls_ = nullptr;
  QLabel* hours_ = nullptr;
  QLabel* comp_ = nullptr;
  QLabel* high_ = nullptr;
  QLabel* current_ = nullptr;
  QLabel* low_ = nullptr;
  QLabel* average_ = nullptr;
  TotalsLabels count_{};
  TotalsLabels amount_{};
  std::array<QLabel*, rs::kSummaryHandLines> hands_{};
};

}  // namespace rs::app
