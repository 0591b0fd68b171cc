// What the statistics windows and reports have in common: a figure as text with its palette colour,
// the colours they use, the hours of play, and the two ways a share of decisions is written.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "stats/statistics_state.h"

namespace rs {

namespace shown_colour {
inline constexpr int16_t kBlack = 0;
inline constexpr int16_t kBlue = 1;
inline constexpr int16_t kDarkGrey = 8;
inline constexpr int16_t kPositive = 9;  // light blue
inline constexpr int16_t kLightCyan = 11;
inline constexpr int16_t kNegative = 12;  // light red
}  // namespace shown_colour

struct ShownFigure {
  std::string text;
  int16_t colour = shown_colour::kBlack;
};

// Light blue for a value of at least zero, light red below.
inline int16_t SignColour(double value) {
  return value >= 0 ? shown_colour::kPositive : shown_colour::kNegative;
}

// Rolls over RollsPerHour; a value below one (a damaged or foreign game file) counts as one.
double HoursPlayed(const Stats& st);

// A whole value with "#,#;-#,#;0", any other with the given format.
std::string WholeOr(double value, std::string_view fractionalFormat);

// net / decided in the format (its "%" writes the share as a percentage); the format's zero
// section when nothing was decided.
std::string NetShare(double net, double decided, std::string_view format);

// The summary's "#,#.00%;-#,#.00%;0%" and the bet results' "#,#.00 %;-#,#.00 %;0 %".
inline constexpr std::string_view kSummaryShareFormat = "#,#.00%;-#,#.00%;0%";
inline constexpr std::string_view kResultsShareFormat = "#,#.00 %;-#,#.00 %;0 %";

}  // namespace rs
