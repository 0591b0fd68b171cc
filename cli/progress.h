// The progress line on stderr while a run plays: rolls done, rolls per second, sessions finished and
// the time left, redrawn a few times a second from the run's relaxed counters.
#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <thread>

#include "session_runner.h"

namespace rs::cli {

class ProgressLine {
 public:
  // Draws only when `shown`; `expectedRolls` is 0 when the run has no roll count of its own.
  ProgressLine(const RunProgress& progress, int32_t sessions, int64_t expectedRolls, bool shown);
  ~ProgressLine();  // clears the line
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  // Writes a report's part with the line cleared first, so that the two never share a line of the
  // terminal; the line is drawn again at its next redraw.
  template <typename Write>
  void Aside(Write write) {
    const std::lock_guard lock(drawing_);
    if (drawn_) Clear();
    drawn_ = false;
    write();
  }

 private:
  void Draw(std::chrono::steady_clock::time_point start);
  static void Clear();

  std::mutex drawing_;
  bool drawn_ = false;
  const RunProgress& progress_;
  int32_t sessions_;
  int64_t expectedRolls_;
  std::jthread drawer_;
};

}  // namespace rs::cli
