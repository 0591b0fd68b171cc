#include "table/message.h"

#include <cstdint>

#include "platform/number_parse.h"
#include "session.h"

namespace rs {

namespace {

uint16_t Bits(int16_t flags) {
  return static_cast<uint16_t>(flags);
}

bool ButtonShown(int16_t flags, int index) {
  return (Bits(flags) >> index) & 1u;
}

constexpr uint16_t kAllButtons = msg::kOk | msg::kYes | msg::kNo | msg::kCancel | msg::kHelp;

bool HasButton(int16_t flags) {
  return (Bits(flags) & kAllButtons) != 0;
}

// At most an OK button and no input box: nothing waits on the answer, so it may be dropped.
bool IsPlainNotice(int16_t flags) {
  return (Bits(flags) & (kAllButtons & ~msg::kOk)) == 0 && (Bits(flags) & msg::kInputBox) == 0;
}

// The high four bits name the default button; one that is not shown (some questions name OK
// without showing it) gives way to the first shown button.
int DefaultButton(int16_t flags) {
  const int named = Bits(flags) / msg::kDefaultButtonUnit;
  if (named < msg::kButtonCount && ButtonShown(flags, named)) return named;
  for (int i = 0; i < msg::kButtonCount; ++i) {
    if (ButtonShown(flags, i)) return i;
  }
  return msg::kOkButton;
}

// Bits tested in order, so the last one set wins.
int Icon(int16_t flags) {
  int icon = 0;
  if (Bits(flags) & msg::kIcon1) icon = 1;
  if (Bits(flags) & msg::kIcon2) icon = 2;
  if (Bits(flags) & msg::kIcon3) icon = 3;
  return icon;
}

int16_t AnswerOf(int index) {
  constexpr int16_t kAnswers[msg::kButtonCount] = {msg::kAnswerOk, msg::kAnswerYes, msg::kAnswerNo,
                                                   msg::kAnswerCancel, msg::kAnswerOk};
  return index >= 0 && index < msg::kButtonCount ? kAnswers[index] : msg::kAnswerOk;
}

// The answer for a question nobody could see: the most cautious button it offers.
int16_t SafeAnswer(int16_t flags) {
  if (ButtonShown(flags, msg::kCancelButton)) return msg::kAnswerCancel;
  if (ButtonShown(flags, msg::kNoButton)) return msg::kAnswerNo;
  return AnswerOf(DefaultButton(flags));
}

void StopAutomaticPlay(RunFlags& run) {
  run.AutoBetActive = false;
  run.KeepRolling = false;
}

}  // namespace

MessageRequest DecodeMessage(const Messages& m) {
  MessageRequest r;
  r.text = m.MsgText;
  r.title = m.MsgTitle;
  r.helpId = m.MsgHelpId;
  r.flags = m.MsgFlags;
  for (int i = 0; i < msg::kButtonCount; ++i)
    r.buttonShown[i] = ButtonShown(m.MsgFlags, i);
  r.inputBox = (Bits(m.MsgFlags) & msg::kInputBox) != 0;
  r.inputText = m.MsgInput;
  r.inputKind = m.MsgInputKind;
  r.icon = Icon(m.MsgFlags);
  r.defaultButton = DefaultButton(m.MsgFlags);
  return r;
}

void ShowMessage(Session& s) {
  const int16_t flags = s.msg.MsgFlags;
  // Decided on the flags alone, so that a dropped notice costs no string work in fast play.
  if (s.run.HyperDriveRunning && IsPlainNotice(flags)) return;
  if (s.frontend->MainWindowMinimised()) {
    if (IsPlainNotice(flags)) return;
    // The caller acts on the answer, so it must not be a stale one.
    StopAutomaticPlay(s.run);
    s.msg.MsgAnswer = SafeAnswer(flags);
    return;
  }
  const MessageRequest request = DecodeMessage(s.msg);
  if (!HasButton(flags)) {
    // Without a button a modal window could never close.
    s.frontend->ShowNotice(request);
    return;
  }
  const MessageReply reply = s.frontend->AskMessage(request);
  PressMessageButton(s, reply.button, reply.inputText);
}

int16_t ShowMessage(Session& s, std::string text, std::string title, int32_t helpId, int16_t flags) {
  s.msg.MsgText = std::move(text);
  s.msg.MsgTitle = std::move(title);
  s.msg.MsgHelpId = helpId;
  s.msg.MsgFlags = flags;
  ShowMessage(s);
  return s.msg.MsgAnswer;
}

double AskForNumber(Session& s, std::string text, std::string title, int32_t helpId, std::string start,
                    InputKind kind, double current) {
  s.msg.MsgInput = std::move(start);
  s.msg.MsgInputKind = kind;
  // An unseen prompt answers without touching the number, which therefore starts as the current one.
  s.change.RequestedChange = current;
  const int16_t answer = ShowMessage(s, std::move(text), std::move(title), helpId,
                                     static_cast<int16_t>(msg::kOk | msg::kInputBox));
  return answer == msg::kAnswerOk ? s.change.RequestedChange : current;
}

void PressMessageButton(Session& s, int index, std::string_view inputText) {
  s.msg.MsgAnswer = AnswerOf(index);
  if (index == msg::kHelpButton) s.frontend->OpenHelp(s.msg.MsgHelpId);
  // Stopped here rather than by the caller, so that the running loop sees it first.
  if (s.msg.MsgAnswer == msg::kAnswerYes && s.run.AutoBetActive &&
      s.msg.MsgTitle == msg::kAutoBetActiveTitle) {
    StopAutomaticPlay(s.run);
    if (s.run.HyperDriveRunning)
      SetStop(s.run, StopCause::AutoBetMessage, std::string(msg::kAutoBettingInterrupted));
  }
  if (Bits(s.msg.MsgFlags) & msg::kInputBox) s.change.RequestedChange = ValueOfText(inputText);
  s.run.PacingTime = s.frontend->Clock().secondsSinceMidnight - msg::kPacingLead;
}

}  // namespace rs
