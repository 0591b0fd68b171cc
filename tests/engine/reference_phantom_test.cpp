// A plain phantom $1 settler, the obvious loop over every bet on every roll, checked bit for bit
// against the statistics the roll engine keeps, on random tables, settings and dice. It reads the
// working states and payoff ratios the table holds before each roll, and decides from the rules of
// craps alone which bets a roll wins or loses.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <random>
#include <string>

#include "config/configure.h"
#include "config/setting_names.h"
#include "platform/headless_frontend.h"
#include "play/roll_engine.h"
#include "preset_dice.h"
#include "session.h"
#include "stats/phantom_ledger.h"
#include "table/catalogue_setup.h"
#include "table/holding.h"
#include "table/placement.h"
#include "table/price_stamp.h"

namespace rs {
namespace {

enum class Verdict { None, Win, Lose };

constexpr int kPhantomGroup = stat::kCount + stat::kPhantomFields;

// What a roll of d1 and d2 does to bet i with the point before the roll and the bar number.
Verdict VerdictOf(int i, int point, int d1, int d2, int barNumber) {
  const int t = d1 + d2;
  const bool comeOut = point == 0;
  const bool seven = t == 7;
  const bool box = InRange(t, 4, 10) && !seven;
  const bool barredCraps = (t == 2 || t == 12) && t != barNumber;  // the don't side wins it
  const auto winIf = [](bool win, bool lose) {
    return win ? Verdict::Win : lose ? Verdict::Lose : Verdict::None;
  };
  const auto oneRoll = [&](bool win) { return win ? Verdict::Win : Verdict::Lose; };
  if (InRange(i, 1, 42)) {
    const int n = BoxNumber(i);
    if (IsLay(i) || IsDontComePoint(i) || IsDontComeOdds(i)) return winIf(seven, t == n);
    return winIf(t == n, seven);  // come points and their odds, place and buy
  }
  if (InRange(i, bet::kHop13, bet::kHop55)) {
    static constexpr int kHops[17][2] = {{1, 3}, {1, 4}, {1, 5}, {1, 6}, {2, 2}, {2, 3},
                                         {2, 4}, {2, 5}, {2, 6}, {3, 3}, {3, 4}, {3, 5},
                                         {3, 6}, {4, 4}, {4, 5}, {4, 6}, {5, 5}};
    const auto& h = kHops[i - bet::kHop13];
    return oneRoll((d1 == h[0] && d2 == h[1]) || (d1 == h[1] && d2 == h[0]));
  }
  switch (i) {
    case bet::kPassLine:
      return comeOut ? winIf(seven || t == 11, t == 2 || t == 3 || t == 12) : winIf(t == point, seven);
    case bet::kPassLineOdds:
      return comeOut ? Verdict::None : winIf(t == point, seven);
    case bet::kDontPass:
      return comeOut ? winIf(t == 3 || barredCraps, seven || t == 11) : winIf(seven, t == point);
    case bet::kDontPassOdds:
      return comeOut ? Verdict::None : winIf(seven, t == point);
    case bet::kCome:
      return winIf(seven || t == 11, t == 2 || t == 3 || t == 12);
    case bet::kDontCome:
      return winIf(t == 3 || barredCraps, seven || t == 11);
    case bet::kField:
      return oneRoll(!InRange(t, 5, 8));
    case bet::kBig6:
      return winIf(t == 6, seven);
    case bet::kBig8:
      return winIf(t == 8, seven);
    case bet::kHard4:
    case bet::kHard6:
    case bet::kHard8:
    case bet::kHard10: {
      const int n = 4 + 2 * (i - bet::kHard4);
      return winIf(t == n && d1 == d2, seven || (t == n && d1 != d2));
    }
    case bet::kTwo:
      return oneRoll(t == 2);
    case bet::kThree:
      return oneRoll(t == 3);
    case bet::kSeven:
      return oneRoll(seven);
    case bet::kEleven:
      return oneRoll(t == 11);
    case bet::kTwelve:
      return oneRoll(t == 12);
    case bet::kCraps:
      return oneRoll(t == 2 || t == 3 || t == 12);
    case bet::kCandE:
    case bet::kHorn:
      return oneRoll(t == 2 || t == 3 || t == 11 || t == 12);
    case bet::kWhirl:
      return oneRoll(!box);
    case bet::kOver7:
      return oneRoll(t > 7);
    case bet::kUnder7:
      return oneRoll(t < 7);
    default:
      return Verdict::None;
  }
}

// The payoff per dollar of a win, before commission; propositions by the unit and the field pay by
// the dice.
double WinRatio(const Table& t, int i, int total) {
  const bool twoOrTwelve = total == 2 || total == 12;
  switch (i) {
    case bet::kCandE:
      return total == 11 ? 15 : 7;
    case bet::kHorn:
      return twoOrTwelve ? 30 : 15;
    case bet::kWhirl:
      return total == 7 ? 4 : twoOrTwelve ? 30 : 15;
    case bet::kField:
      return total == 2 ? ((t.FieldRule & 1) ? 3 : 2) : total == 12 ? ((t.FieldRule & 2) ? 3 : 2) : 1;
    default:
      return t.PayoffDen[i] == 0 ? 0 : static_cast<double>(t.PayoffNum[i]) / t.PayoffDen[i];
  }
}

// One share of a bet of several units wins; the others are lost with it.
void SplitOf(int i, double& share, double& rest) {
  share = 1;
  rest = 0;
  if (i == bet::kCandE) share = rest = 0.5;
  if (i == bet::kHorn) share = 0.25, rest = 0.75;
  if (i == bet::kWhirl) share = 0.2, rest = 0.8;
}

struct ReferencePhantoms {
  BetStatTable decided{}, won{}, lost{};
  std::array<bool, kBetCount + 1> established{};  // come and don't come points reached by a number
  int lastTotal = 0;
  int pointBeforeLast = 0;

  static void Add(BetStatRow& row, double a, bool decidedTable) {
    const int f = kPhantomGroup;
    row[f] += 1;
    row[f + 1] += a;
    if (a > row[f + 2]) row[f + 2] = a;
    if ((a < row[f + 3] || row[f + 3] == 0) && (!decidedTable || a > 0)) row[f + 3] = a;
    if (a > 0) row[f + 4] = a;
    row[f + 5] = 1;
    row[f + 6] = a;
  }

  void MoveComeBets() {
    if (lastTotal == 7) established.fill(false);
    if (InRange(lastTotal, 4, 10) && lastTotal != 7 && pointBeforeLast != 0) {
      for (int first : {bet::kDontCome4, bet::kDontCome4Odds, bet::kCome4, bet::kCome4Odds})
        established[first + BoxOffset(lastTotal)] = true;
    }
    for (int i = 1; i <= kBetCount; ++i)
      decided[i][0] = established[i] ? 1 : 0;
  }

  bool OnTable(const Table& t, int i) const {
    if (IsComePoint(i) || IsComeOdds(i)) return established[i] || t.AllowPutBets;
    if (IsDontComePoint(i) || IsDontComeOdds(i)) return established[i];
    return true;
  }

  void Roll(const Table& t, int point, int d1, int d2) {
    MoveComeBets();
    for (BetStatTable* table : {&decided, &won, &lost}) {
      for (int i = 1; i <= kBetCount; ++i)
        (*table)[i][kPhantomGroup + 5] = (*table)[i][kPhantomGroup + 6] = 0;
    }
    for (int i = 1; i <= kBetCount; ++i) {
      const Verdict v = VerdictOf(i, point, d1, d2, t.BarNumber);
      if (v == Verdict::None || !TakesAction(t.WorkingState[i]) || !OnTable(t, i)) continue;
      if (v == Verdict::Win) {
        const double r = WinRatio(t, i, d1 + d2);
        const double vig = IsLay(i) ? r * t.LayVigRate : IsBuy(i) ? t.BuyVigRate : 0;
        double share, rest;
        SplitOf(i, share, rest);
        Add(decided[i], 1 + vig, true);
        Add(won[i], (r - vig) * share - rest, false);
      } else {
        const double vig = IsLay(i) && t.LayVigUpFront   ? WinRatio(t, i, 0) * t.LayVigRate
                           : IsBuy(i) && t.BuyVigUpFront ? t.BuyVigRate
                                                         : 0;
        Add(decided[i], 1 + vig, true);
        Add(lost[i], 1 + vig, false);
      }
    }
    lastTotal = d1 + d2;
    pointBeforeLast = point;
  }
};

bool SameBits(const BetStatTable& a, const BetStatTable& b, int i, int field) {
  return std::bit_cast<uint64_t>(a[i][field]) == std::bit_cast<uint64_t>(b[i][field]);
}

// Money on a few bets, odds only behind their flat bets, amounts the vig does not divide evenly.
void PutRandomMoney(std::mt19937& rng, Session& s) {
  Table& t = s.table;
  for (int i = 1; i <= kBetCount; ++i) {
    if (IsOddsBet(i) || rng() % 8 != 0) continue;
    const int32_t amount = static_cast<int32_t>(1 + rng() % 40);
    t.BetAmount[i] = amount;
    if (IsBuy(i)) t.BuyVig[i] = ComputeBuyVig(s, i, amount);
    if (IsLay(i)) t.LayVig[i] = ComputeLayVig(s, i, amount);
    MarkHolding(t, i);
  }
  RecomputeTotalBets(t);
}

// The vig as a game may hold it, written into the table as a whole before the first roll.
void RandomVig(std::mt19937& rng, Table& t) {
  static constexpr double kRates[] = {0, 0.05, 0.04, 0.1, 0.037};
  t.LayVigRate = kRates[rng() % 5];
  t.BuyVigRate = kRates[rng() % 5];
  t.LayVigUpFront = rng() % 2 == 0;
  t.BuyVigUpFront = rng() % 2 == 0;
}

void RandomSettings(std::mt19937& rng, Table& t) {
  t.FieldRule = static_cast<int16_t>(rng() % 4);
  t.BarNumber = rng() % 2 == 0 ? 12 : 2;
  t.AllowPutBets = rng() % 3 == 0;
  t.SettleMode = static_cast<int16_t>(1 + rng() % 5);
  t.MessageFlags = 0;
}

// During a game the prices change through each of their writers: the settings, the configure
// window's rate box, a new catalogue, and a ratio written with a new stamp as a loaded game is.
void ChangePrices(std::mt19937& rng, Session& s) {
  Table& t = s.table;
  const VigSide side = rng() % 2 == 0 ? VigSide::Buy : VigSide::Lay;
  const bool buy = side == VigSide::Buy;
  switch (rng() % 5) {
    case 0: {
      static constexpr const char* kRates[] = {"0", "0.05", "0.04", "0.1", "0.037"};
      EXPECT_EQ(ApplySetting(s, buy ? "BuyVigRate" : "LayVigRate", kRates[rng() % 5]), "");
      break;
    }
    case 1:
      EXPECT_EQ(ApplySetting(s, buy ? "BuyVigUpFront" : "LayVigUpFront", rng() % 2 == 0 ? "1" : "0"), "");
      break;
    case 2:
      SetVigRate(t, side, static_cast<double>(rng() % 11) / 100);
      break;
    case 3:
      WriteCatalogue(t);
      break;
    default: {
      const int changed = 1 + static_cast<int>(rng() % kBetCount);
      t.PayoffNum[changed] = static_cast<int16_t>(1 + rng() % 9);
      t.PayoffDen[changed] = static_cast<int16_t>(1 + rng() % 6);
      MarkPricesChanged(t);
    }
  }
}

TEST(ReferencePhantom, AgreesWithTheRecordedStatistics) {
  std::mt19937 rng(2612);
  for (int game = 0; game < 40; ++game) {
    HeadlessFrontend fe;
    Session s(fe);
    Table& t = s.table;
    RandomVig(rng, t);
    RandomSettings(rng, t);
    Bankroll(t) = 1000000;
    ReferencePhantoms ref;
    for (int roll = 0; roll < 150; ++roll) {
      if (roll % 25 == 0) {
        // Settings change during a game too; some rolls come between two price changes.
        if (roll > 0) RandomSettings(rng, t);
        PutRandomMoney(rng, s);
      }
      // Prices change during a game, which changes the phantom amounts: now and then, and sometimes
      // twice before a roll.
      for (int change = 0; roll > 0 && change < 2 && rng() % 6 == 0; ++change)
        ChangePrices(rng, s);
      // Now and then a bet is called off or on, as a player or a program would.
      if (rng() % 4 == 0) t.WorkingState[1 + rng() % kBetCount] = static_cast<BetState>(rng() % 4);
      const int d1 = 1 + static_cast<int>(rng() % 6), d2 = 1 + static_cast<int>(rng() % 6);
      const Table before = t;
      const int point = t.Point;
      test::RollPresetDice(s, d1, d2);
      ref.Roll(before, point, d1, d2);
      FlushPhantomStatistics(s.stats);
      const Stats& st = s.stats;
      for (int i = 1; i <= kBetCount; ++i) {
        SCOPED_TRACE("game " + std::to_string(game) + ", roll " + std::to_string(roll) + ", dice " +
                     std::to_string(d1) + "-" + std::to_string(d2) + ", point " + std::to_string(point) +
                     ", " + t.BetName[i]);
        ASSERT_TRUE(SameBits(st.DecidedStats, ref.decided, i, 0));
        for (int f = kPhantomGroup; f < kPhantomGroup + stat::kPhantomFields; ++f) {
          ASSERT_TRUE(SameBits(st.DecidedStats, ref.decided, i, f)) << "decided field " << f;
          ASSERT_TRUE(SameBits(st.WonStats, ref.won, i, f)) << "won field " << f;
          ASSERT_TRUE(SameBits(st.LostStats, ref.lost, i, f)) << "lost field " << f;
        }
      }
    }
  }
}

}  // namespace
}  // namespace rs
