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
  row += std::to_string(r.session + 1) + "," + std::to_string(r.seed) + "," + std::to_string(r.rolls) + "," +
         PlainNumber(r.hours) + ",";
  row += std::string(StopCauseName(r.cause)) + ",";
  for (const double v : {static_cast<double>(r.bankrollStart), static_cast<double>(r.bankrollEnd),
                         r.bankrollHigh, r.bankrollLow, r.bankrollAverage, r.hands[hand::kHandsCompleted],
                         r.hands[hand::kAllPasses], total.decisions, total.wagered, total.won, total.lost})
    row += PlainNumber(v) + ",";
  return row + Quoted(r.stopMessage) + "\n";
}

class CsvRunReport final : public RunReport {
 public:
  explicit CsvRunReport(std::FILE* out) : RunReport(out) {
    Put("session,seed,rolls,hours,stop_cause,bankroll_start,bankroll_end,bankroll_high,bankroll_low,"
        "bankroll_average,hands,passes,decisions,wagered,won,lost,stop_message\n");
  }

  void Session(const SessionResult& r) override {
    Put(Row(r));
    Flush();
  }

  void End(const RunOutcome&) override { Flush(); }
};

}  // namespace

std::unique_ptr<RunReport> CsvReport(std::FILE* out) {
  return std::make_unique<CsvRunReport>(out);
}

}  // namespace rs::cli
