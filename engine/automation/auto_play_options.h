// The Auto-Play options as the Auto-Play window changes them: every rule lives here, so that the
// window only shows the options and forwards what the player does.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace rs {

struct Session;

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
