// Figures over the sessions of a run, shared by the text and JSON reports: the distribution of the
// final bankroll, the shares of sessions by how they ended, and the bets summed over sessions.
#pragma once

#include <cstdint>
#include <vector>

#include "session_runner.h"

namespace rs::cli {

// What the reports are given: the finished sessions (in session order) and how the run went.
struct RunOutcome {
  std::vector<SessionResult> sessions;
  bool interrupted = false;
  double seconds = 0;  // wall time of the play, for the rate only
  int32_t threads = 1;
  bool negativeBankrollAllowed = false;  // then running out of money is no ruin, only the max loss limit
};

struct Distribution {
  double mean = 0;
  double sd = 0;  // sample standard deviation; 0 for fewer than two values
  double p5 = 0;
  double p50 = 0;
  double p95 = 0;
};

// Adds one bet's figures into a sum.
void Add(BetFigures& sum, const BetFigures& f);

// The session exceeded the max loss limit or had nothing left to bet.
bool Ruined(const SessionResult& r);

// Percentiles interpolate linearly between the sorted values.
Distribution DistributionOf(std::vector<double> values);

struct RunAggregate {
  Distribution finalBankroll;
  double brokeBankShare = 0;  // sessions that broke the bank limit
  double lossLimitShare = 0;  // sessions that exceeded the max loss limit or had nothing left to bet
  int64_t totalRolls = 0;
  double rollsPerSecond = 0;
};

RunAggregate AggregateOf(const RunOutcome& outcome);

// Every bet that took action in any session, its figures summed over the sessions, by index.
std::vector<BetResult> BetTotals(const std::vector<SessionResult>& sessions);

}  // namespace rs::cli
