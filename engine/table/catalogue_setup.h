// Writing the catalogue into a table, and the working-state rules of the come-out and the point.
#pragma once

#include <string>

#include "table/table_state.h"

namespace rs {

// Names, payoff ratios, chip positions, chip values and come-out defaults, as at start-up.
void WriteCatalogue(Table& t);

// ComeOutState of bets 1..83 back to the built-in defaults, then ApplyPointWorkingStates.
void SetComeOutDefaults(Table& t, int rollTotal);

// After a roll that changed the point: a newly established point (Point equal to the total just
// rolled) puts every NotWorking bet to work; the come-out gives every bet that was not called ON or
// OFF its ComeOutState.
void ApplyPointWorkingStates(Table& t, int rollTotal);

// A bet's state back to normal: Working, or its ComeOutState on the come-out. Chip stacks are left.
// Every take-down to nothing runs it, so it is inline.
inline void ResetWorkingState(Table& t, int i) {
  if (!IsBet(i)) return;
  t.WorkingState[i] = t.Point == 0 ? t.ComeOutState[i] : BetState::Working;
}

// Bankroll, as the money arrays hold it.
inline int32_t& Bankroll(Table& t) {
  return t.BetAmount[0];
}
inline int32_t Bankroll(const Table& t) {
  return t.BetAmount[0];
}

// The bet a player sees at i: a Place bet that has been bought shows as the Buy bet on its number.
inline int ShownBet(const Table& t, int i) {
  return IsPlace(i) && t.BetAmount[i + kPlaceToBuy] != 0 ? i + kPlaceToBuy : i;
}

// The commission recorded for a lay or buy bet; 0 for every other bet.
inline double Vig(const Table& t, int i) {
  if (IsLay(i)) return t.LayVig[i];
  if (IsBuy(i)) return t.BuyVig[i];
  return 0;
}
// The part of it charged with the wager, and so lost with it.
inline double UpFrontVig(const Table& t, int i) {
  if (IsLay(i) && t.LayVigUpFront) return t.LayVig[i];
  if (IsBuy(i) && t.BuyVigUpFront) return t.BuyVig[i];
  return 0;
}

}  // namespace rs

namespace rs {

// Pass Line Odds and Don't Pass Odds take the ratios of the come and don't come odds on the point.
void SetLineOddsRatios(Table& t);

// What C and E, Horn and Whirl pay per unit, and the field per dollar, on a roll of this total; i is
// one of those four bets. Inline: the field is decided on most rolls.
inline int PropositionRatio(const Table& t, int i, int total) {
  const bool twoOrTwelve = total == 2 || total == 12;
  switch (i) {
    case bet::kCandE:
      return total == 11 ? 15 : 7;
    case bet::kHorn:
      return twoOrTwelve ? 30 : 15;
    case bet::kWhirl:
      return total == 7 ? 4 : (twoOrTwelve ? 30 : 15);
    default:  // the field
      return total == 2 ? ((t.FieldRule & 1) ? 3 : 2) : total == 12 ? ((t.FieldRule & 2) ? 3 : 2) : 1;
  }
}

}  // namespace rs
