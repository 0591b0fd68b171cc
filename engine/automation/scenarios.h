// Fixed games for measuring Hyper-Drive: the bets a scenario keeps on the table and the betting
// program it runs. The benchmarks and `ravelstone-sim bench` play the same scenarios, so that their
// figures can be compared.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "automation/lines.h"

namespace rs {

struct Session;
class HeadlessFrontend;

namespace scenario {

// The bankroll a scenario starts with: far from both limits for a long stretch of play.
inline constexpr int32_t kStartBankroll = 5000000;
// The seed every measurement gives the dice, so that runs of the same length play the same rolls.
inline constexpr int32_t kSeed = 20261221;

struct KeptBet {
  int index = 0;
  int32_t amount = 0;
};

struct Scenario {
  std::string_view name;
  std::vector<KeptBet> bets;  // topped back up whenever events are processed, as a player would
  bool fullOdds = false;      // full odds taken automatically
  std::vector<AutoBetLine> program;
};

Scenario EmptyTable();
// $10 on the pass line with full odds.
Scenario PassLineWithOdds();
// Pass line and come with full odds, place 5, 6, 8 and 9, the field, the four hardways and any seven.
Scenario BusyTable();
// A 30-line program: pass line, two come bets, place 6 and 8 pressed after a win, a flag for sevens.
Scenario ThirtyLineProgram();
// The bets of the 30-line program kept up by hand, without a program: what the program costs.
Scenario ProgramBetsByHand();

// Tops every listed bet back up to its amount.
void KeepBetsUp(Session& s, std::span<const KeptBet> bets);

// Puts the scenario on the table of a fresh session: winners stay up, the odds and the program
// switched on, the bets placed and kept up through the frontend's event hook.
void SetUp(Session& s, HeadlessFrontend& frontend, const Scenario& scenario);

// Between stretches of play: a game near a limit (bankroll or roll count) starts again at
// kStartBankroll, so that any number of rolls can be played.
void KeepInsideLimits(Session& s);

}  // namespace scenario
}  // namespace rs
