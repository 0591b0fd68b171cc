// The phantom $1 wager is decided for nearly every bet on nearly every roll, money or not. Adding
// each decision into the per-bet tables at once cost more than the rest of a roll, so decisions are
// kept here as runs of equal amounts and added into the tables, in the order they came, only when
// someone reads the tables (FlushPhantomStatistics). The result is the same, bit for bit, as adding
// them one by one.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "table/bets.h"

namespace rs {

struct Stats;

// The three tables a phantom decision is written into.
enum class PhantomPart : uint8_t { Decided, Won, Lost };
inline constexpr int kPhantomParts = 3;

// The pending decisions of one field group of one bet.
struct PhantomRun {
  double amount = 0;       // the amount of every pending decision, and of the latest decision
  int64_t count = 0;       // decisions of that amount not yet in the table
  uint64_t lastRoll = 0;   // the serial of the roll that decided it last
  bool fresh = false;      // decided since the table was last brought up to date
  bool markShown = false;  // the table shows the "decided this roll" mark of roll lastRoll
};

struct PhantomLedger {
  uint64_t roll = 0;  // serial of the current roll: the per-roll marks belong to it
  std::array<std::array<PhantomRun, kPhantomParts>, kBetCount + 1> runs{};
};

// A new roll: the marks of earlier rolls are owed a clear.
void BeginPhantomRoll(PhantomLedger& ledger);

// Adds the pending run of bet i's part into its table; a new amount ends the run.
void AddPhantomRun(Stats& st, int i, PhantomPart part);

// One phantom decision of amount a for bet i, into the given table; ledger is st.phantom. Inline: it
// is made for nearly every bet on every roll. A run holds equal bits, not equal values, since 0 and
// -0 sum differently.
inline void RecordPhantom(PhantomLedger& ledger, Stats& st, int i, PhantomPart part, double a) {
  PhantomRun& run = ledger.runs[i][static_cast<int>(part)];
  if (run.count > 0 && std::bit_cast<uint64_t>(run.amount) != std::bit_cast<uint64_t>(a)) [[unlikely]]
    AddPhantomRun(st, i, part);
  run.amount = a;
  ++run.count;
  run.lastRoll = ledger.roll;
  run.fresh = true;
}

// Adds every pending decision into DecidedStats, WonStats and LostStats and sets their per-roll
// marks as if each had been added when it was made. Every reader of those tables calls this first.
void FlushPhantomStatistics(Stats& st);

}  // namespace rs
