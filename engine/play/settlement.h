// Settling the roll: the steps of each roll written once per point, dice and bar; a bet position
// won, lost or returned, the win credited, and the five handlings that decide what stays on the
// table, chosen by SettleMode or by the player in the settle window.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "table/bet_mask.h"
#include "table/settle_state.h"

namespace rs {

struct Session;

// What a roll does to one position, in the table's fixed order: a bet won, lost, an odds bet won or
// lost (returned when not working), a come bet moved to its number, or the line decision counted.
// TestStops marks where Auto-Play's stop list is tested against the dice.
enum class SettleAction : uint8_t { Win, Lose, WinOdds, LoseOdds, Move, Pass, Miss, BarredMiss, TestStops };

struct SettleStep {
  SettleAction action = SettleAction::Win;
  uint8_t bet = 0;          // the position; for Move the one the bet leaves
  uint8_t to = 0;           // for Move, the number it goes to
  bool pointWasOn = false;  // for Pass and Miss
};

// Every bet is decided at most once a roll; the line decision, two moves and the stop test come on top.
inline constexpr int kMaxSettleSteps = kBetCount + 4;

// Steps of a roll by their place in its order, as bits.
using StepMask = BetMask;
static_assert(kMaxSettleSteps <= 128, "a step mask holds every step of a roll");

// Everything a roll of two dice decides with a given point and bar, by the rules alone, whatever the
// bets hold: the steps in order, the bets won and lost, and where each bet's step lies.
struct RollSettlement {
  std::array<SettleStep, kMaxSettleSteps> steps{};
  int count = 0;
  BetMask won;
  BetMask lost;
  BetMask moved;                                // come bets that travel to the number
  std::array<uint8_t, kBetCount + 1> stepOf{};  // of each bet won, lost or moved
  StepMask lineSteps;                           // the line decision and the stop test
  StepMask winSteps;                            // bets and odds bets won
  StepMask oddsLossSteps;                       // odds bets lost, or returned when not working
  // Won bets that stay up only by the put-bet rule or are taken down whatever it says: don't come
  // points, and the come bet on a seven; come points won, which the rule decides; odds bets won.
  BetMask tailWins;
  BetMask comePointWins;
  BetMask oddsWins;
};

// The settlement of dice die1 and die2 (1..6) with the point before the roll; the tables are built
// once. A point that is no box number is taken as the come-out (no game reaches one).
const RollSettlement& SettlementOfRoll(int point, int die1, int die2, int barNumber);

// The roll's line decision and stop test, which the roll engine makes.
using LineStep = void (*)(Session& s, const SettleStep& step);

// Runs the roll's steps in order, leaving what WinBet, LoseBet and the others run on every step
// would leave. A bet with money or vig takes that long way; a bet with nothing on it changes only
// what those would change for it with no money: its working state, the ratio last paid, the bet
// last settled, a returned odds bet's payoff.
void SettleRoll(Session& s, const RollSettlement& r, LineStep line);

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
