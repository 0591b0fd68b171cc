#include "stats/phantom_ledger.h"

#include <algorithm>
#include <bit>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "stats/bet_stat_row.h"
#include "stats/statistics_state.h"
#include "table/catalogue_setup.h"

namespace rs {
namespace {

constexpr int kPhantomGroup = stat::kCount + stat::kPhantomFields;
constexpr int kWin = 0;
constexpr int kLoss = 1;

// The wins whose amount moves with the point (the line odds) or the dice (the propositions).
constexpr BetMask kWinInOrder = [] {
  BetMask m;
  for (int i : {bet::kPassLineOdds, bet::kDontPassOdds, bet::kField, bet::kCandE, bet::kHorn, bet::kWhirl})
    m.Set(i);
  return m;
}();

// Come and don't come points and their odds have a phantom only once a number moved it there, but
// where put bets are allowed a come point and its odds are on the table without one.
constexpr BetMask kComeSide = BetRange(bet::kDontCome4, bet::kCome4Odds + 5);
constexpr BetMask kDontComeSide = BetRange(bet::kDontCome4, bet::kDontCome4Odds + 5);

static_assert(kBetCount < 96, "a pattern's high word holds the won and the lost of bets 64 and up");

constexpr int kHighLost = 32;  // where a pattern's high word keeps the lost bets

PhantomPattern PatternOf(const BetMask& won, const BetMask& lost) {
  return {won.words[0], lost.words[0], won.words[1] | lost.words[1] << kHighLost, 0};
}

bool SameBets(const PhantomPattern& a, const PhantomPattern& b) {
  return ((a.wonLow ^ b.wonLow) | (a.lostLow ^ b.lostLow) | (a.high ^ b.high)) == 0;
}

// The first of the pattern's set.
size_t SetOf(const PhantomPattern& p) {
  const uint64_t mixed =
      (p.wonLow ^ p.lostLow * 0xC2B2AE3D27D4EB4Full ^ p.high * 0x165667B19E3779F9ull) * 0x9E3779B97F4A7C15ull;
  return static_cast<size_t>(mixed >> (64 - kPhantomPatternSetBits)) * kPhantomPatternWays;
}

// A pattern's rolls go into the counts of the bets it won and lost.
void FoldPattern(PhantomLedger& l, PhantomPattern& p) {
  if (p.rolls == 0) return;
  const BetMask won{{p.wonLow, p.high & 0xFFFFFFFFu}};
  const BetMask lost{{p.lostLow, p.high >> kHighLost}};
  ForEachBet(won, [&](int i) { l.counts[static_cast<size_t>(i)][kWin] += p.rolls; });
  ForEachBet(lost, [&](int i) { l.counts[static_cast<size_t>(i)][kLoss] += p.rolls; });
  p.rolls = 0;
}

// One more roll of this pattern. A new pattern takes the place of the one of its set with fewer
// rolls, whose rolls go into the counts first.
void CountPattern(PhantomLedger& l, const BetMask& won, const BetMask& lost) {
  const PhantomPattern p = PatternOf(won, lost);
  PhantomPattern* set = &l.patterns[SetOf(p)];
  static_assert(kPhantomPatternWays == 2, "a set is searched as two ways");
  if (SameBets(set[0], p)) [[likely]] {
    ++set[0].rolls;
    return;
  }
  if (SameBets(set[1], p)) {
    ++set[1].rolls;
    return;
  }
  PhantomPattern& victim = set[0].rolls <= set[1].rolls ? set[0] : set[1];
  FoldPattern(l, victim);
  victim = p;
  victim.rolls = 1;
}

void FoldPatterns(PhantomLedger& l) {
  for (PhantomPattern& p : l.patterns)
    FoldPattern(l, p);
}

#if defined(__SSE2__)
// Bit k of the result is set when states[k] takes action, for 16 states.
uint64_t TakesActionBits16(const BetState* states) {
  static_assert(sizeof(BetState) == 2 && static_cast<int>(BetState::Working) == 2,
                "states are 16-bit, Working up");
  const __m128i notWorking = _mm_set1_epi16(static_cast<int16_t>(BetState::NotWorking));
  const auto takes = [&](int k) {
    return _mm_cmpgt_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(states + k)), notWorking);
  };
  return static_cast<uint64_t>(_mm_movemask_epi8(_mm_packs_epi16(takes(0), takes(8))));
}
#else
uint64_t TakesActionBits16(const BetState* states) {
  uint64_t bits = 0;
  for (int k = 0; k < 16; ++k)
    bits |= static_cast<uint64_t>(TakesAction(states[k])) << k;
  return bits;
}
#endif

// The bets whose working state takes action, sixteen states at a time: cheaper than noticing
// whether any state changed since the last roll.
BetMask WorkingOf(const Table& t) {
  BetMask m;
  for (int g = 0; g < kMaskBytes / 16; ++g)
    m.words[static_cast<size_t>(g / 4)] |= TakesActionBits16(t.WorkingState.data() + g * 16) << (g % 4 * 16);
  return m & BetRange(1, kBetCount);
}

double Ratio(int16_t num, int16_t den) {
  return den == 0 ? 0 : static_cast<double>(num) / den;
}

bool SameBits(double a, double b) {
  return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

// A multi-unit proposition pays one unit at the ratio and loses the others: v x share - rest.
struct UnitSplit {
  double share;
  double rest;
};

constexpr UnitSplit SplitOf(int i) {
  switch (i) {
    case bet::kCandE:
      return {0.5, 0.5};
    case bet::kHorn:
      return {0.25, 0.75};
    case bet::kWhirl:
      return {0.2, 0.8};
    default:
      return {1, 0};
  }
}

// The win of a $1 wager at ratio r with the vig a win pays.
double WinOf(int i, double r, double vig) {
  const UnitSplit split = SplitOf(i);
  return (r - vig) * split.share - split.rest;
}

// The ratio in entry 0 is the one last paid, and the line odds' ratios move with the point and pay
// only wins kept in order: no counted amount is figured from them.
bool PricedPosition(size_t i) {
  return i != 0 && i != bet::kPassLineOdds && i != bet::kDontPassOdds;
}

PhantomAmounts AmountsOf(const Table& t, int i) {
  const double r = Ratio(t.PayoffNum[i], t.PayoffDen[i]);
  double winVig = 0;
  double lossVig = 0;
  if (IsLay(i)) {
    winVig = r * t.LayVigRate;
    if (t.LayVigUpFront) lossVig = r * t.LayVigRate;
  }
  if (IsBuy(i)) {
    winVig = t.BuyVigRate;
    if (t.BuyVigUpFront) lossVig = t.BuyVigRate;
  }
  return {1 + winVig, 1 + lossVig, WinOf(i, r, winVig), 1 + lossVig};
}

// New ratios or vig: what was counted at the old amounts goes into the tables first.
void Reprice(Stats& st, const Table& t) {
  FlushPhantomStatistics(st);
  PhantomLedger& l = st.phantom;
  std::copy_n(t.PayoffNum.begin(), kPhantomWatched, l.payoffNum.begin());
  std::copy_n(t.PayoffDen.begin(), kPhantomWatched, l.payoffDen.begin());
  l.layVigRate = t.LayVigRate;
  l.buyVigRate = t.BuyVigRate;
  l.layVigUpFront = t.LayVigUpFront;
  l.buyVigUpFront = t.BuyVigUpFront;
  l.wagerInOrder = {};
  for (int i = 1; i <= kBetCount; ++i) {
    const PhantomAmounts a = AmountsOf(t, i);
    l.amounts[static_cast<size_t>(i)] = a;
    if (!SameBits(a.wagerOnWin, a.wagerOnLoss)) l.wagerInOrder.Set(i);
  }
  l.pricedAt = t.priceStamp.value;
}

// The come-side bets whose phantom is not on the table.
BetMask ComeSideOffTable(const PhantomLedger& l, const Table& t) {
  return (t.AllowPutBets ? kDontComeSide : kComeSide) & ~l.established;
}

// Every bet's mark, written out store by store: the rows lie 120 bytes apart, so a loop over them
// paid a compare and a jump for each store.
template <size_t... kBet>
void ClearEstablished(BetStatTable& decided, std::index_sequence<kBet...>) {
  ((decided[kBet + 1][stat::kPhantomEstablished] = 0), ...);
}

BetMask MarkedEstablished(const Stats& st) {
  BetMask m;
  for (int i = 1; i <= kBetCount; ++i) {
    if (st.DecidedStats[static_cast<size_t>(i)][stat::kPhantomEstablished] != 0) m.Set(i);
  }
  return m;
}

BetStatRow& RowOf(Stats& st, int i, int part) {
  switch (static_cast<PhantomPart>(part)) {
    case PhantomPart::Decided:
      return st.DecidedStats[static_cast<size_t>(i)];
    case PhantomPart::Won:
      return st.WonStats[static_cast<size_t>(i)];
    default:
      return st.LostStats[static_cast<size_t>(i)];
  }
}

void AddRun(BetStatRow& row, DecisionRun& run, int part) {
  AddRun(row, kPhantomGroup, run, part == static_cast<int>(PhantomPart::Decided));
}

// One decision kept in order; a new amount (new bits: 0 and -0 sum differently) ends the run.
void AddInOrder(Stats& st, int i, PhantomPart part, double a) {
  const int p = static_cast<int>(part);
  DecisionRun& run = st.phantom.runs[static_cast<size_t>(i)][static_cast<size_t>(p)];
  if (run.count > 0 && !SameBits(run.amount, a)) [[unlikely]]
    AddRun(RowOf(st, i, p), run, p);
  run.amount = a;
  ++run.count;
}

// The win of bet i on a roll of this total, for the wins kept in order.
double WinInOrder(const Table& t, int i, int total) {
  if (i == bet::kPassLineOdds || i == bet::kDontPassOdds)
    return WinOf(i, Ratio(t.PayoffNum[i], t.PayoffDen[i]), 0);
  return WinOf(i, Ratio(static_cast<int16_t>(PropositionRatio(t, i, total)), 1), 0);
}

// The counted decisions of bet i's part join its run, at the amount they were counted at.
void JoinCounts(PhantomLedger& l, int i, int part) {
  const auto& c = l.counts[static_cast<size_t>(i)];
  const PhantomAmounts& a = l.amounts[static_cast<size_t>(i)];
  int64_t n = 0;
  double amount = 0;
  switch (static_cast<PhantomPart>(part)) {
    case PhantomPart::Decided:
      if (l.wagerInOrder.Has(i)) return;
      n = c[kWin] + c[kLoss];
      amount = a.wagerOnWin;
      break;
    case PhantomPart::Won:
      if (kWinInOrder.Has(i)) return;
      n = c[kWin];
      amount = a.won;
      break;
    default:
      n = c[kLoss];
      amount = a.lost;
  }
  if (n == 0) return;
  DecisionRun& run = l.runs[static_cast<size_t>(i)][static_cast<size_t>(part)];
  run.amount = amount;
  run.count += n;
}

bool DecidedThisRoll(const PhantomLedger& l, int i, int part) {
  switch (static_cast<PhantomPart>(part)) {
    case PhantomPart::Decided:
      return (l.wonThisRoll | l.lostThisRoll).Has(i);
    case PhantomPart::Won:
      return l.wonThisRoll.Has(i);
    default:
      return l.lostThisRoll.Has(i);
  }
}

}  // namespace

void MovePhantomComeBets(Stats& st, int previousTotal, int pointBeforeIt) {
  if (previousTotal == 7) {
    ClearEstablished(st.DecidedStats, std::make_index_sequence<kBetCount>{});
    st.phantom.established = {};
    return;
  }
  if (!IsBoxTotal(previousTotal) || pointBeforeIt == 0) return;
  const int offset = BoxOffset(previousTotal);
  for (int first : {bet::kDontCome4, bet::kDontCome4Odds, bet::kCome4, bet::kCome4Odds}) {
    st.DecidedStats[first + offset][stat::kPhantomEstablished] = 1;
    st.phantom.established.Set(first + offset);
  }
}

void TakePhantomComeMarks(Stats& st) {
  st.phantom.established = MarkedEstablished(st);
}

bool PhantomComeMarksAgree(const Stats& st) {
  return st.phantom.established == MarkedEstablished(st);
}

void BeginPhantomRoll(PhantomLedger& ledger) {
  ledger.wonThisRoll = {};
  ledger.lostThisRoll = {};
}

void RecordPhantomRoll(Stats& st, const Table& t, const BetMask& won, const BetMask& lost, int total) {
  PhantomLedger& l = st.phantom;
  if (l.pricedAt != t.priceStamp.value) [[unlikely]]
    Reprice(st, t);
  const BetMask working = WorkingOf(t);
  const BetMask onTable = working & ~ComeSideOffTable(l, t);
  const BetMask w = won & onTable;
  const BetMask lo = lost & onTable;
  l.wonThisRoll = w;
  l.lostThisRoll = lo;
  CountPattern(l, w, lo);
  ForEachBet(w & kWinInOrder, [&](int i) { AddInOrder(st, i, PhantomPart::Won, WinInOrder(t, i, total)); });
  if (!l.wagerInOrder.Any()) return;
  ForEachBet(w & l.wagerInOrder, [&](int i) {
    AddInOrder(st, i, PhantomPart::Decided, l.amounts[static_cast<size_t>(i)].wagerOnWin);
  });
  ForEachBet(lo & l.wagerInOrder, [&](int i) {
    AddInOrder(st, i, PhantomPart::Decided, l.amounts[static_cast<size_t>(i)].wagerOnLoss);
  });
}

bool PhantomPricesCurrent(const PhantomLedger& l, const Table& t) {
  if (l.pricedAt != t.priceStamp.value) return true;
  for (size_t i = 0; i < kPhantomWatched; ++i) {
    if (PricedPosition(i) && (l.payoffNum[i] != t.PayoffNum[i] || l.payoffDen[i] != t.PayoffDen[i]))
      return false;
  }
  return SameBits(l.layVigRate, t.LayVigRate) && SameBits(l.buyVigRate, t.BuyVigRate) &&
         l.layVigUpFront == t.LayVigUpFront && l.buyVigUpFront == t.BuyVigUpFront;
}

void FlushPhantomStatistics(Stats& st) {
  PhantomLedger& l = st.phantom;
  FoldPatterns(l);
  for (int i = 1; i <= kBetCount; ++i) {
    for (int p = 0; p < kPhantomParts; ++p) {
      JoinCounts(l, i, p);
      BringUpToDate(RowOf(st, i, p), kPhantomGroup, l.runs[static_cast<size_t>(i)][static_cast<size_t>(p)],
                    p == static_cast<int>(PhantomPart::Decided), DecidedThisRoll(l, i, p));
    }
    l.counts[static_cast<size_t>(i)] = {};
  }
}

}  // namespace rs
