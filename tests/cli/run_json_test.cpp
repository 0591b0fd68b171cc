// The JSON document scripts read: its shape, the seeds of the sessions and an aggregate that
// agrees with the sessions it sums up.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "sim_process.h"

namespace rs::cli_test {
namespace {

using nlohmann::json;

// Gives an object's key names as a set, so one comparison catches both a missing key and an
// unexpected one, whatever their order in the document.
std::set<std::string> Keys(const json& object) {
  std::set<std::string> keys;
  for (const auto& item : object.items())
    keys.insert(item.key());
  return keys;
}

// The run shared by the tests of shape, types and aggregate: three sessions of 400 rolls from seed
// 40. Each call runs the simulator anew. Output that is no JSON makes the parse throw, which fails
// the calling test.
json ThreeSessions() {
  const SimOutput result =
      RunSim({"run", "--bets", Fixture("cli/pass_line.bet"), "--set", "BeginningBankroll=200", "--rolls",
              "400", "--sessions", "3", "--seed", "40", "--json"});
  // An ASSERT cannot be used here, as it returns without a value and this function returns a
  // document.
  EXPECT_EQ(result.exitCode, 0) << result.err;
  return json::parse(result.out);
}

// Key sets are compared whole, so adding, renaming or dropping a field in the report has to be
// matched here.
TEST(RunJson, DocumentHasTheSettingsSessionsAndAggregate) {
  const json doc = ThreeSessions();
  EXPECT_EQ(Keys(doc), (std::set<std::string>{"settings", "sessions", "aggregate"}));
  EXPECT_EQ(Keys(doc["settings"]),
            (std::set<std::string>{"game", "bets", "dice", "record", "trace", "seed", "generator", "bankroll",
                                   "set", "negative_bankroll_allowed", "rolls", "sessions", "threads"}));
  // An option that was not given keeps its key with a null value; a missing key would already have
  // failed the check above.
  EXPECT_EQ(doc["settings"]["game"], nullptr);
  EXPECT_EQ(doc["settings"]["set"], json::array({"BeginningBankroll=200"}));
  ASSERT_EQ(doc["sessions"].size(), 3u);
  for (size_t k = 0; k < 3; ++k) {
    const json& s = doc["sessions"][k];
    EXPECT_EQ(Keys(s), (std::set<std::string>{"session", "seed", "rolls", "hours", "stop_message",
                                              "stop_cause", "bankroll", "atm_net", "after_last_settlement",
                                              "after_last_program_run", "hands", "roll_counts", "bets",
                                              "hand_averages", "comps", "roll_frequency"}));
    EXPECT_EQ(s["seed"], 40 + static_cast<int>(k));  // session k plays with seed + k
    EXPECT_EQ(s["rolls"], 400);
    // Hours are derived from the rolls at 120 an hour, so 400 rolls make 3.33 hours.
    EXPECT_DOUBLE_EQ(s["hours"].get<double>(), 400.0 / 120);
    EXPECT_EQ(s["stop_message"], "Stopped by roll count on Auto-Play screen.");
    EXPECT_EQ(Keys(s["bankroll"]), (std::set<std::string>{"start", "end", "high", "low", "average"}));
    EXPECT_EQ(s["hands"].size(), 15u);
    EXPECT_EQ(s["roll_counts"]["rolls"], 400);
    // Starting from 0 and asking for a strict rise means that the first index is at least 1 and
    // that no bet is listed twice.
    int previous = 0;
    for (const json& bet : s["bets"]) {
      EXPECT_EQ(Keys(bet), (std::set<std::string>{"index", "name", "actual", "phantom"}));
      EXPECT_EQ(Keys(bet["actual"]), (std::set<std::string>{"decisions", "wagered", "won", "lost"}));
      EXPECT_GT(bet["index"].get<int>(), previous);
      EXPECT_LE(bet["index"].get<int>(), 83);
      previous = bet["index"];
    }
  }
  EXPECT_NE(doc["sessions"][0]["bankroll"], doc["sessions"][1]["bankroll"]);  // different dice
}

// Counts are integers; money is a number held to the cent. A checker that counts the money it has
// seen with cents, so the test cannot pass on whole dollars alone.
struct TypeCheck {
  // Raised by Money for each amount that is not a whole number of dollars; the test reads it at
  // the end.
  int moneyWithCents = 0;

  // Looks at the JSON type and not just the value: 400 passes, 400.0 does not.
  void Count(const json& v, const std::string& where) {
    EXPECT_TRUE(v.is_number_integer()) << where << " " << v;
  }
  // Accepts an integer or a decimal, as long as it is a whole number of cents. The ASSERT leaves
  // just this helper, so the caller goes on with its other fields.
  void Money(const json& v, const std::string& where) {
    ASSERT_TRUE(v.is_number()) << where << " " << v;
    const double cents = v.get<double>() * 100;
    EXPECT_NEAR(cents, std::round(cents), 1e-6) << where << " " << v;
    // 12.35 gives 1235 against 12 * 100 = 1200 and is counted; 12.00 gives 1200 on both sides and
    // is not.
    if (std::round(cents) != std::round(v.get<double>()) * 100) ++moneyWithCents;
  }
  // Checks one snapshot of the table: the types of its amounts, that its parts add up to the
  // bankroll, and the bets lying on it. A layout without bets passes the loop untested.
  void Layout(const json& layout, const std::string& where) {
    Count(layout["bankroll"], where + ".bankroll");
    Money(layout["on_layout"], where + ".on_layout");
    Money(layout["free_to_bet"], where + ".free_to_bet");
    // The whole money is what lies on the layout and what is free to bet.
    EXPECT_DOUBLE_EQ(layout["bankroll"].get<double>(),
                     layout["on_layout"].get<double>() + layout["free_to_bet"].get<double>())
        << where;
    for (const json& bet : layout["bets"]) {
      Count(bet["index"], where + ".bets.index");
      Count(bet["amount"], where + ".bets.amount");
    }
  }
};

// Walks the sessions and the aggregate, sending each field to the check for its kind. The where
// text names the field in a failure message.
TEST(RunJson, CountsAreIntegersAndMoneyHasItsCents) {
  const json doc = ThreeSessions();
  TypeCheck check;
  for (const json& s : doc["sessions"]) {
    for (const char* key : {"session", "rolls"})
      check.Count(s[key], key);
    // The bankroll's start and end are held to integers, while its high, low and average may carry
    // cents.
    for (const char* key : {"start", "end"})
      check.Count(s["bankroll"][key], std::string("bankroll.") + key);
    for (const char* key : {"high", "low", "average"})
      check.Money(s["bankroll"][key], std::string("bankroll.") + key);
    check.Money(s["atm_net"], "atm_net");
    check.Layout(s["after_last_settlement"], "after_last_settlement");
    check.Layout(s["after_last_program_run"], "after_last_program_run");
    for (const auto& item : s["hands"].items())
      check.Count(item.value(), "hands." + item.key());
    for (const auto& item : s["roll_counts"].items())
      check.Count(item.value(), "roll_counts." + item.key());
    for (const json& bet : s["bets"]) {
      check.Count(bet["index"], "bets.index");
      // Real and phantom bets share one shape, so both sides go through the same checks.
      for (const char* side : {"actual", "phantom"}) {
        check.Count(bet[side]["decisions"], std::string(side) + ".decisions");
        for (const char* key : {"wagered", "won", "lost"})
          check.Money(bet[side][key], std::string(side) + "." + key);
      }
    }
  }
  const json& a = doc["aggregate"];
  for (const char* key : {"sessions", "total_rolls"})
    check.Count(a[key], key);
  for (const auto& item : a["final_bankroll"].items())
    check.Money(item.value(), "final_bankroll." + item.key());
  EXPECT_GT(check.moneyWithCents, 0);  // the phantom wagers on lay and buy bets pay commission in cents
}

// Works out the mean, spread and percentiles from the three final bankrolls and compares them with
// the aggregate, so the two parts of the document cannot drift apart.
TEST(RunJson, AggregateAgreesWithTheSessions) {
  const json doc = ThreeSessions();
  std::vector<double> finals;
  for (const json& s : doc["sessions"])
    finals.push_back(s["bankroll"]["end"]);
  // The percentile checks need sorted values: finals[0] is then the lowest, finals[1] the median
  // and finals[2] the highest.
  std::sort(finals.begin(), finals.end());
  const double mean = (finals[0] + finals[1] + finals[2]) / 3;
  // The sum of squared distances from the mean; it is divided below by 2, one less than the number
  // of sessions.
  double squares = 0;
  for (const double f : finals)
    squares += (f - mean) * (f - mean);
  const json& a = doc["aggregate"];
  // Three sessions of 400 rolls.
  EXPECT_EQ(a["total_rolls"], 1200);
  EXPECT_EQ(a["interrupted"], false);
  // Money to the cent.
  constexpr double kCent = 0.005;
  EXPECT_NEAR(a["final_bankroll"]["mean"].get<double>(), mean, kCent);
  EXPECT_NEAR(a["final_bankroll"]["sd"].get<double>(), std::sqrt(squares / 2), kCent);  // sample sd
  EXPECT_EQ(a["final_bankroll"]["p50"].get<double>(), finals[1]);
  // Between the sorted values: 5% of the way from the lowest to the middle one.
  EXPECT_NEAR(a["final_bankroll"]["p5"].get<double>(), finals[0] + 0.1 * (finals[1] - finals[0]), kCent);
  // With three values p95 lies at position 0.95 * 2 = 1.9, so nine tenths of the way from the
  // middle to the highest: 100, 200 and 300 give 290. By the same rule p5 lies at 0.1 and gives
  // 110.
  EXPECT_NEAR(a["final_bankroll"]["p95"].get<double>(), finals[1] + 0.9 * (finals[2] - finals[1]), kCent);
  EXPECT_EQ(a["broke_bank_share"], 0);
}

// Ends a session on its first roll and reads the stop message back through the JSON.
TEST(RunJson, StopMessagesKeepTheirLineBreaks) {
  // A bank limit of $109 is broken by the pass line bet won on the first roll ($110); the message
  // has several lines.
  const SimOutput result =
      RunSim({"run", "--bets", Fixture("cli/pass_line.bet"), "--set", "BeginningBankroll=100", "--set",
              "BankLimit=109", "--dice", Fixture("cli/seven_rolls.rol"), "--json"});
  // Asserted before parsing, so a failed run shows its error text instead of a parse exception.
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const json doc = json::parse(result.out);
  const json& s = doc["sessions"][0];
  EXPECT_EQ(s["stop_cause"], "bank_limit");
  EXPECT_EQ(s["rolls"], 1);
  // Only the opening words are compared, because more lines follow them.
  EXPECT_TRUE(s["stop_message"].get<std::string>().starts_with("Stopped by breaking the bank limit of $109"))
      << s["stop_message"];
  // A carriage return found after parsing shows that the break survived JSON escaping and was not
  // turned into a space or dropped.
  EXPECT_NE(s["stop_message"].get<std::string>().find('\r'), std::string::npos);
  // The share is a fraction, so one broken bank in one session gives 1, not 100.
  EXPECT_EQ(doc["aggregate"]["broke_bank_share"], 1);
}

}  // namespace
}  // namespace rs::cli_test
