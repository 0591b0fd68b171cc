// The limits that end play.
#pragma once

namespace rs {

struct Session;

// Reports a broken bank limit (Bankroll above 0) or an exceeded max loss limit (otherwise); in
// Hyper-Drive it stops the run and leaves the report in StopMessage instead.
void BankLimitReached(Session& s);

}  // namespace rs
