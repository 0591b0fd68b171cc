// Moving money between the bank and the bankroll.
#pragma once

namespace rs {

struct Session;

enum class AtmKind { Withdrawal = 0, Deposit = 1 };

// Moves `amount` (whole dollars after rounding) within the bank limit and, for deposits, the
// bankroll not on the table. Returns the amount moved; a negative or invalid amount moves nothing.
double AtmTransaction(Session& s, AtmKind kind, double amount);

}  // namespace rs
