// A frontend without windows or sound, for tests and the batch simulator: questions are answered
// from a script (else by the default button) and everything asked of it is recorded.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/frontend.h"

namespace rs {

class HeadlessFrontend final : public Frontend {
 public:
  // Queues the answer to the next question: the button index (0 OK, 1 Yes, 2 No, 3 Cancel, 4 Help)
  // and the text left in the input box.
  void Script(int button, std::string inputText = {}) { script_.push_back({button, std::move(inputText)}); }

  MessageReply AskMessage(const MessageRequest& request) override;
  void ShowNotice(const MessageRequest& request) override { messages.push_back(request); }
  void OpenHelp(int32_t topic) override { helpTopics.push_back(topic); }
  bool MainWindowMinimised() override { return minimised; }
  bool IsActiveWindow(std::string_view windowName) override { return windowName == activeWindow; }
  void PlaySound(std::string_view file, int flags) override { sounds.emplace_back(std::string(file), flags); }
  void ShowDiceFrame(const DicePicture& dice) override { diceFrames.push_back(dice); }
  void ShowDiceAtRest(const DicePicture& dice) override { diceAtRest.push_back(dice); }
  int AskSettle(const SettleWindow& window, int defaultButton) override;
  void ShowChipShower(std::span<const ChipRecord> chips) override {
    chipShowers.emplace_back(chips.begin(), chips.end());
  }
  StepChoice ShowStep(const StepTrace& step) override {
    steps.push_back(step);
    return stopAtStep > 0 && static_cast<int>(steps.size()) >= stopAtStep ? StepChoice::Stop
                                                                          : StepChoice::Next;
  }
  void HyperDriveChanged(bool running) override { hyperDriveChanges.push_back(running); }
  void ShowHyperDriveStatus(const HyperDriveFigures& figures) override {
    lastFigures = figures;
    if (whileShowingStatus) whileShowingStatus();
  }
  void RequestRepaint() override { ++repaints; }
  void ProcessEvents() override;
  // The clock moves on by the wait, so that paced loops see time pass without sleeping.
  void WaitProcessingEvents(double seconds) override;
  ClockReading Clock() override { return clock; }

  // Queues the button of the next settle window; without one the default button is pressed.
  void ScriptSettle(int button) { settleScript_.push_back(button); }

  // What was asked, in order.
  std::vector<MessageRequest> messages;
  std::vector<int32_t> helpTopics;
  std::vector<std::pair<std::string, int>> sounds;
  std::vector<DicePicture> diceFrames;
  std::vector<DicePicture> diceAtRest;
  std::vector<SettleWindow> settleWindows;
  std::vector<std::vector<ChipRecord>> chipShowers;
  double waited = 0;
  std::vector<bool> hyperDriveChanges;
  std::vector<StepTrace> steps;
  int stopAtStep = 0;  // the steps window's Stop is pressed at this traced line; 0 never
  HyperDriveFigures lastFigures;
  // Runs whenever events are processed: what a player could do at that moment (press stop, place a
  // bet). Tests and benchmarks set it.
  std::function<void()> whileProcessingEvents;
  // Runs whenever the live figures of fast play are shown: after each roll's settlement, before the
  // program runs. The simulator reads the settled table there.
  std::function<void()> whileShowingStatus;
  int repaints = 0;
  int eventPumps = 0;

  // What the engine reads.
  bool minimised = false;
  std::string activeWindow;
  ClockReading clock{0, 43200.0};

 private:
  std::deque<MessageReply> script_;
  std::deque<int> settleScript_;
};

}  // namespace rs
