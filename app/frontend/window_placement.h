// Where a secondary window opens: centred over the main window when that is wider, else at its
// top-left corner.
#pragma once

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace rs::app {

// `at` moved just enough that the window lies on the screen of `over`; a window larger than the
// screen keeps its top-left corner in view.
inline QPoint OnScreen(const QWidget& window, const QWidget& over, QPoint at) {
  const QScreen* screen = over.screen();
  if (!screen) return at;
  const QRect room = screen->availableGeometry();
  const QSize size = window.frameGeometry().size();
  at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() + 1 - size.width())));
  at.setY(std::clamp(at.y(), room.top(), std::max(room.top(), room.bottom() + 1 - size.height())));
  return at;
}

inline void PlaceOverOpener(QWidget& window) {
  const QWidget* opener = window.parentWidget();
  if (!opener) return;
  const QRect over = opener->frameGeometry();
  const QPoint centred =
      over.topLeft() + QPoint((over.width() - window.width()) / 2, (over.height() - window.height()) / 2);
  window.move(over.width() > window.width() ? centred : over.topLeft());
}

}  // namespace rs::app
