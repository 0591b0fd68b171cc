// Which bet positions hold money (or a recorded vig): the settlement takes the long way only for
// those. Every writer of an amount or a vig keeps the set current (one bet by MarkHolding, a whole
// table by HoldingOf), so that a roll need not read all the amounts again; the debug session check
// compares it with the set read afresh.
#pragma once

#include "table/bet_mask.h"
#include "table/catalogue_setup.h"
#include "table/table_state.h"

namespace rs {

// Bets 1..83 with an amount or a vig.
BetMask HoldingOf(const Table& t);

// Bet i's entry after a change of its amount or vig.
inline void MarkHolding(Table& t, int i) {
  if (!IsBet(i)) return;
  if (t.BetAmount[static_cast<size_t>(i)] != 0 || Vig(t, i) != 0)
    t.holding.Set(i);
  else
    t.holding.Clear(i);
}

}  // namespace rs
