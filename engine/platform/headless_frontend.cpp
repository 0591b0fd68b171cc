#include "platform/headless_frontend.h"

namespace rs {

MessageReply HeadlessFrontend::AskMessage(const MessageRequest& request) {
  messages.push_back(request);
  if (script_.empty()) return {request.defaultButton, request.inputText};
  MessageReply reply = std::move(script_.front());
  script_.pop_front();
  return reply;
}

}  // namespace rs
