// The one window every question and notice of the table goes through: up to five buttons, an
// icon, a numeric input box and a default button, laid out by the engine's message layout.
#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <string>

#include "platform/frontend.h"
#include "table/message.h"

class QLabel;
class QPushButton;

namespace rs::app {

class InputLineEdit;

class MessageWindow : public QDialog {
  Q_OBJECT

 public:
  explicit MessageWindow(QWidget* parent = nullptr);

  // Lays the window out for the request; Ask shows it modally and returns the pressed button.
  void Fill(const MessageRequest& request);
  MessageReply Ask(const MessageRequest& request);

  // F1 opens the message's help topic without closing the window.
  void SetHelpOpener(std::function<void(int32_t)> openHelp) { openHelp_ = std::move(openHelp); }
  // While automatic betting runs, a double-click on the window shows the line being run in the
  // system's own message box; notice gives that text, empty when no run is in progress.
  void SetLineNotice(std::function<std::string()> notice) { lineNotice_ = std::move(notice); }
  // When on, a button taking the focus brings the mouse pointer to its centre.
  void SetMouseToButtons(bool on) { mouseToButtons_ = on; }

  QPushButton* button(int index) const { return buttons_[static_cast<size_t>(index)]; }
  InputLineEdit* inputBox() const { return input_; }
  int pressedButton() const { return pressed_; }
  // The button the request names as default, or the first shown one when it names a hidden one.
  int defaultButton() const { return default_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void reject() override;

 private:
  void Press(int index);
  int ButtonOfLetter(const QKeyEvent* event) const;
  void PlaceIcon(int icon, int x, int y);
  int EscapeButton() const;

  QLabel* text_;
  QLabel* icon_;
  InputLineEdit* input_;
  std::array<QPushButton*, msg::kButtonCount> buttons_{};
  MessageRequest request_;
  int default_ = 0;
  int pressed_ = 0;
  bool mouseToButtons_ = false;
  std::function<void(int32_t)> openHelp_;
  std::function<std::string()> lineNotice_;
};

}  // namespace rs::app
