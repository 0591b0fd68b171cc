/*
 * Builds the table's window and joins its menus, the session and the frontend. A menu choice runs
 * through the wrapper made in AddCommand: busy check if asked for, the command, then SyncChecks
 * and a refresh of the view. The session holds the settings; check marks and caption are copied
 * from it, so a command changes the session and lets the sync follow. Dice frames, chip showers
 * and Hyper-Drive news come in through the TableDisplay methods and go on to the view, the
 * bankroll printer and an open bankroll window. Closing ends in closeEvent, which may put the
 * close off until a roll is over.
 */
#include "main_window/main_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QMoveEvent>
#include <QPainter>
#include <QScreen>
#include <QWindowStateChangeEvent>

#include "art/table_geometry.h"
#include "automation/automation_windows.h"
#include "config/configure_window.h"
#include "dice/dice_roll_file_window.h"
#include "frontend/qt_frontend.h"
#include "frontend/steps_window.h"
#include "game/file_window.h"
#include "game/window_place.h"
#include "main_window/table_commands.h"
#include "main_window/table_view.h"
#include "platform/help_topics.h"
#include "session.h"
#include "stats/bankroll_print.h"
#include "stats/bankroll_window.h"
#include "stats/statistics_windows.h"
#include "table/bet_commands.h"
#include "table/message.h"
#include "windows/about_window.h"
#include "windows/chip_stack_window.h"
#include "windows/file_window.h"
#include "windows/flags_window.h"
#include "windows/scheduler_window.h"

namespace rs::app {
namespace {

// SetDice looks its pair up with the same DiceCombination number, so the menu text and the dice it
// sets agree.
QString DiceText(int combination) {
  const DicePair d = DiceCombination(combination);
  return QStringLiteral("%1 - %2").arg(d.one).arg(d.two);
}

}  // namespace

// The order of the steps matters. The view must exist before a command can refresh it, and the
// menus must be built before SyncChecks, which uses the action pointers that BuildActionMenu fills
// in.
MainWindow::MainWindow(rs::Session& session, QtFrontend& frontend, std::unique_ptr<GameFiles> files,
                       QWidget* parent)
    : QMainWindow(parent),
      s_(session),
      frontend_(frontend),
      files_(std::move(files)),
      sprites_(devicePixelRatioF()),
      printer_(std::make_unique<BankrollPrinter>(session, this, [&frontend] { frontend.CloseNotice(); })) {
  // The length is passed along with the data, so the name need not end in a zero byte.
  setObjectName(QString::fromLatin1(rs::kMainWindow.data(), static_cast<int>(rs::kMainWindow.size())));
  view_ = new TableView(s_, sprites_, this);
  setCentralWidget(view_);
  view_->onCommandDone = [this] { SyncChecks(); };
  BuildGameMenu();
  BuildActionMenu();
  BuildOtherMenus();
  SyncChecks();
  // Measured after the menus are built, so that the bar's height hint takes in their titles and
  // the table picture keeps its full height.
  resize(kTableWidth, kTableHeight + menuBar()->sizeHint().height());
  UpdateCaption();
  closeAfterRoll_.setInterval(50);
  // Looks every 50 ms whether the roll has ended. The timer stops before close() so that a close
  // the player then cancels is not tried again at the next tick. The new close passes through
  // closeEvent from the top.
  connect(&closeAfterRoll_, &QTimer::timeout, this, [this] {
    if (s_.roll.InProgress) return;
    closeAfterRoll_.stop();
    close();
  });
}

// The frontend's windows die with this one; the frontend must not reach for it afterwards.
MainWindow::~MainWindow() {
  frontend_.SetTableDisplay(nullptr);
}

// The search goes down through the menus to their actions. The result is null when no action has
// the name.
QAction* MainWindow::command(const char* name) const {
  return findChild<QAction*>(QString::fromLatin1(name));
}

// Wraps the command so that the menus and the picture follow whatever it did to the session. A
// guarded command is dropped when BusyGuard returns true, even if the player has just agreed to
// interrupt: it must be chosen again. Pass guarded as false for commands that may run during
// automatic play or that make the check themselves.
QAction* MainWindow::AddCommand(QMenu* menu, const char* name, const QString& text, std::function<void()> run,
                                bool guarded) {
  QAction* action = menu->addAction(text);
  action->setObjectName(QString::fromLatin1(name));
  connect(action, &QAction::triggered, this, [this, run = std::move(run), guarded] {
    if (guarded && BusyGuard(s_)) {
      // Qt has already flipped a checkable action by the time it is triggered, so a refused
      // command needs its mark put back from the session.
      SyncChecks();
      return;
    }
    run();
    SyncChecks();
    view_->Refresh();
  });
  return action;
}

// The command must change the session's setting itself. The mark Qt flips on the click does not
// last: SyncChecks sets it again from the session after the run.
QAction* MainWindow::AddCheck(QMenu* menu, const char* name, const QString& text, std::function<void()> run,
                              bool guarded) {
  QAction* action = AddCommand(menu, name, text, std::move(run), guarded);
  action->setCheckable(true);
  return action;
}

// A command whose window comes later: present, but not yet usable.
void MainWindow::AddLater(QMenu* menu, const QString& text) {
  menu->addAction(text)->setEnabled(false);
}

void MainWindow::BuildGameMenu() {
  QMenu* game = menuBar()->addMenu(tr("&Game"));
  AddCommand(
      game, "mnuNew", tr("&New"), [this] { NewGameCommand(s_, *files_); }, false);
  AddCommand(
      game, "mnuOpen", tr("&Open..."),
      [this] {
        // A cancelled open leaves the window where it is. After a load, the place, the picture and
        // the keyboard focus are taken from the new game.
        if (!OpenGameCommand(s_, *files_)) return;
        TakeStoredPlace();
        FullRepaint(s_);
        if (s_.table.amountBox.shown) view_->amountBox()->setFocus();
      },
      false);
  AddCommand(
      game, "mnuSave", tr("&Save"), [this] { SaveGameCommand(s_, *files_); }, false)
      ->setShortcut(QKeySequence::Save);
  AddCommand(
      game, "mnuSaveAs", tr("Save &As..."), [this] { SaveGameAsCommand(s_, *files_); }, false);
  AddCommand(
      game, "mnuDelete", tr("&Delete..."),
      [this] { ShowFileWindow(s_, this, rs::file_caption::kDeleteGame); }, false);
  game->addSeparator();
  // Unguarded because closeEvent makes the busy check, for this command as for the window's own
  // close button.
  AddCommand(
      game, "mnuExit", tr("E&xit"), [this] { close(); }, false);
}

void MainWindow::BuildActionMenu() {
  QMenu* action = menuBar()->addMenu(tr("&Action"));
  // The Roll command is a right-button click on the table at (0, 0).
  AddCommand(
      action, "mnuRoll", tr("&Roll"),
      [this] {
        // ClickOnTable does the busy check and commits a shown amount box before it looks at the
        // button, so F5 obeys the same rules as the mouse. A right click returns before the hit is
        // looked at, so what lies at (0, 0) has no effect.
        ClickInput in;
        in.rightButton = true;
        ClickOnTable(s_, HitTest(s_, 0, 0), in);
      },
      false)
      ->setShortcut(Qt::Key_F5);
  // This command copies the mark, which Qt has already flipped, into the setting; the other checks
  // below invert the setting instead. Both ways leave mark and setting equal.
  showSetDice_ = AddCheck(
      action, "mnuShowSetDice", tr("Show Set &Dice"),
      [this] {
        // The menu and the set-dice chips follow the setting when the checks are synced.
        s_.windows.ShowSetDiceMenu = showSetDice_->isChecked();
        s_.run.GameModified = true;
        FullRepaint(s_);
      },
      false);
  setDiceMenu_ = action->addMenu(tr("Set Dice"));
  for (int n = 0; n < kDiceCombinations; ++n) {
    const std::string name = "mnuSetDice" + std::to_string(n);
    // The number is captured by value, so each entry keeps its own combination after the loop
    // moves on. The object names run from "mnuSetDice0" upwards.
    AddCommand(setDiceMenu_, name.c_str(), DiceText(n), [this, n] { SetDice(s_, n); });
  }
  setDiceMenu_->menuAction()->setVisible(false);
  action->addSeparator();
  AddCommand(action, "mnuBuy", tr("&Buy"), [this] { BuyCommand(s_); });
  AddCommand(action, "mnuCallOn", tr("Call O&N"), [this] { CallOnCommand(s_); });
  AddCommand(action, "mnuCallOff", tr("Call O&FF"), [this] { CallOffCommand(s_); });
  AddCommand(action, "mnuAllOn", tr("All Bets ON"), [this] { AllBetsOnOff(s_, true); });
  AddCommand(action, "mnuAllOff", tr("All Bets OFF"), [this] { AllBetsOnOff(s_, false); });
  AddCommand(action, "mnuRemove", tr("R&emove"), [this] { RemoveCommand(s_); });
  AddCommand(action, "mnuTakeDownAll", tr("&Take Down All Bets"), [this] { TakeDownAll(s_); });
  action->addSeparator();
  // Unguarded, so the panel can be switched while automatic play runs.
  hopPanel_ = AddCheck(
      action, "mnuHopPanel", tr("&Hop Panel"), [this] { ToggleHopPanel(s_); }, false);
  amountBox_ = AddCheck(action, "mnuAmountBox", tr("A&mount Box"), [this] {
    rs::AmountBox& box = s_.table.amountBox;
    box.shown = !box.shown;
    // A box that already stands on a bet or a chip stack opens there, for example on the one last
    // clicked while the box was hidden. Otherwise it starts on the Pass Line, since its index must
    // name a place that has chip coordinates.
    if (box.shown && !(IsBet(box.BetIndex) || IsChipStack(box.BetIndex))) MoveAmountBox(s_, bet::kPassLine);
    s_.run.GameModified = true;
    view_->Refresh();
    if (box.shown) view_->amountBox()->setFocus();
  });
  showAmounts_ = AddCheck(action, "mnuShowAmounts", tr("Show Amounts as &Numbers"), [this] {
    s_.table.ShowAmounts = !s_.table.ShowAmounts;
    FullRepaint(s_);
  });
}

void MainWindow::BuildOtherMenus() {
  QMenu* stats = menuBar()->addMenu(tr("&Statistics"));
  AddCommand(stats, "mnuBankroll", tr("&Bankroll..."), [this] { ShowBankroll(); });
  AddCommand(stats, "mnuStatistics", tr("&Statistics..."), [this] { ShowSummary(s_, this); });
  AddCommand(stats, "mnuBetTrend", tr("Bet &Trend..."), [this] { ShowBetTrend(s_, this); });
  AddCommand(stats, "mnuRollTable", tr("Roll T&able..."), [this] { ShowRollTable(s_, this); });
  AddCommand(stats, "mnuBetResults", tr("Bet &Results..."), [this] { ShowBetResults(s_, this); });
  AddCommand(stats, "mnuRollFrequency", tr("Roll &Frequency..."), [this] { ShowRollFrequency(s_, this); });
  AddCommand(stats, "mnuDiceRollFile", tr("&Dice Roll File..."), [this] {
    // The dialog lives for this one call. The repaint waits for exec() to return, so the table
    // shows whatever was changed in it.
    DiceRollWindow window(s_, frontend_, this);
    window.exec();
    FullRepaint(s_);
  });
  QMenu* options = menuBar()->addMenu(tr("&Options"));
  AddCommand(options, "mnuAutoBet", tr("Auto-&Bet..."), [this] { ShowAutoBetEditor(s_, this); });
  AddCommand(options, "mnuAutoPlay", tr("Auto-&Play..."), [this] { ShowAutoPlayWindow(s_, this); });
  AddCommand(options, "mnuHotKeys", tr("&Hot-Keys..."), [this] { ShowHotKeysWindow(s_, this); });
  AddCommand(options, "mnuChipStacks", tr("&Chip-Stacks..."), [this] {
    ChipStackWindow window(s_, frontend_, this);
    window.exec();
    FullRepaint(s_);
  });
  AddCommand(options, "mnuConfigure", tr("&Configure..."), [this] {
    ConfigureWindow window(s_, frontend_, this);
    window.exec();
    FullRepaint(s_);
  });
  AddCommand(options, "mnuScheduler", tr("Game &Scheduler..."), [this] { ShowScheduler(); });
  AddCommand(options, "mnuFlags", tr("&Flags..."), [this] { ShowFlags(this); });
  QMenu* help = menuBar()->addMenu(tr("&Help"));
  // The Help commands skip the busy check, so they open without asking the player to stop
  // automatic play.
  AddCommand(
      help, "mnuHelpContents", tr("&Contents"), [this] { s_.frontend->OpenHelp(help_topic::kContents); },
      false);
  AddCommand(
      help, "mnuHelpIndex", tr("&Index"), [this] { s_.frontend->OpenHelp(help_topic::kIndex); }, false);
  AddCommand(
      help, "mnuAbout", tr("&About Ravelstone..."), [this] { ShowAbout(); }, false);
}

// The window is made on first use and kept in bankroll_, and later calls redraw it and bring it
// forward. HyperDriveChanged and ShowHyperDriveStatus feed this window, not the modal one that
// OpenFromSteps makes.
BankrollWindow& MainWindow::ShowBankroll() {
  if (!bankroll_) bankroll_.Make(this, s_, *printer_, true);
  bankroll_->RedrawGraph(true);
  bankroll_->show();
  bankroll_->raise();
  bankroll_->activateWindow();
  return *bankroll_;
}

void MainWindow::ShowFlags(QWidget* over) {
  // The wait cursor covers just the building of the window. Qt stacks override cursors, so it must
  // be restored before exec(), or the player would work in the dialog under an hourglass.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  FlagsWindow flags(s_, over);
  QApplication::restoreOverrideCursor();
  flags.exec();
}

bool MainWindow::CanOpenFromSteps(StepsView) {
  return true;  // the table opens every window the steps window offers
}

// The caller's window is passed as the parent, so that what opens lies over it and not over the
// table. Bankroll is a separate window for this call, sharing the one printer, and Bet Trend uses
// its modal form.
void MainWindow::OpenFromSteps(StepsView view, QWidget* over) {
  switch (view) {
    case StepsView::Bankroll: {
      BankrollWindow bankroll(s_, *printer_, false, over);
      bankroll.exec();
      return;
    }
    case StepsView::ChipStacks: {
      ChipStackWindow stacks(s_, frontend_, over);
      stacks.exec();
      return;
    }
    case StepsView::Flags:
      ShowFlags(over);
      return;
    case StepsView::DiceRollFile: {
      DiceRollWindow dice(s_, frontend_, over);
      dice.exec();
      return;
    }
    case StepsView::BetResults:
      ShowBetResults(s_, over);
      return;
    case StepsView::BetTrend:
      ShowBetTrendModal(s_, over);
      return;
    case StepsView::RollTable:
      ShowRollTable(s_, over);
      return;
    case StepsView::Summary:
      ShowSummary(s_, over);
      return;
  }
}

void MainWindow::ShowAbout() {
  AboutWindow about(s_, sprites_, this);
  about.exec();
}

// Copies the settings from the session to the menus and the view. setChecked does not emit
// triggered, the signal the commands listen to, so syncing cannot run a command again.
void MainWindow::SyncChecks() {
  showSetDice_->setChecked(s_.windows.ShowSetDiceMenu);
  setDiceMenu_->menuAction()->setVisible(s_.windows.ShowSetDiceMenu);
  view_->setSetDiceShown(s_.windows.ShowSetDiceMenu);
  hopPanel_->setChecked(s_.table.HopPanelShown);
  amountBox_->setChecked(s_.table.amountBox.shown);
  showAmounts_->setChecked(s_.table.ShowAmounts);
  UpdateCaption();
}

void MainWindow::UpdateCaption() {
  setWindowTitle(QString::fromStdString(WindowCaption(s_, isMinimized())));
}

void MainWindow::ShowStopMessage() {
  if (s_.run.StopMessage.empty()) return;
  // Copied first, because ClearStop is given the very state that holds the text. Clearing comes
  // before the message, so a window change while it is open does not find the same stop still
  // waiting.
  const std::string text = s_.run.StopMessage;
  ClearStop(s_.run);
  ShowMessage(s_, text, "Hyper-Drive Stopped", help_topic::kHyperDrive, msg::kOk);
}

void MainWindow::TakeStoredPlace() {
  if (s_.windows.MainWindowState == rs::kWindowMaximised) showMaximized();
  if (!s_.windows.MoveToStoredPlace) return;
  // The request is used up even when the window is maximised and stays put, so a later call does
  // not move it for an old request.
  s_.windows.MoveToStoredPlace = false;
  if (isMaximized()) return;
  // This area spans the whole virtual desktop, so a place on a second monitor counts as on screen.
  // The frame's size is used because move() places the frame, not the client area.
  const QRect area = screen()->availableVirtualGeometry();
  const rs::ScreenPlace place =
      rs::StoredPlaceOnScreen({s_.windows.MainLeft, s_.windows.MainTop}, frameGeometry().width(),
                              frameGeometry().height(), {area.x(), area.y(), area.width(), area.height()});
  move(place.left, place.top);
}

void MainWindow::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  RecordPlace();
}

void MainWindow::RecordPlace() {
  // A maximised or minimised window keeps the place it will come back to.
  if (!isMaximized() && !isMinimized()) {
    // x() and y() include the window frame, as move() does, so saving and reopening does not shift
    // the window by its title bar.
    s_.windows.MainLeft = x();
    s_.windows.MainTop = y();
  }
  // A window that is merely minimised is stored as 0, so a saved game does not ask for a minimised
  // window.
  s_.windows.MainWindowState = isMaximized() ? rs::kWindowMaximised : 0;
}

void MainWindow::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() != QEvent::WindowStateChange) return;
  RecordPlace();
  UpdateCaption();
  // A stop message waits while the window is minimised and appears at the next state change that
  // leaves it visible, such as a restore.
  if (!isMinimized()) ShowStopMessage();
}

// A close can be refused at three points: automatic play is busy, a roll is under way, or
// ExitCommand returns false. With a roll under way the timer calls close() again later, and that
// call makes the same checks afresh.
void MainWindow::closeEvent(QCloseEvent* event) {
  if (exitAccepted_) {
    event->accept();
    return;
  }
  // Refused first, so that every early return below leaves the window open.
  event->ignore();
  if (BusyGuard(s_)) return;
  if (s_.roll.InProgress) {
    s_.run.KeepRolling = false;  // continuous rolling ends with this roll
    closeAfterRoll_.start();
    return;
  }
  if (!ExitCommand(s_, *files_)) return;
  // A further close event, such as one sent as the application quits, now passes at once and does
  // not repeat the save questions.
  exitAccepted_ = true;
  printer_->EndDocument();  // graphs still gathering on a printed page go out
  event->accept();
}

void MainWindow::ShowDiceFrame(const DicePicture& dice) {
  view_->setDice(dice);
}

void MainWindow::ShowDiceAtRest(const DicePicture& dice) {
  view_->setDice(dice);
}

void MainWindow::ShowChipShower(std::span<const ChipRecord> chips) {
  view_->ShowShower(chips);
}

// Pending prints are offered once the run has ended. The bankroll window is told only if it
// exists.
void MainWindow::HyperDriveChanged(bool running) {
  UpdateCaption();
  view_->update();
  if (!running) printer_->OfferPendingPrints();
  if (bankroll_) bankroll_->HyperDriveChanged(running);
}

// FullRepaint does not call RequestRepaint while Hyper-Drive runs, so filled pages are printed
// from here during a run.
void MainWindow::ShowHyperDriveStatus(const HyperDriveFigures& figures) {
  printer_->PrintFilledPage();
  if (bankroll_) bankroll_->ShowFigures(figures);
}

// The table's answer to FullRepaint. The session may have changed without a menu command, so the
// checks and caption are synced along with the picture.
void MainWindow::RequestRepaint() {
  printer_->PrintFilledPage();
  SyncChecks();
  view_->Refresh();
}

}  // namespace rs::app

namespace rs::app {

void MainWindow::ShowScheduler() {
  // The window deletes itself when closed, and the QPointer then turns null, so the next call
  // builds a new one instead of using a dead pointer.
  if (!scheduler_) {
    scheduler_ = new SchedulerWindow(s_, frontend_, this);
    scheduler_->setAttribute(Qt::WA_DeleteOnClose);
    scheduler_->onScheduleEnded = [this] { FullRepaint(s_); };
  }
  scheduler_->show();
  scheduler_->raise();
  scheduler_->activateWindow();
}

}  // namespace rs::app
