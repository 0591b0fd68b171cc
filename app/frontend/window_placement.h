// Where a secondary window opens: centred over the main window when that is wider, else at its
// top-left corner.
#pragma once

#include <QWidget>

namespace rs::app {

inline void PlaceOverOpener(QWidget& window) {
  const QWidget* opener = window.parentWidget();
  if (!opener) return;
  const QRect over = opener->frameGeometry();
  const QPoint centred =
      over.topLeft() + QPoint((over.width() - window.width()) / 2, (over.height() - window.height()) / 2);
  window.move(over.width() > window.width() ? centred : over.topLeft());
}

}  // namespace rs::app
