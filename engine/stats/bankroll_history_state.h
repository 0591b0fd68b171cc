// The bankroll sampled after every roll, for the graph and the averages.
#pragma once

namespace rs {

struct BankrollHistory {};

}  // namespace rs
