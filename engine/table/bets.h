// The vocabulary of the table: bet positions, their groups and the working states.
// The numbers are written into game, auto-bet and hot-key files, so they never change.
#pragma once

#include <cstdint>

namespace rs {

// Every per-position array holds 0..200: 0 is the bankroll, 1..83 the bets, 95..99 the chip values,
// 100..199 the chip stacks, and 200 is kept only because the game file stores it.
inline constexpr int kPositions = 201;
inline constexpr int kBetCount = 83;
inline constexpr int kChipStackCount = 100;

namespace bet {
inline constexpr int kBankroll = 0;
inline constexpr int kLay4 = 1;
inline constexpr int kDontCome4 = 7;
inline constexpr int kDontCome4Odds = 13;
inline constexpr int kCome4 = 19;
inline constexpr int kCome4Odds = 25;
inline constexpr int kPlace4 = 31;
inline constexpr int kBuy4 = 37;
inline constexpr int kPassLine = 43;
inline constexpr int kPassLineOdds = 44;
inline constexpr int kCome = 45;
inline constexpr int kDontPass = 46;
inline constexpr int kDontPassOdds = 47;
inline constexpr int kDontCome = 48;
inline constexpr int kField = 49;
inline constexpr int kBig6 = 50;
inline constexpr int kBig8 = 51;
inline constexpr int kHard4 = 52;
inline constexpr int kHard6 = 53;
inline constexpr int kHard8 = 54;
inline constexpr int kHard10 = 55;
inline constexpr int kTwo = 56;
inline constexpr int kThree = 57;
inline constexpr int kSeven = 58;
inline constexpr int kEleven = 59;
inline constexpr int kTwelve = 60;
inline constexpr int kCraps = 61;
inline constexpr int kCandE = 62;
inline constexpr int kHorn = 63;
inline constexpr int kWhirl = 64;
inline constexpr int kOver7 = 65;
inline constexpr int kUnder7 = 66;
inline constexpr int kHop13 = 67;
inline constexpr int kHop55 = 83;
inline constexpr int kRecorderSpot = 88;
inline constexpr int kBuyTool = 89;
inline constexpr int kCallOffTool = 90;
inline constexpr int kCallOnTool = 91;
inline constexpr int kRail = 93;
inline constexpr int kChipRack = 95;  // 95..99 hold the five chip values
inline constexpr int kChipStack0 = 100;
inline constexpr int kChipStackLast = 199;
}  // namespace bet

// Offsets inside the groups of six (numbers 4, 5, 6, 8, 9, 10 in that order).
inline constexpr int kPointToOdds = 6;   // come or don't come point -> its odds
inline constexpr int kPlaceToBuy = 6;    // place -> buy on the same number
inline constexpr int kComeToPlace = 12;  // come point -> place on the same number
inline constexpr int kComeToBuy = 18;    // come point -> buy on the same number

constexpr bool InRange(int i, int lo, int hi) {
  return i >= lo && i <= hi;
}
constexpr bool IsPosition(int i) {
  return InRange(i, 0, kPositions - 1);
}
constexpr bool IsBet(int i) {
  return InRange(i, 1, kBetCount);
}
constexpr bool IsLay(int i) {
  return InRange(i, 1, 6);
}
constexpr bool IsDontComePoint(int i) {
  return InRange(i, 7, 12);
}
constexpr bool IsDontComeOdds(int i) {
  return InRange(i, 13, 18);
}
constexpr bool IsComePoint(int i) {
  return InRange(i, 19, 24);
}
constexpr bool IsComeOdds(int i) {
  return InRange(i, 25, 30);
}
constexpr bool IsPlace(int i) {
  return InRange(i, 31, 36);
}
constexpr bool IsBuy(int i) {
  return InRange(i, 37, 42);
}
constexpr bool IsChipStack(int i) {
  return InRange(i, bet::kChipStack0, bet::kChipStackLast);
}
// Odds that win at true odds on the "do" side, and odds laid on the "don't" side.
constexpr bool IsRightOdds(int i) {
  return IsComeOdds(i) || i == bet::kPassLineOdds;
}
constexpr bool IsLayOdds(int i) {
  return IsDontComeOdds(i) || i == bet::kDontPassOdds;
}
constexpr bool IsOddsBet(int i) {
  return IsRightOdds(i) || IsLayOdds(i);
}
// The flat bet an odds bet stands behind.
constexpr int FlatBetOf(int oddsIndex) {
  if (oddsIndex == bet::kPassLineOdds) return bet::kPassLine;
  if (oddsIndex == bet::kDontPassOdds) return bet::kDontPass;
  return oddsIndex - kPointToOdds;
}

// The bets of the standard proposition panel that the hop panel covers.
constexpr bool HiddenByHopPanel(int i) {
  return InRange(i, bet::kHard4, bet::kCraps) || i == bet::kHorn;
}
// The bets the panel not shown would hold: the covered propositions while the hop panel is up, the
// whirl and the hops while it is down.
constexpr bool HiddenByPanel(bool hopPanelShown, int i) {
  return hopPanelShown ? HiddenByHopPanel(i) : InRange(i, bet::kWhirl, bet::kHop55);
}

// A total that is a box number: 4, 5, 6, 8, 9 or 10.
constexpr bool IsBoxTotal(int total) {
  return InRange(total, 4, 10) && total != 7;
}

// The box numbers in the order of every group of six.
inline constexpr int kBoxNumbers[6] = {4, 5, 6, 8, 9, 10};

// The place (0..5) of a box number within the groups of six; 4, 5, 6, 8, 9 or 10 only.
constexpr int BoxOffset(int number) {
  return number <= 6 ? number - 4 : number - 5;
}

// The box number of a bet in one of the groups of six.
constexpr int BoxNumber(int i) {
  return InRange(i, 1, 42) ? kBoxNumbers[(i - 1) % 6] : 0;
}

// Stored values keep the order CalledOff < NotWorking < Working < CalledOn: a bet acts on a roll
// when its state is at least Working.
enum class BetState : int16_t { CalledOff = 0, NotWorking = 1, Working = 2, CalledOn = 3 };

constexpr bool TakesAction(BetState w) {
  return w >= BetState::Working;
}
const char* WorkingStateText(BetState w);

// What the minimum-bet rule raises a new bet to.
enum class MinimumKind : int8_t { TableMinimum, OneDollar, None };

struct CatalogueEntry {
  const char* name;
  int16_t payoffNum;
  int16_t payoffDen;
  MinimumKind minimum;
  BetState comeOut;
  int16_t chipX;
  int16_t chipY;
};

// Entry i describes bet i (entry 0 is empty).
const CatalogueEntry& Catalogue(int i);

// The four visible chip-stack slots are drawn at x = 16 and these heights.
inline constexpr int kChipStackX = 16;
inline constexpr int kStackSlotY[5] = {0, 217, 166, 115, 64};
inline constexpr int32_t kDefaultChipValues[5] = {1, 5, 25, 100, 500};

}  // namespace rs
