/*
 * Turns the roll counters into display rows. A first pass fills each total's shares and texts and
 * tracks the largest actual share; only then is the scale known, so a second pass sizes the bars.
 */
#include "stats/roll_table.h"

#include <algorithm>

#include "platform/money.h"
#include "platform/number_format.h"
#include "stats/rolls_since.h"

namespace rs {
namespace {

constexpr int kMinimumScale = 20;

// Dice combinations out of 36 that give the total t.
int Ways(int t) {
  // Holds for totals 2..12: a 7 gives 6 - 0 = 6, a 2 or 12 gives 6 - 5 = 1.
  return 6 - std::abs(t - 7);
}

}  // namespace

double RollTableScale(double largestPercentage) {
  double m = largestPercentage;
  const int32_t tens = RoundedIntDiv(m, 10);
  // With 43, 4.3 differs from 4, so m becomes 4 * 10 + 10 = 50.
  if (m / 10 != tens) m = tens * 10.0 + 10;
  return std::max(m, double{kMinimumScale});
}

RollTable ComputeRollTable(const Stats& st) {
  RollTable table;
  const int32_t rolls = st.RollCount[0];
  table.totalRolls = FormatNumber(rolls, kMoneyWholeFormat);
  double largest = 0;
  for (int r = 0; r < kRollTableRows; ++r) {
    RollTableRow& row = table.rows[static_cast<size_t>(r)];
    row.total = r + 2;
    const int32_t times = st.RollCount[static_cast<size_t>(row.total)];
    row.actual = rolls == 0 ? 0 : static_cast<double>(times) / rolls * 100;
    row.probable = 100.0 * Ways(row.total) / 36;
    row.timesRolled = FormatNumber(times, kMoneyWholeFormat);
    row.sinceLast = FormatNumber(RollsSinceLast(st, row.total), kMoneyWholeFormat);
    // Only actual shares set the scale; probable ones peak at 16.67 for a 7, below the minimum
    // scale, so their bars fit too.
    largest = std::max(largest, row.actual);
  }
  table.scale = RollTableScale(largest);
  for (int k = 0; k < 4; ++k)
    table.scaleLabels[static_cast<size_t>(k)] = FormatNumber(table.scale * (k + 1) / 4, "#,#.##;-#,#.##;0");
  for (RollTableRow& row : table.rows) {
    row.actualBar = kRollTableBar * row.actual / table.scale;
    row.probableBar = kRollTableBar * row.probable / table.scale;
  }
  return table;
}

}  // namespace rs
