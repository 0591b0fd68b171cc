// --bankroll N: a new game with N and no negative bankroll, so a session that loses its money is
// ruined; and the report that says so plainly when a run let bankrolls go below zero instead.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "sim_process.h"

namespace rs::cli_test {
namespace {

using nlohmann::json;

// Ten come-out twelves: a pass line bettor loses $10 on every roll.
std::string LosingDice(const TempFolder& folder) {
  return WriteDiceFile(folder.path / "twelves.rol",
                       {{6, 6}, {6, 6}, {6, 6}, {6, 6}, {6, 6}, {6, 6}, {6, 6}, {6, 6}, {6, 6}, {6, 6}});
}

TEST(RunBankroll, RuinIsWhereTheMoneyRanOut) {
  TempFolder folder;
  const SimOutput result = RunSim({"run", "--bets", Fixture("cli/pass_line.txt"), "--dice",
                                   LosingDice(folder), "--bankroll", "30", "--json"});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  const json doc = json::parse(result.out);
  EXPECT_EQ(doc["settings"]["bankroll"], 30);
  EXPECT_EQ(doc["settings"]["negative_bankroll_allowed"], false);
  const json& s = doc["sessions"][0];
  EXPECT_EQ(s["rolls"], 3);  // $30 is three lost bets; the program then finds nothing to bet with
  EXPECT_EQ(s["stop_cause"], "no_bankroll");
  EXPECT_EQ(s["bankroll"]["start"], 30);
  EXPECT_EQ(s["bankroll"]["end"], 0);
  EXPECT_EQ(s["bankroll"]["low"], 0);
  EXPECT_EQ(doc["aggregate"]["loss_limit_share"], 1);
}

TEST(RunBankroll, TheReportSaysWhenNegativeBankrollsWereAllowed) {
  TempFolder folder;
  const std::string dice = LosingDice(folder);
  const std::string notice = "Negative bankrolls were allowed";
  const SimOutput allowed = RunSim(
      {"run", "--bets", Fixture("cli/pass_line.txt"), "--dice", dice, "--set", "BeginningBankroll=30"});
  ASSERT_EQ(allowed.exitCode, 0) << allowed.err;
  EXPECT_NE(allowed.out.find(notice), std::string::npos) << allowed.out;
  // The whole file is played and the bankroll goes below zero: no ruin without --bankroll.
  EXPECT_NE(allowed.out.find("10 rolls"), std::string::npos) << allowed.out;
  EXPECT_NE(allowed.out.find("end -$70"), std::string::npos) << allowed.out;

  const SimOutput ruled =
      RunSim({"run", "--bets", Fixture("cli/pass_line.txt"), "--dice", dice, "--bankroll", "30"});
  ASSERT_EQ(ruled.exitCode, 0) << ruled.err;
  EXPECT_EQ(ruled.out.find(notice), std::string::npos) << ruled.out;

  const SimOutput compared = RunSim({"compare", Fixture("cli/pass_line.txt"), Fixture("cli/pass_line.bet"),
                                     "--dice", dice, "--sessions", "2"});
  ASSERT_EQ(compared.exitCode, 0) << compared.err;
  EXPECT_NE(compared.out.find(notice), std::string::npos) << compared.out;
}

TEST(RunBankroll, RefusedWithAGameOrOutOfRange) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"run", "--bankroll", "100", "--game", Fixture("game/handmade.crp")},
        std::vector<std::string>{"run", "--bankroll", "0"},
        std::vector<std::string>{"run", "--bankroll", "-5"},
        std::vector<std::string>{"compare", "a.txt", "b.txt", "--bankroll", "10000000"}}) {
    const SimOutput result = RunSim(args);
    EXPECT_EQ(result.exitCode, 2) << args[1] << " " << args[2];
    EXPECT_NE(result.err.find("--bankroll"), std::string::npos) << result.err;
  }
}

}  // namespace
}  // namespace rs::cli_test
