#include "table/message.h"

#include "session.h"

namespace rs {

// Provisional: forwards the message as it stands.
void ShowMessage(Session& s) {
  MessageRequest r;
  r.text = s.msg.MsgText;
  r.title = s.msg.MsgTitle;
  r.helpId = s.msg.MsgHelpId;
  r.flags = s.msg.MsgFlags;
  const MessageReply reply = s.frontend->AskMessage(r);
  constexpr int16_t kAnswers[5] = {msg::kAnswerOk, msg::kAnswerYes, msg::kAnswerNo, msg::kAnswerCancel, msg::kAnswerOk};
  s.msg.MsgAnswer = kAnswers[reply.button >= 0 && reply.button < 5 ? reply.button : 0];
}

}  // namespace rs
