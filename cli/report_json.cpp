/*
 * Writes the whole run as one JSON document, piece by piece: the settings on construction, one
 * array element per session, and the aggregate at the end. Small builders turn the parts of a
 * result into ordered_json values, which keep their members in the order written here. Nested then
 * dumps each value and shifts it to its depth, so the pieces read like a single dump although no
 * session has to be kept for a later one.
 */
#include "report_json.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "config/setting_names.h"
#include "report_figures.h"
#include "session.h"
#include "stats/roll_frequency.h"

namespace rs::cli {
namespace {

using nlohmann::ordered_json;

// The position is the index into the hand figures, so the order must follow that of the hand
// statistics. A name too many does not compile, but one too few would leave an empty name at the
// end.
constexpr std::array<std::string_view, kHandStats> kHandNames = {
    "hand_rolls",      "hand_passes",      "hands_completed",    "longest_hand", "most_passes",
    "completed_rolls", "completed_passes", "points_established", "points_made",  "come_out_wins",
    "passes",          "seven_outs",       "come_out_misses",    "misses",       "come_out_rolls"};

// Category 1 is never counted in these counters, so it is left out.
struct Category {
  // Index into the session's rollCounts, gaps and rollsSinceLast, which share this numbering.
  int index;
  std::string_view name;
};
// Since 1 is skipped, a position in this table is not the category number: the second entry is
// category 2. Code must go by `index`.
constexpr std::array<Category, 21> kCategories = {{{0, "rolls"},
                                                   {2, "2"},
                                                   {3, "3"},
                                                   {4, "4"},
                                                   {5, "5"},
                                                   {6, "6"},
                                                   {7, "7"},
                                                   {8, "8"},
                                                   {9, "9"},
                                                   {10, "10"},
                                                   {11, "11"},
                                                   {12, "12"},
                                                   {13, "hard_4"},
                                                   {14, "hard_6"},
                                                   {15, "hard_8"},
                                                   {16, "hard_10"},
                                                   {17, "box_numbers"},
                                                   {18, "5_6_8_9"},
                                                   {19, "4_5_9_10"},
                                                   {20, "2_3_12"},
                                                   {21, "field"}}};

ordered_json FiguresJson(const BetFigures& f) {
  return {{"decisions", CountValue(f.decisions)},
          {"wagered", MoneyValue(f.wagered)},
          {"won", MoneyValue(f.won)},
          {"lost", MoneyValue(f.lost)}};
}

ordered_json LayoutJson(const Layout& layout) {
  // Made an array explicitly, so that a layout without bets is written as [] and not as null.
  ordered_json bets = ordered_json::array();
  // The bets' amounts and the bankroll go out as they are; only the other two money figures are
  // rounded to cents.
  for (const LayoutBet& b : layout.bets)
    bets.push_back({{"index", b.index}, {"name", b.name}, {"amount", b.amount}});
  return {{"bankroll", layout.wholeMoney},
          {"on_layout", MoneyValue(layout.onLayout)},
          {"free_to_bet", MoneyValue(layout.FreeToBet())},
          {"bets", bets}};
}

ordered_json HandsJson(const std::array<double, kHandStats>& figures) {
  ordered_json hands = ordered_json::object();
  // HandsJson serves both a session's hands and a game's totals, so the two have the same members.
  for (size_t i = 0; i < kHandNames.size(); ++i)
    hands[std::string(kHandNames[i])] = CountValue(figures[i]);
  return hands;
}

// A game played before the run: its running totals, the run's play included.
ordered_json GameTotalsJson(const GameTotals& g) {
  return {{"rolls", g.rolls},
          {"hours", g.hours},
          {"bankroll", {{"high", MoneyValue(g.bankrollHigh)}, {"low", MoneyValue(g.bankrollLow)}}},
          {"hands", HandsJson(g.hands)},
          {"bets", FiguresJson(g.bets)}};
}

// Indexed by the CompBasis setting, 0 to 2.
constexpr std::array<std::string_view, 3> kCompBases = {"theoretical_loss", "wagered", "bet_hours"};

ordered_json CompsJson(const CompsEstimate& c, const Stats& settings) {
  // A setting outside 0 to 2 is reported as the first basis, which also keeps the index within the
  // table.
  const size_t basis =
      settings.CompBasis >= 0 && settings.CompBasis < 3 ? static_cast<size_t>(settings.CompBasis) : 0;
  return {{"basis", kCompBases[basis]},
          {"percent", settings.CompPercent},
          {"wagered", MoneyValue(c.wagered)},
          {"decisions", CountValue(c.decisions)},
          {"average_bet", MoneyValue(c.averageBet)},
          {"theoretical_loss", MoneyValue(c.theoretical)},
          {"hours", c.hours},
          {"bet_hours", c.betHours},
          {"comp_value", MoneyValue(c.compValue)}};
}

// Each outcome category of the roll frequency window: its share against the expected one, the gap
// since it last came, the average gap and the gaps that occurred (by length; "200+" for 200 or more).
ordered_json RollFrequencyJson(const SessionResult& r) {
  ordered_json frequency = ordered_json::object();
  for (const Category& c : kCategories) {
    // Categories before the first frequency category have no expected share. Skipping them also
    // keeps the unsigned subtraction below from wrapping round.
    if (c.index < kFirstFrequencyCategory) continue;
    const auto k = static_cast<size_t>(c.index);
    const auto& gaps = r.gaps[k];
    ordered_json lengths = ordered_json::object();
    // Starts at 1 because element 0 is no gap length; it is written apart as long_gap_rolls.
    // Lengths that never occurred are left out, so `gaps` may be an empty object.
    for (int g = 1; g <= kLongestGap; ++g)
      if (gaps[static_cast<size_t>(g)] != 0) lengths[GapLabel(g)] = gaps[static_cast<size_t>(g)];
    // The outcome table begins at the first frequency category, hence the shifted index. An entry
    // of 2500 per 10000 is written as an expected share of 0.25.
    const FrequencyOutcome& outcome = kFrequencyOutcomes[k - kFirstFrequencyCategory];
    frequency[std::string(c.name)] = {
        {"appearances", r.rollCounts[k]},
        {"share", r.rolls > 0 ? static_cast<double>(r.rollCounts[k]) / r.rolls : 0.0},
        {"expected_share", outcome.expectedPer10000 / 10000.0},
        {"rolls_since_last", r.rollsSinceLast[k]},
        {"average_gap", AverageGapOf(gaps)},
        {"long_gap_rolls", gaps[0]},
        {"gaps", lengths}};
  }
  return frequency;
}

// The summary window's two averages over the session's completed hands; 0 before the first.
ordered_json HandAveragesJson(const std::array<double, kHandStats>& hands) {
  const double completed = hands[hand::kHandsCompleted];
  // Divides a total by the completed hands: 40 completed rolls over 5 hands give 8 rolls per hand.
  const auto per = [&](int total) {
    return completed > 0 ? hands[static_cast<size_t>(total)] / completed : 0.0;
  };
  return {{"rolls_per_hand", per(hand::kCompletedRolls)}, {"passes_per_hand", per(hand::kCompletedPasses)}};
}

ordered_json SessionJson(const SessionResult& r, const Stats& settings) {
  const ordered_json hands = HandsJson(r.hands);
  ordered_json rolls = ordered_json::object();
  // Takes in every category of the table, from the plain roll count to the groups, unlike
  // roll_frequency, which leaves out the early ones.
  for (const Category& c : kCategories)
    rolls[std::string(c.name)] = r.rollCounts[static_cast<size_t>(c.index)];
  ordered_json bets = ordered_json::array();
  for (const BetResult& b : r.bets)
    bets.push_back({{"index", b.index},
                    {"name", b.name},
                    {"actual", FiguresJson(b.actual)},
                    {"phantom", FiguresJson(b.phantom)}});
  // Sessions are numbered from 0 inside and from 1 in the report. The start and end bankrolls are
  // written as they are, while high, low and average are rounded to cents.
  ordered_json session = {{"session", r.session + 1},
                          {"seed", r.seed},
                          {"rolls", r.rolls},
                          {"hours", r.hours},
                          {"stop_message", r.stopMessage},
                          {"stop_cause", StopCauseName(r.cause)},
                          {"bankroll",
                           {{"start", r.bankrollStart},
                            {"end", r.bankrollEnd},
                            {"high", MoneyValue(r.bankrollHigh)},
                            {"low", MoneyValue(r.bankrollLow)},
                            {"average", MoneyValue(r.bankrollAverage)}}},
                          {"atm_net", MoneyValue(r.atmNet)},
                          {"after_last_settlement", LayoutJson(r.afterSettlement)},
                          {"after_last_program_run", LayoutJson(r.afterProgram)},
                          {"hands", hands},
                          {"roll_counts", rolls},
                          {"bets", bets},
                          {"hand_averages", HandAveragesJson(r.hands)},
                          {"comps", CompsJson(r.comps, settings)},
                          {"roll_frequency", RollFrequencyJson(r)}};
  // The member is missing altogether, not null, when the session carries no game totals, so
  // readers must test for its presence.
  if (r.game) session["game_totals"] = GameTotalsJson(*r.game);
  return session;
}

// An option without a file becomes null, which keeps the member in place in every report.
ordered_json PathJson(const std::filesystem::path& path) {
  return path.empty() ? ordered_json(nullptr) : ordered_json(path.string());
}

ordered_json SettingsJson(const PreparedRun& run, int32_t threads) {
  // Most members repeat the inputs of the run, but the generator and the negative bankroll rule
  // are read from the prepared table.
  const RunInputs& in = run.inputs();
  const Session& s = run.table();
  return {{"game", PathJson(in.game)},
          {"bets", PathJson(in.bets)},
          {"dice", PathJson(in.dice)},
          {"record", PathJson(in.record)},
          {"trace", PathJson(in.trace)},
          {"seed", in.seed},
          {"generator", GeneratorDisplayName(s.dice.RngChoice)},
          {"bankroll", in.bankroll > 0 ? ordered_json(in.bankroll) : ordered_json(nullptr)},
          {"set", in.settings},
          {"negative_bankroll_allowed", s.table.AllowNegativeBankroll},
          {"rolls", in.rolls},
          {"sessions", in.sessions},
          {"threads", threads}};
}

ordered_json AggregateJson(const RunOutcome& outcome) {
  // The tally works out the distribution and the shares here, once; the elapsed seconds are passed
  // in for the roll rate. After an interrupted run `sessions` is the tally's own count, which can
  // be compared with the number asked for in the settings.
  const RunAggregate a = outcome.tally.Aggregate(outcome.seconds);
  const Distribution& d = a.finalBankroll;
  return {{"sessions", outcome.tally.sessions()},
          {"interrupted", outcome.interrupted},
          {"final_bankroll",
           {{"mean", MoneyValue(d.mean)},
            {"sd", MoneyValue(d.sd)},
            {"p5", MoneyValue(d.p5)},
            {"p50", MoneyValue(d.p50)},
            {"p95", MoneyValue(d.p95)}}},
          {"broke_bank_share", a.brokeBankShare},
          {"loss_limit_share", a.lossLimitShare},
          {"total_rolls", a.totalRolls},
          {"seconds", outcome.seconds},
          {"rolls_per_second", a.rollsPerSecond}};
}

// A member's value dumped as it would stand `depth` levels deep in the whole document.
std::string Nested(const ordered_json& value, size_t depth) {
  const std::string indent(2 * depth, ' ');
  std::string text;
  // Every line break in the dump is layout, because breaks inside strings are escaped, so
  // indenting after each one cannot alter a value. The first line gets no indent, as the caller
  // has already placed it. At depth 2 a member that the dump sets in by 2 blanks ends up at 6.
  for (const char c : value.dump(2)) {
    text += c;
    if (c == '\n') text += indent;
  }
  return text;
}

// The text is complete JSON only after End: the constructor leaves the outer object and the
// sessions array open, each Session adds an element, and End closes both.
class JsonRunReport final : public RunReport {
 public:
  JsonRunReport(const PreparedRun& run, int32_t threads, std::FILE* out)
      : RunReport(out), settings_(run.table().stats) {
    Put("{\n  \"settings\": " + Nested(SettingsJson(run, threads), 1) + ",\n  \"sessions\": [");
  }

  void Session(const SessionResult& r) override {
    // The comma goes before each element but the first, since a session cannot know whether
    // another will follow.
    Put((any_ ? ",\n    " : "\n    ") + Nested(SessionJson(r, settings_), 2));
    any_ = true;
    Flush();
  }

  void End(const RunOutcome& outcome) override {
    // With no session written the bracket closes directly, giving an empty [] on one line.
    Put(std::string(any_ ? "\n  ]" : "]") + ",\n  \"aggregate\": " + Nested(AggregateJson(outcome), 1) +
        "\n}\n");
    Flush();
  }

 private:
  const Stats& settings_;  // the comps settings every session shares
  bool any_ = false;
};

}  // namespace

// The report keeps a reference to the stats inside `run`, so the run must outlive it.
std::unique_ptr<RunReport> JsonReport(const PreparedRun& run, int32_t threads, std::FILE* out) {
  return std::make_unique<JsonRunReport>(run, threads, out);
}

}  // namespace rs::cli
