#include "stats/graph_scale.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

#include "platform/money.h"

namespace rs {
namespace {

constexpr std::array<double, 21> kLadder = {0.02, 0.04, 0.1, 0.2,  0.4,  1,    2,     4,     10,    20,    40,
                                            100,  200,  400, 1000, 2000, 4000, 10000, 20000, 40000, 100000};

// Fitting keeps the page's range within five grid lines, so that it lies well inside the plot.
constexpr int kFitRows = 250;

// The game file keeps the scale in single precision, so a loaded 0.1 is only close to 0.1.
constexpr double kLadderTolerance = 1e-6;

std::optional<size_t> LadderIndex(double scale) {
  for (size_t i = 0; i < kLadder.size(); ++i) {
    if (std::fabs(scale - kLadder[i]) <= kLadderTolerance * kLadder[i]) return i;
  }
  return std::nullopt;
}

double GridStep(double scale) {
  return scale * kGridPixels;
}

// A scale whose grid step rounds to no dollar at all would divide by zero when recentring.
bool UsableScale(double scale) {
  return std::isfinite(scale) && RoundHalfEven(GridStep(scale)) >= 1;
}

// Ladder values read back from the file are put exactly on the ladder; a scale the graph cannot
// use becomes 1, as the graph itself does after a division by zero.
double NormalisedScale(double scale) {
  if (const auto i = LadderIndex(scale)) return kLadder[*i];
  return UsableScale(scale) ? scale : 1;
}

// The top moved by whole grid steps until `value` lies on or under it; the same in one step as
// stepping one grid line at a time, however far the value is.
double RaiseTopOver(double top, double step, double value) {
  return value > top ? top + std::ceil((value - top) / step) * step : top;
}

// The top moved down by whole grid steps until `value` lies on or above the plot's bottom edge.
double LowerTopOnto(double top, double step, double bottom, double value) {
  const double excess = top - bottom - value;
  return excess > 0 ? top - std::ceil(excess / step) * step : top;
}

void FitPage(BankrollHistory& h) {
  while (h.PageHigh - h.PageLow > h.GraphScale * kFitRows) {
    const double wider = ZoomOut(h.GraphScale);
    if (wider == h.GraphScale) break;  // the top of the ladder, or a scale off it
    h.GraphScale = wider;
    h.GraphTop = RecentredTop(h.GraphScale, h.PageHigh);
  }
  const double step = GridStep(h.GraphScale);
  const double raised = RaiseTopOver(h.GraphTop, step, h.PageHigh);
  h.GraphTop = RoundHalfEven(LowerTopOnto(raised, step, h.GraphScale * kPlotHeight, h.PageLow));
}

// The first whole value from `from` up to `to` whose row is above `row` (to + 1 when none is). The
// rows fall as the values rise, so the value where the row's rounding changes, worked out directly,
// is at most a step or two from the answer; the steps check the rows themselves, so the answer is
// exact whatever the estimate's rounding.
int64_t FirstValueAbove(const BankrollHistory& h, int64_t from, int64_t to, int row) {
  const double estimate = std::ceil(h.GraphTop - (row - 0.5) * NormalisedScale(h.GraphScale));
  // The scale in use is positive and finite, so the estimate is a number (perhaps infinite).
  int64_t v =
      static_cast<int64_t>(std::clamp(estimate, static_cast<double>(from), static_cast<double>(to + 1)));
  while (v > from && GraphY(h, static_cast<double>(v - 1)) < row)
    --v;
  while (v <= to && GraphY(h, static_cast<double>(v)) >= row)
    ++v;
  return v;
}

bool OnSample(const BankrollHistory& h, int cursor) {
  return cursor >= 0 && cursor < h.HistoryCount && cursor < kPageSamples;
}

}  // namespace

bool IsLadderScale(double scale) {
  return LadderIndex(scale).has_value();
}

double ZoomOut(double scale) {
  const auto i = LadderIndex(scale);
  if (!i) return scale;
  return kLadder[std::min(*i + 1, kLadder.size() - 1)];
}

double ZoomIn(double scale) {
  const auto i = LadderIndex(scale);
  if (!i) return scale;
  return kLadder[*i == 0 ? 0 : *i - 1];
}

int32_t RecentredTop(double scale, double value) {
  const double lines = static_cast<double>(RoundedIntDiv(value, GridStep(scale))) + 3;
  return RoundHalfEven(lines * GridStep(scale));
}

double RecentreValue(const BankrollHistory& h, int32_t bankroll) {
  if (!h.ShowCursors) return bankroll;
  const bool on1 = OnSample(h, h.Cursor1);
  const bool on2 = OnSample(h, h.Cursor2);
  const double v1 = on1 ? h.BankrollHistory[h.Cursor1 + 1] : bankroll;
  if (!on2) return v1;
  const double v2 = h.BankrollHistory[h.Cursor2 + 1];
  return on1 ? RoundHalfEven((v1 + v2) / 2) : v2;
}

void ApplyScaleRules(BankrollHistory& h, int32_t bankroll, bool recentre) {
  if (h.ScaleMode == 2 && h.HistoryCount == 0) h.GraphScale = h.DefaultGraphScale;
  h.GraphScale = NormalisedScale(h.GraphScale);
  if (recentre) h.GraphTop = RecentredTop(h.GraphScale, RecentreValue(h, bankroll));
  if (h.ScaleMode > 0) FitPage(h);
}

void ZoomGraph(BankrollHistory& h, int32_t bankroll, bool zoomIn) {
  h.GraphScale = zoomIn ? ZoomIn(h.GraphScale) : ZoomOut(h.GraphScale);
  ApplyScaleRules(h, bankroll, true);
}

void ScrollGraph(BankrollHistory& h, bool up) {
  const double step = GridStep(NormalisedScale(h.GraphScale));
  h.GraphTop = RoundHalfEven(h.GraphTop + (up ? step : -step));
}

PlotRange WholeValuesOnPlot(const BankrollHistory& h) {
  // Every 32-bit bankroll, and one beyond each end for a range that runs off it.
  constexpr int64_t kFirst = int64_t{INT32_MIN} - 1, kLast = int64_t{INT32_MAX} + 1;
  return {FirstValueAbove(h, kFirst, kLast, kPlotHeight + 1), FirstValueAbove(h, kFirst, kLast, 0) - 1};
}

int GraphY(const BankrollHistory& h, double value) {
  const double y = std::nearbyint((h.GraphTop - value) / NormalisedScale(h.GraphScale));
  if (!(y >= 0)) return -1;  // NaN too: off the plot
  return y > kPlotHeight ? kPlotHeight + 1 : static_cast<int>(y);
}

}  // namespace rs
