// Ctrl+C during a batch run: the first one asks every session to stop after its current roll, through
// the flag the sessions poll; a second one ends the program at once, as the default action does.
#pragma once

#include <signal.h>

#include <atomic>

namespace rs::cli {

class InterruptRequest {
 public:
  explicit InterruptRequest(std::atomic<bool>& flag);
  ~InterruptRequest();  // the previous handler back
  InterruptRequest(const InterruptRequest&) = delete;
  InterruptRequest& operator=(const InterruptRequest&) = delete;

 private:
  struct sigaction previous_ = {};
};

}  // namespace rs::cli
