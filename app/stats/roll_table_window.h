// The roll table window: each dice total's actual share of the rolls against its probable share, as
// two bars on a common scale, with how often it came and how long ago.
#pragma once

#include <QWidget>

#include "stats/roll_table.h"
#include "stats/statistics_dialog.h"

class QLabel;

namespace rs::app {

// The chart in the table's own pixel grid: the bars' area runs from (128, 80) to (352, 300).
class RollTableChart : public QWidget {
  Q_OBJECT

 public:
  explicit RollTableChart(QWidget* parent);
  void SetTable(const rs::RollTable& table);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  rs::RollTable table_;
};

class RollTableWindow : public StatisticsDialog {
  Q_OBJECT

 public:
  RollTableWindow(rs::Session& session, QWidget* parent = nullptr);

  QLabel* totalRolls() const { return totalRolls_; }
  const rs::RollTable& table() const { return table_; }

 protected:
  void Print() override;

 private:
  rs::RollTable table_;
  QLabel* totalRolls_ = nullptr;
};

}  // namespace rs::app
