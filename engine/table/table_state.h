// The state of the table: the per-position arrays, the rules' settings and the chips drawn.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/display_records.h"
#include "table/bet_mask.h"
#include "table/bets.h"
#include "table/limit_records.h"

namespace rs {

template <typename T>
using PerPosition = std::array<T, kPositions>;

// The amount box of the table: placed over one bet, it shows and edits that bet's amount.
struct AmountBox {
  bool shown = false;
  int16_t BetIndex = 0;
  std::string text;
  int16_t x = 0;  // top-left pixel on the table picture
  int16_t y = 0;
  bool operator==(const AmountBox&) const = default;
};

// Names the prices a table holds (table/price_stamp.h). It is bookkeeping, not what the table holds:
// tables of the same prices are equal whichever stamps they took.
struct PriceStamp {
  uint64_t value = 0;
  bool operator==(const PriceStamp&) const { return true; }
};

struct Table {
  PerPosition<int32_t> BetAmount{};
  PerPosition<std::string> BetName;
  PerPosition<int16_t> PayoffNum{};
  PerPosition<int16_t> PayoffDen{};
  PerPosition<float> ChipX{};
  PerPosition<float> ChipY{};
  PerPosition<int32_t> EstablishedAmount{};
  PerPosition<BetState> WorkingState{};
  PerPosition<BetState> ComeOutState{};
  PerPosition<double> BuyVig{};
  PerPosition<double> LayVig{};
  BetMask holding;        // the bets with money or vig on them, kept by every writer (table/holding.h)
  PriceStamp priceStamp;  // of the payoff ratios and vig settings

  double TotalBets = 0;
  int16_t Point = 0;
  int32_t BankLimit = 9999999;
  int32_t TableMinimum = 1;
  int32_t TableMaximum = 1000;
  bool AllowNegativeBankroll = true;
  bool AllowPutBets = false;
  double BuyVigRate = 0.05;
  double LayVigRate = 0.05;
  bool BuyVigUpFront = true;
  bool LayVigUpFront = true;
  int16_t BuyVigRounding = 0;
  int16_t LayVigRounding = 0;
  double OddsMultiple4and10 = 2;
  double OddsMultiple5and9 = 2;
  double OddsMultiple6and8 = 2.5;
  int16_t OddsRoundingMode = 0;
  int16_t AutoAdjustMode = 2;
  int16_t LayBias = 0;
  int16_t PlaceBias = 1;
  int16_t DoOddsBias = 0;
  int16_t DontOddsBias = 0;
  int16_t SettleMode = 0;
  int16_t MessageFlags = 15;
  bool HopPanelShown = false;
  int16_t SelectedChip = 1;
  int16_t ClickMode = 0;
  std::array<int16_t, 5> VisibleStack = {0, 101, 102, 103, 104};  // slots 1..4
  bool AutoTakeFullOdds = false;
  bool AutoLayFullOdds = false;
  bool PlaceOffPoint = false;
  int16_t BarNumber = 12;  // the come-out craps number on which the don't bets push: 2 or 12
  int16_t FieldRule = 0;   // bit 0: a field 2 pays 3 to 1; bit 1: a field 12 pays 3 to 1

  // Chip display list, drawn in order so that later records cover earlier ones. It grows as
  // needed: a busy table of large bets can hold more records than the restack threshold.
  std::vector<ChipRecord> Chips;
  bool RestackChips = false;
  bool ChipRebuildPending = false;  // a rebuild skipped during fast play is owed
  bool ShowAmounts = false;         // amounts painted as numbers instead of chips
  double DragAmount = 0;
  AmountBox amountBox;
  int16_t StatusBet = 0;  // the bet whose details the status strip shows
  int16_t HoverBet = 0;   // the bet last pointed at on the table
  bool operator==(const Table&) const = default;
};

// The working values of a bet change that callers read after the call.
struct BetChange {
  double RequestedChange = 0;  // the number the message window's input box answered
  int32_t AppliedChange = 0;
  int32_t MaxBet = 0;
  int32_t MinBet = 0;
  double NewBuyVig = 0;
  double NewLayVig = 0;
  double AtmNet = 0;
  int MessagesShown = 0;  // rule notices shown so far; a caller compares it to learn whether one came
  LimitCache limitCache;  // the limits of each bet, kept while their inputs stay as they are
};

}  // namespace rs
