// The bankroll sampled after every roll, for the graph and the averages, with the graph's settings.
#pragma once

#include <array>
#include <cstdint>

namespace rs {

inline constexpr int kPageSamples = 525;                      // samples on one page of the graph
inline constexpr int kHistoryEntries = 2 * kPageSamples + 1;  // entry 0, the page, the previous page

struct BankrollHistory {
  // Entry 0: the roll number of the page's first sample; 1..525 the page; 526..1050 the previous page.
  std::array<int32_t, kHistoryEntries> BankrollHistory{1};
  int16_t HistoryCount = 0;
  std::array<int32_t, kPageSamples + 1> AverageHistory{};  // 1..525; entry 0 unused
  int16_t AverageLength = 120;                             // 0: the average of every roll of the game
  bool ShowAverage = true;  // the second line is the average; otherwise the level of AtmNet
  double GraphScale = 1;    // dollars per pixel
  double DefaultGraphScale = 1;
  int32_t GraphTop = 150;  // dollars at the top pixel row
  double PageHigh = 0;
  double PageLow = 0;
  int16_t ScaleMode = 2;  // 0 fixed; 1 fit the page; 2 fit, and each new page starts at the default scale
  int16_t FillMode = 1;   // 0 points; 1 hatched (every other sample); 2 solid
  bool ShowGrid = true;
  bool ShowCursors = false;
  int16_t Cursor1 = 174;  // sample offsets on the page, 0..524
  int16_t Cursor2 = 349;
  bool Cursor1OnSecondLine = false;
  bool Cursor2OnSecondLine = false;
  int16_t ColourScheme = 0;
  bool AutoPrint = false;
  int16_t GraphsPerPage = 0;  // set at start-up from the printer's page height
  int16_t GraphsOnPage = 0;
  int32_t LastPrintedRoll = 0;
  // A page filled with auto-print on; the printing side prints it before the page wraps.
  bool PagePrintPending = false;

  // The moving average's window as of the latest sample, so that each roll adds one sample and drops
  // one instead of summing the whole window again. It holds only for the roll count it was taken
  // at; anything that rewrites the samples sets `rolls` to -1.
  struct AverageWindow {
    int64_t sum = 0;
    int32_t count = 0;
    int32_t rolls = -1;
    int16_t length = -1;
  } averageWindow;

  // The bankrolls on the plot, for the top and scale they were found at: while Hyper-Drive runs, a
  // sample between them needs no refit, and the row of each sample is not worked out.
  struct PlotBounds {
    bool found = false;
    int32_t top = 0;
    double scale = 0;
    int64_t low = 0;
    int64_t high = -1;
  } plotBounds;
};

}  // namespace rs
