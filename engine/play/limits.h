// The limits that end play, and the money on the table that the limits and the strip read.
#pragma once

namespace rs {

struct Session;
struct Table;

// Reports a broken bank limit (Bankroll above 0) or an exceeded max loss limit (otherwise); in
// Hyper-Drive it stops the run and leaves the report in StopMessage instead.
void BankLimitReached(Session& s);

// TotalBets afresh: the amounts of bets 1..83 plus the commissions charged up front.
void RecomputeTotalBets(Table& t);

}  // namespace rs
