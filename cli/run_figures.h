// Figures over the sessions of a run, shared by the text and JSON reports: the distribution of the
// final bankroll, the shares of sessions by how they ended, and the bets summed over sessions.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "session_runner.h"

namespace rs::cli {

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
bool Ruined(StopCause cause);

// Percentiles interpolate linearly between the sorted values.
Distribution DistributionOf(std::vector<double> values);

struct RunAggregate {
  Distribution finalBankroll;
  double brokeBankShare = 0;  // sessions that broke the bank limit
  double lossLimitShare = 0;  // sessions that exceeded the max loss limit or had nothing left to bet
  int64_t totalRolls = 0;
  double rollsPerSecond = 0;
};

// What the summary needs of the sessions as they stream past: a few numbers of each, and the bets
// summed, so that a run of any length keeps no more than a final bankroll per session.
class RunTally {
 public:
  void Add(const SessionResult& r);

  size_t sessions() const { return finals_.size(); }
  int64_t totalRolls() const { return totalRolls_; }
  RunAggregate Aggregate(double seconds) const;
  // Every bet that took action in any session, its figures summed over the sessions, by index.
  std::vector<BetResult> BetTotals() const;

 private:
  std::vector<double> finals_;
  int32_t broke_ = 0;
  int32_t ruined_ = 0;
  int64_t totalRolls_ = 0;
  std::map<int, BetResult> bets_;
};

// What the end of a report is given: the tally of the sessions and how the run went.
struct RunOutcome {
  RunTally tally;
  bool interrupted = false;
  double seconds = 0;                    // wall time of the play, for the rate only
  int32_t threads = 1;                   // in each process
  int32_t processes = 1;                 // more in a run across machines
  bool negativeBankrollAllowed = false;  // then running out of money is no ruin, only the max loss limit
};

// Bytes a run keeps for each session: the final bankroll, room for its vector to grow, and the sorted
// copy the distribution is taken from.
inline constexpr int64_t kBytesKeptPerSession = 3 * sizeof(double);

}  // namespace rs::cli
