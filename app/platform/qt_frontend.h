// The desktop table's frontend: the engine's questions become Qt windows, its sounds go to Qt
// Multimedia, and the table's own pictures are forwarded to the main window.
#pragma once

#include <string_view>

#include "game/folders.h"
#include "platform/frontend.h"
#include "platform/table_display.h"

namespace rs {
struct Session;
}

namespace rs::app {

// The display and the session come after construction through the two setters, because the
// frontend can exist before either of them. Both are borrowed and must outlive their use here.
class QtFrontend : public rs::Frontend {
 public:
  explicit QtFrontend(const rs::Folders& folders);
  ~QtFrontend() override;

  void SetSession(rs::Session* session);
  // Null is accepted and detaches the display; calls that would be forwarded then do nothing.
  void SetTableDisplay(TableDisplay* display);

  const rs::Folders& folders() const { return folders_; }
  rs::Session* session() const { return session_; }

  MessageReply AskMessage(const MessageRequest& request) override;
  void ShowNotice(const MessageRequest& request) override;
  void OpenHelp(int32_t topic) override;
  bool MainWindowMinimised() override;
  bool IsActiveWindow(std::string_view windowName) override;
  int AskSettle(const SettleWindow& window, int defaultButton) override;
  void PlaySound(std::string_view file, int flags) override;
  void ShowDiceFrame(const DicePicture& dice) override;
  void ShowDiceAtRest(const DicePicture& dice) override;
  StepChoice ShowStep(const StepTrace& step) override;
  void HyperDriveChanged(bool running) override;
  void ShowHyperDriveStatus(const HyperDriveFigures& figures) override;
  void ShowChipShower(std::span<const ChipRecord> chips) override;
  void RequestRepaint() override;
  void ProcessEvents() override;
  // Blocks the caller for the given time but keeps handling events, so session state read before
  // the call may have changed after it.
  void WaitProcessingEvents(double seconds) override;
  ClockReading Clock() override;

 private:
  // A copy, so the object passed to the constructor need not live on.
  rs::Folders folders_;
  rs::Session* session_ = nullptr;
  // Not owned. May be null, so check it before each use.
  TableDisplay* display_ = nullptr;
};

}  // namespace rs::app
