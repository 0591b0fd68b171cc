/*
 * Reduces sessions to totals, shares and a distribution. RunTally::Add takes each session as it
 * finishes, and Aggregate and BetTotals can be asked at any point without changing the tally.
 * Final bankrolls are kept singly because percentiles need the sorted values; the rest is summed.
 */
#include "run_figures.h"

#include <algorithm>
#include <cmath>

namespace rs::cli {
namespace {

double Percentile(const std::vector<double>& sorted, double p) {
  // The values must be sorted and not empty, or the size less one would wrap. For five values and
  // p = 0.05 the position is 0.2, a fifth of the way from the first to the second.
  const double position = p * static_cast<double>(sorted.size() - 1);
  const auto below = static_cast<size_t>(std::floor(position));
  const size_t above = std::min(below + 1, sorted.size() - 1);
  return sorted[below] + (position - static_cast<double>(below)) * (sorted[above] - sorted[below]);
}

}  // namespace

void Add(BetFigures& sum, const BetFigures& f) {
  sum.decisions += f.decisions;
  sum.wagered += f.wagered;
  sum.won += f.won;
  sum.lost += f.lost;
}

bool Ruined(StopCause cause) {
  return cause == StopCause::MaxLoss || cause == StopCause::NoBankroll;
}

Distribution DistributionOf(std::vector<double> values) {
  Distribution d;
  if (values.empty()) return d;
  std::sort(values.begin(), values.end());
  double sum = 0;
  for (const double v : values)
    sum += v;
  const auto n = static_cast<double>(values.size());
  d.mean = sum / n;
  if (values.size() > 1) {
    double squares = 0;
    for (const double v : values)
      squares += (v - d.mean) * (v - d.mean);
    d.sd = std::sqrt(squares / (n - 1));
  }
  d.p5 = Percentile(values, 0.05);
  d.p50 = Percentile(values, 0.50);
  d.p95 = Percentile(values, 0.95);
  return d;
}

void RunTally::Add(const SessionResult& r) {
  finals_.push_back(r.bankrollEnd);
  totalRolls_ += r.rolls;
  if (r.cause == StopCause::BankLimit) ++broke_;
  if (Ruined(r.cause)) ++ruined_;
  for (const BetResult& b : r.bets) {
    // The first session with this bet inserts zero figures under its index; later ones find that
    // entry and add to it.
    BetResult& t = bets_.try_emplace(b.index, BetResult{b.index, b.name, {}, {}}).first->second;
    // Qualified because the member Add hides the free function of the same name.
    rs::cli::Add(t.actual, b.actual);
    rs::cli::Add(t.phantom, b.phantom);
  }
}

RunAggregate RunTally::Aggregate(double seconds) const {
  RunAggregate a;
  a.totalRolls = totalRolls_;
  a.finalBankroll = DistributionOf(finals_);
  if (!finals_.empty()) {
    const auto n = static_cast<double>(finals_.size());
    // Shares are fractions from 0 to 1: 3 of 12 sessions give 0.25.
    a.brokeBankShare = broke_ / n;
    a.lossLimitShare = ruined_ / n;
  }
  if (seconds > 0) a.rollsPerSecond = static_cast<double>(totalRolls_) / seconds;
  return a;
}

std::vector<BetResult> RunTally::BetTotals() const {
  std::vector<BetResult> list;
  for (const auto& [index, total] : bets_)
    list.push_back(total);
  return list;
}

}  // namespace rs::cli
