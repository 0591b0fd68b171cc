/*
 * Drives the configuration window with typed keys and button clicks, then checks what reached the
 * session. The tests build a Game first and the window over it, so the window is destroyed before
 * the session it edits. Some values are stored at each keystroke and others only when the window
 * closes, which is why many tests end with reject() before looking at the session. Messages go to
 * the headless frontend, and the tests read back the title or text of the last one.
 */
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "config/configure.h"
#include "config/configure_window.h"
#include "config/style_picker.h"
#include "frontend/qt_frontend.h"
#include "game/new_game.h"
#include "platform/headless_frontend.h"
#include "session.h"
#include "table/bets.h"
#include "table/catalogue_setup.h"
#include "table/placement.h"

using rs::app::ConfigureWindow;

namespace {

// A fresh game, as the desktop starts one; the messages the window asks go to the scripted side.
struct Game {
  // Must stay above the session, which is built from it: members are constructed in declaration
  // order and destroyed in reverse.
  rs::HeadlessFrontend engineSide;
  rs::Session s{engineSide};
  rs::app::QtFrontend frontend{rs::Folders{}};
};

// Works through key events rather than setText, so the box's own length limits and edit signals
// apply as they would for a player. The Delete matters when the text is empty: no keys follow it,
// and the box is left blank.
void Retype(QLineEdit* box, const QString& text) {
  box->selectAll();
  QTest::keyClick(box, Qt::Key_Delete);
  QTest::keyClicks(box, text);
}

// An empty list gives an empty string, so a missing message shows up as a failed comparison
// instead of a back() on an empty vector.
std::string LastMessage(const rs::HeadlessFrontend& fe) {
  return fe.messages.empty() ? std::string() : fe.messages.back().text;
}

}  // namespace

// The class is defined in a .cpp, so the generated .moc has to be included at the end of the file.
class ConfigureWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void closingChecksTheLimitsAndStaysOpen_data() {
    QTest::addColumn<QString>("minimum");
    QTest::addColumn<QString>("maximum");
    QTest::addColumn<QString>("notice");
    QTest::newRow("minimum 0") << "0"
                               << "100"
                               << "The Minimum bet must be greater than zero.";
    // A blank box is treated like 0, and since the minimum of 5 is acceptable, the notice is about
    // the maximum.
    QTest::newRow("empty maximum") << "5"
                                   << ""
                                   << "The Maximum bet must be greater than zero.";
    // The notice breaks its line with a carriage return, and the comparison is exact.
    QTest::newRow("maximum below minimum")
        << "25"
        << "10"
        << "The Maximum bet must be greater than\ror equal to the Minimum bet.";
  }
  void closingChecksTheLimitsAndStaysOpen() {
    QFETCH(QString, minimum);
    QFETCH(QString, maximum);
    QFETCH(QString, notice);
    Game g;
    ConfigureWindow window(g.s, g.frontend);
    window.show();
    // Starting on another tab gives the later check its meaning: the refused close has to bring
    // the Bets tab forward itself.
    window.tabs()->setCurrentIndex(rs::config_tab::kMisc);
    Retype(window.minimumBox(), minimum);
    Retype(window.maximumBox(), maximum);
    window.reject();
    QVERIFY(window.isVisible());
    QCOMPARE(window.tabs()->currentIndex(), int(rs::config_tab::kBets));
    QCOMPARE(QString::fromStdString(LastMessage(g.engineSide)), notice);
    QCOMPARE(g.engineSide.messages.back().title, std::string("Configuration Limits"));
    // The refused maximum was not stored; the session still has the 1000 it started with.
    QCOMPARE(g.s.table.TableMaximum, 1000);
  }

  void closingTakesTheLimitsChipsAndMessageSwitches() {
    Game g;
    ConfigureWindow window(g.s, g.frontend);
    window.show();
    Retype(window.minimumBox(), "25");
    // the minimum is taken on every change
    QCOMPARE(g.s.table.TableMinimum, 25);
    Retype(window.maximumBox(), "99999999999");
    // the box holds seven digits
    QCOMPARE(window.maximumBox()->text(), QString("9999999"));
    // A chip value of 0 is stored as 1, while 1000 in the fifth box is kept as typed.
    Retype(window.chipValueBox(0), "0");
    Retype(window.chipValueBox(4), "1000");
    window.messageSwitch(0)->setChecked(false);
    window.messageSwitch(4)->setChecked(true);
    window.reject();
    QVERIFY(!window.isVisible());
    QCOMPARE(g.s.table.TableMaximum, 9999999);
    QCOMPARE(g.s.table.BetAmount[rs::bet::kChipRack], 1);
    QCOMPARE(g.s.table.BetAmount[rs::bet::kChipRack + 4], 1000);
    // Switch k is bit k: clearing switch 0 drops the 1, setting switch 4 gives the 16, and the
    // untouched switches account for 2 + 4 + 8.
    QCOMPARE(g.s.table.MessageFlags, int16_t(2 + 4 + 8 + 16));
    QVERIFY(g.engineSide.messages.empty());
  }

  void aNewGameStartsWithTheBeginningBankrollTyped() {
    Game g;
    {
      ConfigureWindow window(g.s, g.frontend);
      window.show();
      // Stored while the window is still open, minus sign included; the second entry then replaces
      // it.
      Retype(window.beginningBankrollBox(), "-250");
      QCOMPARE(g.s.game.BeginningBankroll, -250.0);
      Retype(window.beginningBankrollBox(), "2500");
      window.reject();
    }
    rs::NewGame(g.s);
    QCOMPARE(rs::Bankroll(g.s.table), 2500);
  }

  void aRefusedRoundingGoesBackInTheList() {
    Game g;
    g.s.table.AllowNegativeBankroll = false;
    // The bet is written straight into the table, so its vig and the total have to be recomputed
    // by hand. With 41 laid and 1 of vig, the whole bankroll of 42 is in use, and a rounding that
    // raises the vig cannot be covered.
    g.s.table.BetAmount[rs::bet::kLay4] = 41;
    g.s.table.LayVig[rs::bet::kLay4] = rs::ComputeLayVig(g.s, rs::bet::kLay4, 41);
    rs::RecomputeTotalBets(g.s.table);
    rs::Bankroll(g.s.table) = 42;
    ConfigureWindow window(g.s, g.frontend);
    window.show();
    QComboBox* rounding = window.roundingList(rs::VigSide::Lay);
    rounding->setCurrentIndex(2);
    // QComboBox emits activated only for a user's choice, not for setCurrentIndex, so the test
    // sends it itself.
    emit rounding->activated(2);
    QCOMPARE(rounding->currentIndex(), 0);
    QCOMPARE(g.s.table.LayVigRounding, int16_t(0));
    QCOMPARE(g.engineSide.messages.back().title, std::string("Lay Bet Vig"));
    QButtonGroup* upFront = window.upFrontGroup(rs::VigSide::Lay);
    // Button 1 takes the vig out of the up-front money, so the total falls to the bare bet of 41;
    // button 0 puts it back.
    upFront->button(1)->click();
    QVERIFY(!g.s.table.LayVigUpFront);
    QCOMPARE(g.s.table.TotalBets, 41.0);
    upFront->button(0)->click();
    // $1 of vig still fits the $42 bankroll
    QVERIFY(g.s.table.LayVigUpFront);
  }

  void untickingNegativeBankrollsWithANegativeBankrollIsRefused() {
    Game g;
    rs::Bankroll(g.s.table) = -1;
    ConfigureWindow window(g.s, g.frontend);
    window.show();
    // The click has already cleared the box when the window refuses, so the window must tick it
    // again as well as leave the setting alone.
    window.allowNegativeBox()->click();
    QVERIFY(window.allowNegativeBox()->isChecked());
    QVERIFY(g.s.table.AllowNegativeBankroll);
    QCOMPARE(g.engineSide.messages.back().title, std::string("Bankroll"));
  }

  void theAtmButtonsMoveTheAmountAndRefreshTheFigures() {
    Game g;
    ConfigureWindow window(g.s, g.frontend);
    window.show();
    Retype(window.atmAmountBox(), "750");
    QCOMPARE(g.s.windows.AtmAmount, 750.0);
    // Button 0 adds the amount to the bankroll and button 1 takes it away: 0 + 750 = 750, and
    // later 750 - 1000 = -250.
    window.atmButton(0)->click();
    QCOMPARE(rs::Bankroll(g.s.table), 750);
    QCOMPARE(window.atmFigure(0)->text(), QString("750"));
    QCOMPARE(window.atmFigure(2)->text(), QString("0"));
    QTest::keyClick(window.atmAmountBox(), Qt::Key_Return);
    // Enter in the amount box presses no button
    QCOMPARE(rs::Bankroll(g.s.table), 750);
    QVERIFY(window.isVisible());
    Retype(window.atmAmountBox(), "1000");
    window.atmButton(1)->click();
    // negative bankrolls are allowed by default
    QCOMPARE(rs::Bankroll(g.s.table), -250);
    QCOMPARE(window.atmFigure(1)->text(), QString("-250"));
    // A negative figure is drawn in red.
    QVERIFY(window.atmFigure(1)->styleSheet().contains("ff0000"));
  }

  void theCompsListFollowsItsButtons() {
    Game g;
    ConfigureWindow window(g.s, g.frontend);
    window.show();
    QListWidget* list = window.compList();
    QCOMPARE(list->count(), rs::kBetCount);
    list->selectAll();
    window.compButton(rs::CompCommand::YesExceptOdds)->click();
    // List rows count from 0 but bet numbers from 1, hence the - 1.
    const int odds = rs::bet::kPassLineOdds - 1;
    QVERIFY(list->item(odds)->text().endsWith(" - No"));
    QVERIFY(list->item(rs::bet::kPassLine - 1)->text().endsWith(" - Yes"));
    // Zero rolls per hour becomes 1 once Enter is pressed, in the box as well as in the session.
    Retype(window.rollsPerHourBox(), "0");
    QTest::keyClick(window.rollsPerHourBox(), Qt::Key_Return);
    QCOMPARE(window.rollsPerHourBox()->text(), QString("1"));
    QCOMPARE(g.s.stats.RollsPerHour, 1);
  }

  void theChipPickerStepsThroughTheStylesAndWraps() {
    Game g;
    ConfigureWindow window(g.s, g.frontend);
    window.show();
    rs::app::StylePicker* picker = window.chipPicker();
    // The style starts at 1, so Up wraps to 7, the last one, and Down wraps back to 1.
    QTest::keyClick(picker, Qt::Key_Up);
    QCOMPARE(g.s.windows.ChipStyle, int16_t(7));
    QTest::keyClick(picker, Qt::Key_Down);
    QCOMPARE(g.s.windows.ChipStyle, int16_t(1));
    QTest::keyClick(picker, Qt::Key_Space);
    QVERIFY(picker->gridOpen());
    // a press below the grid is forced into range
    QCOMPARE(picker->StyleAt(10000), 7);
    window.reject();
    // the style ended where it began
    QVERIFY(g.s.run.TableRedrawFlag == false);
  }

  void theSeedButtonShowsTheSeed() {
    Game g;
    g.s.dice.AskForSeed = true;
    // The answer has to be scripted before the click, because AskForSeed makes the button ask for
    // a seed and the prompt is answered from the script.
    g.engineSide.Script(0, "12345");
    ConfigureWindow window(g.s, g.frontend);
    window.show();
    window.seedButton()->click();
    QCOMPARE(g.s.dice.LastSeed, 12345.0);
    QCOMPARE(LastMessage(g.engineSide), std::string("The random number generator has now been seeded."));
  }
};

QTEST_MAIN(ConfigureWindowTest)
#include "configure_window_test.moc"
