// Every change of money on a bet or chip stack goes through ApplyBetChange: the table's rules cut the
// requested change to what is allowed, and the change applied (also left in s.change.AppliedChange)
// says what was added.
#pragma once

#include <cstdint>

namespace rs {

struct Session;
struct Table;

// How a change is made. The defaults are a change the player or a program asks for.
struct ChangeWay {
  bool silent = false;        // no rule, limit or vig notice, whatever the message categories say
  bool internalMove = false;  // a come or don't come bet travelling to its number: no put-bet rules
  bool quiet = false;         // no chip sound
  double vigCarry = 0;        // up-front vig taken off with the bet just before, for the vig notice
};

// The rules, limits, bankroll check and vig of one change of `request` dollars; nothing is drawn or
// played. Returns the change applied. An index that is neither a bet (1..83) nor a chip stack
// (100..199) is refused with 0.
int32_t ApplyBetChange(Session& s, int i, double request, const ChangeWay& way = {});

// ApplyBetChange of the whole amount of bet or chip stack i taken off, without the rounding and limits
// that such a request never meets: only a Pass Line or Come bet held by its contract goes the long
// way. Returns the change applied.
int32_t RemoveBetMoney(Session& s, int i, const ChangeWay& way = {});

// ApplyBetChange without its short ways: no answer given as before, no rule skipped where it is known
// to change nothing; only the limits may come from what is remembered of them (a session whose
// limitCache is cleared first works everything out afresh). Every short way must leave what this
// leaves.
int32_t ApplyFullRules(Session& s, int i, double request, const ChangeWay& way = {});

// ApplyBetChange of nothing on bet or chip stack i: the bet held against the limits as they are now.
// Returns the change applied.
int32_t HoldBet(Session& s, int i, const ChangeWay& way = {});

// The request that asks for as much as the rules allow.
inline constexpr double kLargestRequest = 9999999;

// A silent ApplyBetChange of kLargestRequest on odds bet i: the odds put back to their maximum.
int32_t RaiseOddsToMaximum(Session& s, int i);

// ApplyBetChange, then the chip sound, the chips on the table and the odds that follow a flat bet.
// x, y: where the player clicked, or the bet's chip position. Returns the change applied.
int32_t PlaceBet(Session& s, int i, double request, int x, int y, const ChangeWay& way = {});

// Sets s.change.MaxBet for bet i: the table maximum, or the odds maximum, never above the bank limit.
void ComputeMaxBet(Session& s, int i);

// The vig of a Buy (37..42) or Lay (1..6) bet of the given amount; 0 for any other bet. Both also
// leave their result in s.change.NewBuyVig / NewLayVig.
double ComputeBuyVig(Session& s, int i, double amount);
double ComputeLayVig(Session& s, int i, double amount);

// Takes the whole bet down at its chip position.
void TakeDownBet(Session& s, int i, const ChangeWay& way = {});

// A Come or Don't Come bet travelling to its point box; the contract rules on making established
// bets do not apply to the move.
void MoveBet(Session& s, int from, int to);

// Applies the amount typed into the amount box. Returns true when a rule notice was shown.
bool CommitAmountBox(Session& s);

// TotalBets afresh: the amounts of bets 1..83 plus the commissions charged up front.
void RecomputeTotalBets(Table& t);

}  // namespace rs
