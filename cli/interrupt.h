// Stop requests by signal during a batch run. The first SIGINT, SIGTERM or SIGHUP asks every session
// to stop after its current roll, through the flag the sessions poll; another one within a short
// grace time counts as the same request (one key press may reach the program twice); a later one
// ends the program at once, as the signal's default action does, once the scratch folders are gone.
//
// The signals are taken by a thread of their own, so the work they do is not limited to what a
// handler may do; they are blocked in every thread started while a request is installed.
#pragma once

#include <signal.h>

#include <atomic>
#include <chrono>
#include <optional>
#include <thread>

namespace rs::cli {

class InterruptRequest {
 public:
  explicit InterruptRequest(std::atomic<bool>& flag);
  ~InterruptRequest();  // the signals as they were, one that is pending handled first
  InterruptRequest(const InterruptRequest&) = delete;
  InterruptRequest& operator=(const InterruptRequest&) = delete;

 private:
  void Take(int signal);

  std::atomic<bool>& flag_;
  sigset_t signals_ = {};
  sigset_t previousMask_ = {};
  std::optional<std::chrono::steady_clock::time_point> firstRequest_;
  std::jthread watcher_;
};

}  // namespace rs::cli
