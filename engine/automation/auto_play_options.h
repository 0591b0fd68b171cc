// The Auto-Play options as the Auto-Play window changes them: every rule lives here, so that the
// window only shows the options and forwards what the player does.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "automation/auto_play.h"

namespace rs {

struct Session;

// The stop list's entries, by the index the roll engine tests.
inline constexpr std::array<std::string_view, stop::kCount> kStopConditionTexts = {"Any winning roll",
                                                                                   "Any losing roll",
                                                                                   "A 2",
                                                                                   "Any 3",
                                                                                   "Any 4",
                                                                                   "A Hard 4",
                                                                                   "Any 5",
                                                                                   "Any 6",
                                                                                   "A Hard 6",
                                                                                   "Any 7",
                                                                                   "Any 8",
                                                                                   "A Hard 8",
                                                                                   "Any 9",
                                                                                   "Any 10",
                                                                                   "A Hard 10",
                                                                                   "Any 11",
                                                                                   "A 12"};

// The four bias lists: nearest (0), increase (1), decrease (2) for lay bets, place bets, "Do" odds
// and "Don't" odds.
inline constexpr int kBiasLists = 4;
inline constexpr std::array<std::array<std::string_view, 3>, kBiasLists> kBiasTexts = {{
    {"Lay bets bias: nearest", "Lay bets bias: increase", "Lay bets bias: decrease"},
    {"Place bets bias: nearest", "Place bets bias: increase", "Place bets bias: decrease"},
    {"\"Do\" odds bias: nearest", "\"Do\" odds bias: increase", "\"Do\" odds bias: decrease"},
    {"\"Don't\" odds bias: nearest", "\"Don't\" odds bias: increase", "\"Don't\" odds bias: decrease"},
}};

// Redraw box: chips of every bet are drawn at the bet's chip position; ticking it redraws them all.
void SetRestackChips(Session& s, bool on);

// Auto-Take Full Odds box. Ticking it asks whether to take full odds on the bets already on the
// table as well; unticking only clears the setting.
void SetAutoTakeFullOdds(Session& s, bool on);
// Auto-Lay Full Odds box, the same for the don't side.
void SetAutoLayFullOdds(Session& s, bool on);

// Auto-Play box: continuous rolling on or off. The rolls box is copied into the countdown.
void SetAutoPlayOn(Session& s, bool on);
// Rolls box: a count above the bank limit is the bank limit; negative counts are 0.
void SetAutoPlayRollCount(Session& s, double rolls);

// Delay box: whole seconds, kept to what the game file's 16-bit field holds.
inline constexpr int32_t kMaxAutoPlayDelay = 32767;
void SetAutoPlayDelay(Session& s, double seconds);

// OK: a newly chosen adjustment mode re-checks, silently, every bet with money whose ratio does not
// pay in whole dollars.
void ApplyAdjustmentMode(Session& s, int16_t modeAtOpening);

// One row of the working-defaults list: the bet and its text ("Place 6 - No").
struct WorkingDefaultRow {
  int bet;
  std::string text;
};
// Every bet but the come and don't come point bets and the line bets, in catalogue order.
std::vector<WorkingDefaultRow> WorkingDefaultsList(const Session& s);

// The working-defaults buttons: Yes and No set the come-out state of the given bets, toggle flips
// each, Default restores the built-in states of every bet. Each refreshes the table's states.
void SetComeOutWorking(Session& s, std::span<const int> bets, bool working);
void ToggleComeOutWorking(Session& s, std::span<const int> bets);
void RestoreComeOutDefaults(Session& s);

}  // namespace rs
