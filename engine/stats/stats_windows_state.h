// What the statistics windows remember from one opening to the next while the program runs (not
// kept in the game file).
#pragma once

#include <cstdint>
#include <string>

namespace rs {

struct StatsWindows {
  int16_t FrequencyRow = 0;         // the roll frequency window's chosen outcome
  std::string BetResultsSelection;  // the bet results window's choice, as EncodeResultsChoice writes it
};

}  // namespace rs
