/*
 * Sums the chosen bets' statistics into ten figures for each of the decided, won and lost tables,
 * then formats them row by row with the net and its share. One choice drives everything here: it
 * picks the bets and the field group to sum, words the heading, and packs into a short text that
 * decodes back to the same choice.
 */
#include "stats/bet_results.h"

#include <algorithm>

#include "platform/number_format.h"
#include "stats/statistics.h"

namespace rs {
namespace {

constexpr std::string_view kValueFormat = "#,#.###;-#,#.###;0";
constexpr std::string_view kWageredFormat = "#,#.00;-#,#.00;0";

constexpr std::array<const char*, kResultsRows> kCaptions = {
    "Number of decisions", "Total $ amount",   "Largest $ amount",  "Smallest $ amount",
    "Average $ amount",    "Latest $ amounts", "Decided this roll", "$ amount this roll",
    "Decisions per hour",  "$ amount per hour"};

// The ten figures of one table over the selected bets; index k - 1 holds row k.
using Column = std::array<double, kResultsRows>;

// The phantom figures repeat the actual ones at a fixed offset in each row, so adding `o` switches
// every field read here. Amounts and counts add up over the bets, while the largest and smallest
// are extremes.
Column ColumnOf(const BetStatTable& table, const BetResultsChoice& choice, double hours) {
  const int o = choice.phantom ? stat::kPhantomFields : 0;
  Column c{};
  for (int i = 1; i <= kBetCount; ++i) {
    if (!choice.selected[static_cast<size_t>(i)]) continue;
    const BetStatRow& row = table[static_cast<size_t>(i)];
    c[0] += row[static_cast<size_t>(stat::kCount + o)];
    c[1] += row[static_cast<size_t>(stat::kTotal + o)];
    c[2] = std::max(c[2], row[static_cast<size_t>(stat::kLargest + o)]);
    const double smallest = row[static_cast<size_t>(stat::kSmallest + o)];
    // Zero means no amount yet, both in a row and in c[3]: smallest amounts of 0, 10 and 5 give
    // 10, then 5.
    if (smallest > 0 && (c[3] == 0 || smallest < c[3])) c[3] = smallest;
    c[5] += row[static_cast<size_t>(stat::kLatest + o)];
    c[6] += row[static_cast<size_t>(stat::kThisRoll + o)];
    c[7] += row[static_cast<size_t>(stat::kAmountThisRoll + o)];
  }
  // Divided only after the loop, so bets weigh by their decisions: 3 decisions totalling 30 and 1
  // of 50 average 80 / 4 = 20. Without decisions or hours these stay 0.
  if (c[0] > 0) c[4] = c[1] / c[0];
  if (hours > 0) {
    c[8] = c[0] / hours;
    c[9] = c[1] / hours;
  }
  return c;
}

std::string Value(double v) {
  return WholeOr(v, kValueFormat);
}

}  // namespace

BetResultsFigures ComputeBetResults(Session& s, const BetResultsChoice& choice) {
  Stats& st = s.stats;
  // Decisions wait as runs in the ledger until flushed, so this must precede every read of the
  // per-bet rows below.
  FlushStatistics(st);
  BetResultsFigures f;
  double current = 0;
  double lastRoll = 0;
  for (int i = 1; i <= kBetCount; ++i) {
    if (!choice.selected[static_cast<size_t>(i)]) continue;
    ++f.selectedCount;
    current += s.table.BetAmount[static_cast<size_t>(i)];
    lastRoll += s.roll.TableBeforeRoll[static_cast<size_t>(i)];
  }
  f.currentWagered = WholeOr(current, kWageredFormat);
  f.lastRollWagered = WholeOr(lastRoll, kWageredFormat);
  const double hours = HoursPlayed(st);
  f.totalRolls = FormatNumber(st.RollCount[0], kMoneyWholeFormat);
  f.rollsPerHour = FormatNumber(st.RollsPerHour, kMoneyWholeFormat);
  f.hours = WholeOr(hours, "#,#.##;-#,#;0");
  const Column decided = ColumnOf(st.DecidedStats, choice, hours);
  const Column won = ColumnOf(st.WonStats, choice, hours);
  const Column lost = ColumnOf(st.LostStats, choice, hours);
  for (size_t k = 0; k < kResultsRows; ++k) {
    ResultsRow& row = f.rows[k];
    row.caption = kCaptions[k];
    row.decided = Value(decided[k]);
    row.won = Value(won[k]);
    row.lost = Value(lost[k]);
    // Taken from the unrounded figures of the same row, so for the largest amount it is the
    // difference of two maxima. Equal figures count as not losing and stay blue.
    const double net = won[k] - lost[k];
    const int16_t colour = won[k] < lost[k] ? shown_colour::kNegative : shown_colour::kBlue;
    row.net = {Value(net), colour};
    row.share = {NetShare(net, decided[k], kResultsShareFormat), colour};
  }
  return f;
}

std::string BetResultsHeading(const BetResultsChoice& choice) {
  const auto n = std::count(choice.selected.begin() + 1, choice.selected.end(), true);
  const std::string wagers = choice.phantom ? "continuous phantom $1 wagers" : "actual decided wagers";
  if (n == 1) return "Results of " + wagers + " for this bet:";
  return "Combined results of " + wagers + " for these " + std::to_string(n) + " bets:";
}

std::string EncodeResultsChoice(const BetResultsChoice& choice) {
  std::string text;
  // A bet left out still writes a blank, which keeps each bet, and the phantom mark after the last
  // one, at a fixed position.
  for (int i = 1; i <= kBetCount; ++i)
    text += choice.selected[static_cast<size_t>(i)] ? 'S' : ' ';
  if (choice.phantom) text += '1';
  return text;
}

BetResultsChoice DecodeResultsChoice(std::string_view text) {
  BetResultsChoice choice;
  const size_t entries = std::min(text.size(), static_cast<size_t>(kBetCount));
  // Character k belongs to bet k + 1. Bets beyond a short text stay unselected.
  for (size_t k = 0; k < entries; ++k)
    choice.selected[k + 1] = text[k] == 'S';
  choice.phantom = text.size() > static_cast<size_t>(kBetCount) && text[kBetCount] == '1';
  return choice;
}

}  // namespace rs
