#include "report_csv.h"

#include "platform/number_format.h"
#include "run_figures.h"

namespace rs::cli {
namespace {

std::string Quoted(const std::string& text) {
  std::string field = "\"";
  for (const char c : text) {
    if (c == '"')
      field += "\"\"";
    else
      field += c == '\r' || c == '\n' ? ' ' : c;
  }
  return field + "\"";
}

std::string Row(const SessionResult& r) {
  BetFigures total;
  for (const BetResult& b : r.bets)
    Add(total, b.actual);
  std::string row;
  for (const double v : {static_cast<double>(r.session + 1), r.seed, static_cast<double>(r.rolls), r.hours})
    row += PlainNumber(v) + ",";
  row += std::string(StopCauseName(r.cause)) + ",";
  for (const double v : {static_cast<double>(r.bankrollStart), static_cast<double>(r.bankrollEnd),
                         r.bankrollHigh, r.bankrollLow, r.bankrollAverage, r.hands[hand::kHandsCompleted],
                         r.hands[hand::kAllPasses], total.decisions, total.wagered, total.won, total.lost})
    row += PlainNumber(v) + ",";
  return row + Quoted(r.stopMessage) + "\n";
}

}  // namespace

std::string CsvReport(const RunOutcome& outcome) {
  std::string text =
      "session,seed,rolls,hours,stop_cause,bankroll_start,bankroll_end,bankroll_high,bankroll_low,"
      "bankroll_average,hands,passes,decisions,wagered,won,lost,stop_message\n";
  for (const SessionResult& r : outcome.sessions)
    text += Row(r);
  return text;
}

}  // namespace rs::cli
