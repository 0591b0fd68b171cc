// The Qt frontend's own sides that the engine leans on in Hyper-Drive: the clock it reads at every
// roll, and the events it processes only now and then.
#include <QDateTime>
#include <QTest>
#include <QTimer>
#include <cmath>

#include "frontend/qt_frontend.h"
#include "session.h"

using namespace rs;
using namespace rs::app;

class QtFrontendTest : public QObject {
  Q_OBJECT

 private slots:
  // The clock gives the local calendar day and time of day, as the system's local time reads.
  void theClockReadsLocalTime() {
    QtFrontend frontend{Folders{}};
    const QDateTime before = QDateTime::currentDateTime();
    const ClockReading reading = frontend.Clock();
    const QDateTime after = QDateTime::currentDateTime();
    QVERIFY(reading.day == before.date().toJulianDay() || reading.day == after.date().toJulianDay());
    if (before.date() != after.date()) return;  // midnight passed between the readings
    QVERIFY(reading.secondsSinceMidnight >= before.time().msecsSinceStartOfDay() / 1000.0 - 0.001);
    QVERIFY(reading.secondsSinceMidnight <= after.time().msecsSinceStartOfDay() / 1000.0 + 0.001);
  }

  // In Hyper-Drive the loop's request for events after every roll is honoured only every so
  // often; outside it, every request processes the events.
  void hyperDriveProcessesEventsNowAndThen() {
    QtFrontend frontend{Folders{}};
    Session s(frontend);
    frontend.SetSession(&s);
    int delivered = 0;
    const auto post = [&delivered] { QTimer::singleShot(0, [&delivered] { ++delivered; }); };
    post();
    frontend.ProcessEvents();
    QCOMPARE(delivered, 1);
    s.run.HyperDriveRunning = true;
    frontend.HyperDriveChanged(true);
    post();
    frontend.ProcessEvents();
    QCOMPARE(delivered, 1);  // one roll: not yet
    for (int roll = 0; roll < 1000 && delivered == 1; ++roll)
      frontend.ProcessEvents();
    QCOMPARE(delivered, 2);  // but it comes
  }
};

QTEST_MAIN(QtFrontendTest)
#include "qt_frontend_test.moc"
