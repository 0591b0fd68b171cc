#include "table/holding.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace rs {

namespace {

// Bit k of the result is set when values[k] is not 0, for 16 values.
uint64_t NonZeroBits16(const int32_t* values) {
#if defined(__SSE2__)
  // Four compares packed down to sixteen bytes, then one byte mask: no per-value branch or store.
  const __m128i zero = _mm_setzero_si128();
  const auto isZero = [&](int k) {
    return _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(values + k)), zero);
  };
  const __m128i bytes =
      _mm_packs_epi16(_mm_packs_epi32(isZero(0), isZero(4)), _mm_packs_epi32(isZero(8), isZero(12)));
  return ~static_cast<uint64_t>(_mm_movemask_epi8(bytes)) & 0xffff;
#else
  uint64_t bits = 0;
  for (int k = 0; k < 16; ++k)
    bits |= static_cast<uint64_t>(values[k] != 0) << k;
  return bits;
#endif
}

// Bit k of the result is set when values[k] is not 0, for the 6 values of a group of six.
uint64_t NonZeroBits6(const double* values) {
#if defined(__SSE2__)
  const __m128d zero = _mm_setzero_pd();
  const auto notZero = [&](int k) {
    return static_cast<uint64_t>(_mm_movemask_pd(_mm_cmpneq_pd(_mm_loadu_pd(values + k), zero)));
  };
  return notZero(0) | notZero(2) << 2 | notZero(4) << 4;
#else
  uint64_t bits = 0;
  for (int k = 0; k < 6; ++k)
    bits |= static_cast<uint64_t>(values[k] != 0) << k;
  return bits;
#endif
}

constexpr BetMask kBets = BetRange(1, kBetCount);
static_assert(bet::kBuy4 + 5 < 64, "the vig of every lay and buy bet is in the first word");

}  // namespace

BetMask HoldingOf(const Table& t) {
  BetMask m;
  for (int g = 0; g < kMaskBytes / 16; ++g)
    m.words[static_cast<size_t>(g / 4)] |= NonZeroBits16(t.BetAmount.data() + g * 16) << (g % 4 * 16);
  m.words[0] |= NonZeroBits6(t.LayVig.data() + bet::kLay4) << bet::kLay4;
  m.words[0] |= NonZeroBits6(t.BuyVig.data() + bet::kBuy4) << bet::kBuy4;
  return m & kBets;
}

}  // namespace rs
