// Whether the remembered limits of the placement rules (table/limit_records.h) still hold for the
// table as it stands. In line: the rules ask on most bet changes.
#pragma once

#include <bit>
#include <cstdint>

#include "table/limit_records.h"
#include "table/table_state.h"

namespace rs {

namespace limit_inputs {

// A 32-bit field and two 16-bit ones as one word; four 16-bit fields as one word.
constexpr uint64_t Word(int32_t low, int16_t c, int16_t d) {
  return static_cast<uint32_t>(low) | uint64_t{static_cast<uint16_t>(c)} << 32 |
         uint64_t{static_cast<uint16_t>(d)} << 48;
}
constexpr uint64_t Word(int16_t a, int16_t b, int16_t c, int16_t d) {
  return Word(static_cast<int32_t>(static_cast<uint16_t>(a) | uint32_t{static_cast<uint16_t>(b)} << 16), c,
              d);
}

}  // namespace limit_inputs

// The settings as they stand now.
inline LimitInputs InputsOf(const Table& t) {
  using limit_inputs::Word;
  return {
      uint64_t{static_cast<uint32_t>(t.TableMinimum)} | uint64_t{static_cast<uint32_t>(t.TableMaximum)} << 32,
      Word(t.BankLimit, t.OddsRoundingMode, t.AutoAdjustMode),
      {std::bit_cast<uint64_t>(t.OddsMultiple4and10), std::bit_cast<uint64_t>(t.OddsMultiple5and9),
       std::bit_cast<uint64_t>(t.OddsMultiple6and8)},
      Word(t.LayBias, t.PlaceBias, t.DoOddsBias, t.DontOddsBias)};
}

// Whether the settings are still those of `in`: the words' differences together, one test.
inline bool SameInputs(const LimitInputs& in, const Table& t) {
  const LimitInputs now = InputsOf(t);
  return ((in.minimumAndMaximum ^ now.minimumAndMaximum) | (in.bankLimitAndModes ^ now.bankLimitAndModes) |
          (in.oddsMultiples[0] ^ now.oddsMultiples[0]) | (in.oddsMultiples[1] ^ now.oddsMultiples[1]) |
          (in.oddsMultiples[2] ^ now.oddsMultiples[2]) | (in.biases ^ now.biases)) == 0;
}

// Takes the settings as they stand now and moves the epoch on.
uint32_t NextLimitEpoch(LimitCache& cache, const Table& t);

// The epoch of the table's settings as they stand now.
inline uint32_t LimitEpoch(LimitCache& cache, const Table& t) {
  return cache.epoch != 0 && SameInputs(cache.inputs, t) ? cache.epoch : NextLimitEpoch(cache, t);
}

}  // namespace rs
