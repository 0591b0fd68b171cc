// Roll frequency: how one outcome category has come up in the game: its share against the expected
// share, the rolls since it last came, the average gap between appearances, and the table of gaps.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "stats/statistics_state.h"

namespace rs {

struct FrequencyOutcome {
  const char* text;
  int32_t expectedPer10000;  // expected appearances in ten thousand rolls
};

inline constexpr int kFrequencyRows = 20;  // list row r shows category r + 2
inline constexpr int kFirstFrequencyCategory = 2;
inline constexpr int kLongestGap = kGapEntries - 1;  // 200: gaps of 200 rolls or more share one entry

inline constexpr std::array<FrequencyOutcome, kFrequencyRows> kFrequencyOutcomes = {{
    {"Number 2", 278},
    {"Number 3", 556},
    {"Number 4", 833},
    {"Number 5", 1111},
    {"Number 6", 1389},
    {"Number 7", 1667},
    {"Number 8", 1389},
    {"Number 9", 1111},
    {"Number 10", 833},
    {"Number 11", 556},
    {"Number 12", 278},
    {"Hard 4", 278},
    {"Hard 6", 278},
    {"Hard 8", 278},
    {"Hard 10", 278},
    {"Point #'s 4,5,6,8,9,10", 6667},
    {"Point #'s 5,6,8,9", 5000},
    {"Point #'s 4,5,9,10", 3889},
    {"Craps (2,3,12)", 1111},
    {"Field (2,3,4,9,10,11,12)", 4444},
}};

// The figures of one category; counts are read as they are, shares and the average in "Standard".
struct FrequencyFigures {
  std::string totalRolls;
  std::string appearances;
  std::string percentage;  // of all rolls; 0 without rolls
  std::string expected;    // the row's expected share, 2.78 for "Number 2"
  std::string sinceLast;
  std::string averageGap;
  double averageGapValue = 0;
};

// The mean length of the gaps between appearances of category k: the lengths of gaps below 200 and
// the total length of longer ones over the number of gaps; 0 when there is no gap.
double AverageGap(const Stats& st, int k);
double AverageGapOf(const std::array<int32_t, kGapEntries>& gaps);

// Row r of the outcome list (0..19); another row reads as row 0.
FrequencyFigures ComputeFrequency(const Stats& st, int row);

// The label of gap g in the gap table: the number, with "+" after 200.
std::string GapLabel(int g);

}  // namespace rs
