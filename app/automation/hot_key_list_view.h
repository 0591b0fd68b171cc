// "picHotKeys": the hot-key entries, 19 rows of 16 pixels in three columns (the key, the file, the
// description), the selected entries inverted. Clicks and keys go to the engine's list operations;
// a confirmed entry goes in where the next click lands.
#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>

class QScrollBar;

namespace rs {
struct HotKeys;
}

namespace rs::app {

class HotKeyListView : public QWidget {
  Q_OBJECT

 public:
  static constexpr int kRowHeight = 16;

  HotKeyListView(rs::HotKeys& keys, QScrollBar* scroll, QWidget* parent);

  int RowAt(int y) const;
  void Refresh();

  // After a click on an entry (its row), and after any change of the list or its selection.
  std::function<void(int row)> onClicked;
  std::function<void()> onChanged;

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void Click(int row, Qt::KeyboardModifiers modifiers);
  void KeepCursorVisible();
  void ScrollTo(int top);

  rs::HotKeys& keys_;
  QScrollBar* scroll_;
  int top_ = 1;
  int dragY_ = 0;
  bool pressed_ = false;
  QTimer autoScroll_;
};

}  // namespace rs::app
