// The bankroll graph's scale rules: the ladder of scales, fitting the page, recentring and the
// value-to-row mapping. They return values; the bankroll window draws with them.
#pragma once

#include <cstdint>

#include "stats/bankroll_history_state.h"

namespace rs {

inline constexpr int kPlotWidth = 525;
inline constexpr int kPlotHeight = 300;
inline constexpr int kGridPixels = 50;

// A scale of the ladder m x 10^k, m in 1, 2, 4, from 0.02 to 100,000 (within the precision of the
// game file's single-precision field).
bool IsLadderScale(double scale);
// The next larger ladder value (100,000 stays); a scale off the ladder is left unchanged.
double ZoomOut(double scale);
// The next smaller ladder value (0.02 stays); a scale off the ladder is left unchanged.
double ZoomIn(double scale);

// The top that places `value` about three grid lines below the top of the plot.
int32_t RecentredTop(double scale, double value);
// What recentring aims at: the bankroll, or the cursors' samples when the cursors are shown.
double RecentreValue(const BankrollHistory& h, int32_t bankroll);
// The scale rules applied at the start of every redraw of the graph. A scale the graph cannot
// divide by becomes 1; one off the ladder is kept but never zoomed.
void ApplyScaleRules(BankrollHistory& h, int32_t bankroll, bool recentre);

// The window's zoom commands: one ladder step, then the scale rules with recentring.
void ZoomGraph(BankrollHistory& h, int32_t bankroll, bool zoomIn);
// The window's scroll commands: the view moves one grid line up or down, without recentring.
void ScrollGraph(BankrollHistory& h, bool up);

// The plot row of a value: -1 above the plot, 301 below it.
int GraphY(const BankrollHistory& h, double value);

// The whole-dollar values whose rows lie on the plot (GraphY 0..kPlotHeight) at the graph's top and
// scale, among the 32-bit values and one past each end of them. GraphY falls as the value rises, so
// they are one range; it is empty when low > high.
struct PlotRange {
  int64_t low = 0;
  int64_t high = -1;
};
PlotRange WholeValuesOnPlot(const BankrollHistory& h);

}  // namespace rs
