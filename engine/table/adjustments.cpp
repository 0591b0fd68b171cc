#include "table/adjustments.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "platform/money.h"
#include "session.h"
#include "table/chips.h"
#include "table/placement.h"

namespace rs {
namespace {

constexpr int32_t kChipValuesHighFirst[5] = {500, 100, 25, 5, 1};

int64_t RoundUpToMultiple(int64_t v, int64_t b) {
  if (b <= 1 || v <= 0) return std::max<int64_t>(v, 0);
  return (v + b - 1) / b * b;
}

int64_t RoundDownToMultiple(int64_t v, int64_t b) {
  if (b <= 1 || v <= 0) return std::max<int64_t>(v, 0);
  return v / b * b;
}

// Rounds up to a multiple of b, but stays below the ceiling by rounding down instead.
int64_t PayableBelowCeiling(int64_t v, int64_t b, int64_t ceiling) {
  const int64_t up = RoundUpToMultiple(v, b);
  return up >= ceiling ? RoundDownToMultiple(up - 1, b) : up;
}

// Whole chips of value v, made even.
int64_t EvenUnits(double source, int32_t v) {
  int64_t n = RoundedIntDiv(source, v);
  if (n < 2) return 0;
  if (n % 2 != 0) ++n;
  return n * v;
}

// Chips of value v in the bands 2, 5, 10 and 15. Beyond 14 units the count itself is returned; the
// caller keeps only a value above its current maximum, so that smaller result has no effect.
int64_t FiveUnits(double source, int32_t v) {
  const int64_t n = RoundedIntDiv(source, v);
  if (n < 2) return 0;
  if (n == 2) return 2 * static_cast<int64_t>(v);
  if (n <= 5) return 5 * static_cast<int64_t>(v);
  if (n <= 10) return 10 * static_cast<int64_t>(v);
  if (n <= 14) return 15 * static_cast<int64_t>(v);
  return n;
}

// The rounding mode a multiple implies when none is set: a later match replaces an earlier one.
int DerivedMode(double multiple) {
  int mode = 0;
  if (multiple == 1) mode = 3;
  if (multiple == 2) mode = 1;
  if (multiple == 3) mode = 4;
  if (multiple > 3) mode = 2;
  if (multiple != std::trunc(multiple)) mode = 1;
  return mode;
}

int PointOfOdds(const Table& t, int oddsIndex) {
  return oddsIndex == bet::kPassLineOdds || oddsIndex == bet::kDontPassOdds ? t.Point : BoxNumber(oddsIndex);
}

// Single and triple odds made payable (modes 3 and 4).
int64_t SingleOrTripleOdds(int mode, int64_t base, double multiple, int64_t b, bool fiveUnits) {
  int64_t max = PayableBelowCeiling(base, b, 2 * base);
  max = std::max(max, base);
  const double source = mode == 3 ? static_cast<double>(base) * multiple : static_cast<double>(base);
  for (const int32_t v : kChipValuesHighFirst) {
    const int64_t c = fiveUnits ? FiveUnits(source, v) : EvenUnits(source, v);
    if (c > max) max = c;
  }
  if (mode == 4) max = RoundHalfEven(static_cast<double>(max) * multiple);
  return max;
}

// The smallest value from `from` up whose win (value / b * a) is a whole multiple of v.
int64_t AlignedToChip(int64_t from, int64_t a, int64_t b, int64_t v) {
  if (a <= 0 || b <= 0) return from;
  const int64_t modulus = v * b;
  return RoundUpToMultiple(from, modulus / std::gcd(a, modulus));
}

// A win in whole chips when the flat bet is large enough for them (modes 0 and 2).
int64_t ChipAligned(int64_t max, int64_t ceiling, int64_t base, int64_t a, int64_t b) {
  constexpr int64_t kBaseMultipleFor[4] = {100, 25, 5, 1};  // for chips of 500, 100, 25, 5
  for (int k = 0; k < 4; ++k) {
    const int64_t v = kChipValuesHighFirst[k];
    if (base / v <= 1 || base % kBaseMultipleFor[k] != 0) continue;
    const int64_t candidate = AlignedToChip(max, a, b, v);
    if (candidate > max && candidate < ceiling) return candidate;
  }
  return max;
}

int64_t MultipleOdds(int mode, int64_t base, double multiple, int64_t a, int64_t b) {
  const int64_t plain = Truncate(multiple * static_cast<double>(base));
  if (plain == 0) return 0;
  const int64_t ceiling = Truncate(multiple + 1) * base;
  int64_t max = PayableBelowCeiling(plain, b, ceiling);
  if (max == 0) max = plain;
  if (mode == 0 || mode == 2) max = ChipAligned(max, ceiling, base, a, b);
  return max;
}

}  // namespace

OddsMax ComputeOddsMax(const Table& t, int oddsIndex, int baseIndex, int16_t a, int16_t b) {
  const int64_t base = std::max<int32_t>(t.BetAmount[baseIndex], 0);
  const int point = PointOfOdds(t, oddsIndex);
  int64_t max = 0;
  double multiple = 0;
  if (point == 4 || point == 10) {
    multiple = t.OddsMultiple4and10;
    max = RoundHalfEven(static_cast<double>(base) * multiple);
  } else if (point == 5 || point == 9 || point == 6 || point == 8) {
    const bool sixOrEight = point == 6 || point == 8;
    multiple = sixOrEight ? t.OddsMultiple6and8 : t.OddsMultiple5and9;
    const int mode = t.OddsRoundingMode == 0 ? DerivedMode(multiple) : t.OddsRoundingMode;
    max = mode == 3 || mode == 4 ? SingleOrTripleOdds(mode, base, multiple, b, sixOrEight)
                                 : MultipleOdds(mode, base, multiple, a, b);
  }
  // Odds without a point cannot stand.
  return {static_cast<int32_t>(std::clamp<int64_t>(max, 0, INT32_MAX)), multiple};
}

int64_t LayAmountForWin(const Table& t, int oddsIndex, int baseIndex, const OddsMax& largestWin) {
  const int64_t num = t.PayoffNum[oddsIndex];
  const int64_t den = t.PayoffDen[oddsIndex];
  if (num <= 0 || den <= 0) return 0;
  const int64_t lay = largestWin.max * den / num;
  if (lay % den == 0) return lay;
  return Truncate(largestWin.multiple * t.BetAmount[baseIndex]);
}

void RemaxOdds(Session& s, int oddsIndex) {
  RemoveBetMoney(s, oddsIndex, {.silent = true});
  RaiseOddsToMaximum(s, oddsIndex);
  DrawBetChips(s, oddsIndex);
}

}  // namespace rs
