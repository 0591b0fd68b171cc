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

// What a comparison keeps of a session: a few figures, so that its memory stays small per session.
struct ComparedSession {
  int32_t session = 0;  // 0-based
  int64_t seed = 0;
  int32_t rolls = 0;
  StopCause cause = StopCause::Other;
  int32_t bankrollStart = 0;
  int32_t bankrollEnd = 0;
  double wagered = 0;  // the amounts decided on every bet
};

ComparedSession ComparedOf(const SessionResult& r);

// Bytes a comparison keeps per session of each strategy, with room for its lists to grow.
inline constexpr int64_t kBytesComparedPerSession = 2 * (sizeof(ComparedSession) + 2 * sizeof(void*));

struct CompareOutcome {
  std::vector<std::string> strategies;                 // the program files, as given
  std::vector<std::vector<ComparedSession>> sessions;  // per strategy, in session order
  int32_t rolls = 0;
  int64_t seed = 0;
  bool negativeBankrollAllowed = false;
  bool interrupted = false;
};

struct StrategyFigures {
  int64_t played = 0;     // sessions the strategy played to their stop, compared or not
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
  std::vector<std::vector<const ComparedSession*>> results;  // [strategy][compared session]
  std::vector<StrategyFigures> strategies;
};

CompareFigures FiguresOf(const CompareOutcome& outcome);

std::string CompareText(const CompareOutcome& outcome, const CompareFigures& figures);
std::string CompareJson(const CompareOutcome& outcome, const CompareFigures& figures);
std::string CompareCsv(const CompareOutcome& outcome, const CompareFigures& figures);

}  // namespace rs::cli
