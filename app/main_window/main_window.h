// The main window "frmCrapTable": the table picture, its menus and the busy guard, and the table's
// side of the frontend (dice frames, chip shower, repaints).
#pragma once

#include <QDialog>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <memory>

#include "art/sprites.h"
#include "frontend/table_display.h"
#include "frontend/window_slot.h"
#include "main_window/game_flows.h"

class QAction;
class QMenu;

namespace rs {
struct Session;
}

namespace rs::app {

class BankrollPrinter;
class BankrollWindow;
class QtFrontend;
class SchedulerWindow;
class TableView;

class MainWindow : public QMainWindow, public TableDisplay {
  Q_OBJECT
 public:
  MainWindow(rs::Session& session, QtFrontend& frontend, std::unique_ptr<GameFiles> files,
             QWidget* parent = nullptr);
  ~MainWindow() override;

  TableView* table() const { return view_; }
  // The menu command with this object name ("mnuRoll", "mnuTakeDownAll", ...), for the tests.
  QAction* command(const char* name) const;

  // TableDisplay
  QWidget* Window() override { return this; }
  void ShowDiceFrame(const DicePicture& dice) override;
  void ShowDiceAtRest(const DicePicture& dice) override;
  void ShowChipShower(std::span<const ChipRecord> chips) override;
  void HyperDriveChanged(bool running) override;
  void ShowHyperDriveStatus(const HyperDriveFigures& figures) override;
  void RequestRepaint() override;
  bool CanOpenFromSteps(StepsView view) override;
  void OpenFromSteps(StepsView view, QWidget* over) override;
  // Options > Flags, and the flags window of the other windows: modal over parent.
  void ShowFlags(QWidget* over);

  void UpdateCaption();
  // The game scheduler, modeless: one window, raised when it is open already.
  void ShowScheduler();
  // Statistics > Bankroll: the bankroll window, modeless; shown again when already open.
  BankrollWindow& ShowBankroll();
  BankrollPrinter& bankrollPrinter() { return *printer_; }
  // The about window, modal; start-up shows it once after the window.
  void ShowAbout();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  QAction* AddCommand(QMenu* menu, const char* name, const QString& text, std::function<void()> run,
                      bool guarded = true);
  QAction* AddCheck(QMenu* menu, const char* name, const QString& text, std::function<void()> run,
                    bool guarded = true);
  void AddLater(QMenu* menu, const QString& text);
  void BuildGameMenu();
  void BuildActionMenu();
  void BuildOtherMenus();
  void SyncChecks();
  void ShowStopMessage();
  // The window's place and state as the game file keeps them.
  void RecordPlace();
  // A game just opened brings the place it was saved at, pulled back onto the screen.
  void TakeStoredPlace();

  rs::Session& s_;
  QtFrontend& frontend_;
  std::unique_ptr<GameFiles> files_;
  Sprites sprites_;
  TableView* view_;
  QMenu* setDiceMenu_ = nullptr;
  QAction* showSetDice_ = nullptr;
  QAction* hopPanel_ = nullptr;
  QAction* amountBox_ = nullptr;
  QAction* showAmounts_ = nullptr;
  std::unique_ptr<BankrollPrinter> printer_;
  WindowSlot<BankrollWindow> bankroll_;
  bool exitAccepted_ = false;
  QPointer<SchedulerWindow> scheduler_;
  // A close asked for during a roll waits for the roll to end, then runs the exit sequence once.
  QTimer closeAfterRoll_;
};

}  // namespace rs::app
