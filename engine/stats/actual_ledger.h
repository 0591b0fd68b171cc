// The player's actual wagers are decided a few times a roll, and adding each decision into its rows
// at once (count, total, largest, smallest and latest amount, and the "decided this roll" mark, in
// two of the three tables) cost more than deciding it, with a clear of every mark on the next roll.
// A decision only extends its bet's run of equal amounts in each table, and the runs are added into
// DecidedStats, WonStats and LostStats when someone reads them (FlushStatistics). A bet's wager and
// win repeat roll after roll, so n decisions add as n equal amounts, as they came; a new amount ends
// the run. The rows come out the same, bit for bit, as when each decision was added when made.
#pragma once

#include <array>
#include <cstdint>

#include "stats/decision_run.h"
#include "table/bet_mask.h"
#include "table/bets.h"

namespace rs {

struct Stats;

// The three tables an actual decision is written into.
enum class ActualPart : uint8_t { Decided, Won, Lost };
inline constexpr int kActualParts = 3;

struct ActualLedger {
  std::array<std::array<DecisionRun, kActualParts>, kBetCount + 1> runs{};
  // What the current roll decided, by table; a new roll clears them. Every decision is a win or a
  // loss, so the decided table's are the two together.
  BetMask wonThisRoll;
  BetMask lostThisRoll;
  // Bets decided on earlier rolls whose runs or marks are not yet up to date in their rows.
  BetMask pending;

  BetMask DecidedThisRoll() const { return wonThisRoll | lostThisRoll; }
};

// The decisions of a run whose amount a new decision does not share go into the row first.
void AddActualRun(Stats& st, int i, ActualPart part);

// Adds every pending decision into DecidedStats, WonStats and LostStats and sets or clears their
// per-roll marks as if each had been added when it was made.
void FlushActualStatistics(Stats& st);

}  // namespace rs
