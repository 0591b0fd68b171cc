// The about window's chips stay inside their picture, and the version reads as the program's.
#include <QScreen>
#include <QTest>

#include "art/sprites.h"
#include "platform/headless_frontend.h"
#include "session.h"
#include "windows/about_window.h"

using namespace rs::app;

class AboutWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // A chip that passes an edge keeps the position it reached, and only its speed across that edge
  // changes sign: from x 95 with speed 10 it lands on 105 with speed -10, while its y speed stays
  // -10. The turn can come before the position itself leaves the picture: in a height of 60, y 55
  // already turns back.
  void chipsTurnBackAtTheEdges() {
    const struct {
      const char* name;
      BouncingChip start;
      BouncingChip after;
    } cases[] = {
        {"moves freely", {50, 30, 10, 10}, {60, 40, 10, 10}},
        {"past the right edge", {95, 50, 10, -10}, {105, 40, -10, -10}},
        {"past the left edge", {15, 20, -10, 10}, {5, 30, 10, 10}},
        {"past the bottom", {50, 45, -10, 10}, {40, 55, -10, -10}},
        {"past the top", {50, 15, 10, -10}, {60, 5, 10, 10}},
    };
    for (const auto& c : cases) {
      std::array<BouncingChip, 5> chips;
      // All five chips get the same start, as the call moves a whole array; the first one stands
      // for them in the checks.
      chips.fill(c.start);
      MoveBouncingChips(chips, 100, 60);
      QVERIFY2(chips[0].x == c.after.x && chips[0].y == c.after.y, c.name);
      QVERIFY2(chips[0].vx == c.after.vx && chips[0].vy == c.after.vy, c.name);
    }
  }

  void chipsStartInsideThePicture() {
    rs::HeadlessFrontend headless;
    rs::Session s{headless};
    s.windows.MouseToButtons = false;
    Sprites sprites;
    AboutWindow about(s, sprites);
    QVERIFY(about.versionText().startsWith(QStringLiteral("version ")));
    about.show();
    for (const BouncingChip& c : about.chips()) {
      // The allowed range is 11 to 237 across and 11 to 85 down, so a position keeps at least 11
      // from each side.
      QVERIFY(c.x >= 11 && c.x <= 248 - 11);
      QVERIFY(c.y >= 11 && c.y <= 96 - 11);
    }
    about.accept();
  }

  // Over a table that lies partly off the screen, the window is centred as far as the screen lets it.
  void theWindowStaysOnTheScreen() {
    rs::HeadlessFrontend headless;
    rs::Session s{headless};
    s.windows.MouseToButtons = false;
    Sprites sprites;
    QWidget table;
    table.resize(640, 480);
    table.show();
    const QRect room = table.screen()->availableGeometry();
    // Both corners leave the 640 by 480 table partly outside: the first shows about 100 by 100 of
    // it, and the second shows 140 of its width, which puts its centre 180 left of the screen.
    for (const QPoint corner :
         {QPoint(room.right() - 100, room.bottom() - 100), QPoint(room.left() - 500, room.top())}) {
      // The table moves before the window is made, so the window is placed against the new corner.
      table.move(corner);
      AboutWindow about(s, sprites, &table);
      about.show();
      QVERIFY2(room.contains(about.frameGeometry()),
               qPrintable(QString("at %1, %2").arg(about.x()).arg(about.y())));
      about.accept();
    }
  }
};

QTEST_MAIN(AboutWindowTest)
#include "about_window_test.moc"
