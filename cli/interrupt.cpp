/*
 * Blocks the stop signals and collects them on a watcher thread, which sets the caller's flag or
 * ends the process. The destructor stops that thread before it touches the signals itself, so the
 * time of the first request needs no lock.
 */
#include "interrupt.h"

#include <pthread.h>

#include <cerrno>
#include <ctime>

#include "scratch_folder.h"

namespace rs::cli {
namespace {

constexpr auto kGraceTime = std::chrono::milliseconds(500);
constexpr long kWatchNanoseconds = 100'000'000;  // how often the watcher looks whether it may end

// The signal's own default action, so that the parent sees the program ended by it.
[[noreturn]] void EndBy(int signal) {
  RemoveEveryScratchFolder();
  ::signal(signal, SIG_DFL);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal);
  // The signal is blocked in this thread; without this, raise would only leave it pending.
  pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
  ::raise(signal);
  ::_exit(128 + signal);
}

}  // namespace

InterruptRequest::InterruptRequest(std::atomic<bool>& flag) : flag_(flag) {
  sigemptyset(&signals_);
  for (const int signal : {SIGINT, SIGTERM, SIGHUP})
    sigaddset(&signals_, signal);
  // Must precede the watcher's start, since a new thread inherits its creator's mask.
  pthread_sigmask(SIG_BLOCK, &signals_, &previousMask_);
  watcher_ = std::jthread([this](std::stop_token stop) {
    const timespec wait = {0, kWatchNanoseconds};
    while (!stop.stop_requested()) {
      const int signal = sigtimedwait(&signals_, nullptr, &wait);
      if (signal > 0) Take(signal);
    }
  });
}

InterruptRequest::~InterruptRequest() {
  watcher_.request_stop();
  watcher_.join();
  // A zero timeout only polls. Pending signals are taken before the old mask returns, which could
  // otherwise deliver them with their default action.
  const timespec none = {0, 0};
  for (int signal = sigtimedwait(&signals_, nullptr, &none); signal > 0;
       signal = sigtimedwait(&signals_, nullptr, &none))
    Take(signal);
  pthread_sigmask(SIG_SETMASK, &previousMask_, nullptr);
}

void InterruptRequest::Take(int signal) {
  const auto now = std::chrono::steady_clock::now();
  if (!firstRequest_) {
    firstRequest_ = now;
    flag_.store(true, std::memory_order_relaxed);
    return;
  }
  // Measured from the first request: a second signal after 300 ms is dropped, one after 700 ms
  // ends the program.
  if (now - *firstRequest_ < kGraceTime) return;
  EndBy(signal);
}

}  // namespace rs::cli
