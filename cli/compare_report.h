// Strategies played on the same dice, compared: per strategy its risk of ruin, money wagered and
// loss per $100 wagered, and the difference of final bankrolls against the first strategy, session
// by session and as a mean with its paired 95% confidence interval. Text, JSON and CSV.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "session_runner.h"
#include "stats/paired_difference.h"

namespace rs::cli {

struct CompareOutcome {
  std::vector<std::string> strategies;               // the program files, as given
  std::vector<std::vector<SessionResult>> sessions;  // per strategy, in session order
  int32_t rolls = 0;
  double seed = 0;
  bool negativeBankrollAllowed = false;
  bool interrupted = false;
};

struct StrategyFigures {
  int64_t ruined = 0;     // sessions that exceeded the max loss limit or had nothing left to bet
  double riskOfRuin = 0;  // their share
  double meanFinal = 0;
  double wagered = 0;                // over the compared sessions
  double net = 0;                    // final minus starting bankroll, over the compared sessions
  std::optional<double> lossPer100;  // none when nothing was wagered
  PairedDifference difference;       // final bankroll against the first strategy's
};

struct CompareFigures {
  // The sessions every strategy played to their stop (an interrupted one is left out), by number.
  std::vector<int32_t> compared;
  std::vector<std::vector<const SessionResult*>> results;  // [strategy][compared session]
  std::vector<StrategyFigures> strategies;
};

// What one session wagered: the amounts decided on every bet.
double WageredIn(const SessionResult& r);

CompareFigures FiguresOf(const CompareOutcome& outcome);

std::string CompareText(const CompareOutcome& outcome, const CompareFigures& figures);
std::string CompareJson(const CompareOutcome& outcome, const CompareFigures& figures);
std::string CompareCsv(const CompareOutcome& outcome, const CompareFigures& figures);

}  // namespace rs::cli
