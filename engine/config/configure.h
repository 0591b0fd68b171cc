// The configuration window without its controls: reading its typed boxes, the changes that are
// refused and rolled back while bets are on the table, the limits checked at close, the ATM
// figures, the comps list and the seed button. The window forwards each control's change here and
// shows what these return.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "table/table_state.h"

namespace rs {

struct Session;
struct SoundSettings;

inline constexpr std::string_view kConfigureLimitsTitle = "Configuration Limits";

// The six pages, in tab order; ActiveTab holds one.
namespace config_tab {
inline constexpr int16_t kChecksDice = 0;
inline constexpr int16_t kSound = 1;
inline constexpr int16_t kBets = 2;
inline constexpr int16_t kBankroll = 3;
inline constexpr int16_t kComps = 4;
inline constexpr int16_t kMisc = 5;
inline constexpr int16_t kCount = 6;
}  // namespace config_tab

// --- Typed boxes ---

// The leading number of a box as Val reads it, cut into [min, max]: a box has no length limit, so
// any run of digits is a value within the setting's range.
int32_t WholeFromBox(std::string_view text, int32_t min, int32_t max);
double NumberFromBox(std::string_view text, double min, double max);
// A commission box shows the rate times 100; the stored rate is the typed percentage / 100, cut to
// 0..100 percent.
double RateFromBox(std::string_view text);
// The highest whole amount a setting takes, for its box; 0 for an unknown name.
int32_t BoxMaximum(std::string_view settingName);

// --- Changes refused while bets are on the table ---

enum class VigSide { Buy, Lay };

// The commission rate of one side as typed, before the window's changes are applied.
void SetVigRate(Table& t, VigSide side, double rate);

// The commission rounding of one side (0..2): every commission of that side on the table is worked
// out again; refused, with the old rounding and commissions back, when negative bankrolls are not
// allowed and the bets would then exceed the bankroll. True when the change stands.
bool ChangeVigRounding(Session& s, VigSide side, int16_t rounding);
// Whether the commission is charged when the bet is made; refused as the rounding is. True when it
// stands.
bool ChangeVigUpFront(Session& s, VigSide side, bool upFront);

// What stops "Allow negative bankroll amounts" from being unticked.
enum class NegativeOffBlock { None, NegativeBankroll, BetsExceedBankroll };
NegativeOffBlock NegativeBankrollOffBlock(const Table& t);
// The check box: ticking always stands; unticking is refused with its notice while blocked. The
// setting as it is afterwards.
bool SetAllowNegativeBankroll(Session& s, bool allowed);

// --- Closing ---

enum class LimitsProblem { None, MinimumZero, MaximumZero, MaximumBelowMinimum };
LimitsProblem CheckConfigureLimits(int32_t minimum, int32_t maximum);
// The notice of a problem; empty for None.
std::string LimitsProblemText(LimitsProblem problem);

// What the window holds at close and what it remembered at opening.
struct ConfigureClose {
  int32_t maximum = 0;
  std::array<int32_t, 5> chipValues{};
  std::array<bool, 5> messageSwitches{};  // box k is bit k of MessageFlags
};
struct ConfigureOpened {
  int16_t chipStyle = 1;
  int16_t fieldRule = 0;
  int16_t barNumber = 12;
};
ConfigureOpened RememberAtOpening(const Session& s);
// Stores what the window takes at close, once the limits passed: the table maximum, the chip
// values (a value below $1 becomes $1: a chip of nothing places nothing and a negative one would
// take money off a bet), the message switches, the redraw when the layout's look changed, and the
// stickman calls of the chosen set.
void ApplyConfigureClose(Session& s, const ConfigureClose& close, const ConfigureOpened& opened);

// --- Bankroll tab ---

struct AtmFigures {
  double atmNet = 0;
  double bankroll = 0;
  double net = 0;  // bankroll - ATM net: what the player is up or down
};
AtmFigures CurrentAtmFigures(const Session& s);
// The ATM buttons: kind 0 withdraws from the ATM into the bankroll, 1 deposits; the amount is the
// box's. The amount moved.
double AtmButton(Session& s, int kind, std::string_view amountText);

// --- Comps tab ---

bool CompCounts(const std::array<int32_t, 3>& mask, int bet);
void SetCompCounts(std::array<int32_t, 3>& mask, int bet, bool counts);
// The list entry of bet 1..83: its name and " - Yes" or " - No".
std::string CompListEntry(const Session& s, int bet);

enum class CompCommand { Yes, YesExceptOdds, No, Swap };
// Acts on the selected bets and rebuilds CompBetMask from them.
void ApplyCompCommand(Session& s, std::span<const int> bets, CompCommand command);
// The rolls-per-hour box at Enter or on leaving it: a value of 0 or less becomes 1.
int32_t TakeRollsPerHour(Session& s, std::string_view text);
// Rolls / RollsPerHour with "#,#.##;-#,#;0" when fractional, else "#,#;-#,#;0".
std::string HoursPlayedText(const Session& s);

// --- Sound tab ---

// A list's entries after "none": each file's name up to its first ".".
std::vector<std::string> SoundListNames(const std::vector<std::string>& files);
// The stickman-call sets by their prefixes.
std::vector<std::string> StackSetNames(const SoundSettings& sound);
enum class SoundKind { Chip, Dice, Win, Stack };
// What a kind's test button plays for its current choice (none: empty); the stickman set plays its
// 13th call.
std::string SoundToTest(const SoundSettings& sound, SoundKind kind);
// A stored choice that names no entry of a list of `count` files selects "none".
int16_t ListIndexOfChoice(int16_t choice, size_t count);

// --- Misc. tab ---

// The Seed button: the generator seeded as the game does, then "The random number generator has
// now been seeded." titled "RNG Seeded".
void SeedButton(Session& s);
// DiceLandingRule; the first three rules put the dice on their home spots at once.
void ChooseDiceLandingRule(Session& s, int16_t rule);

}  // namespace rs
