/*
 * Drives the modal settle dialog with simulated clicks and keys and checks the button number it
 * answers with. Ask blocks until the window closes, so a test queues its action with WhenModal
 * first and the action then runs inside Ask's event loop. The tests of layout and of the disabled
 * parlay need no loop: they call Fill and inspect the buttons.
 */
#include <QPushButton>
#include <QTest>

#include "frontend/qt_frontend.h"
#include "frontend/settle_window.h"
#include "modal.h"
#include "play/settlement.h"
#include "session.h"

using rs::app::SettleDialog;
using rs::app::testing::WhenModal;

namespace {

// A won bet with no rounding: $12 at 7 to 6 pays 12 * 7 / 6 = $14. The reset comes first, and the
// button flags stay as it leaves them.
rs::SettleWindow Winner() {
  rs::SettleWindow w;
  rs::ResetSettleWindow(w);
  w.rows[0] = {"Place 6 bet:", "$12", true, false};
  w.rows[1] = {"Payoff at 7 to 6:", "$14", true, false};
  w.rows[2] = {"Net payoff (rounded):", "$14", true, true};
  return w;
}

// The same win with buttons 1 to 4 disabled, which leaves button 0 as the only one that differs
// from them.
rs::SettleWindow ForcedTake() {
  rs::SettleWindow w = Winner();
  for (int k = 1; k < 5; ++k)
    w.buttonEnabled[static_cast<size_t>(k)] = false;
  return w;
}

}  // namespace

class SettleWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void returnsThePressedButton() {
    SettleDialog window;
    WhenModal([](QWidget* modal) {
      QTest::mouseClick(static_cast<SettleDialog*>(modal)->button(3), Qt::LeftButton);
    });
    QCOMPARE(window.Ask(Winner(), 0), 3);
  }

  // Neither default is 0, so a close that wrongly answered with the default would give 4 or 2 and
  // fail.
  void closingTakesTheBet_data() {
    QTest::addColumn<int>("defaultButton");
    QTest::newRow("default parlay") << 4;
    QTest::newRow("default press") << 2;
  }
  void closingTakesTheBet() {
    QFETCH(int, defaultButton);
    SettleDialog window;
    WhenModal([](QWidget* modal) { modal->close(); });
    QCOMPARE(window.Ask(Winner(), defaultButton), 0);
  }

  void enterPressesTheDefaultOrTheFirstEnabledButton_data() {
    QTest::addColumn<bool>("forced");
    QTest::addColumn<int>("defaultButton");
    QTest::addColumn<int>("pressed");
    QTest::newRow("last used press double") << false << 3 << 3;
    // Button 4 was used last but is disabled here, so Return must fall back to button 0.
    QTest::newRow("forced take, last used parlay") << true << 4 << 0;
  }
  void enterPressesTheDefaultOrTheFirstEnabledButton() {
    QFETCH(bool, forced);
    QFETCH(int, defaultButton);
    QFETCH(int, pressed);
    SettleDialog window;
    WhenModal([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Return); });
    QCOMPARE(window.Ask(forced ? ForcedTake() : Winner(), defaultButton), pressed);
  }

  void aReturnedOddsBetDefaultsAwayFromTheDisabledParlay() {
    rs::SettleWindow w = Winner();
    w.buttonEnabled[4] = false;
    SettleDialog window;
    window.Fill(w, 4);
    // Which button takes over is left open; it only has to be enabled and be the one Qt itself
    // treats as default.
    QVERIFY(window.button(window.defaultButton())->isEnabled());
    QVERIFY(window.button(window.defaultButton())->isDefault());
  }

  void buttonsStandBelowTheLastRowAndAForcedTakeCutsTheWindow() {
    SettleDialog window;
    window.Fill(Winner(), 0);
    const int fullHeight = window.height();
    QVERIFY(window.rect().contains(window.button(4)->geometry()));
    window.Fill(ForcedTake(), 0);
    QVERIFY(window.height() < fullHeight);
    QVERIFY(window.rect().contains(window.button(0)->geometry()));
    // The dialog is never shown in this test, so isVisible would be false for every button;
    // isHidden reads the button's own state.
    for (int k = 1; k < 5; ++k)
      QVERIFY2(window.button(k)->isHidden(), "no part of a button below the cut shows");
    // Filling the same dialog a third time shows that the cut is undone for the next ordinary win.
    window.Fill(Winner(), 0);
    QVERIFY(!window.button(4)->isHidden());
  }

  void stopKeyEndsContinuousRollingThroughTheFrontend() {
    rs::app::QtFrontend frontend(rs::Folders{});
    rs::Session s(frontend);
    frontend.SetSession(&s);
    s.autoPlay.AutoPlayOn = true;
    s.run.KeepRolling = true;
    WhenModal([](QWidget* modal) {
      // The key goes to the focused child, as a real press would, not straight to the window.
      QTest::keyClick(modal->focusWidget(), Qt::Key_Pause);
      QVERIFY(modal->isVisible());  // the stop key only stops; the player still chooses
      QTest::keyClick(modal, Qt::Key_Escape);
    });
    QCOMPARE(frontend.AskSettle(Winner(), 1), 0);
    QVERIFY(!s.run.KeepRolling);
  }
};

QTEST_MAIN(SettleWindowTest)
#include "settle_window_test.moc"
