/*
 * Builds the summary's figures as finished text, with a colour where the sign matters.
 * ComputeSummary flushes pending decisions, reads the counters in Stats and the current bankroll
 * from the table, and uses ComputeDecisionTotals twice, for counts and for amounts. The hand lines
 * come straight from HandStats, except for two averages worked out per completed hand.
 */
#include "stats/summary.h"

#include "platform/number_format.h"
#include "stats/comps.h"
#include "stats/statistics.h"

namespace rs {
namespace {

constexpr std::string_view kWhole = kMoneyWholeFormat;
constexpr std::string_view kHourFormat = "#,#.##;-#,#;0";
constexpr std::string_view kAverageFormat = "#,#.##;-#,#.##;0";

ShownFigure Signed(double value) {
  return {FormatNumber(value, kWhole), SignColour(value)};
}

// An average over completed hands; 0 until the first hand is completed.
std::string PerHand(const Stats& st, int total) {
  // The completed sums grow only when a hand ends, so the hand in progress is left out: 25 rolls
  // over 2 completed hands give 12.5.
  const double hands = st.HandStats[hand::kHandsCompleted];
  return WholeOr(hands == 0 ? 0 : st.HandStats[static_cast<size_t>(total)] / hands, kAverageFormat);
}

std::array<HandLine, kSummaryHandLines> HandLines(const Stats& st) {
  const auto at = [&](int k) { return FormatNumber(st.HandStats[static_cast<size_t>(k)], kWhole); };
  // Labels and values are paired by position, and the report prints the lines in this order.
  return {{{"# of rolls (current Hand):", at(hand::kRolls)},
           {"# of Passes (current Hand):", at(hand::kPasses)},
           {"Total completed:", at(hand::kHandsCompleted)},
           {"Longest # of rolls:", at(hand::kLongestHand)},
           {"Average # of rolls:", PerHand(st, hand::kCompletedRolls)},
           {"Most Passes:", at(hand::kMostPasses)},
           {"Average # of Passes:", PerHand(st, hand::kCompletedPasses)},
           {"# of Come-out rolls:", at(hand::kComeOutRolls)},
           {"# that Passed (7, 11):", at(hand::kComeOutWins)},
           {"# that Missed (2, 3, 12):", at(hand::kComeOutMisses)},
           {"# of Points established:", at(hand::kPointsEstablished)},
           {"# that Passed (rolled point):", at(hand::kPointsMade)},
           {"# that Missed (Seven-out):", at(hand::kSevenOuts)},
           {"Total Passes:", at(hand::kAllPasses)},
           {"Total Misses:", at(hand::kAllMisses)}}};
}

}  // namespace

DecisionTotals ComputeDecisionTotals(double decided, double won, double lost) {
  DecisionTotals t;
  t.decided = FormatNumber(decided, kWhole);
  t.won = FormatNumber(won, kWhole);
  t.lost = FormatNumber(lost, kWhole);
  // Won 40 and lost 60 of 100 decided give a net of -20, a share of -0.2 and the caption "Net
  // loss:".
  const double net = won - lost;
  t.net = {FormatNumber(net, kWhole), SignColour(net)};
  t.share = {NetShare(net, decided, kSummaryShareFormat), SignColour(net)};
  // The zero test comes first, so nothing is divided when nothing was decided and the caption
  // stays "Net win:".
  const bool loss = decided != 0 && net / decided < 0;
  t.netCaption = loss ? "Net loss:" : "Net win:";
  return t;
}

SummaryFigures ComputeSummary(Session& s) {
  Stats& st = s.stats;
  // Runs before any figure is taken, since the per-bet tables lack pending decisions until then;
  // it changes Stats, so the session cannot be const.
  FlushStatistics(st);
  SummaryFigures f;
  const int32_t rolls = st.RollCount[0];
  f.rolls = FormatNumber(rolls, kWhole);
  f.rollsPerHour = FormatNumber(st.RollsPerHour, kWhole);
  f.hours = WholeOr(HoursPlayed(st), kHourFormat);
  f.high = Signed(st.BankrollHigh);
  f.current = Signed(s.table.BetAmount[bet::kBankroll]);
  f.low = Signed(st.BankrollLow);
  // A mean over rolls, not over time: bankrolls of 1000, 1010 and 990 after three rolls give 1000.
  f.average = Signed(rolls == 0 ? 0 : st.BankrollSum / rolls);
  f.count = ComputeDecisionTotals(st.BetsDecided, st.BetsWon, st.BetsLost);
  f.amount = ComputeDecisionTotals(st.AmountDecided, st.AmountWon, st.AmountLost);
  f.hands = HandLines(st);
  f.compValue = FormatComps(ComputeComps(s)).summary;
  return f;
}

}  // namespace rs
