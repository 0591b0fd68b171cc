// The Auto-Bet, Auto-Play and Hot-Keys windows driven as a player drives them, from the table's
// Options menu: lines built with the builders' controls and placed by clicks in the list, files
// chosen in the program's own file window, bindings used from the table. Questions are answered by
// a scripted headless frontend.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <memory>

#include "automation/auto_bet_editor.h"
#include "automation/auto_bet_file.h"
#include "automation/auto_bet_window.h"
#include "automation/auto_play_window.h"
#include "automation/builders.h"
#include "automation/hot_key_list_view.h"
#include "automation/hot_keys_window.h"
#include "automation/line_builders.h"
#include "automation/logged_bets_view.h"
#include "frontend/file_window_driver.h"
#include "frontend/message_window.h"
#include "frontend/modal.h"
#include "frontend/qt_frontend.h"
#include "main_window/main_window.h"
#include "main_window/qt_game_files.h"
#include "main_window/table_view.h"
#include "pdf_tools.h"
#include "platform/headless_frontend.h"
#include "session.h"
#include "table/bets.h"
#include "table/catalogue_setup.h"
#include "table/message.h"
#include "table_game.h"

using namespace rs;
using namespace rs::app;
using rs::app::testing::WhenFileWindow;
using rs::app::testing::WhenModal;

namespace {

namespace fs = std::filesystem;

constexpr int kPlace6 = bet::kPlace4 + 2;
constexpr int kNoButton = 2;

struct Game : rs::app::testing::TableGame {
  bool Said(const std::string& text) const {
    for (const MessageRequest& m : headless.messages)
      if (m.text == text) return true;
    return false;
  }
};

template <typename T>
T* Child(QWidget* w, const char* name) {
  T* child = w->findChild<T*>(QString::fromLatin1(name));
  if (!child) qWarning("no control %s", name);
  return child;
}

void Choose(QWidget* w, const char* combo, int code) {
  auto* box = Child<QComboBox>(w, combo);
  box->setCurrentIndex(box->findData(code));
}

void Press(QWidget* w, const char* button) {
  QTest::mouseClick(Child<QPushButton>(w, button), Qt::LeftButton);
}

void Type(QWidget* w, const char* edit, const QString& text) {
  auto* box = Child<QLineEdit>(w, edit);
  box->setFocus();
  box->selectAll();
  QTest::keyClicks(box, text);
}

// A click on list row `row` (0 the top row shown), which places a logged line before that line.
void ClickRow(LoggedBetsView* list, int row, Qt::KeyboardModifiers mods = {}) {
  QTest::mouseClick(list, Qt::LeftButton, mods, QPoint(40, 1 + row * LoggedBetsView::kRowHeight + 8));
}

std::vector<std::string> Displays(const Session& s) {
  std::vector<std::string> out;
  for (const AutoBetLine& l : s.autoBet.lines)
    out.push_back(l.display);
  return out;
}

const std::string k10(10, ' ');

// "Do this", then a bet of `first` on the Pass Line and of `second` on Place 6, each placed by a
// click below the last line.
void BuildThreeLines(AutoBetWindow* w, const QString& first, const QString& second) {
  Choose(w, "cboStartAction", line_kind::kDoThis);
  Press(w, "cmdLogStartAction");
  QVERIFY(Child<QLabel>(w, "lblPlacing")->isVisibleTo(w));
  ClickRow(w->list(), 0);
  QVERIFY(!Child<QLabel>(w, "lblPlacing")->isVisibleTo(w));
  Choose(w, "cboAction", action::kBet);
  Type(w, "txtAmount", first);
  Choose(w, "cboTarget", bet::kPassLine);
  Press(w, "cmdLogAction");
  ClickRow(w->list(), 1);
  Type(w, "txtAmount", second);
  Choose(w, "cboTarget", kPlace6);
  Press(w, "cmdLogAction");
  ClickRow(w->list(), 5);  // below the last line: appended
}

}  // namespace

class AutomationWindowsTest : public QObject {
  Q_OBJECT

 private slots:
  // Three lines built through the controls pass the check; Return with the box ticked offers the
  // initializing run, which places the bets before any roll.
  void aProgramBuiltInTheWindowIsCheckedAndInitialized() {
    Game t;
    WhenModal([&t](QWidget* modal) {
      auto* w = qobject_cast<AutoBetWindow*>(modal);
      QVERIFY(w);
      BuildThreeLines(w, "10", "12");
      QCOMPARE(Displays(t.s), (std::vector<std::string>{" Do this . . .", k10 + "Bet $ 10 on Pass Line",
                                                        k10 + "Bet $ 12 on Place 6"}));
      w->autoBetBox()->click();
      Press(w, "cmdCheck");
      QVERIFY(t.Said("Your bets are acceptable for Auto-Betting."));
      t.headless.Script(kNoButton);  // do not bypass initializing
      Press(w, "cmdReturn");
      QVERIFY(!w->isVisible());
    });
    t.Run("mnuAutoBet");
    QCOMPARE(t.headless.messages.back().title, std::string("Auto-Bet"));
    QVERIFY(t.headless.messages.back().text.ends_with("Would you like to bypass initializing?"));
    QCOMPARE(t.s.table.BetAmount[bet::kPassLine], 10);
    QCOMPARE(t.s.table.BetAmount[kPlace6], 12);
    QVERIFY(t.s.run.AutoBetActive);
    QVERIFY(!t.s.autoBetEditor.AutoBetsChanged);
    QVERIFY(t.s.run.GameModified);
    QVERIFY(fs::exists(t.Data("active.tmp")));
  }

  // A program that fails the check keeps the window open on Return unless the player switches
  // auto-betting off; the offending line is selected at the top.
  void returnWithAFailingProgramAsksFirst() {
    Game t;
    WhenModal([&t](QWidget* modal) {
      auto* w = qobject_cast<AutoBetWindow*>(modal);
      QVERIFY(w);
      Choose(w, "cboStartCondition", line_kind::kWhen);
      Press(w, "cmdLogStartCondition");
      ClickRow(w->list(), 0);
      w->autoBetBox()->click();
      t.headless.Script(kNoButton);
      Press(w, "cmdReturn");
      QVERIFY(w->isVisible());
      QVERIFY(t.headless.messages.back().text.ends_with(
          "Would you like to deactivate Auto-betting and return to the game table anyway?"));
      t.headless.Script(1);  // Yes: off, and back to the table
      Press(w, "cmdReturn");
      QVERIFY(!w->isVisible());
      QVERIFY(!w->autoBetBox()->isChecked());
    });
    t.Run("mnuAutoBet");
    QVERIFY(!t.s.run.AutoBetActive);
    QCOMPARE(t.s.table.BetAmount[bet::kPassLine], 0);
  }

  // Double-click loads a line back into the builders; logging it again gives the same line.
  void aLineLoadsBackIntoTheBuilders() {
    Game t;
    AutoBetWindow w(t.s, t.window.get());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    BuildThreeLines(&w, "10", "12");
    Choose(&w, "cboTarget", bet::kField);
    QTest::mouseDClick(w.list(), Qt::LeftButton, {}, QPoint(40, 1 + 2 * LoggedBetsView::kRowHeight + 8));
    QCOMPARE(Child<QComboBox>(&w, "cboTarget")->currentData().toInt(), kPlace6);
    QCOMPARE(Child<QLineEdit>(&w, "txtAmount")->text(), QStringLiteral("12"));
    Press(&w, "cmdLogAction");
    ClickRow(w.list(), 5);
    QCOMPARE(t.s.autoBet.lines.size(), size_t{4});
    QCOMPARE(t.s.autoBet.lines[3].display, t.s.autoBet.lines[2].display);
    QCOMPARE(t.s.autoBet.lines[3].target, kPlace6);
  }

  // Save As completes "mine" to "mine.bet"; New clears; Open brings the lines back. The strategy
  // text form makes the same round trip.
  void autoBetFilesRoundTripThroughTheFileWindow() {
    Game t;
    AutoBetWindow w(t.s, t.window.get());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    BuildThreeLines(&w, "10", "12");
    const std::vector<std::string> built = Displays(t.s);
    WhenFileWindow("mine");
    w.command("mnuSaveAs")->trigger();
    QVERIFY(fs::exists(t.Data("mine.bet")));
    QVERIFY(!t.s.autoBetEditor.AutoBetsUnsaved);
    QVERIFY(w.fileLabel()->text().endsWith("mine.bet"));
    WhenFileWindow("mine");
    w.command("mnuSaveText")->trigger();
    QVERIFY(fs::exists(t.Data("mine.txt")));

    w.command("mnuNew")->trigger();
    QVERIFY(t.s.autoBet.lines.empty());
    QVERIFY(w.fileLabel()->text().endsWith("untitled"));
    WhenFileWindow("mine.bet");
    w.command("mnuOpen")->trigger();
    QCOMPARE(Displays(t.s), built);
    QCOMPARE(t.s.autoBetEditor.CurrentAutoBetFile, t.Data("mine.bet"));

    w.command("mnuNew")->trigger();
    WhenFileWindow("mine.txt");
    w.command("mnuOpenText")->trigger();
    QCOMPARE(Displays(t.s), built);
  }

  // A binding made in the Hot-Keys window is kept in "HotKeys.dta" and runs its file from the
  // table once, leaving the player's own program in place.
  void aHotKeyBoundInTheWindowRunsFromTheTable() {
    Game t;
    AutoBet bound;
    bound.lines = {*BuildStartLine(line_kind::kDoThis)};
    ActionChoice bet;
    bet.action = action::kBet;
    bet.amount = 5;
    bet.target = bet::kField;
    bound.lines.push_back(*BuildAction(t.s, bet));
    std::error_code ec;
    QVERIFY(SaveAutoBetFile(bound, t.Data("field.bet"), false, ec));
    t.s.autoBet.lines = {*BuildLabel(t.s, AutoBet{}, "'mine", 40)};

    WhenModal([&t](QWidget* modal) {
      auto* w = qobject_cast<HotKeysWindow*>(modal);
      QVERIFY(w);
      w->keyList()->setCurrentIndex(HotKeyListIndex('5'));
      Type(w, "txtFile", QString::fromStdString(t.Data("field.bet").string()));
      Type(w, "txtDescription", "Field five");
      Press(w, "cmdAdd");
      QTest::mouseClick(w->list(), Qt::LeftButton, {}, QPoint(20, 8));
      QCOMPARE(w->edited().entries.size(), size_t{1});
      Press(w, "cmdOk");
    });
    t.Run("mnuHotKeys");
    QVERIFY(fs::exists(t.Data("HotKeys.dta")));
    QCOMPARE(t.s.hotKeys.entries.size(), size_t{1});
    QCOMPARE(t.s.hotKeys.entries[0].key, '5');

    QTest::keyClick(t.window->table(), Qt::Key_5, Qt::ControlModifier);
    QCOMPARE(t.s.table.BetAmount[bet::kField], 5);
    QCOMPARE(Displays(t.s), (std::vector<std::string>{" 'mine"}));
    QTest::keyClick(t.window->table(), Qt::Key_Q, Qt::ControlModifier);  // no binding: nothing
    QCOMPARE(t.s.table.BetAmount[bet::kField], 5);
  }

  // Find puts the first matching line at the top, selected; Find Next goes on from it, wrapping;
  // a paste past the line limit is refused with a message and changes nothing.
  void findAndTheLineLimit() {
    Game t;
    AutoBetWindow w(t.s, t.window.get());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    BuildThreeLines(&w, "10", "12");
    w.list()->setFocus();
    w.findAnswer = QStringLiteral("bet $");
    w.command("mnuFind")->trigger();
    QCOMPARE(t.s.autoBetEditor.topLine, 2);
    QVERIFY(t.s.autoBet.lines[1].selected && !t.s.autoBet.lines[2].selected);
    w.command("mnuFindNext")->trigger();
    QCOMPARE(t.s.autoBetEditor.topLine, 3);
    w.command("mnuFindNext")->trigger();
    QCOMPARE(t.s.autoBetEditor.topLine, 2);

    w.command("mnuCopy")->trigger();
    t.s.autoBet.lines.resize(kMaxAutoBetLines, t.s.autoBet.lines[0]);
    w.command("mnuPaste")->trigger();
    QCOMPARE(t.s.autoBet.lines.size(), size_t{kMaxAutoBetLines});
    QVERIFY(t.Said(std::string(kTooManyLines)));
  }

  // While a run is in progress a double-click on the message window tells the line being run.
  void theMessageWindowTellsTheLineBeingRun() {
    Game t;
    t.s.run.AutoBetRunning = true;
    t.s.autoBetRun.AutoBetLineNumber = 7;
    QCOMPARE(AutoBetLineNotice(t.s), std::string("Auto-Bet line #7"));
    MessageWindow message;
    message.SetLineNotice([&t] { return AutoBetLineNotice(t.s); });
    MessageRequest request;
    request.text = "Keep going?";
    request.buttonShown[1] = request.buttonShown[2] = true;
    message.Fill(request);
    message.show();
    QVERIFY(QTest::qWaitForWindowExposed(&message));
    QString told;
    WhenModal([&told](QWidget* modal) {
      if (auto* box = qobject_cast<QMessageBox*>(modal)) told = box->windowTitle() + ": " + box->text();
    });
    QTest::mouseDClick(&message, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(told, QStringLiteral("Auto-Bet Active: Auto-Bet line #7"));
    t.s.run.AutoBetRunning = false;
    QVERIFY(AutoBetLineNotice(t.s).empty());
  }

  // The printed program and hot-key list: headings, a rule before each new rule of lines, the line
  // numbers while they are shown, one row per binding.
  void printoutsCarryTheirLines() {
    Game t;
    t.s.windows.AutoBetLineNumbers = true;
    AutoBetWindow w(t.s, t.window.get());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    BuildThreeLines(&w, "10", "12");
    QTemporaryDir folder;
    const QString program = folder.filePath("program.pdf");
    QVERIFY(PrintToPdf(program.toStdString(), "program", w.Printout()).printed);

    t.s.hotKeys.entries = {{'5', "/x/field.bet", "Field five", false}, {'Q', "/x/quit.bet", "Quit", false}};
    HotKeysWindow keys(t.s, t.window.get());
    const QString list = folder.filePath("keys.pdf");
    QVERIFY(PrintToPdf(list.toStdString(), "keys", keys.Printout()).printed);
    if (!rs::test::PdfToolsPresent()) QSKIP("the poppler tools are not installed");
    const QString text = rs::test::PdfText(program);
    QVERIFY2(text.contains("Ravelstone Auto-Bet file: untitled"), qPrintable(text));
    QVERIFY(text.contains("Bet $ 12 on Place 6"));
    QVERIFY(text.contains(QString(43, QChar('_'))));
    QVERIFY(text.contains(QRegularExpression("3\\s+Bet \\$ 12 on Place 6")));
    const QString keysText = rs::test::PdfText(list);
    QVERIFY2(keysText.contains("Ravelstone Hot-Keys"), qPrintable(keysText));
    QVERIFY(keysText.contains("Ctrl 5"));
    QVERIFY(rs::test::HasPrinted(keysText, "Ctrl Q /x/quit.bet - Quit"));
  }

  // Each Alt key of the Auto-Play window takes the focus to its control; Alt+A and Alt+B to the
  // option that is chosen, not to the first of the group.
  void theAutoPlayAltKeysFocusTheirControls() {
    Game t;
    t.s.table.AutoAdjustMode = 2;
    t.s.table.SettleMode = 3;
    QStringList focused;
    WhenModal([&focused](QWidget* modal) {
      auto* w = qobject_cast<AutoPlayWindow*>(modal);
      QVERIFY(w);
      QTRY_VERIFY(w->isActiveWindow());  // the keys go to the active window only
      for (const Qt::Key key : {Qt::Key_W, Qt::Key_S, Qt::Key_D, Qt::Key_O, Qt::Key_A, Qt::Key_B}) {
        QTest::keyClick(w, key, Qt::AltModifier);
        focused << (w->focusWidget() ? w->focusWidget()->objectName() : QString());
      }
      Press(w, "cmdOk");
    });
    t.Run("mnuAutoPlay");
    QCOMPARE(focused,
             (QStringList{"lstWorking", "lstStop", "txtDelay", "txtRolls", "optAdjust2", "optSettle3"}));
  }

  // Out-of-range input: counts and delays are clamped to what is kept, boxes refuse what they cannot
  // hold, and a refused binding changes nothing stored.
  void inputsOutOfRangeAreClampedOrRefused() {
    Game t;
    WhenModal([&t](QWidget* modal) {
      auto* w = qobject_cast<AutoPlayWindow*>(modal);
      QVERIFY(w);
      Type(w, "txtDelay", "99999");
      Type(w, "txtRolls", "99999999999999");
      QTest::keyClicks(w->rollsBox(), "x");  // not a digit: dropped
      Press(w, "cmdOk");
    });
    t.Run("mnuAutoPlay");
    QCOMPARE(t.s.autoPlay.AutoPlayDelay, 32767.0);
    QCOMPARE(t.s.autoPlay.AutoPlayRollCount, t.s.table.BankLimit);

    AutoBetWindow w(t.s, t.window.get());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    Choose(&w, "cboAction", action::kNameChipStack);
    Type(&w, "txtStackNumber", "123");
    QCOMPARE(Child<QLineEdit>(&w, "txtStackNumber")->text(), QStringLiteral("12"));
    Type(&w, "txtAmount", "1e5");
    QCOMPARE(Child<QLineEdit>(&w, "txtAmount")->text(), QStringLiteral("15"));
    w.close();

    const HotKeys before = t.s.hotKeys;
    WhenModal([&t](QWidget* modal) {
      auto* w = qobject_cast<HotKeysWindow*>(modal);
      QVERIFY(w);
      Press(w, "cmdAdd");
      QVERIFY(t.Said("Please enter an Auto-Bet filename to define this Hot-Key."));
      QVERIFY(w->fileBox()->isVisible());
      Press(w, "cmdCancel");
    });
    t.Run("mnuHotKeys");
    QCOMPARE(t.s.hotKeys.entries.size(), before.entries.size());
    QVERIFY(!fs::exists(t.Data("HotKeys.dta")));
  }
};

QTEST_MAIN(AutomationWindowsTest)
#include "automation_windows_test.moc"
