// The desktop table's frontend: the engine's questions become Qt windows, its sounds go to Qt
// Multimedia, and the table's own pictures are forwarded to the main window.
#pragma once

#include <QElapsedTimer>
#include <cstdint>
#include <memory>
#include <string_view>

#include "frontend/input_gate.h"
#include "frontend/table_display.h"
#include "frontend/window_slot.h"
#include "game/folders.h"
#include "platform/frontend.h"

class QWidget;

namespace rs {
struct Session;
}

namespace rs::app {

class HelpViewer;
class MessageWindow;
class SettleDialog;
class SoundPlayer;
class StepsWindow;

class QtFrontend : public rs::Frontend {
 public:
  explicit QtFrontend(const rs::Folders& folders);
  ~QtFrontend() override;

  void SetSession(rs::Session* session);
  void SetTableDisplay(TableDisplay* display);
  // When on (the game's setting), a button of the message or settle window that takes the focus
  // brings the pointer; without a session it is on.
  bool mouseToButtons() const;

  const rs::Folders& folders() const { return folders_; }
  rs::Session* session() const { return session_; }
  SoundPlayer& soundPlayer();
  HelpViewer& helpViewer();

  MessageReply AskMessage(const MessageRequest& request) override;
  void ShowNotice(const MessageRequest& request) override;
  void OpenHelp(int32_t topic) override;
  bool MainWindowMinimised() override;
  bool IsActiveWindow(std::string_view windowName) override;
  int AskSettle(const rs::SettleWindow& window, int defaultButton) override;
  void PlaySound(std::string_view file, int flags) override;
  void ShowDiceFrame(const DicePicture& dice) override;
  void ShowDiceAtRest(const DicePicture& dice) override;
  StepChoice ShowStep(const StepTrace& step) override;
  void HyperDriveChanged(bool running) override;
  void ShowHyperDriveStatus(const HyperDriveFigures& figures) override;
  void ShowChipShower(std::span<const ChipRecord> chips) override;
  void RequestRepaint() override;
  void ProcessEvents() override;
  void WaitProcessingEvents(double seconds) override;
  ClockReading Clock() override;

  // Hides the notice shown without buttons ("Preparing output for printer.") once its work is done.
  void CloseNotice();

 private:
  QWidget* MainWindow() const;
  // Input is dropped while a roll is in progress, except at the points where the engine lets
  // window events through (the Auto-Play wait, the Hyper-Drive loop point).
  bool InputClosed() const;
  // A wait on the clock that keeps the windows painted; whether input is taken is the gate's business.
  void Pause(double seconds);
  MessageWindow& Messages();
  // During Hyper-Drive the loop asks for events after every roll; they are processed only every
  // ~20 ms of wall time and the figures forwarded a few times a second, so that the desktop plays
  // nearly as fast as the batch simulator.
  bool HyperDrivePumpDue();
  void ShowHeldBackFigures();

  rs::Folders folders_;
  rs::Session* session_ = nullptr;
  TableDisplay* display_ = nullptr;
  WindowSlot<MessageWindow> message_;
  WindowSlot<MessageWindow> notice_;
  WindowSlot<SettleDialog> settle_;
  WindowSlot<StepsWindow> steps_;
  WindowSlot<HelpViewer> help_;
  std::unique_ptr<SoundPlayer> sound_;
  HyperDriveFigures figures_;
  bool figuresHeldBack_ = false;  // figures_ newer than what the display shows
  int rollsSinceClockRead_ = 0;
  QElapsedTimer pumpClock_;
  QElapsedTimer figuresClock_;
  QElapsedTimer offsetClock_;
  qint64 utcOffsetMs_ = 0;
  int openWaits_ = 0;  // nesting of the waits that take the player's input
  InputGate gate_{[this] { return InputClosed(); }};
};

}  // namespace rs::app
