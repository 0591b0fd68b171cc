// `compare` plays every strategy on the same dice and pairs their sessions.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "compare_strategies.h"
#include "sim_process.h"

namespace rs::cli_test {
namespace {

using nlohmann::json;

// Runs `compare` with the given arguments and --json and hands back the parsed document. Parsing
// is told not to throw, so output that is no JSON comes back as a discarded value; callers must
// check is_object() before they index into it.
json CompareJson(const std::vector<std::string>& args) {
  std::vector<std::string> all = {"compare"};
  all.insert(all.end(), args.begin(), args.end());
  all.push_back("--json");
  const SimOutput result = RunSim(all);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  return json::parse(result.out, nullptr, false);
}

// The same path given twice plays the same dice in each pair of sessions, so the differences are
// compared with exact zero and no tolerance. The round is made for a saved .bet program and for a
// strategy text.
TEST(CompareResults, AStrategyAgainstItselfDiffersByExactlyNothing) {
  TempFolder folder;
  const std::string shipped = std::string(RAVELSTONE_SOURCE_DIR) + "/assets/strategies/iron_cross.txt";
  for (const std::string& program : {WriteProgram(folder, "program.bet", 10), shipped}) {
    const json doc = CompareJson({program, program, "--sessions", "4", "--rolls", "1500"});
    ASSERT_TRUE(doc.is_object()) << program;
    // Entry 1 is the second strategy on the command line; its difference is measured against entry
    // 0.
    const json& second = doc["strategies"][1];
    EXPECT_EQ(second["difference"]["mean"], 0.0) << program;
    EXPECT_EQ(second["difference"]["sd"], 0.0) << program;
    EXPECT_EQ(second["difference"]["ci_low"], 0.0) << program;
    EXPECT_EQ(second["difference"]["ci_high"], 0.0) << program;
    EXPECT_EQ(second["difference"]["pairs"], 4) << program;
    EXPECT_GT(second["wagered"].get<double>(), 0) << program;  // the program really bet
    // An empty session list would let the loop below pass without checking anything, so the count
    // is asserted first.
    ASSERT_EQ(doc["sessions"].size(), 4u);
    for (const json& session : doc["sessions"])
      EXPECT_EQ(session["strategies"][1]["difference"], 0) << program;

    // The text report must show the same collapsed interval, written as dollars.
    const SimOutput text = RunSim({"compare", program, program, "--sessions", "4", "--rolls", "1500"});
    EXPECT_NE(text.out.find("[$0.00, $0.00]"), std::string::npos) << text.out;
  }
}

// Plays two programs that differ in their pass line amount, works out each session's difference by
// hand and holds the summary against those figures. A second run with the strategies swapped
// checks the sign.
TEST(CompareResults, SessionsArePairedBySeedAndTheIntervalHoldsTheMean) {
  TempFolder folder;
  const std::string tens = WriteProgram(folder, "tens.bet", 10);
  const std::string fifties = WriteProgram(folder, "fifties.bet", 50);
  const json doc = CompareJson({tens, fifties, "--sessions", "6", "--rolls", "1000", "--seed", "7"});
  ASSERT_TRUE(doc.is_object());
  ASSERT_EQ(doc["sessions"].size(), 6u);
  double sum = 0;
  for (size_t k = 0; k < 6; ++k) {
    const json& session = doc["sessions"][k];
    // Session k plays with seed 7 + k, so the six sessions use seeds 7 to 12.
    EXPECT_EQ(session["seed"], 7.0 + static_cast<double>(k));
    const json& base = session["strategies"][0];
    const json& other = session["strategies"][1];
    // Second strategy minus the first: ending at 1040 against a base of 1000 gives 40.
    const double difference = other["bankroll_end"].get<double>() - base["bankroll_end"].get<double>();
    EXPECT_EQ(other["difference"], difference);
    sum += difference;
    EXPECT_LT(base["wagered"].get<double>(), other["wagered"].get<double>());
  }
  const json& d = doc["strategies"][1]["difference"];
  EXPECT_NEAR(d["mean"].get<double>(), sum / 6, 0.005);  // money, to the cent
  EXPECT_LE(d["ci_low"].get<double>(), d["mean"].get<double>());
  EXPECT_GE(d["ci_high"].get<double>(), d["mean"].get<double>());
  // A spread above zero shows that the bounds checked above come from sessions that really differ.
  EXPECT_GT(d["sd"].get<double>(), 0);

  // The same dice whichever strategy comes first: the differences change sign and nothing else.
  const json swapped = CompareJson({fifties, tens, "--sessions", "6", "--rolls", "1000", "--seed", "7"});
  ASSERT_TRUE(swapped.is_object());
  // Session k has the same seed in both documents, so a difference of 40 in one must be -40 in the
  // other.
  for (size_t k = 0; k < 6; ++k)
    EXPECT_EQ(swapped["sessions"][k]["strategies"][1]["difference"].get<double>(),
              -doc["sessions"][k]["strategies"][1]["difference"].get<double>());
}

// Compares the whole CSV text of a run on one thread with a run on three, so a changed figure or
// sessions written in another order would fail. Five sessions do not divide evenly among three
// threads.
TEST(CompareResults, TheThreadCountChangesNothing) {
  TempFolder folder;
  const std::string tens = WriteProgram(folder, "tens.bet", 10);
  const std::string fives = WriteProgram(folder, "fives.bet", 5);
  const std::vector<std::string> args = {"compare", tens,      fives, "--sessions",
                                         "5",       "--rolls", "800", "--csv"};
  std::vector<std::string> one = args, three = args;
  one.insert(one.end(), {"--threads", "1"});
  three.insert(three.end(), {"--threads", "3"});
  const SimOutput a = RunSim(one);
  const SimOutput b = RunSim(three);
  EXPECT_EQ(a.exitCode, 0) << a.err;
  EXPECT_EQ(a.out, b.out);
  // rfind with position 0 can match only at the very start, so this pins the header as the first
  // row, with its column order. It also rules out two empty outputs passing as equal.
  EXPECT_EQ(
      a.out.rfind("session,seed,final_1,wagered_1,stop_cause_1,final_2,wagered_2,stop_cause_2,difference_2\n",
                  0),
      0u)
      << a.out;
}

// Counts the ruined sessions from their stop causes and expects the summary to give the same count
// and share. The same program is played twice, so one count serves for both strategies.
TEST(CompareResults, RiskOfRuinIsTheShareOfSessionsThatHitTheLossLimit) {
  TempFolder folder;
  const std::string fifties = WriteProgram(folder, "fifties.bet", 50);
  // A bank limit of $200 ends most sessions early, at a broken bank or at the max loss limit. The
  // strategies may follow a --set.
  const json doc =
      CompareJson({"--set", "BankLimit=200", fifties, fifties, "--sessions", "12", "--rolls", "3000"});
  ASSERT_TRUE(doc.is_object());
  int ruined = 0;
  for (const json& session : doc["sessions"]) {
    const std::string cause = session["strategies"][0]["stop_cause"];
    // Either cause counts as ruin; the comparison adds 1 when true and 0 when false.
    ruined += cause == "max_loss" || cause == "no_bankroll";
  }
  // Without a ruined session the checks below would only compare zero with zero.
  EXPECT_GT(ruined, 0);
  for (const json& strategy : doc["strategies"]) {
    EXPECT_EQ(strategy["ruined"], ruined);
    // The divisor is 12.0 to avoid integer division: 9 ruined sessions give 0.75, not 0.
    EXPECT_DOUBLE_EQ(strategy["risk_of_ruin"].get<double>(), ruined / 12.0);
  }
  // Loss per $100 wagered is the net loss over the money wagered, to the cent.
  const json& first = doc["strategies"][0];
  // The sign is turned so that a loss reads as positive: a net of -50 on 1000 wagered gives 5.
  EXPECT_NEAR(first["loss_per_100_wagered"].get<double>(),
              -100 * first["net"].get<double>() / first["wagered"].get<double>(), 0.005);
}

}  // namespace
}  // namespace rs::cli_test
