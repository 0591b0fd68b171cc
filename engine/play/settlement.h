// Settling the roll, bet by bet: a bet position won, lost or returned, the win credited, and the five
// handlings that decide what stays on the table, chosen by SettleMode or by the player in the settle
// window.
#pragma once

#include <array>
#include <span>

#include "table/settle_state.h"

namespace rs {

struct Session;

// The settlement steps of one bet position on the roll just thrown.
void WinBet(Session& s, int i);
void LoseBet(Session& s, int i);
void WinOddsBet(Session& s, int i);
void LoseOddsBet(Session& s, int i);
void ReturnOddsBet(Session& s, int i);

// Credits s.settle.NetPayoff for bet i, records the win and runs the handling of SettleMode on it
// (asking the player through the settle window when SettleMode is 0).
void SettleWinningBet(Session& s, int i);

// The first steps of SettleWinningBet, and all it does for a bet with no money on it: remembers the
// bet as SettledBet, credits s.settle.NetPayoff and records the win.
void CreditWinningBet(Session& s, int i);

// The settle window's button k (0..4): runs its handling on SettledBet, remembers it as the next
// default and resets the window. A button outside 0..4 or a disabled one counts as button 0.
void PressSettleButton(Session& s, int button);

// The five handlings of SettledBet. SettleWinningBet and PressSettleButton run the take instead of
// any of them while TakeOnly is set; the take clears it.
void TakeBetAndWinnings(Session& s);
void SameBet(Session& s);
void PressOneUnit(Session& s);
void PressDouble(Session& s);
void Parlay(Session& s);

// The amount one press adds to bet i; also left in s.settle.PressUnit.
double ComputePressUnit(Session& s, int i);

// The window as it is before the roll engine fills it: default caption and button captions, rows
// 2..4 hidden and unmarked, every button enabled.
void ResetSettleWindow(SettleWindow& w);

// The button pressed when the player just confirms: the one used last, or the first enabled button
// when that one is disabled.
int SettleDefaultButton(const SettleWindow& w, int lastButton);

// Where a row of the window lies, in the window's pixels.
struct SettleRowBox {
  int top = 0;
  int height = 0;
};

struct SettleLayout {
  std::array<int, 5> buttonTop{};
  int height = 0;  // the window's height with its border and caption
};

// Buttons stacked below the last filled row, and the window cut below the last enabled button.
// frameHeight is the window's border and caption height.
SettleLayout LayoutSettleWindow(const SettleWindow& w, std::span<const SettleRowBox, 5> rows,
                                int frameHeight);

}  // namespace rs
