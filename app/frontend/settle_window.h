// The "* * *  Winner  * * *" window: the winning bet's rows as the roll engine filled them and the
// five ways to handle the win, stacked below the last filled row.
#pragma once

#include <QDialog>
#include <array>

#include "table/settle_state.h"

class QLabel;
class QPushButton;

namespace rs::app {

class SettleDialog : public QDialog {
  Q_OBJECT

 public:
  explicit SettleDialog(QWidget* parent = nullptr);

  void Fill(const rs::SettleWindow& window, int defaultButton);
  // Shows the window modally; the pressed button, or 0 (take the bet) when it was closed.
  int Ask(const rs::SettleWindow& window, int defaultButton);

  void SetMouseToButtons(bool on) { mouseToButtons_ = on; }

  QPushButton* button(int index) const { return buttons_[static_cast<size_t>(index)]; }
  int defaultButton() const { return default_; }
  int pressedButton() const { return pressed_; }

 signals:
  // The player pressed the stop key: continuous rolling should end after this roll.
  void stopKeyPressed();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void reject() override;

 private:
  std::array<QLabel*, 5> captions_{};
  std::array<QLabel*, 5> values_{};
  std::array<QPushButton*, 5> buttons_{};
  QRect rowsArea_;
  int default_ = 0;
  int pressed_ = 0;
  bool mouseToButtons_ = false;
};

}  // namespace rs::app
