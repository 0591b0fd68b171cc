// Modal windows block in exec(); a test acts on them from the event loop once they are up.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace rs::app::testing {

// Runs `act` on the modal window as soon as one is shown. A window that `act` left open (a failed
// check returns early) is closed, so a failing test ends instead of waiting for ever.
inline void WhenModal(std::function<void(QWidget*)> act) {
  auto* poll = new QTimer;
  poll->setInterval(0);
  QObject::connect(poll, &QTimer::timeout, [poll, act] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible()) return;
    poll->stop();
    poll->deleteLater();
    QPointer<QWidget> guard(modal);
    if (!QTest::qWaitForWindowActive(modal)) qWarning("the modal window did not become active");
    act(modal);
    if (guard && guard->isVisible()) guard->close();
  });
  poll->start();
}

}  // namespace rs::app::testing
