// The flags window and the steps window's buttons over the real table and frontend: a flag that a
// program set shows in the list and is set by hand there; the steps window opens the windows that
// exist and keeps the others' buttons disabled.
#include <QAction>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "automation/codes.h"
#include "automation/evaluate.h"
#include "automation/lines.h"
#include "frontend/printing.h"
#include "frontend/qt_frontend.h"
#include "frontend/steps_window.h"
#include "main_window/main_window.h"
#include "main_window/qt_game_files.h"
#include "modal.h"
#include "session.h"
#include "table/catalogue_setup.h"
#include "windows/flags_window.h"

using namespace rs;
using namespace rs::app;
using rs::app::testing::WhenModal;

namespace {

struct Desk {
  QTemporaryDir data;
  QtFrontend frontend{Folders{}};
  Session s{frontend};
  std::unique_ptr<MainWindow> window;

  Desk() {
    s.folders.data = data.path().toStdString();
    frontend.SetSession(&s);
    Bankroll(s.table) = 1000;
    s.windows.MouseToButtons = false;
    window = std::make_unique<MainWindow>(s, frontend, std::make_unique<QtGameFiles>());
    frontend.SetTableDisplay(window.get());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
  }

  // A program of one "Do this" block whose action sets the flag "Hot" True, run once.
  void RunProgramSettingAFlag() {
    AutoBetLine start;
    start.kind = line_kind::kDoThis;
    AutoBetLine set;
    set.kind = line_kind::kAction;
    set.code = 77;  // set a flag
    set.amount = -1;
    set.text = "Hot";
    s.autoBet.lines = {start, set};
    AutoBetProgramChanged(s);
    s.run.AutoBetActive = true;
    RunAutoBet(s);
  }
};

QStringList Rows(const FlagsWindow* w) {
  QStringList rows;
  for (int i = 0; i < w->list()->count(); ++i)
    rows << w->list()->item(i)->text();
  return rows;
}

}  // namespace

class FlagsStepsTest : public QObject {
  Q_OBJECT

 private slots:
  // Options > Flags lists the flag the program set; the set buttons write the flag itself.
  void theFlagsWindowShowsAndSetsAProgramsFlag() {
    Desk t;
    t.RunProgramSettingAFlag();
    QCOMPARE(t.s.autoBetRun.flags.size(), size_t{1});
    QStringList before, afterToggle, afterTrue;
    WhenModal([&](QWidget* modal) {
      auto* w = qobject_cast<FlagsWindow*>(modal);
      if (!w) return;
      before = Rows(w);
      w->list()->item(0)->setSelected(true);
      w->setButton(2)->click();  // toggle
      afterToggle = Rows(w);
      w->selectAllButton()->click();
      w->setButton(0)->click();
      afterTrue = Rows(w);
    });
    t.window->command("mnuFlags")->trigger();
    QCOMPARE(before, QStringList{"Hot - True"});
    QCOMPARE(afterToggle, QStringList{"Hot - False"});
    QCOMPARE(afterTrue, QStringList{"Hot - True"});
    QCOMPARE(t.s.autoBetRun.flags[0].FlagState, flag_state::kTurnedTrue);
  }

  // With no flags the list is empty and there is nothing to set.
  void noFlagsNoSetButtons() {
    Desk t;
    FlagsWindow w(t.s, t.window.get());
    w.show();
    QCOMPARE(w.list()->count(), 0);
    for (int i = 0; i < 3; ++i)
      QVERIFY(!w.setButton(i)->isVisible());
    QVERIFY(!w.selectAllButton()->isVisible());
  }

  // A flag just set False (state 10) reads False, and a toggle makes it True; the printout lists it
  // under its heading.
  void aFlagJustSetFalseTogglesToTrue() {
    Desk t;
    t.s.autoBetRun.flags = {{"Cold", flag_state::kTurnedFalse}};
    FlagsWindow w(t.s, t.window.get());
    QCOMPARE(Rows(&w), QStringList{"Cold - False"});
    w.list()->item(0)->setSelected(true);
    w.setButton(2)->click();
    QCOMPARE(Rows(&w), QStringList{"Cold - True"});
    const PrintDocument printed = BuildPrintDocument([&w](PrintSheet& sheet) { w.WritePrintout(sheet); });
    QStringList texts;
    for (const PrintItem& item : printed.pages.front().items)
      if (const auto* text = std::get_if<PrintText>(&item)) texts << text->text;
    texts.removeAll(QString());  // the empty line under the heading
    QCOMPARE(texts.size(), 4);
    QVERIFY(texts[0].startsWith("Ravelstone: untitled game at 0 rolls.  "));
    QCOMPARE(texts[1], QStringLiteral("Flag values for Auto-Bet file: untitled"));
    QCOMPARE(texts[2], QString(43, '_'));
    QCOMPARE(texts[3], QStringLiteral("Cold - True"));
  }

  // The steps window opens the flags and dice roll file windows over itself, every one of its
  // buttons is usable, and Next goes on.
  void theStepsWindowOpensTheWindowsItOffers() {
    Desk t;
    t.s.autoBetRun.flags = {{"Hot", flag_state::kTrue}};
    QStringList opened;
    int enabled = 0;
    WhenModal([&](QWidget* modal) {
      auto* steps = qobject_cast<StepsWindow*>(modal);
      if (!steps) return;
      for (int view = 0; view <= static_cast<int>(StepsView::Summary); ++view)
        enabled += steps->viewButton(static_cast<StepsView>(view))->isEnabled() ? 1 : 0;
      for (const StepsView view : {StepsView::Flags, StepsView::DiceRollFile}) {
        WhenModal([&opened](QWidget* inner) {
          opened << inner->metaObject()->className();
          inner->close();
        });
        steps->viewButton(view)->click();
      }
      steps->nextButton()->click();
    });
    const StepChoice choice = t.frontend.ShowStep({"Line # 1", " Do this . . .", "Status: started"});
    QVERIFY(choice == StepChoice::Next);
    QCOMPARE(opened, (QStringList{"rs::app::FlagsWindow", "rs::app::DiceRollWindow"}));
    QCOMPARE(enabled, 8);
  }
};

QTEST_MAIN(FlagsStepsTest)
#include "flags_steps_test.moc"
