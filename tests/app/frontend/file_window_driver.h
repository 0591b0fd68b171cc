// The file window driven as a player drives it from a test: once it is up, a name is typed and OK
// pressed.
#pragma once

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "frontend/modal.h"
#include "windows/file_window.h"

namespace rs::app::testing {

inline FileWindow* AsFileWindow(QWidget* modal) {
  auto* window = qobject_cast<FileWindow*>(modal);
  if (!window) qWarning("the modal window is not the file window");
  return window;
}

// Types the name over whatever the box holds and presses OK.
inline void TypeAndOk(FileWindow* w, const QString& name) {
  w->nameBox()->clear();
  QTest::keyClicks(w->nameBox(), name);
  QTest::mouseClick(w->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
}

// When the file window comes up: type the name and press OK; whether it closed is kept.
inline void WhenFileWindow(const QString& name, bool* stayedOpen = nullptr) {
  WhenModal([name, stayedOpen](QWidget* modal) {
    FileWindow* w = AsFileWindow(modal);
    if (!w) return;
    TypeAndOk(w, name);
    if (stayedOpen) *stayedOpen = w->isVisible();
  });
}

}  // namespace rs::app::testing
