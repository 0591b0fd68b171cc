// The message window, the model part: which buttons, icon and input box a message shows, when it
// is shown at all, and what the pressed button means.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/frontend.h"

namespace rs {

struct Session;

// Button bits of MsgFlags and the answers they give.
namespace msg {
inline constexpr int16_t kOk = 1;
inline constexpr int16_t kYes = 2;
inline constexpr int16_t kNo = 4;
inline constexpr int16_t kCancel = 8;
inline constexpr int16_t kHelp = 16;
inline constexpr int16_t kInputBox = 128;
inline constexpr int16_t kIcon1 = 256;
inline constexpr int16_t kIcon2 = 512;
inline constexpr int16_t kIcon3 = 1024;
inline constexpr int kDefaultButtonUnit = 4096;
// The two questions the program asks most: Yes and No with the question icon, and which is the default.
inline constexpr int16_t kYesNoDefaultYes = kYes + kNo + kIcon3 + 1 * kDefaultButtonUnit;  // 5126
inline constexpr int16_t kYesNoDefaultNo = kYes + kNo + kIcon3 + 2 * kDefaultButtonUnit;   // 9222
// A notice the player acknowledges: OK with the warning icon.
inline constexpr int16_t kOkNotice = kOk + kIcon2;  // 513

inline constexpr int16_t kAnswerOk = 1;
inline constexpr int16_t kAnswerCancel = 2;
inline constexpr int16_t kAnswerYes = 6;
inline constexpr int16_t kAnswerNo = 7;

// Button indices, in the order of the button row.
inline constexpr int kButtonCount = 5;
inline constexpr int kOkButton = 0;
inline constexpr int kYesButton = 1;
inline constexpr int kNoButton = 2;
inline constexpr int kCancelButton = 3;
inline constexpr int kHelpButton = 4;

// A Yes to a question with this title while automatic betting is on stops it at once.
inline constexpr std::string_view kAutoBetActiveTitle = "Auto-Bet Active";
inline constexpr std::string_view kAutoBettingInterrupted = "Auto-Betting interrupted.";

// Closing the window sets the auto-bet pacing time this far back, so that a run's minimum duration
// is already over: the time the player spent on the message was pause enough.
inline constexpr double kPacingLead = 0.6;
}  // namespace msg

struct Messages {
  std::string MsgText;  // lines separated by the character 13
  std::string MsgTitle;
  int32_t MsgHelpId = 0;
  int16_t MsgFlags = 1;
  int16_t MsgAnswer = 0;
  std::string MsgInput;  // start value of the input box
  InputKind MsgInputKind = InputKind::Amount;
};

// The buttons, input box, icon and default button of s.msg, with its texts copied. A default
// button that is not shown falls back to the first shown button.
MessageRequest DecodeMessage(const Messages& m);

// Shows the message described by s.msg (style 1, modal) and leaves the answer in MsgAnswer; an
// input box leaves its number in s.change.RequestedChange. Nothing is shown while the main window
// is minimised, nor a plain notice during Hyper-Drive.
void ShowMessage(Session& s);

// Fills the four shared values, shows the message and returns the answer.
int16_t ShowMessage(Session& s, std::string text, std::string title, int32_t helpId, int16_t flags);

// A prompt for a number (OK and the input box), pre-filled with `start`. The number entered, or
// `current` when the prompt was not answered with OK (or, the table being minimised, not shown).
double AskForNumber(Session& s, std::string text, std::string title, int32_t helpId, std::string start,
                    InputKind kind, double current);

// What pressing button `index` (0 OK, 1 Yes, 2 No, 3 Cancel, 4 Help) does, with `inputText` left
// in the input box; an index outside the row counts as OK.
void PressMessageButton(Session& s, int index, std::string_view inputText);

}  // namespace rs
