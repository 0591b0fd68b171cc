// What a bet is priced from, the payoff ratios and the vig settings, changes rarely, while the
// phantom statistics need its amounts on every roll. Every change takes a new stamp, so that a reader
// compares one number instead of every price. A stamp is never handed out twice, so a table copied
// back over a changed one brings back a stamp that still names its own prices.
#pragma once

#include <cstdint>

#include "table/table_state.h"

namespace rs {

uint64_t NewPriceStamp();

// Called by every writer of PayoffNum and PayoffDen (but for entry 0 and the line odds, which the
// roll rewrites and the phantom statistics read as they are) and of the vig's rates and timing.
inline void MarkPricesChanged(Table& t) {
  t.priceStamp.value = NewPriceStamp();
}

}  // namespace rs
