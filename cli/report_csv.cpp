/*
 * Turns each session result into one line of comma-separated fields as it arrives, after a header
 * written on construction. Row builds the line from pieces that each end in a comma, except the
 * quoted stop message that closes it.
 */
#include "report_csv.h"

#include <initializer_list>

#include "platform/number_format.h"
#include "report_figures.h"
#include "run_figures.h"

namespace rs::cli {
namespace {

// Doubles the quotes inside the text, as CSV requires, so say "no" becomes "say ""no""". A CR LF
// pair becomes two blanks.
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

// Each value passes through `form` before it is written: MoneyValue, AsCount or AsIs.
std::string Fields(std::initializer_list<double> values, double (*form)(double)) {
  std::string fields;
  for (const double v : values)
    fields += PlainNumber(form(v)) + ",";
  return fields;
}

double AsCount(double v) {
  return static_cast<double>(CountValue(v));
}

double AsIs(double v) {
  return v;
}

std::string Row(const SessionResult& r) {
  // Only the actual figures are summed; the phantom ones stay out of the totals.
  BetFigures total;
  for (const BetResult& b : r.bets)
    Add(total, b.actual);
  std::string row =
      std::to_string(r.session + 1) + "," + std::to_string(r.seed) + "," + std::to_string(r.rolls) + ",";
  // The stop cause goes in unquoted, so its name must not hold a comma.
  row += Fields({r.hours}, AsIs) + StopCauseName(r.cause) + ",";
  row += Fields({static_cast<double>(r.bankrollStart), static_cast<double>(r.bankrollEnd), r.bankrollHigh,
                 r.bankrollLow, r.bankrollAverage, r.afterSettlement.onLayout, r.afterSettlement.FreeToBet(),
                 r.afterProgram.onLayout, r.afterProgram.FreeToBet()},
                MoneyValue);
  row += Fields({r.hands[hand::kHandsCompleted], r.hands[hand::kAllPasses], total.decisions}, AsCount);
  row += Fields({total.wagered, total.won, total.lost}, MoneyValue);
  return row + Quoted(r.stopMessage) + "\n";
}

class CsvRunReport final : public RunReport {
 public:
  explicit CsvRunReport(std::FILE* out) : RunReport(out) {
    // These names must stay in the order in which Row appends its fields, since nothing else ties
    // a column to its value.
    Put("session,seed,rolls,hours,stop_cause,bankroll_start,bankroll_end,bankroll_high,bankroll_low,"
        "bankroll_average,on_layout_after_settlement,free_to_bet_after_settlement,"
        "on_layout_after_program_run,free_to_bet_after_program_run,hands,passes,decisions,wagered,won,lost,"
        "stop_message\n");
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
