// The table commands on one bet: buying a Place bet, and calling bets ON and OFF.
#pragma once

#include <cstdint>
#include <string_view>

namespace rs {

struct Session;

// ClickMode values: the command the next click on a bet runs.
namespace click {
inline constexpr int16_t kNone = 0;
inline constexpr int16_t kCallOn = 1;
inline constexpr int16_t kCallOff = 2;
inline constexpr int16_t kBuy = 3;
inline constexpr int16_t kRemove = 4;
}  // namespace click

// CallBet modes, the codes of the ON and OFF tools.
inline constexpr int kCallOff = 90;
inline constexpr int kCallOn = 91;

// Converts the Place bet i into the Buy bet on its number; i becomes the Buy bet. Other bets are
// refused with a rule notice.
void BuyBet(Session& s, int& i);

// Calls bet i ON (mode 91) or OFF (mode 90); a second call the other way returns it to normal.
void CallBet(Session& s, int i, int mode);

// The Call OFF / Call ON commands. The bet is the amount box's while it is shown and no auto-bet run
// is in progress, else `target` (the bet an auto-bet run chose; 0 none). Without a bet the next
// click on the table chooses it (ClickMode).
void CallOffCommand(Session& s, int target = 0);
void CallOnCommand(Session& s, int target = 0);

// The instruction printed over the table while a click mode is pending: 25-point type, in black at
// (x, y) over a dark grey copy kInstructionShadow pixels lower and to the right.
struct ClickInstruction {
  std::string_view text;  // empty when no click mode is pending
  int x = 0;
  int y = 0;
};
inline constexpr int kInstructionShadow = 2;
inline constexpr int kInstructionPoints = 25;

ClickInstruction ClickModeInstruction(int clickMode);

}  // namespace rs
