/*
 * Fills a table from the constant catalogue and moves working states between come-out and point.
 * WriteCatalogue sets the bets to Working before it applies the come-out defaults, because
 * ApplyPointWorkingStates preserves called states and would otherwise carry old ON or OFF calls
 * over.
 */
#include "table/catalogue_setup.h"

#include "table/price_stamp.h"

namespace rs {

void WriteCatalogue(Table& t) {
  for (int i = 1; i <= kBetCount; ++i) {
    const CatalogueEntry& e = Catalogue(i);
    t.BetName[i] = e.name;
    t.PayoffNum[i] = e.payoffNum;
    t.PayoffDen[i] = e.payoffDen;
    t.ChipX[i] = e.chipX;
    t.ChipY[i] = e.chipY;
  }
  MarkPricesChanged(t);
  t.BetName[bet::kRail] = "Rail";
  for (int k = 0; k < 5; ++k)
    t.BetAmount[bet::kChipRack + k] = kDefaultChipValues[k];
  for (int i = bet::kChipStack0; i <= bet::kChipStackLast; ++i)
    t.ChipX[i] = kChipStackX;
  for (int slot = 1; slot <= 4; ++slot) {
    t.VisibleStack[slot] = static_cast<int16_t>(bet::kChipStack0 + slot);
    t.BetName[bet::kChipStack0 + slot] = "Chip-Stack # " + std::to_string(slot);
    t.ChipY[bet::kChipStack0 + slot] = kStackSlotY[slot];
  }
  for (int i = 1; i <= kBetCount; ++i)
    t.WorkingState[i] = BetState::Working;
  SetComeOutDefaults(t, 0);
}

void SetComeOutDefaults(Table& t, int rollTotal) {
  for (int i = 1; i <= kBetCount; ++i)
    t.ComeOutState[i] = Catalogue(i).comeOut;
  ApplyPointWorkingStates(t, rollTotal);
}

// Every state is stored back, changed or not, so that the loops have no branch and run many bets at
// a time.
void ApplyPointWorkingStates(Table& t, int rollTotal) {
  // The test for a nonzero point matters at start-up, where point and total are both 0 and the
  // come-out branch must run. A roll that leaves an existing point standing with a different total
  // changes nothing.
  if (t.Point != 0 && t.Point == rollTotal) {
    for (int i = 1; i <= kBetCount; ++i) {
      const BetState w = t.WorkingState[i];
      t.WorkingState[i] = w == BetState::NotWorking ? BetState::Working : w;
    }
  } else if (t.Point == 0) {
    for (int i = 1; i <= kBetCount; ++i) {
      const BetState w = t.WorkingState[i];
      const BetState comeOut = t.ComeOutState[i];
      const bool called = w == BetState::CalledOn || w == BetState::CalledOff;
      t.WorkingState[i] = called ? w : comeOut;
    }
  }
}

}  // namespace rs

namespace rs {

// On a point of 6, k is 2: Pass Line Odds take 6 to 5 from bet 27 and Don't Pass Odds 5 to 6 from
// bet 15. Without a point no number matches and the previous ratios stay.
void SetLineOddsRatios(Table& t) {
  for (int k = 0; k < 6; ++k) {
    if (kBoxNumbers[k] != t.Point) continue;
    t.PayoffNum[bet::kPassLineOdds] = t.PayoffNum[bet::kCome4Odds + k];
    t.PayoffDen[bet::kPassLineOdds] = t.PayoffDen[bet::kCome4Odds + k];
    t.PayoffNum[bet::kDontPassOdds] = t.PayoffNum[bet::kDontCome4Odds + k];
    t.PayoffDen[bet::kDontPassOdds] = t.PayoffDen[bet::kDontCome4Odds + k];
  }
}

}  // namespace rs
