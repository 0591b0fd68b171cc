#include "table/limit_cache.h"

#include "table/table_state.h"

namespace rs {

// Field by field, without building the inputs first: this runs on most bet changes.
bool SameInputs(const LimitInputs& in, const Table& t) {
  return in.tableMinimum == t.TableMinimum && in.tableMaximum == t.TableMaximum &&
         in.bankLimit == t.BankLimit && in.oddsMultiples[0] == t.OddsMultiple4and10 &&
         in.oddsMultiples[1] == t.OddsMultiple5and9 && in.oddsMultiples[2] == t.OddsMultiple6and8 &&
         in.oddsRoundingMode == t.OddsRoundingMode && in.autoAdjustMode == t.AutoAdjustMode &&
         in.biases[0] == t.LayBias && in.biases[1] == t.PlaceBias && in.biases[2] == t.DoOddsBias &&
         in.biases[3] == t.DontOddsBias;
}

uint32_t NextLimitEpoch(LimitCache& cache, const Table& t) {
  cache.inputs = {t.TableMinimum,
                  t.TableMaximum,
                  t.BankLimit,
                  {t.OddsMultiple4and10, t.OddsMultiple5and9, t.OddsMultiple6and8},
                  t.OddsRoundingMode,
                  t.AutoAdjustMode,
                  {t.LayBias, t.PlaceBias, t.DoOddsBias, t.DontOddsBias}};
  if (++cache.epoch == 0) {
    // Once in four billion changes the count starts again, and nothing older may pass as current.
    cache.epoch = 1;
    cache.bets = {};
  }
  return cache.epoch;
}

}  // namespace rs
