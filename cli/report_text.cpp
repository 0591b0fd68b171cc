/*
 * Turns finished sessions and the run's tally into plain text for a person to read. TextReport
 * creates the report and puts the negative bankroll notice out first. Session then writes one
 * block per finished session, and End closes with the bet table, the distribution and the rate.
 * The helpers only build strings, and the report class alone hands them to Put, so layout and
 * output stay apart. The class keeps no figures between calls, as End takes its totals from the
 * outcome it is given.
 */
#include "report_text.h"

#include <cstdio>
#include <vector>

#include "platform/number_format.h"
#include "report_figures.h"

namespace rs::cli {
namespace {

// The engine separates lines with character 13; each line is indented under the session.
std::string Indented(const std::string& message) {
  // The message "A\rB" becomes two lines, each indented by two spaces, and the closing newline is
  // added here rather than expected from the message.
  std::string text = "  ";
  for (const char c : message)
    text += c == '\r' ? std::string("\n  ") : std::string(1, c);
  return text + "\n";
}

// The game's running totals beside the session's own figures, for a game played before the run.
std::string GameTotalsLine(const GameTotals& g) {
  return "  Game totals, its play before the run included: " + Count(g.rolls) + " rolls, " +
         FormatNumber(g.hours, "#,##0.0") + " hours, bankroll high " + Dollars(g.bankrollHigh) + ", low " +
         Dollars(g.bankrollLow) + ", " + Count(g.hands[hand::kHandsCompleted]) + " hands completed, " +
         Count(g.hands[hand::kAllPasses]) + " passes, longest " + Count(g.hands[hand::kLongestHand]) +
         " rolls, most passes " + Count(g.hands[hand::kMostPasses]) + ", " + Dollars(g.bets.wagered) +
         " wagered, net " + Dollars(g.bets.won - g.bets.lost) + "\n";
}

// Session numbers count from 0 inside the program and from 1 in the text, so session 0 is shown as
// "Session 1".
std::string SessionBlock(const SessionResult& r) {
  std::string text = "Session " + std::to_string(r.session + 1) + ", seed " + std::to_string(r.seed) + ": " +
                     Count(r.rolls) + " rolls, " + FormatNumber(r.hours, "#,##0.0") + " hours\n";
  // The cause is tested before the message, so an interrupted session says so whatever its stop
  // message holds.
  if (r.cause == StopCause::Interrupted)
    text += "  Interrupted.\n";
  else if (r.stopMessage.empty())
    text += "  Stopped without a message.\n";
  else
    text += Indented(r.stopMessage);
  text += "  Bankroll: start " + Dollars(r.bankrollStart) + ", end " + Dollars(r.bankrollEnd) + ", high " +
          Dollars(r.bankrollHigh) + ", low " + Dollars(r.bankrollLow) + ", average " +
          Cents(r.bankrollAverage) + "\n";
  text += "  Hands: " + Count(r.hands[hand::kHandsCompleted]) + " completed, " +
          Count(r.hands[hand::kAllPasses]) + " passes";
  // The longest hand and the most passes are the game's; they belong to its totals.
  if (r.game) return text + "\n" + GameTotalsLine(*r.game);
  return text + ", longest " + Count(r.hands[hand::kLongestHand]) + " rolls, most passes " +
         Count(r.hands[hand::kMostPasses]) + "\n";
}

// Formats one table line with printf rules, so text arguments must be passed as C strings. The
// buffer holds 255 characters and the terminator, and snprintf cuts what goes beyond.
std::string Row(const char* format, auto... values) {
  char line[256];
  std::snprintf(line, sizeof line, format, values...);
  return line;
}

// The player's bets in dollars, beside the phantom $1 wager on every decision of the same bet,
// which shows the bet's own edge.
std::string BetTable(std::vector<BetResult> bets) {
  // The list is taken by value, so dropping the bets without a decision leaves the caller's copy
  // alone. A bet with phantom decisions only is dropped too.
  std::erase_if(bets, [](const BetResult& b) { return b.actual.decisions == 0; });
  if (bets.empty()) return "No bet took action.\n";
  std::string text = "Bets that took action\n";
  text += Row("  %-20s %10s %12s %12s %12s | %10s %10s %8s\n", "Bet", "Decisions", "Wagered", "Won", "Net",
              "$1 decided", "$1 net", "$1 edge");
  for (const BetResult& b : bets) {
    const double net = b.actual.won - b.actual.lost;
    // The edge is the phantom loss per dollar wagered, so a bet that costs the player shows a
    // positive one. With 200 wagered, 97 won and 100 lost, the net is -3 and the ratio 3 / 200 =
    // 0.015. The cell stays blank when nothing was wagered, which avoids a division by zero.
    const double phantomNet = b.phantom.won - b.phantom.lost;
    const std::string edge =
        b.phantom.wagered > 0 ? FormatNumber(-phantomNet / b.phantom.wagered, "0.00%;-0.00%") : "";
    // The widths match those of the heading row above, and a change to one must be made in both.
    text += Row("  %-20s %10s %12s %12s %12s | %10s %10s %8s\n", b.name.c_str(),
                Count(b.actual.decisions).c_str(), Dollars(b.actual.wagered).c_str(),
                Dollars(b.actual.won).c_str(), Dollars(net).c_str(), Count(b.phantom.decisions).c_str(),
                Cents(phantomNet).c_str(), edge.c_str());
  }
  return text;
}

std::string DistributionBlock(const RunTally& tally, const RunAggregate& a) {
  const Distribution& d = a.finalBankroll;
  return "Final bankroll over " + Count(static_cast<double>(tally.sessions())) + " sessions: mean " +
         Cents(d.mean) + ", sd " + Cents(d.sd) + ", 5th percentile " + Cents(d.p5) + ", median " +
         Cents(d.p50) + ", 95th percentile " + Cents(d.p95) + "\n" +
         "  Broke the bank: " + Percent(a.brokeBankShare) +
         ", hit the loss limit: " + Percent(a.lossLimitShare) + "\n";
}

class TextRunReport final : public RunReport {
 public:
  using RunReport::RunReport;

  void Notice(const std::string& text) { Put(text); }

  // Flushed after each session, so a long run shows its results as they come and not at the end.
  void Session(const SessionResult& r) override {
    Put(SessionBlock(r));
    Flush();
  }

  void End(const RunOutcome& outcome) override {
    const RunTally& tally = outcome.tally;
    std::string text = "\n";
    if (outcome.interrupted) text += "Interrupted: what was played so far.\n\n";
    text += tally.sessions() > 1 ? "Over all sessions: " : "";
    text += BetTable(tally.BetTotals());
    const RunAggregate a = tally.Aggregate(outcome.seconds);
    // A single session has no spread to describe, and its final bankroll already stands in its own
    // block.
    if (tally.sessions() > 1) text += "\n" + DistributionBlock(tally, a);
    text += "\n" + Count(static_cast<double>(a.totalRolls)) + " rolls";
    // The rate stays 0 when no time was measured, and the phrase is then left out.
    if (a.rollsPerSecond > 0) text += " at " + Count(a.rollsPerSecond) + " rolls per second";
    text += " on " + std::to_string(outcome.threads) + (outcome.threads == 1 ? " thread" : " threads");
    if (outcome.processes > 1) text += " in each of " + std::to_string(outcome.processes) + " processes";
    text += "\n";
    Put(text);
    Flush();
  }
};

}  // namespace

std::string NegativeBankrollNotice(bool allowed) {
  if (!allowed) return {};
  return "Negative bankrolls were allowed: a session went on betting when its money ran out, and only the "
         "max loss limit counts as ruin.\n(--bankroll N starts with N and no negative bankroll.)\n\n";
}

std::unique_ptr<RunReport> TextReport(std::FILE* out, bool negativeBankrollAllowed) {
  // Held as the concrete type until the notice is written, because Notice is not reached through
  // RunReport here. An empty notice adds no text.
  auto report = std::make_unique<TextRunReport>(out);
  report->Notice(NegativeBankrollNotice(negativeBankrollAllowed));
  return report;
}

}  // namespace rs::cli
