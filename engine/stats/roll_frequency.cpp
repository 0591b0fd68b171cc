/*
 * Turns the roll counts and gap histogram in Stats into display text for one outcome category. A
 * list row is first mapped to its category, which then indexes the counts and the histogram alike.
 */
#include "stats/roll_frequency.h"

#include "platform/number_format.h"
#include "stats/rolls_since.h"

namespace rs {
namespace {

constexpr std::string_view kStandard = "Standard";
constexpr std::string_view kCount = "#,#;-#,#;0";

}  // namespace

double AverageGap(const Stats& st, int k) {
  return AverageGapOf(st.GapHistogram[static_cast<size_t>(k)]);
}

double AverageGapOf(const std::array<int32_t, kGapEntries>& gaps) {
  // Sums in doubles: gap x count passes 32 bits in a long game.
  double length = gaps[0];
  // Entry 0 is a summed length and entry 200 a number of gaps, so the loop skips both. With 450 in
  // entry 0, 2 in entry 200 and 10 in entry 5, the mean is (450 + 50) / 12, about 41.67.
  double count = gaps[kLongestGap];
  for (int g = 1; g < kLongestGap; ++g) {
    length += static_cast<double>(g) * gaps[static_cast<size_t>(g)];
    count += gaps[static_cast<size_t>(g)];
  }
  return length == 0 || count <= 0 ? 0 : length / count;
}

FrequencyFigures ComputeFrequency(const Stats& st, int row) {
  if (row < 0 || row >= kFrequencyRows) row = 0;
  const int k = row + kFirstFrequencyCategory;
  const int32_t rolls = st.RollCount[0];
  const int32_t times = st.RollCount[static_cast<size_t>(k)];
  FrequencyFigures f;
  f.totalRolls = FormatNumber(rolls, kCount);
  f.appearances = FormatNumber(times, kCount);
  f.percentage = FormatNumber(rolls == 0 ? 0 : static_cast<double>(times) / rolls * 100, kStandard);
  // The divisor is a double to keep the decimals: 278 gives 2.78, not 2.
  f.expected = FormatNumber(kFrequencyOutcomes[static_cast<size_t>(row)].expectedPer10000 / 100.0, kStandard);
  f.sinceLast = FormatNumber(RollsSinceLast(st, k), kCount);
  f.averageGapValue = AverageGap(st, k);
  f.averageGap = FormatNumber(f.averageGapValue, kStandard);
  return f;
}

std::string GapLabel(int g) {
  return g == kLongestGap ? std::to_string(g) + "+" : std::to_string(g);
}

}  // namespace rs
