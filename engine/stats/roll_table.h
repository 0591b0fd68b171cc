// The roll table: for each dice total 2..12 its actual and probable share of the rolls, how often
// it came and how long ago, and the bars that compare the two shares against a common scale.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "stats/statistics_state.h"

namespace rs {

inline constexpr int kRollTableRows = 11;     // totals 2..12
inline constexpr double kRollTableBar = 224;  // pixels of a bar at the full scale

struct RollTableRow {
  int total = 0;
  double actual = 0;    // percent of the rolls; 0 without rolls
  double probable = 0;  // percent of the 36 dice combinations
  std::string timesRolled;
  std::string sinceLast;
  double actualBar = 0;  // pixels
  double probableBar = 0;
};

struct RollTable {
  std::string totalRolls;
  double scale = 20;                       // the percentage at the chart's right edge
  std::array<std::string, 4> scaleLabels;  // a quarter, half, three quarters and all of the scale
  std::array<RollTableRow, kRollTableRows> rows;
};

// The largest actual percentage m becomes the next multiple of ten above its rounded value unless
// m already is a multiple of ten, and at least 20: 19.6 gives 30, 20 gives 20, 0 gives 20.
double RollTableScale(double largestPercentage);

RollTable ComputeRollTable(const Stats& st);

}  // namespace rs
