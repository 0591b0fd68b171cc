// The bet trend window: every layout bet with its current run of wins or losses, in three columns.
// It opens without holding up the table and shows the trend again whenever it is activated.
#pragma once

#include <QWidget>
#include <array>

#include "stats/bet_trend.h"
#include "stats/statistics_dialog.h"

namespace rs::app {

class BetTrendPanel : public QWidget {
  Q_OBJECT

 public:
  explicit BetTrendPanel(QWidget* parent);
  void SetColumns(const std::array<rs::TrendColumn, rs::kTrendColumns>& columns);
  const std::array<rs::TrendColumn, rs::kTrendColumns>& columns() const { return columns_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int ColumnWidth() const;
  std::array<rs::TrendColumn, rs::kTrendColumns> columns_;
};

class BetTrendWindow : public StatisticsDialog {
  Q_OBJECT

 public:
  BetTrendWindow(rs::Session& session, QWidget* parent = nullptr);

  BetTrendPanel* panel() const { return panel_; }
  void Refresh();

 protected:
  bool event(QEvent* event) override;
  void Print() override;

 private:
  BetTrendPanel* panel_ = nullptr;
};

}  // namespace rs::app
