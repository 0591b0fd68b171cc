// The roll frequency window: how one outcome has come up in the game, against its expected share,
// with the table of the gaps between its appearances. The chosen outcome is remembered while the
// program runs.
#pragma once

#include <QWidget>
#include <array>

#include "stats/roll_frequency.h"
#include "stats/statistics_dialog.h"

class QLabel;
class QListWidget;

namespace rs::app {

// The gap table: 8 columns of 25 gaps, each gap with the number of appearances that came after it.
class GapTable : public QWidget {
  Q_OBJECT

 public:
  explicit GapTable(QWidget* parent);
  void SetGaps(const std::array<int32_t, rs::kGapEntries>& gaps);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::array<int32_t, rs::kGapEntries> gaps_{};
};

class RollFrequencyWindow : public StatisticsDialog {
  Q_OBJECT

 public:
  RollFrequencyWindow(rs::Session& session, QWidget* parent = nullptr);

  QListWidget* list() const { return list_; }
  // The six values: total rolls, appearances, rolls since last, percentage, expected, average gap.
  QLabel* value(int k) const { return values_[static_cast<size_t>(k)]; }

 protected:
  void Print() override;
  void done(int result) override;

 private:
  void Show(int row);

  QListWidget* list_ = nullptr;
  std::array<QLabel*, 6> values_{};
  GapTable* gaps_ = nullptr;
};

// The captions of the six values, on screen and on paper.
extern const std::array<const char*, 6> kFrequencyCaptions;

}  // namespace rs::app
