// The steps window: one traced auto-bet line at a time, with Next to go on and Stop to end
// automatic betting.
#pragma once

#include <QDialog>
#include <array>
#include <cstdint>
#include <functional>

#include "platform/frontend.h"

class QLabel;
class QPushButton;

namespace rs::app {

// The windows the steps window opens to look at the game before going on.
enum class StepsView : uint8_t {
  Bankroll,
  BetResults,
  BetTrend,
  ChipStacks,
  Flags,
  DiceRollFile,
  RollTable,
  Summary
};

class StepsWindow : public QDialog {
  Q_OBJECT

 public:
  explicit StepsWindow(QWidget* parent = nullptr);

  // How the player left the window: Next, Stop, or Close, which ends the tracing itself.
  enum class Outcome { Next, Stop, Close };

  void Fill(const StepTrace& step);
  Outcome Ask(const StepTrace& step);
  void SetHelpOpener(std::function<void(int32_t)> openHelp) { openHelp_ = std::move(openHelp); }
  // Who opens the other windows; a view it cannot open keeps its button disabled.
  void SetViewOpener(std::function<bool(StepsView)> canOpen, std::function<void(StepsView)> open);
  QPushButton* viewButton(StepsView view) const { return views_[static_cast<size_t>(view)]; }

  QPushButton* nextButton() const { return next_; }
  QPushButton* stopButton() const { return stop_; }
  QPushButton* closeButton() const { return close_; }

 protected:
  void reject() override;

 private:
  QLabel* line_;
  QLabel* display_;
  QLabel* status_;
  QPushButton* next_;
  QPushButton* stop_;
  QPushButton* help_;
  QPushButton* close_;
  std::array<QPushButton*, 8> views_{};
  std::function<bool(StepsView)> canOpen_;
  std::function<void(StepsView)> open_;
  Outcome outcome_ = Outcome::Close;
  std::function<void(int32_t)> openHelp_;
};

}  // namespace rs::app
