// Everything the engine needs from a person or a device. The desktop table implements it with real
// windows and sound; the headless frontend answers from a script and records what it was asked.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "platform/display_records.h"

namespace rs {

// What the numeric input box of a message accepts: whole amounts, or the seed of one generator
// (the generators differ in how long a seed may be and whether it may have a fraction).
enum class InputKind : int8_t { Amount, SeedRng1or2, SeedRng3, SeedRng4or5 };

// One message window as the engine asks for it. `flags` is the message's bit set (buttons, input
// box, icon, default button); the decoded parts are given too so that no frontend decodes again.
struct MessageRequest {
  std::string text;  // lines separated by the character 13
  std::string title;
  int32_t helpId = 0;
  int16_t flags = 1;
  bool buttonShown[5] = {};  // OK, Yes, No, Cancel, Help
  bool inputBox = false;
  std::string inputText;  // start value of the input box
  InputKind inputKind = InputKind::Amount;
  int icon = 0;           // 0 none, else 1..3
  int defaultButton = 0;  // always a shown button when any is shown
};

// Which button (0 OK, 1 Yes, 2 No, 3 Cancel, 4 Help) closed the window, and the input box text.
struct MessageReply {
  int button = 0;
  std::string inputText;
};

// Both dice at one moment: top-left pixels on the table picture and the faces shown.
struct DicePicture {
  int16_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  int16_t face1 = 1, face2 = 1;
  int16_t style = 1;
};

// The live figures of fast play, after every roll.
struct HyperDriveFigures {
  int32_t rolls = 0;
  double hours = 0;  // rolls over the rolls counted as one hour
  int32_t bankroll = 0;
  double highest = 0;
  double lowest = 0;
};

// One traced line of an auto-bet run, as the steps window shows it.
struct StepTrace {
  std::string lineLabel;  // "Line #" and the line number
  std::string display;    // the line as the list shows it
  std::string status;     // "Status: " and what happened
};

// How the player leaves the steps window: go on with the next line, or stop automatic betting.
enum class StepChoice : int8_t { Next, Stop };

// The clock as the system reads it: a day number that changes with the date, and the seconds
// since midnight.
struct ClockReading {
  int32_t day = 0;
  double secondsSinceMidnight = 0;
};

// Window names the engine asks about, in the system's own spelling.
inline constexpr std::string_view kConfigureWindow = "frmConfigure";
inline constexpr std::string_view kMainWindow = "frmCrapTable";
inline constexpr std::string_view kFileWindowName = "frmFile";

class Frontend {
 public:
  virtual ~Frontend() = default;

  // Shows the message modally and returns once a shown button was pressed.
  virtual MessageReply AskMessage(const MessageRequest& request) = 0;
  // A notice without buttons: shown without waiting for an answer.
  virtual void ShowNotice(const MessageRequest& request) = 0;
  virtual void OpenHelp(int32_t topic) = 0;
  virtual bool MainWindowMinimised() = 0;
  virtual bool IsActiveWindow(std::string_view windowName) = 0;

  // The settle window, modal; returns the handling button pressed (0..4, an enabled one).
  virtual int AskSettle(const SettleWindow& window, int defaultButton) = 0;

  // `flags` is one of sound_flags (platform/sound_flags.h); an empty name with kNoWait stops the sound.
  virtual void PlaySound(std::string_view file, int flags) = 0;

  // One frame of the tumbling dice; the frontend keeps each frame up for a tenth of a second.
  virtual void ShowDiceFrame(const DicePicture& dice) = 0;
  virtual void ShowDiceAtRest(const DicePicture& dice) = 0;

  // The steps window, modal, after each traced line of an auto-bet run.
  virtual StepChoice ShowStep(const StepTrace& step) = 0;

  // Fast play started (true) or ended (false): the start buttons change their captions.
  virtual void HyperDriveChanged(bool running) = 0;
  // Called after every roll of fast play; a frontend shows the figures as often as it likes.
  virtual void ShowHyperDriveStatus(const HyperDriveFigures& figures) = 0;

  // The celebration of a broken bank limit: chips strewn over the table, drawn in order.
  virtual void ShowChipShower(std::span<const ChipRecord> chips) = 0;

  virtual void RequestRepaint() = 0;
  virtual void ProcessEvents() = 0;
  // Waits the given seconds while window events are processed (the pause between automatic rolls).
  virtual void WaitProcessingEvents(double seconds) = 0;
  virtual ClockReading Clock() = 0;
};

}  // namespace rs
