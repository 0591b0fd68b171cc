// Sampling the bankroll after every roll, its averages, and the data the bankroll window shows:
// the average line, the page's range, the cursors' readings and the colour schemes.
#pragma once

#include <cstdint>

#include "session.h"

namespace rs {

// Called by the end-of-roll statistics after every roll, once the roll and the bankroll sum count it;
// while the Hyper-Drive runs, a sample off the plot refits the graph at once.
void SampleBankroll(BankrollHistory& h, const Stats& st, int32_t bankroll, bool hyperDrive);

// The average of the last `count` samples ending at `position` (the latest sample when useCurrent,
// else the one before it); count 0 or less averages every roll of the game.
double BankrollAverage(const Session& s, bool useCurrent, int position, int count);

// The new-game part: an empty page at scale 1 starting with roll 1, then the scale rules.
void ResetBankrollHistory(Session& s);

// The average line for the whole page, as when it is turned on or its length changes; the page's
// range is recomputed with it.
void RecomputeAverageHistory(Session& s);
// PageHigh and PageLow from the bankroll and the page's samples.
void RecomputePageRange(BankrollHistory& h, int32_t bankroll);
// The average line turned on or off.
void SetShowAverage(Session& s, bool on);
// The moving-average prompt's accepted value, forced into 0..525 and rounded.
void SetAverageLength(Session& s, double length);

// What a cursor (1 or 2) reads: the bankroll or the second line at its sample; nothing when it
// lies beyond the page's last sample.
struct CursorReading {
  bool onSample = false;
  double value = 0;
};
CursorReading ReadCursor(const Session& s, int cursor);

// Palette numbers of one colour scheme; the fill colours are for the bankroll above, respectively
// not above, the second line.
struct GraphColours {
  int16_t cursor1, cursor2, fillAbove, fillBelow, background, bankrollLine;
};
// A scheme outside 0..7 reads as scheme 0.
GraphColours ColoursOfScheme(int scheme);

}  // namespace rs
