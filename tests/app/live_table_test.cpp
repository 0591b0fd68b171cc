// The main window wired to the real Qt frontend as the program wires it: its own message, settle,
// steps and help windows, the dice animation's frame wait and the exit sequence.
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "art/table_geometry.h"
#include "frontend/help_viewer.h"
#include "frontend/message_window.h"
#include "frontend/qt_frontend.h"
#include "main_window/main_window.h"
#include "main_window/table_view.h"
#include "modal.h"
#include "session.h"
#include "table/bets.h"
#include "table/catalogue_setup.h"
#include "table/message.h"

using namespace rs;
using namespace rs::app;
using rs::app::testing::WhenModal;

namespace {

// Saves nothing: the exit sequence runs, no game file is written.
class NoGameFiles : public GameFiles {
 public:
  bool Save(Session&, const std::filesystem::path&, std::error_code&) override { return true; }
  std::optional<std::filesystem::path> ChooseSaveAs(Session&) override { return std::nullopt; }
  bool SaveAutoBetsAs(Session&) override { return false; }
  bool OpenGame(Session&) override { return false; }
};

// Declared in the order of the program's main(): the frontend outlives the session and the window.
struct LiveTable {
  QTemporaryDir data;
  QtFrontend frontend{Folders{}};
  Session s{frontend};
  std::unique_ptr<MainWindow> window;

  LiveTable() {
    s.folders.data = data.path().toStdString();
    frontend.SetSession(&s);
    Bankroll(s.table) = 1000;
    s.change.AtmNet = 1000;
    s.windows.MouseToButtons = false;
    window = std::make_unique<MainWindow>(s, frontend, std::make_unique<NoGameFiles>());
    frontend.SetTableDisplay(window.get());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
  }

  TableView* view() const { return window->table(); }
  QPoint At(int bet) const {
    const QRect spot(static_cast<int>(s.table.ChipX[bet]), static_cast<int>(s.table.ChipY[bet]), 1, 1);
    return view()->ToWidget(spot).center();
  }
  void ClickBet(int bet, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(view(), button, {}, At(bet));
  }
  // Rolls 6-6 through the set-dice command; `during` runs every 20 ms while the dice are in the air
  // and the roll is settled. A settle window the roll opens is closed (the bet is taken down).
  void RollTwelve(const std::function<void()>& during) {
    QTimer poke;
    poke.setInterval(20);
    QObject::connect(&poke, &QTimer::timeout, [this, &during] {
      if (auto* settle = qobject_cast<QDialog*>(QApplication::activeModalWidget());
          settle && settle->objectName() == QStringLiteral("frmSettle")) {
        settle->reject();
        return;
      }
      if (s.roll.InProgress) during();
    });
    poke.start();
    window->command("mnuSetDice20")->trigger();
  }
};

QPushButton* ButtonCaptioned(QWidget* window, const QString& caption) {
  for (QPushButton* b : window->findChildren<QPushButton*>())
    if (b->text() == caption) return b;
  return nullptr;
}

MessageRequest Notice(const char* text) {
  Messages m;
  m.MsgText = text;
  m.MsgTitle = "Ravelstone";
  m.MsgFlags = msg::kOk;
  return DecodeMessage(m);
}

}  // namespace

class LiveTableTest : public QObject {
  Q_OBJECT

 private slots:
  // Every window the frontend opens over the table has one owner: the table going first, as at
  // the end of main(), deletes each window once and the frontend deletes nothing after it.
  void windowsOpenedOverTheTableDieWithItOnce() {
    std::vector<QPointer<QWidget>> opened;
    {
      LiveTable t;
      const auto closeWhenUp = [&opened] {
        WhenModal([&opened](QWidget* modal) {
          opened.emplace_back(modal);
          modal->close();
        });
      };
      closeWhenUp();
      ShowMessage(t.s, "Place your bets.", "Ravelstone", 0, msg::kOk);
      closeWhenUp();
      t.frontend.AskSettle(SettleWindow{}, 0);
      closeWhenUp();
      t.frontend.ShowStep(StepTrace{"Line # 1", "Bet $5 on Field", "Status: done"});
      t.frontend.ShowNotice(Notice("A notice beside the table."));
      opened.emplace_back(QApplication::activeWindow());
      t.frontend.OpenHelp(1000);
      opened.emplace_back(&t.frontend.helpViewer());
      QCOMPARE(opened.size(), size_t{5});
      for (const QPointer<QWidget>& w : opened)
        QVERIFY2(w && w->parentWidget() == t.window.get(), qPrintable(w ? w->objectName() : "gone"));
      t.window.reset();
      for (const QPointer<QWidget>& w : opened)
        QVERIFY(!w);
    }
  }

  // No bet changes between the throw and the end of settlement: a chip clicked onto the Twelve
  // while a twelve is rolled, up to the last moment of the roll, is dropped, and so is a roll asked
  // for then. Once the roll is over the same click counts.
  void inputDuringARollIsDropped() {
    LiveTable t;
    int tries = 0;
    t.RollTwelve([&t, &tries] {
      ++tries;
      t.ClickBet(bet::kTwelve);
      t.ClickBet(bet::kField, Qt::RightButton);
      QTest::keyClick(t.view(), Qt::Key_F5);
    });
    QVERIFY(tries >= 3);
    QCOMPARE(t.s.stats.RollCount[0], 1);
    QCOMPARE(t.s.table.BetAmount[bet::kTwelve], 0);
    QCOMPARE(Bankroll(t.s.table), 1000);
    QTest::qWait(100);
    QCOMPARE(t.s.stats.RollCount[0], 1);
    t.ClickBet(bet::kTwelve);
    QCOMPARE(t.s.table.BetAmount[bet::kTwelve], 1);
  }

  // A chip picked up before the throw and let go while the dice roll goes back to the bankroll.
  void aBetDroppedDuringARollLandsNowhere() {
    LiveTable t;
    t.ClickBet(bet::kField);
    QTest::mousePress(t.view(), Qt::LeftButton, Qt::AltModifier, t.At(bet::kField));
    QVERIFY(t.view()->dragging());
    t.RollTwelve([&t] {
      if (t.view()->dragging())
        QTest::mouseRelease(t.view(), Qt::LeftButton, Qt::AltModifier, t.At(bet::kTwelve));
    });
    QVERIFY(!t.view()->dragging());
    QCOMPARE(t.s.table.BetAmount[bet::kTwelve], 0);
    QCOMPARE(t.s.table.BetAmount[bet::kField], 0);
    QCOMPARE(Bankroll(t.s.table), 1000);
  }

  // Help opened from the modal chip-stack window takes input while that window is still open.
  void helpFromAModalWindowTakesInput() {
    LiveTable t;
    bool helpClosedByItsButton = false;
    WhenModal([&](QWidget* stacks) {
      ButtonCaptioned(stacks, QStringLiteral("&Help"))->click();
      HelpViewer& help = t.frontend.helpViewer();
      QVERIFY(help.isVisible());
      QPushButton* close = ButtonCaptioned(&help, QStringLiteral("&Close"));
      // Through the window system, which refuses input to a window a modal one blocks.
      QTest::mouseClick(help.windowHandle(), Qt::LeftButton, {}, close->mapTo(&help, close->rect().center()));
      helpClosedByItsButton = !help.isVisible();
      stacks->close();
    });
    t.window->command("mnuChipStacks")->trigger();
    QVERIFY(helpClosedByItsButton);
  }

  // The first win of a fresh session: every button has its caption and every figure shows whole.
  void theFirstSettleWindowOfASessionIsComplete() {
    LiveTable t;
    t.window->command("mnuSetDice3")->trigger();  // 1-4: the point is 5
    QCOMPARE(int(t.s.table.Point), 5);
    for (int i = 0; i < 10; ++i)
      t.ClickBet(bet::kPlace4 + 2);  // $10 on the Place 6 pays $11.67
    QStringList captions, cut;
    WhenModal([&](QWidget* settle) {
      for (QPushButton* b : settle->findChildren<QPushButton*>())
        if (!b->isHidden()) captions << b->text();
      for (QLabel* label : settle->findChildren<QLabel*>()) {
        if (label->isHidden() || label->text().isEmpty()) continue;
        if (label->fontMetrics().horizontalAdvance(label->text()) > label->contentsRect().width())
          cut << label->text();
      }
      settle->close();
    });
    t.window->command("mnuSetDice11")->trigger();  // 3-3
    QCOMPARE(captions.size(), 5);
    QVERIFY2(!captions.contains(QString()), qPrintable(captions.join(" | ")));
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(" | ")));
    QVERIFY(captions.contains(QStringLiteral("&Take Bet and Winnings")));
  }

  // Ctrl + Alt + E on the table shows the last recorded error, as the about window does.
  void theLastErrorShowsFromTheTable() {
    LiveTable t;
    t.s.errors.LastErrorText = "Disk full, Error #61\r occurred, at: Crap Table menu Save";
    QString shown;
    WhenModal([&shown](QWidget* box) {
      shown = box->windowTitle() + ": " + box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->text();
      box->close();
    });
    QTest::keyClick(t.view(), Qt::Key_E, Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(shown, QStringLiteral("Last Error: Disk full, Error #61\n occurred, at: Crap Table menu Save"));
  }

  // Closing the window during a roll lets the roll end, then asks the save question once and ends.
  void aCloseDuringARollWaitsForTheRollThenExitsOnce() {
    LiveTable t;
    t.s.run.GameModified = true;
    int asked = 0;
    bool askedDuringTheRoll = false;
    bool closeSent = false;
    t.RollTwelve([&] {
      if (closeSent) return;
      closeSent = true;
      WhenModal([&](QWidget* modal) {
        ++asked;
        askedDuringTheRoll = t.s.roll.InProgress;
        QPushButton* no = ButtonCaptioned(modal, QStringLiteral("&No"));
        QVERIFY(no);
        no->click();
      });
      t.window->close();
    });
    QTRY_VERIFY(!t.window->isVisible());
    QCOMPARE(asked, 1);
    QVERIFY(!askedDuringTheRoll);
    QCOMPARE(t.s.stats.RollCount[0], 1);
    QVERIFY(std::filesystem::exists(t.s.folders.data / "default.crp"));
  }
};

QTEST_MAIN(LiveTableTest)
#include "live_table_test.moc"
