#include "frontend/input_gate.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace rs::app {
namespace {

// What the player does, as opposed to what the window system does (paints, timers, moves). A
// release is let through: it belongs to a press made before the throw, or to a dropped one.
bool IsPlayerInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
      return true;
    default:
      return false;
  }
}

}  // namespace

InputGate::InputGate(std::function<bool()> closed) : closed_(std::move(closed)) {
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

bool InputGate::eventFilter(QObject* receiver, QEvent* event) {
  if (!IsPlayerInput(event->type()) || !closed_()) return false;
  const auto* widget = qobject_cast<QWidget*>(receiver);
  if (widget == nullptr) return false;  // the widget it is meant for is asked next
  const QWidget* modal = QApplication::activeModalWidget();
  if (modal != nullptr && widget->window() == modal) return false;
  // Accepted, so that a dropped shortcut override also stops the shortcut itself.
  event->accept();
  return true;
}

}  // namespace rs::app
