// A played-back run whose every figure was worked out by hand, and a recording that plays back as
// the run that made it.
//
// pass_line.bet and pass_line.txt (its strategy text) hold the program
//   While . . . / Next roll is a Come-out roll / then . . . / Bet $ 10 on Pass Line
// and seven_rolls.rol holds 3-4, 2-2, 5-6, 1-3, 6-6, 2-3, 3-4. Starting from $100:
//   roll 1  7  come-out win, no bet yet (the program first runs after the roll); $10 goes on
//   roll 2  4  point 4                       roll 5 12  craps: -$10 ($100), $10 again
//   roll 3 11  nothing                       roll 6  5  point 5
//   roll 4  4  point made: +$10 ($110)       roll 7  7  seven-out: -$10 ($90), $10 again
// then the file ends. Bankroll after each roll: 100 100 100 110 100 100 90 (average 100).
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

class RunPlaybackOf : public testing::TestWithParam<std::string> {};

TEST_P(RunPlaybackOf, EveryFigureAsWorkedOutByHand) {
  const json session = RunJson(PlaybackArgs(GetParam()))["sessions"][0];
  EXPECT_EQ(session["rolls"], 7);
  EXPECT_EQ(session["stop_message"], "Stopped due to end of Dice Roll File reached.");
  EXPECT_EQ(session["stop_cause"], "dice_file_end");
  EXPECT_EQ(session["bankroll"], json::parse(R"({"start":100,"end":90,"high":110,"low":90,"average":100})"));
  EXPECT_EQ(session["total_bets"], 10);  // the bet made after the seven-out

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
  EXPECT_EQ((*pass)["actual"], json::parse(R"({"decisions":3,"wagered":30,"won":10,"lost":20})"));
  // The phantom $1 is on every pass line decision, the first come-out win included.
  EXPECT_EQ((*pass)["phantom"], json::parse(R"({"decisions":4,"wagered":4,"won":2,"lost":2})"));
}

INSTANTIATE_TEST_SUITE_P(AutoBetFileAndStrategyText, RunPlaybackOf,
                         testing::Values("cli/pass_line.bet", "cli/pass_line.txt"));

TEST(RunPlayback, TextSummaryShowsTheRunAtAGlance) {
  std::vector<std::string> args = PlaybackArgs();
  const SimOutput result = RunSim(args);
  ASSERT_EQ(result.exitCode, 0) << result.err;
  for (const char* part : {"Session 1, seed 1: 7 rolls", "  Stopped due to end of Dice Roll File reached.\n",
                           "Bankroll: start $100, end $90, high $110, low $90, average $100.00",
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
