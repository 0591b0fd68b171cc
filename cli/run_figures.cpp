#include "run_figures.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace rs::cli {
namespace {

double Percentile(const std::vector<double>& sorted, double p) {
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

bool Ruined(const SessionResult& r) {
  return r.cause == StopCause::MaxLoss || r.cause == StopCause::NoBankroll;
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

RunAggregate AggregateOf(const RunOutcome& outcome) {
  RunAggregate a;
  std::vector<double> finals;
  int32_t broke = 0;
  int32_t ruined = 0;
  for (const SessionResult& r : outcome.sessions) {
    finals.push_back(r.bankrollEnd);
    a.totalRolls += r.rolls;
    if (r.cause == StopCause::BankLimit) ++broke;
    if (Ruined(r)) ++ruined;
  }
  a.finalBankroll = DistributionOf(std::move(finals));
  if (!outcome.sessions.empty()) {
    const auto n = static_cast<double>(outcome.sessions.size());
    a.brokeBankShare = broke / n;
    a.lossLimitShare = ruined / n;
  }
  if (outcome.seconds > 0) a.rollsPerSecond = static_cast<double>(a.totalRolls) / outcome.seconds;
  return a;
}

std::vector<BetResult> BetTotals(const std::vector<SessionResult>& sessions) {
  std::map<int, BetResult> totals;
  for (const SessionResult& r : sessions) {
    for (const BetResult& b : r.bets) {
      BetResult& t = totals.try_emplace(b.index, BetResult{b.index, b.name, {}, {}}).first->second;
      Add(t.actual, b.actual);
      Add(t.phantom, b.phantom);
    }
  }
  std::vector<BetResult> list;
  for (auto& [index, total] : totals)
    list.push_back(std::move(total));
  return list;
}

}  // namespace rs::cli
