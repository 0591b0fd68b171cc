// Every change of money on a bet or chip stack goes through ApplyBetChange: the table's rules cut the
// request in s.change.RequestedChange to what is allowed, and s.change.AppliedChange says what was added.
#pragma once

#include <cstdint>

namespace rs {

struct Session;

// The rules, limits, bankroll check and vig of one change; nothing is drawn or played. An index that
// is neither a bet (1..83) nor a chip stack (100..199) is refused with AppliedChange 0.
void ApplyBetChange(Session& s, int i);

// ApplyBetChange, then the chip sound, the chips on the table and the odds that follow a flat bet.
// x, y: where the player clicked, or the bet's chip position.
void PlaceBet(Session& s, int i, int x, int y);

// Sets s.change.MaxBet for bet i: the table maximum, or the odds maximum, never above the bank limit.
void ComputeMaxBet(Session& s, int i);

// The vig of a Buy (37..42) or Lay (1..6) bet of the given amount; 0 for any other bet. Both also
// leave their result in s.change.NewBuyVig / NewLayVig.
double ComputeBuyVig(Session& s, int i, double amount);
double ComputeLayVig(Session& s, int i, double amount);

// Takes the whole bet down at its chip position.
void TakeDownBet(Session& s, int i);

// A Come or Don't Come bet travelling to its point box; the contract rules on making established
// bets do not apply to the move.
void MoveBet(Session& s, int from, int to);

// Applies the amount typed into the amount box. Returns true when a rule notice was shown.
bool CommitAmountBox(Session& s);

}  // namespace rs
