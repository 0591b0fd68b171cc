// The decisions of one bet in one statistics table not yet added into its row: both the player's
// own wagers and the phantom ones arrive as runs of one amount, added when the rows are read.
#pragma once

#include <cstdint>

namespace rs {

struct DecisionRun {
  double amount = 0;       // the amount of every pending decision, and of the latest decision
  int64_t count = 0;       // decisions of that amount not yet in the row
  bool markShown = false;  // the row shows the "decided this roll" mark of an earlier reading
};

}  // namespace rs
