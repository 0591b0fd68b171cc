#include "report_json.h"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "config/setting_names.h"
#include "report_figures.h"
#include "session.h"

namespace rs::cli {
namespace {

using nlohmann::ordered_json;

constexpr std::array<std::string_view, kHandStats> kHandNames = {
    "hand_rolls",      "hand_passes",      "hands_completed",    "longest_hand", "most_passes",
    "completed_rolls", "completed_passes", "points_established", "points_made",  "come_out_wins",
    "passes",          "seven_outs",       "come_out_misses",    "misses",       "come_out_rolls"};

// Category 1 is never counted in these counters, so it is left out.
struct Category {
  int index;
  std::string_view name;
};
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
  ordered_json bets = ordered_json::array();
  for (const LayoutBet& b : layout.bets)
    bets.push_back({{"index", b.index}, {"name", b.name}, {"amount", b.amount}});
  return {{"bankroll", layout.wholeMoney},
          {"on_layout", MoneyValue(layout.onLayout)},
          {"free_to_bet", MoneyValue(layout.FreeToBet())},
          {"bets", bets}};
}

ordered_json HandsJson(const std::array<double, kHandStats>& figures) {
  ordered_json hands = ordered_json::object();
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

ordered_json SessionJson(const SessionResult& r) {
  const ordered_json hands = HandsJson(r.hands);
  ordered_json rolls = ordered_json::object();
  for (const Category& c : kCategories)
    rolls[std::string(c.name)] = r.rollCounts[static_cast<size_t>(c.index)];
  ordered_json bets = ordered_json::array();
  for (const BetResult& b : r.bets)
    bets.push_back({{"index", b.index},
                    {"name", b.name},
                    {"actual", FiguresJson(b.actual)},
                    {"phantom", FiguresJson(b.phantom)}});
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
                          {"bets", bets}};
  if (r.game) session["game_totals"] = GameTotalsJson(*r.game);
  return session;
}

ordered_json PathJson(const std::filesystem::path& path) {
  return path.empty() ? ordered_json(nullptr) : ordered_json(path.string());
}

ordered_json SettingsJson(const PreparedRun& run, int32_t threads) {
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
  for (const char c : value.dump(2)) {
    text += c;
    if (c == '\n') text += indent;
  }
  return text;
}

class JsonRunReport final : public RunReport {
 public:
  JsonRunReport(const PreparedRun& run, int32_t threads, std::FILE* out) : RunReport(out) {
    Put("{\n  \"settings\": " + Nested(SettingsJson(run, threads), 1) + ",\n  \"sessions\": [");
  }

  void Session(const SessionResult& r) override {
    Put((any_ ? ",\n    " : "\n    ") + Nested(SessionJson(r), 2));
    any_ = true;
    Flush();
  }

  void End(const RunOutcome& outcome) override {
    Put(std::string(any_ ? "\n  ]" : "]") + ",\n  \"aggregate\": " + Nested(AggregateJson(outcome), 1) +
        "\n}\n");
    Flush();
  }

 private:
  bool any_ = false;
};

}  // namespace

std::unique_ptr<RunReport> JsonReport(const PreparedRun& run, int32_t threads, std::FILE* out) {
  return std::make_unique<JsonRunReport>(run, threads, out);
}

}  // namespace rs::cli
