// "picLoggedBets": the auto-bet lines drawn one row of 16 pixels each, 18 rows below the top line,
// in the alternating shades of their rules, the selected lines inverted. Clicks, keys and drags are
// forwarded to the engine's list operations; a builder's line waiting for its place goes in where
// the next click lands.
#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>

class QScrollBar;

namespace rs {
struct Session;
}

namespace rs::app {

class LoggedBetsView : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kRowHeight = 16;

  LoggedBetsView(rs::Session& session, QScrollBar* scroll, QWidget* parent);

  // The line (1-based) at a point of the widget; count + 1 and beyond below the last line.
  int LineAt(int y) const;
  // Top line, scroll bar and picture follow the session after a change.
  void Refresh();
  void SetLineNumbers(bool on);

  // Placing mode: the next click inserts through `place` (the line before which it goes).
  void SetPlacing(std::function<void(int line)> place);
  bool placing() const { return static_cast<bool>(place_); }

  // Told after every change of the lines or the selection, and on a double-click on a line.
  std::function<void()> onChanged;
  std::function<void(int line)> onDoubleClick;
  // Any click or key that is not a placement ends placing mode first.
  std::function<void()> onCancelPlacing;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  int TextLeft() const;
  void ScrollTo(int topLine);
  void AutoScroll();
  void Changed();

  rs::Session& s_;
  QScrollBar* scroll_;
  bool lineNumbers_ = false;
  std::function<void(int)> place_;
  // A press on a selected line may become a drag once the pointer leaves that line's row.
  int pressLine_ = 0;
  bool dragging_ = false;
  int dragY_ = 0;
  QTimer autoScroll_;
};

}  // namespace rs::app
