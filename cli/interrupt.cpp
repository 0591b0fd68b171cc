#include "interrupt.h"

namespace rs::cli {
namespace {

// A signal handler can reach nothing else; only one request is installed at a time.
std::atomic<bool>* requestFlag = nullptr;

void OnInterrupt(int) {
  if (requestFlag != nullptr) requestFlag->store(true, std::memory_order_relaxed);
}

}  // namespace

InterruptRequest::InterruptRequest(std::atomic<bool>& flag) {
  requestFlag = &flag;
  struct sigaction action = {};
  action.sa_handler = OnInterrupt;
  action.sa_flags = SA_RESETHAND;
  sigemptyset(&action.sa_mask);
  sigaction(SIGINT, &action, &previous_);
}

InterruptRequest::~InterruptRequest() {
  sigaction(SIGINT, &previous_, nullptr);
  requestFlag = nullptr;
}

}  // namespace rs::cli
