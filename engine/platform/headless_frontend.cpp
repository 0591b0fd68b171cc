/*
 * Each question is recorded first, then answered from the front of its own queue, or with the
 * caller's default once that queue is empty.
 */
#include "platform/headless_frontend.h"

namespace rs {

MessageReply HeadlessFrontend::AskMessage(const MessageRequest& request) {
  messages.push_back(request);
  if (script_.empty()) return {request.defaultButton, request.inputText};
  MessageReply reply = std::move(script_.front());
  script_.pop_front();
  return reply;
}

int HeadlessFrontend::AskSettle(const SettleWindow& window, int defaultButton) {
  settleWindows.push_back(window);
  if (settleScript_.empty()) return defaultButton;
  const int button = settleScript_.front();
  settleScript_.pop_front();
  return button;
}

void HeadlessFrontend::ProcessEvents() {
  ++eventPumps;
  if (whileProcessingEvents) whileProcessingEvents();
}

void HeadlessFrontend::WaitProcessingEvents(double seconds) {
  // Events run before the time is added, so whileProcessingEvents still sees the clock as it stood
  // before the wait.
  ProcessEvents();
  waited += seconds;
  clock.secondsSinceMidnight += seconds;
}

}  // namespace rs
