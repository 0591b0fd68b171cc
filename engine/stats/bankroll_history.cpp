#include "stats/bankroll_history.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "platform/money.h"
#include "stats/graph_scale.h"
#include "table/catalogue_setup.h"

namespace rs {
namespace {

constexpr int kLastEntry = kHistoryEntries - 1;

int32_t Rolls(const Stats& st) {
  return st.RollCount[0];
}

// Samples on the page, whatever a game file may have left in the count.
int PageSamples(const BankrollHistory& h) {
  return std::clamp<int>(h.HistoryCount, 0, kPageSamples);
}

void WidenPageRange(BankrollHistory& h, double value) {
  h.PageHigh = std::max(h.PageHigh, value);
  h.PageLow = std::min(h.PageLow, value);
}

// The full page becomes the previous page; the new one starts with this roll. Once a page, so out of
// line: the sample taken every roll then needs no registers saved.
[[gnu::noinline]] void StartNewPage(BankrollHistory& h, int32_t rolls, int32_t bankroll) {
  h.HistoryCount = 0;
  h.BankrollHistory[0] = rolls;
  h.PageHigh = h.PageLow = bankroll;
  std::copy_n(h.BankrollHistory.begin() + 1, kPageSamples, h.BankrollHistory.begin() + 1 + kPageSamples);
  ApplyScaleRules(h, bankroll, true);
}

[[gnu::noinline]] void FindPlotBounds(BankrollHistory& h) {
  const PlotRange range = WholeValuesOnPlot(h);
  h.plotBounds = {true, h.GraphTop, h.GraphScale, range.low, range.high};
}

// Whether the bankroll's row lies on the plot; the range of such bankrolls is found again only
// when the top or the scale moved, whoever moved it.
bool OnPlot(BankrollHistory& h, int32_t bankroll) {
  const auto& b = h.plotBounds;
  if (!b.found || b.top != h.GraphTop ||
      std::bit_cast<uint64_t>(b.scale) != std::bit_cast<uint64_t>(h.GraphScale)) [[unlikely]]
    FindPlotBounds(h);
  return bankroll >= b.low && bankroll <= b.high;
}

[[gnu::noinline]] void Refit(BankrollHistory& h, int32_t bankroll) {
  ApplyScaleRules(h, bankroll, false);
}

// While the Hyper-Drive draws sample by sample, a sample off the plot refits the graph.
void RefitWhenOffPlot(BankrollHistory& h, int32_t bankroll) {
  if (h.ScaleMode > 0 && !OnPlot(h, bankroll)) [[unlikely]]
    Refit(h, bankroll);
}

double GameAverage(const Stats& st, int32_t bankroll, bool useCurrent) {
  const double total = st.BankrollSum - (useCurrent ? 0 : bankroll);
  const int64_t count = static_cast<int64_t>(Rolls(st)) - (useCurrent ? 0 : 1);
  return count > 0 ? total / static_cast<double>(count) : 0;
}

// The all-rolls average line: walking back from the latest sample, each sample leaves the sum.
void AllRollsAverageLine(Session& s) {
  auto& h = s.history;
  double sum = s.stats.BankrollSum;
  double count = Rolls(s.stats);
  for (int i = PageSamples(h); i >= 1; --i) {
    h.AverageHistory[i] = count > 0 ? RoundHalfEven(sum / count) : 0;
    sum -= h.BankrollHistory[i];
    count -= 1;
  }
}

constexpr std::array<GraphColours, 8> kSchemes = {{
    {0, 13, 9, 12, 11, 0},
    {12, 14, 3, 5, 0, 10},
    {3, 5, 9, 12, 15, 0},
    {11, 14, 9, 0, 4, 15},
    {0, 12, 9, 5, 10, 1},
    {2, 12, 9, 12, 14, 0},
    {12, 14, 3, 0, 1, 15},
    {9, 12, 3, 0, 8, 15},
}};

struct WindowSum {
  int64_t sum = 0;  // 525 samples near the 32-bit limit overflow a 32-bit sum
  int32_t count = 0;
};

// Walks back from `position` over up to `count` samples, into the previous page once there is one.
WindowSum SumWindow(const BankrollHistory& h, int32_t rolls, bool useCurrent, int position, int count) {
  const int n = std::min(count, kPageSamples);
  // Before the second page there is no previous page to continue into.
  const bool firstPage = rolls <= kPageSamples;
  int p = std::clamp(position, 0, kLastEntry);
  if (!useCurrent || p == 0) --p;
  if (p < 1) {
    if (firstPage) return {};
    p = kLastEntry;
  }
  const auto& samples = h.BankrollHistory;
  WindowSum w;
  while (w.count < n) {
    w.sum += samples[p];
    ++w.count;
    if (--p == 0) {
      if (firstPage) break;
      p = kLastEntry;
    }
  }
  return w;
}

// The entry `steps` samples before the one at `position`, walking back into the previous page.
int EntryBefore(int position, int steps) {
  return position > steps ? position - steps : kLastEntry - (steps - position);
}

// The moving average at the sample just stored at n: the window of the previous roll moves on by
// one sample, or is summed afresh when it does not belong to that roll.
double Average(const BankrollHistory& h, const Stats& st, int32_t bankroll, bool useCurrent, int position,
               int count) {
  if (count <= 0) return GameAverage(st, bankroll, useCurrent);
  const WindowSum w = SumWindow(h, Rolls(st), useCurrent, position, count);
  return w.count > 0 ? static_cast<double>(w.sum) / w.count : 0;
}

// The window summed afresh, when it does not belong to the previous roll.
[[gnu::noinline]] void SumWindowAfresh(BankrollHistory& h, const Stats& st, int n, int length) {
  const WindowSum fresh = SumWindow(h, Rolls(st), true, n, length);
  h.averageWindow.sum = fresh.sum;
  h.averageWindow.count = fresh.count;
}

[[gnu::noinline]] double AverageOfOtherLength(BankrollHistory& h, const Stats& st, int32_t bankroll, int n) {
  return Average(h, st, bankroll, true, n, h.AverageLength);
}

double MovingAverage(BankrollHistory& h, const Stats& st, int32_t bankroll, int n) {
  auto& w = h.averageWindow;
  const int16_t length = h.AverageLength;
  if (length <= 0 || length > kPageSamples) [[unlikely]]
    return AverageOfOtherLength(h, st, bankroll, n);
  if (w.rolls == Rolls(st) - 1 && w.length == length) [[likely]] {
    w.sum += h.BankrollHistory[n];
    if (++w.count > length) {
      w.sum -= h.BankrollHistory[EntryBefore(n, length)];
      w.count = length;
    }
  } else {
    SumWindowAfresh(h, st, n, length);
  }
  w.rolls = Rolls(st);
  w.length = length;
  return w.count > 0 ? static_cast<double>(w.sum) / w.count : 0;
}

}  // namespace

void SampleBankroll(BankrollHistory& h, const Stats& st, int32_t bankroll, bool hyperDrive) {
  WidenPageRange(h, bankroll);
  if (h.HistoryCount >= kPageSamples || h.HistoryCount < 0) [[unlikely]]
    StartNewPage(h, Rolls(st), bankroll);
  const int n = ++h.HistoryCount;
  h.BankrollHistory[n] = bankroll;
  if (h.ShowAverage) h.AverageHistory[n] = RoundHalfEven(MovingAverage(h, st, bankroll, n));
  if (hyperDrive) RefitWhenOffPlot(h, bankroll);
  if (n == kPageSamples && h.AutoPrint) h.PagePrintPending = true;
}

double BankrollAverage(const Session& s, bool useCurrent, int position, int count) {
  return Average(s.history, s.stats, Bankroll(s.table), useCurrent, position, count);
}

void ResetBankrollHistory(Session& s) {
  auto& h = s.history;
  h.averageWindow.rolls = -1;
  h.GraphScale = 1;
  h.BankrollHistory[0] = 1;
  h.GraphTop = 150;
  h.HistoryCount = 0;
  h.PageHigh = h.PageLow = Bankroll(s.table);
  h.PagePrintPending = false;  // the page it meant is gone
  ApplyScaleRules(h, Bankroll(s.table), true);
}

void RecomputeAverageHistory(Session& s) {
  auto& h = s.history;
  h.averageWindow.rolls = -1;
  if (h.AverageLength <= 0) {
    AllRollsAverageLine(s);
  } else {
    for (int i = 1; i <= PageSamples(h); ++i) {
      h.AverageHistory[i] = RoundHalfEven(BankrollAverage(s, true, i, h.AverageLength));
    }
  }
  RecomputePageRange(h, Bankroll(s.table));
}

void RecomputePageRange(BankrollHistory& h, int32_t bankroll) {
  h.PageHigh = h.PageLow = bankroll;
  for (int i = 1; i <= PageSamples(h); ++i)
    WidenPageRange(h, h.BankrollHistory[i]);
}

void SetShowAverage(Session& s, bool on) {
  s.history.ShowAverage = on;
  if (on) {
    RecomputeAverageHistory(s);
  } else {
    RecomputePageRange(s.history, Bankroll(s.table));
  }
}

void SetAverageLength(Session& s, double length) {
  s.history.AverageLength = static_cast<int16_t>(std::clamp(RoundHalfEven(length), 0, kPageSamples));
  if (s.history.ShowAverage) RecomputeAverageHistory(s);
}

CursorReading ReadCursor(const Session& s, int cursor) {
  const auto& h = s.history;
  const int p = cursor == 1 ? h.Cursor1 : h.Cursor2;
  if (p < 0 || p >= PageSamples(h)) return {};
  if (!(cursor == 1 ? h.Cursor1OnSecondLine : h.Cursor2OnSecondLine))
    return {true, double(h.BankrollHistory[p + 1])};
  return {true, h.ShowAverage ? h.AverageHistory[p + 1] : s.change.AtmNet};
}

GraphColours ColoursOfScheme(int scheme) {
  return kSchemes[scheme >= 0 && scheme < static_cast<int>(kSchemes.size()) ? scheme : 0];
}

}  // namespace rs
