// The main window wired to the real Qt frontend as the program wires it: its own message, settle,
// steps and help windows, the dice animation's frame wait and the exit sequence.
#include <QApplication>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <vector>

#include "art/table_geometry.h"
#include "main_window/main_window.h"
#include "main_window/table_view.h"
#include "modal.h"
#include "platform/help_viewer.h"
#include "platform/message_window.h"
#include "platform/qt_frontend.h"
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
};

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
};

QTEST_MAIN(LiveTableTest)
#include "live_table_test.moc"
