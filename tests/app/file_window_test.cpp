// The program's own file window, driven as a player drives it: a name typed or clicked and OK
// pressed, from the Game menu and from the entry point the other windows call. Questions inside
// the window are answered by a scripted headless frontend.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include "automation/strategy_text.h"
#include "frontend/file_window_driver.h"
#include "frontend/modal.h"
#include "frontend/qt_frontend.h"
#include "game/file_window.h"
#include "game/game_file.h"
#include "main_window/main_window.h"
#include "main_window/qt_game_files.h"
#include "platform/headless_frontend.h"
#include "session.h"
#include "table/bets.h"
#include "table/catalogue_setup.h"
#include "table/message.h"
#include "table_game.h"
#include "windows/file_window.h"

using namespace rs;
using namespace rs::app;
using rs::app::testing::AsFileWindow;
using rs::app::testing::TypeAndOk;
using rs::app::testing::WhenFileWindow;
using rs::app::testing::WhenModal;

namespace {

namespace fs = std::filesystem;

struct Game : rs::app::testing::TableGame {
  std::string LastTitle() const { return headless.messages.empty() ? "" : headless.messages.back().title; }
};

void WriteBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace

class FileWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Save As completes a bare name with ".crp" and names the game after it; Open brings the saved
  // game back over a changed one.
  void aGameRoundTripsThroughSaveAsAndOpen() {
    Game t;
    Bankroll(t.s.table) = 1234;
    t.s.run.GameModified = true;
    WhenFileWindow("mygame");
    t.Run("mnuSaveAs");
    QVERIFY(fs::exists(t.Data("mygame.crp")));
    QCOMPARE(QString::fromStdString(t.s.game.CurrentGameFile), QString::fromStdString(t.Data("mygame.crp")));
    QVERIFY(t.window->windowTitle().endsWith("mygame.crp)"));
    QVERIFY(!t.s.run.GameModified);

    Bankroll(t.s.table) = 7;
    QString offered;
    WhenModal([&offered](QWidget* modal) {
      FileWindow* w = AsFileWindow(modal);
      if (!w) return;
      offered = w->nameBox()->text();  // the window reopens with the name it closed with
      TypeAndOk(w, "mygame.");
    });
    t.Run("mnuOpen");
    QCOMPARE(offered, QStringLiteral("mygame"));
    QCOMPARE(Bankroll(t.s.table), 1234);
    QCOMPARE(t.s.msg.MsgAnswer, msg::kAnswerOk);
  }

  // A cancelled Save As writes nothing and leaves the game untitled and modified.
  void aCancelledSaveAsWritesNothing() {
    Game t;
    t.s.run.GameModified = true;
    WhenModal([](QWidget* modal) {
      QTest::mouseClick(modal->findChild<QPushButton*>("cmdCancel"), Qt::LeftButton);
    });
    t.Run("mnuSaveAs");
    QVERIFY(t.s.game.CurrentGameFile.empty());
    QVERIFY(t.s.run.GameModified);
    QCOMPARE(t.s.msg.MsgAnswer, msg::kAnswerCancel);
    QVERIFY(fs::is_empty(t.s.folders.data));
  }

  // A game whose stored place lies off the screen comes back onto it.
  void anOpenedGameTakesItsPlaceOnTheScreen() {
    Game t;
    t.s.windows.MainLeft = 90000;
    t.s.windows.MainTop = 40;
    std::error_code ec;
    QVERIFY(SaveGame(t.s, t.Data("far.crp"), ec));
    t.s.game.CurrentGameFile.clear();
    WhenFileWindow("far");
    t.Run("mnuOpen");
    QCOMPARE(t.window->x(), t.window->screen()->availableVirtualGeometry().x() + 200);
    QVERIFY(!t.s.windows.MoveToStoredPlace);
  }

  // A game the simulator set up and saved opens at the table with its settings and its bankroll.
  void aGameTheSimulatorSavedOpens() {
    Game t;
    const std::string command = std::string(RAVELSTONE_SIM) +
                                " run --set BeginningBankroll=2500 --set TableMinimum=15 --set "
                                "AllowNegativeBankroll=0 --rolls 30 --quiet --csv --save-game '" +
                                t.Data("fromsim.crp").string() + "' >/dev/null";
    QCOMPARE(std::system(command.c_str()), 0);
    WhenFileWindow("fromsim");
    t.Run("mnuOpen");
    QCOMPARE(QString::fromStdString(t.s.game.CurrentGameFile), QString::fromStdString(t.Data("fromsim.crp")));
    QCOMPARE(t.s.table.TableMinimum, 15);
    QVERIFY(!t.s.table.AllowNegativeBankroll);
    QCOMPARE(t.s.stats.RollCount[0], 30);
    QCOMPARE(Bankroll(t.s.table), 2500);  // no program played: the beginning bankroll
    QVERIFY(t.headless.messages.empty());
  }

  // Files that are not whole games are refused with the window kept open and the game unchanged:
  // foreign or cut-off files with the loader's own message, unreadable ones with the file-name
  // notice, never as done.
  void aRefusedGameKeepsTheWindowOpen() {
    const struct {
      const char* name;
      const char* title;
    } cases[] = {
        {"foreign.crp", "Unable to Open Ravelstone Game File"},
        {"cut.crp", "Unable to Open Ravelstone Game File"},
        {"missing.crp", "Error"},  // the load cannot read it: -1, a failure
        {"folder.crp", "Unable to Open Ravelstone Game File"},
    };
    for (const auto& c : cases) {
      Game t;
      t.headless.activeWindow = kFileWindowName;
      WriteBytes(t.Data("foreign.crp"), std::string(600, 'x'));
      std::error_code ec;
      Bankroll(t.s.table) = 555;
      QVERIFY(SaveGame(t.s, t.Data("whole.crp"), ec));
      fs::copy_file(t.Data("whole.crp"), t.Data("cut.crp"));
      fs::resize_file(t.Data("cut.crp"), 256 * 3 + 10);
      fs::create_directory(t.Data("folder.crp"));
      t.s.game.CurrentGameFile.clear();
      Bankroll(t.s.table) = 42;
      bool stayedOpen = false;
      WhenFileWindow(QString::fromLatin1(c.name), &stayedOpen);
      t.Run("mnuOpen");
      QVERIFY2(stayedOpen, c.name);
      QCOMPARE(QString::fromStdString(t.LastTitle()), QString::fromLatin1(c.title));
      QCOMPARE(Bankroll(t.s.table), 42);
      QCOMPARE(t.s.msg.MsgAnswer, msg::kAnswerCancel);
    }
  }

  // Delete asks, removes the file and stays open for the next one; No keeps the file.
  void deleteAsksAndStaysOpen() {
    for (const bool agree : {true, false}) {
      Game t;
      WriteBytes(t.Data("old.crp"), "x");
      t.headless.Script(agree ? 1 : 2);
      QString nameAfter;
      int listed = -1;
      bool stayedOpen = false;
      WhenModal([&](QWidget* modal) {
        FileWindow* w = AsFileWindow(modal);
        if (!w) return;
        QCOMPARE(w->fileList()->count(), 1);
        QTest::mouseClick(w->fileList()->viewport(), Qt::LeftButton, {},
                          w->fileList()->visualItemRect(w->fileList()->item(0)).center());
        QCOMPARE(w->nameBox()->text(), QStringLiteral("old.crp"));
        QTest::mouseClick(w->findChild<QPushButton*>("cmdOK"), Qt::LeftButton);
        stayedOpen = w->isVisible();
        nameAfter = w->nameBox()->text();
        listed = w->fileList()->count();
      });
      t.Run("mnuDelete");
      QVERIFY(stayedOpen);
      QCOMPARE(fs::exists(t.Data("old.crp")), !agree);
      QCOMPARE(listed, agree ? 0 : 1);
      QCOMPARE(nameAfter.isEmpty(), agree);
      QCOMPARE(QString::fromStdString(t.headless.messages.front().title), QStringLiteral("Delete Game File"));
    }
  }

  // The entry point the auto-bet editor calls: a program saved under a typed name comes back.
  // A ".log" name is refused for saving with the notice naming ".bet", and nothing is written.
  void anAutoBetFileRoundTrips() {
    Game t;
    StrategyTextError error;
    std::optional<AutoBet> program = ReadStrategyText(t.s, "Bet $10 on Pass Line\n", error);
    QVERIFY(program);
    t.s.autoBet = *program;
    const std::string written = WriteStrategyText(t.s.autoBet);
    t.s.autoBetEditor.AutoBetsUnsaved = true;

    bool stayedOpen = false;
    WhenFileWindow("strategy.log", &stayedOpen);
    QCOMPARE(ShowFileWindow(t.s, t.window.get(), file_caption::kSaveAutoBetAs), msg::kAnswerCancel);
    QVERIFY(stayedOpen);
    QVERIFY(
        t.headless.messages.back().text.ends_with("The extension used for Auto-bet file names is:  .bet"));
    QVERIFY(!fs::exists(t.Data("strategy.log")));

    WhenFileWindow("strategy");
    QCOMPARE(ShowFileWindow(t.s, t.window.get(), file_caption::kSaveAutoBetAs), msg::kAnswerOk);
    QVERIFY(fs::exists(t.Data("strategy.bet")));
    QVERIFY(!t.s.autoBetEditor.AutoBetsUnsaved);

    t.s.autoBet.lines.clear();
    WhenFileWindow("strategy.bet");
    QCOMPARE(ShowFileWindow(t.s, t.window.get(), file_caption::kOpenAutoBet), msg::kAnswerOk);
    QCOMPARE(WriteStrategyText(t.s.autoBet), written);
    QCOMPARE(QString::fromStdString(t.s.autoBetEditor.CurrentAutoBetFile.string()),
             QString::fromStdString(t.Data("strategy.bet")));
  }

  // The lists: only the pattern's files, folders entered and left, typing scrolls the file list
  // to the first name that begins with the text.
  void theListsFollowTheFolderAndTheTyping() {
    Game t;
    for (int i = 0; i < 40; ++i)
      WriteBytes(t.Data(QStringLiteral("g%1.crp").arg(i, 2, 10, QChar('0')).toLatin1()), "x");
    WriteBytes(t.Data("notes.txt"), "x");
    fs::create_directory(t.Data("inner"));
    WriteBytes(t.Data("inner/deep.crp"), "x");
    WhenModal([&t](QWidget* modal) {
      FileWindow* w = AsFileWindow(modal);
      if (!w) return;
      QCOMPARE(w->fileList()->count(), 40);
      QListWidget* list = w->fileList();
      const auto shown = [list](int row) {
        return list->viewport()->rect().contains(list->visualItemRect(list->item(row)));
      };
      QVERIFY(!shown(30));
      QTest::keyClicks(w->nameBox(), "g3");
      QVERIFY(shown(30));
      const QList<QListWidgetItem*> inner = w->folderList()->findItems("inner", Qt::MatchExactly);
      QCOMPARE(inner.size(), 1);
      emit w->folderList()->itemActivated(inner.front());
      QCOMPARE(w->shownFolder(), QString::fromStdString(t.Data("inner/").string()));
      QCOMPARE(w->fileList()->count(), 1);
      emit w->folderList()->itemActivated(w->folderList()->item(0));  // ".."
      QCOMPARE(w->fileList()->count(), 40);
    });
    ShowFileWindow(t.s, t.window.get(), file_caption::kOpenGame);
  }
};

QTEST_MAIN(FileWindowTest)
#include "file_window_test.moc"
