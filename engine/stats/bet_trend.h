// The bet trend: every layout bet with its current run of wins (positive) or losses (negative), in
// three columns of at most 30 rows.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "session.h"

namespace rs {

inline constexpr int kTrendColumns = 3;
inline constexpr int kTrendRows = 30;
// The bets that start the second and third columns: Place 4 after the come and don't come numbers,
// Craps after the line bets and the single-roll bets up to Twelve.
inline constexpr std::array<int, kTrendColumns> kTrendColumnStart = {1, 31, 61};

struct TrendRow {
  int bet = 0;
  std::string name;
  int32_t streak = 0;      // WinLossStreak
  std::string streakText;  // the streak as a number, "" for 0 (the window shows no 0)
  int16_t colour = 0;      // light blue for a winning run, light red for a losing one
};

using TrendColumn = std::vector<TrendRow>;

std::array<TrendColumn, kTrendColumns> ComputeBetTrend(const Session& s);

}  // namespace rs
