// The message window, the model part: which buttons, icon and input box a message shows, when it
// is shown at all, and what the pressed button means.
#pragma once

#include <cstdint>
#include <string>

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

inline constexpr int16_t kAnswerOk = 1;
inline constexpr int16_t kAnswerCancel = 2;
inline constexpr int16_t kAnswerYes = 6;
inline constexpr int16_t kAnswerNo = 7;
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

// Shows the message described by s.msg (style 1, modal) and leaves the answer in MsgAnswer; an
// input box leaves its number in s.change.RequestedChange.
void ShowMessage(Session& s);

}  // namespace rs
