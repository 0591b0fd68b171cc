/*
 * Copies each bet's name and win or loss streak into display rows, filling the three columns in
 * bet order.
 */
#include "stats/bet_trend.h"

#include "stats/shown_figures.h"

namespace rs {

std::array<TrendColumn, kTrendColumns> ComputeBetTrend(const Session& s) {
  std::array<TrendColumn, kTrendColumns> columns;
  for (int c = 0; c < kTrendColumns; ++c) {
    // A column ends just before the next one starts, giving 1..30 and 31..60; the last runs from
    // 61 to the final bet.
    const int last = c + 1 < kTrendColumns ? kTrendColumnStart[static_cast<size_t>(c + 1)] - 1 : kBetCount;
    for (int i = kTrendColumnStart[static_cast<size_t>(c)]; i <= last; ++i) {
      TrendRow row;
      row.bet = i;
      row.name = s.table.BetName[static_cast<size_t>(i)];
      row.streak = s.stats.WinLossStreak[static_cast<size_t>(i)];
      row.streakText = row.streak == 0 ? std::string() : std::to_string(row.streak);
      row.colour = SignColour(row.streak);
      columns[static_cast<size_t>(c)].push_back(std::move(row));
    }
  }
  return columns;
}

}  // namespace rs
