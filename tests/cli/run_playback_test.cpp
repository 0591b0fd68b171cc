// A played-back run whose every figure was worked out by hand, and a recording that plays back as
// the run that made it.
//
// pass_line.bet and pass_line.txt (its strategy text) hold the program
//   While . . . / Next roll is a Come-out roll / then . . . / Bet $ 10 on Pass Line
// and seven_rolls.rol holds 3-4, 2-2, 5-6, 1-3, 6-6, 2-3, 3-4. Starting from $100, with the $10
// the program's initializing run put on the pass line before the first roll:
//   roll 1  7  come-out win: +$10 ($110)     roll 5 12  craps: -$10 ($110), $10 again
//   roll 2  4  point 4                       roll 6  5  point 5
//   roll 3 11  nothing                       roll 7  7  seven-out: -$10 ($100), $10 again
//   roll 4  4  point made: +$10 ($120)
// then the file ends. Bankroll after each roll: 110 110 110 120 110 110 100 (average 110).
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "sim_process.h"

namespace rs::cli_test {
namespace {

using nlohmann::json;

std::vector<std::string> PlaybackArgs(const std::string& bets = "cli/pass_line.bet") {
  return {"run",
          "--bets",
          Fixture(bets),
          "--dice",
          Fixture("cli/seven_rolls.rol"),
          "--set",
          "BeginningBankroll=100"};
}

json RunJson(std::vector<std::string> args) {
  args.push_back("--json");
  const SimOutput result = RunSim(args);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  return json::parse(result.out);
}

const json* BetNamed(const json& session, const std::string& name) {
  for (const json& bet : session["bets"])
    if (bet["name"] == name) return &bet;
  return nullptr;
}

// The comps, roll frequency and hand averages of the hand-worked file: four $10 Pass Line decisions
// (the program's bet is up for the first roll), 7s on rolls 1 and 7, one hard 4 on roll 2.
TEST(RunPlayback, CompsRollFrequencyAndHandAveragesAsWorkedOutByHand) {
  const json session = RunJson(PlaybackArgs())["sessions"][0];
  const json& comps = session["comps"];
  EXPECT_EQ(comps["basis"], "theoretical_loss");
  EXPECT_EQ(comps["wagered"], 40);
  EXPECT_EQ(comps["decisions"], 4);
  EXPECT_EQ(comps["average_bet"], 10);
  EXPECT_EQ(comps["theoretical_loss"], 0.56);  // 0.0141 x $40
  EXPECT_EQ(comps["comp_value"], 0.17);        // 30% of it
  const json& seven = session["roll_frequency"]["7"];
  EXPECT_EQ(seven["appearances"], 2);
  EXPECT_EQ(seven["rolls_since_last"], 0);
  EXPECT_EQ(seven["average_gap"], 3.5);
  EXPECT_EQ(seven["gaps"], json::parse(R"({"1":1,"6":1})"));
  EXPECT_EQ(seven["expected_share"], 0.1667);
  const json& hard4 = session["roll_frequency"]["hard_4"];
  EXPECT_EQ(hard4["rolls_since_last"], 5);
  EXPECT_EQ(hard4["gaps"], json::parse(R"({"2":1})"));
  EXPECT_EQ(session["hand_averages"], json::parse(R"({"rolls_per_hand":7.0,"passes_per_hand":2.0})"));
}

class RunPlaybackOf : public testing::TestWithParam<std::string> {};

TEST_P(RunPlaybackOf, EveryFigureAsWorkedOutByHand) {
  const json session = RunJson(PlaybackArgs(GetParam()))["sessions"][0];
  EXPECT_EQ(session["rolls"], 7);
  EXPECT_EQ(session["stop_message"], "Stopped due to end of Dice Roll File reached.");
  EXPECT_EQ(session["stop_cause"], "dice_file_end");
  EXPECT_EQ(session["bankroll"],
            json::parse(R"({"start":100,"end":100,"high":120,"low":100,"average":110})"));
  // The seven-out took the last bet; the program then bet again for a roll that never came.
  EXPECT_EQ(session["after_last_settlement"],
            json::parse(R"({"bankroll":100,"on_layout":0,"free_to_bet":100,"bets":[]})"));
  EXPECT_EQ(session["after_last_program_run"], json::parse(R"({"bankroll":100,"on_layout":10,"free_to_bet":90,
                            "bets":[{"index":43,"name":"Pass Line","amount":10}]})"));

  const json& hands = session["hands"];
  for (const auto& [name, expected] : std::vector<std::pair<std::string, double>>{{"hands_completed", 1},
                                                                                  {"longest_hand", 7},
                                                                                  {"passes", 2},
                                                                                  {"come_out_wins", 1},
                                                                                  {"points_established", 2},
                                                                                  {"points_made", 1},
                                                                                  {"seven_outs", 1},
                                                                                  {"come_out_misses", 1},
                                                                                  {"come_out_rolls", 4}})
    EXPECT_EQ(hands[name], expected) << name;

  const json& counts = session["roll_counts"];
  for (const auto& [name, expected] : std::vector<std::pair<std::string, int>>{{"rolls", 7},
                                                                               {"4", 2},
                                                                               {"5", 1},
                                                                               {"7", 2},
                                                                               {"11", 1},
                                                                               {"12", 1},
                                                                               {"6", 0},
                                                                               {"hard_4", 1},
                                                                               {"field", 4}})
    EXPECT_EQ(counts[name], expected) << name;

  const json* pass = BetNamed(session, "Pass Line");
  ASSERT_NE(pass, nullptr);
  EXPECT_EQ((*pass)["index"], 43);
  EXPECT_EQ((*pass)["actual"], json::parse(R"({"decisions":4,"wagered":40,"won":20,"lost":20})"));
  // The phantom $1 is on every pass line decision too.
  EXPECT_EQ((*pass)["phantom"], json::parse(R"({"decisions":4,"wagered":4,"won":2,"lost":2})"));
}

INSTANTIATE_TEST_SUITE_P(AutoBetFileAndStrategyText, RunPlaybackOf,
                         testing::Values("cli/pass_line.bet", "cli/pass_line.txt"));

// The program's initializing run puts the pass line bet up before the first roll, as the desktop
// does when the Auto-Bet window returns, so the first hand is played with it.
TEST(RunPlayback, TheFirstRollIsBet) {
  struct Case {
    const char* what;
    std::initializer_list<std::pair<int, int>> rolls;
    int passLineDecisions;
    int end;
  };
  const Case cases[] = {{"a come-out 7 wins the bet", {{3, 4}}, 1, 110},
                        {"a point of 4 set on the first roll is made", {{1, 3}, {2, 2}}, 1, 110},
                        {"a come-out 12 loses it", {{6, 6}}, 1, 90}};
  for (const Case& c : cases) {
    TempFolder folder;
    const json session =
        RunJson({"run", "--bets", Fixture("cli/pass_line.txt"), "--dice",
                 WriteDiceFile(folder.path / "rolls.rol", c.rolls), "--bankroll", "100"})["sessions"][0];
    EXPECT_EQ(session["bankroll"]["end"], c.end) << c.what;
    const json* pass = BetNamed(session, "Pass Line");
    ASSERT_NE(pass, nullptr) << c.what;
    EXPECT_EQ((*pass)["actual"]["decisions"], c.passLineDecisions) << c.what;
    EXPECT_EQ((*pass)["actual"]["wagered"], 10) << c.what;
  }
}

// Without --rolls a dice roll file is played to its end, and its length is the run's roll count.
TEST(RunPlayback, TheRollCountDefaultsToTheFileLength) {
  const json whole = RunJson(PlaybackArgs());
  EXPECT_EQ(whole["settings"]["rolls"], 7);
  EXPECT_EQ(whole["sessions"][0]["rolls"], 7);
  std::vector<std::string> args = PlaybackArgs();
  args.insert(args.end(), {"--rolls", "3"});
  const json part = RunJson(args);
  EXPECT_EQ(part["settings"]["rolls"], 3);
  EXPECT_EQ(part["sessions"][0]["rolls"], 3);
  EXPECT_EQ(part["sessions"][0]["stop_cause"], "roll_count");
}

TEST(RunPlayback, TextSummaryShowsTheRunAtAGlance) {
  std::vector<std::string> args = PlaybackArgs();
  const SimOutput result = RunSim(args);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  for (const char* part : {"Session 1, seed 1: 7 rolls", "  Stopped due to end of Dice Roll File reached.\n",
                           "Bankroll: start $100, end $100, high $120, low $100, average $110.00",
                           "Hands: 1 completed, 2 passes, longest 7 rolls", "Pass Line"})
    EXPECT_NE(result.out.find(part), std::string::npos) << part << "\n" << result.out;
  // Only the bets the program made are listed, not every bet the phantom wager followed.
  EXPECT_EQ(result.out.find("Field"), std::string::npos) << result.out;
}

TEST(RunPlayback, ARecordingPlaysBackAsTheRunThatMadeIt) {
  TempFolder folder;
  const std::string rolls = (folder.path / "rolls.rol").string();
  const std::vector<std::string> bets = {"--bets", Fixture("cli/pass_line.bet"), "--set",
                                         "BeginningBankroll=100"};
  std::vector<std::string> record = {"run", "--rolls", "300", "--seed", "17", "--record", rolls};
  record.insert(record.end(), bets.begin(), bets.end());
  std::vector<std::string> playback = {"run", "--rolls", "0", "--dice", rolls};
  playback.insert(playback.end(), bets.begin(), bets.end());

  const json recorded = RunJson(record)["sessions"][0];
  EXPECT_EQ(ReadBytes(rolls).size(), 300u);
  const json played = RunJson(playback)["sessions"][0];
  EXPECT_EQ(played["stop_cause"], "dice_file_end");
  for (const char* key : {"rolls", "bankroll", "hands", "roll_counts", "bets"})
    EXPECT_EQ(played[key], recorded[key]) << key;
}

}  // namespace
}  // namespace rs::cli_test
