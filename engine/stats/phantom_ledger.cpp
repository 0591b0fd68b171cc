#include "stats/phantom_ledger.h"

#include <algorithm>
#include <bit>
#include <cstring>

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

// Byte k of kSpread[b] is bit k of b.
constexpr std::array<uint64_t, 256> kSpread = [] {
  std::array<uint64_t, 256> spread{};
  for (size_t b = 0; b < 256; ++b)
    for (size_t k = 0; k < 8; ++k)
      spread[b] |= static_cast<uint64_t>((b >> k) & 1) << (8 * k);
  return spread;
}();

// Adds one to the byte of every member; no byte carries into the next while the tally is spilled
// before it reaches kPhantomTallyRolls.
void Tally(std::array<uint64_t, kPhantomTallyWords>& lanes, const BetMask& m) {
  for (size_t g = 0; g < lanes.size(); ++g)
    lanes[g] += kSpread[(m.words[g / 8] >> (g % 8 * 8)) & 0xFF];
}

void SpillTally(PhantomLedger& l) {
  for (size_t k = 0; k < l.tally.size(); ++k) {
    for (size_t g = 0; g < l.tally[k].size(); ++g) {
      for (size_t b = 0; b < 8 && g * 8 + b <= kBetCount; ++b)
        l.counts[g * 8 + b][k] += static_cast<int64_t>((l.tally[k][g] >> (8 * b)) & 0xFF);
      l.tally[k][g] = 0;
    }
  }
  l.talliedRolls = 0;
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

void TakeWorkingStates(PhantomLedger& l, const Table& t) {
  if (l.stated && std::memcmp(l.states.data(), t.WorkingState.data(), sizeof l.states) == 0) return;
  std::copy_n(t.WorkingState.begin(), kPhantomWatched, l.states.begin());
  std::array<uint8_t, kMaskBytes> takes{};
  for (size_t i = 0; i < kMaskBytes; ++i)
    takes[i] = TakesAction(t.WorkingState[i]) ? 1 : 0;
  l.working = GatherBetMask(takes);
  l.stated = true;
}

// The decided come-side bets whose phantom is not on the table, gathered as a mask so that the
// roll's masks drop them at once.
BetMask ComeSideOffTable(const Stats& st, const Table& t, const BetMask& decided) {
  BetMask off;
  ForEachBet(decided & (t.AllowPutBets ? kDontComeSide : kComeSide), [&](int i) {
    if (st.DecidedStats[static_cast<size_t>(i)][stat::kPhantomEstablished] == 0) off.Set(i);
  });
  return off;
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

void AddRun(BetStatRow& row, PhantomRun& run, int part) {
  AddDecisions(row, kPhantomGroup, run.amount, run.count, part == static_cast<int>(PhantomPart::Decided));
  run.count = 0;
}

// One decision kept in order; a new amount (new bits: 0 and -0 sum differently) ends the run.
void AddInOrder(Stats& st, int i, PhantomPart part, double a) {
  const int p = static_cast<int>(part);
  PhantomRun& run = st.phantom.runs[static_cast<size_t>(i)][static_cast<size_t>(p)];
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
  PhantomRun& run = l.runs[static_cast<size_t>(i)][static_cast<size_t>(part)];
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

// The mark of the latest decision stays while its roll is the current one; a later roll cleared it.
void BringUpToDate(BetStatRow& row, PhantomRun& run, int part, bool decidedNow) {
  if (run.count > 0) {
    AddRun(row, run, part);
    run.markShown = decidedNow;
    if (decidedNow)
      SetRollMark(row, kPhantomGroup, run.amount);
    else
      ClearRollMark(row, kPhantomGroup);
  } else if (run.markShown && !decidedNow) {
    ClearRollMark(row, kPhantomGroup);
    run.markShown = false;
  }
}

}  // namespace

void BeginPhantomRoll(PhantomLedger& ledger) {
  ledger.wonThisRoll = {};
  ledger.lostThisRoll = {};
}

void RecordPhantomRoll(Stats& st, const Table& t, const BetMask& won, const BetMask& lost, int total) {
  PhantomLedger& l = st.phantom;
  if (l.pricedAt != t.priceStamp.value) [[unlikely]]
    Reprice(st, t);
  TakeWorkingStates(l, t);
  const BetMask onTable = l.working & ~ComeSideOffTable(st, t, (won | lost) & l.working);
  const BetMask w = won & onTable;
  const BetMask lo = lost & onTable;
  l.wonThisRoll = w;
  l.lostThisRoll = lo;
  Tally(l.tally[kWin], w);
  Tally(l.tally[kLoss], lo);
  if (++l.talliedRolls == kPhantomTallyRolls) SpillTally(l);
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
  SpillTally(l);
  for (int i = 1; i <= kBetCount; ++i) {
    for (int p = 0; p < kPhantomParts; ++p) {
      JoinCounts(l, i, p);
      BringUpToDate(RowOf(st, i, p), l.runs[static_cast<size_t>(i)][static_cast<size_t>(p)], p,
                    DecidedThisRoll(l, i, p));
    }
    l.counts[static_cast<size_t>(i)] = {};
  }
}

}  // namespace rs
