/*
 * Draws the progress line from a thread of its own, which wakes at a fixed interval, reads the
 * run's counters and estimates the time left. The drawing_ mutex keeps its writes apart from those
 * made through Aside. The RunProgress is held by reference and must outlive the line.
 */
#include "progress.h"

#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <string>

#include "platform/number_format.h"
#include "report_figures.h"

namespace rs::cli {
namespace {

constexpr auto kRedrawEvery = std::chrono::milliseconds(250);

std::string Duration(double seconds) {
  // Rounds to the nearest second: 3725.4 becomes 1:02:05.
  const auto whole = static_cast<int64_t>(seconds + 0.5);
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(whole / 3600),
                static_cast<long long>(whole / 60 % 60), static_cast<long long>(whole % 60));
  return text;
}

}  // namespace

ProgressLine::ProgressLine(const RunProgress& progress, int32_t sessions, int64_t expectedRolls, bool shown)
    : progress_(progress), sessions_(sessions), expectedRolls_(expectedRolls) {
  if (!shown) return;
  drawer_ = std::jthread([this](std::stop_token stop) {
    const auto start = std::chrono::steady_clock::now();
    std::mutex m;
    std::condition_variable_any wake;
    std::unique_lock lock(m);
    // Nothing notifies this wait: it ends by timeout, which draws, or by the stop request, which
    // ends the loop at once.
    while (!wake.wait_for(lock, stop, kRedrawEvery, [&stop] { return stop.stop_requested(); }))
      Draw(start);
    const std::lock_guard drawing(drawing_);
    Clear();
  });
}

ProgressLine::~ProgressLine() {
  // The thread is joined when drawer_ is destroyed, which happens first because it is declared
  // last, so the mutex is still there for the final Clear.
  drawer_.request_stop();
}

// Takes no lock itself; callers hold drawing_.
void ProgressLine::Clear() {
  std::fputs("\r\x1b[K", stderr);
  std::fflush(stderr);
}

void ProgressLine::Draw(std::chrono::steady_clock::time_point start) {
  const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const auto rolls = static_cast<double>(progress_.rolls.load(std::memory_order_relaxed));
  const int32_t finished = progress_.sessionsFinished.load(std::memory_order_relaxed);
  const double rate = elapsed > 0 ? rolls / elapsed : 0;
  std::string left = "?";
  // 250,000 of 1,000,000 rolls at 50,000 a second leave 15 seconds. Without a roll count, 3 of 12
  // sessions finished in 60 seconds leave 180.
  if (expectedRolls_ > 0 && rate > 0)
    left = Duration((static_cast<double>(expectedRolls_) - rolls) / rate);
  else if (finished > 0)
    left = Duration(elapsed * (sessions_ - finished) / finished);
  const std::lock_guard lock(drawing_);
  std::fprintf(stderr, "\r%s rolls, %s rolls/s, %d/%d sessions, %s left\x1b[K", Count(rolls).c_str(),
               Count(rate).c_str(), finished, sessions_, left.c_str());
  std::fflush(stderr);
  drawn_ = true;
}

}  // namespace rs::cli
