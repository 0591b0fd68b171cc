// A plain settler written from the rules of craps, checked against the roll engine on random tables
// and dice. It knows nothing of the engine's order of steps, windows or statistics: only what each
// bet wins or loses on a roll, with every winner taken down.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <string>

#include "platform/headless_frontend.h"
#include "play/roll_engine.h"
#include "preset_dice.h"
#include "session.h"
#include "table/catalogue_setup.h"
#include "table/holding.h"
#include "table/placement.h"

namespace rs {
namespace {

using Amounts = std::array<int32_t, kBetCount + 1>;

// The bankroll counts chips on the table as the player's own, so bankrollChange is net: a bet won
// adds only its winnings and a stake handed back adds nothing. Slot 0 of after stays unused, as
// bets are numbered from 1.
struct Expected {
  int64_t bankrollChange = 0;
  Amounts after{};
};

// True odds of a box number, as winnings per dollar.
double TrueOdds(int n) {
  return n == 4 || n == 10 ? 2.0 : n == 5 || n == 9 ? 1.5 : 1.2;
}
double PlaceOdds(int n) {
  return n == 4 || n == 10 ? 9.0 / 5 : n == 5 || n == 9 ? 7.0 / 5 : 7.0 / 6;
}

// The small allowance lifts a result that binary fractions left just under a whole dollar. A whirl
// that nets nothing on a seven could otherwise come out slightly negative and be floored to -1.
int64_t Floor(double x) {
  return static_cast<int64_t>(std::floor(x + 1e-9));
}

// Five percent, at least one dollar, with an exact half rounded down: 30 gives 1.5 and so 1, 31
// gives 1.55 and so 2, and 10 gives 0.5, raised to 1. Zero stays zero.
int64_t Vig(double amount) {
  const double v = amount * 0.05;
  if (v > 0 && v < 1) return 1;
  const double whole = std::floor(v);
  return static_cast<int64_t>(v - whole <= 0.5 + 1e-9 ? whole : whole + 1);
}

// Reads stakes from before and writes only to out, so a come bet that moves to a number on this
// roll is not settled there by the same roll. before is a reference, so the table passed in must
// outlive this object.
struct Reference {
  const Amounts& before;
  int point;  // before the roll
  int d1, d2;
  Expected out;

  int total() const { return d1 + d2; }
  bool pair() const { return d1 == d2; }

  void Win(int i, int64_t net) {
    if (before[i] == 0) return;
    out.bankrollChange += net;
    out.after[i] = 0;
  }
  void Lose(int i, int64_t extra = 0) {
    if (before[i] == 0) return;
    out.bankrollChange -= before[i] + extra;
    out.after[i] = 0;
  }
  // An odds bet that is not working comes back with nothing won or lost.
  void Return(int i) { out.after[i] = 0; }
  void Move(int from, int to) {
    if (before[from] == 0) return;
    out.after[to] += before[from];
    out.after[from] = 0;
  }

  void Settle() {
    out.after = before;
    const int t = total();
    const bool comeOut = point == 0;
    const bool box = t != 7 && t >= 4 && t <= 10;
    // Line bets.
    if (comeOut) {
      if (t == 7 || t == 11) Win(bet::kPassLine, before[bet::kPassLine]);
      if (t == 2 || t == 3 || t == 12) Lose(bet::kPassLine);
      // Twelve is missing from both don't pass lines: it is barred, so the bet neither wins nor
      // loses and stays up.
      if (t == 2 || t == 3) Win(bet::kDontPass, before[bet::kDontPass]);
      if (t == 7 || t == 11) Lose(bet::kDontPass);
    } else if (t == point) {
      Win(bet::kPassLine, before[bet::kPassLine]);
      Win(bet::kPassLineOdds, Floor(before[bet::kPassLineOdds] * TrueOdds(point)));
      Lose(bet::kDontPass);
      Lose(bet::kDontPassOdds);
    } else if (t == 7) {
      Lose(bet::kPassLine);
      Lose(bet::kPassLineOdds);
      Win(bet::kDontPass, before[bet::kDontPass]);
      // Don't odds lay the long side, so the ratio divides: 40 against a point of 4 wins 20.
      Win(bet::kDontPassOdds, Floor(before[bet::kDontPassOdds] / TrueOdds(point)));
    }
    // Come and don't come, and the bets already on their numbers.
    if (t == 7 || t == 11) Win(bet::kCome, before[bet::kCome]);
    if (t == 2 || t == 3 || t == 12) Lose(bet::kCome);
    if (t == 2 || t == 3) Win(bet::kDontCome, before[bet::kDontCome]);
    if (t == 7 || t == 11) Lose(bet::kDontCome);
    for (int k = 0; k < 6; ++k) {
      const int n = kBoxNumbers[k];
      const int come = bet::kCome4 + k, comeOdds = bet::kCome4Odds + k;
      const int dont = bet::kDontCome4 + k, dontOdds = bet::kDontCome4Odds + k;
      if (t == n) {
        Win(come, before[come]);
        // Come odds are off on a come-out roll while the flat come bet still plays. The seven
        // branch below follows the same rule, but don't come odds win or lose whatever the point.
        if (comeOut)
          Return(comeOdds);
        else
          Win(comeOdds, Floor(before[comeOdds] * TrueOdds(n)));
        Lose(dont);
        Lose(dontOdds);
      } else if (t == 7) {
        Lose(come);
        if (comeOut)
          Return(comeOdds);
        else
          Lose(comeOdds);
        Win(dont, before[dont]);
        Win(dontOdds, Floor(before[dontOdds] / TrueOdds(n)));
      }
      // Place and buy work only while a point is on; lay bets always.
      const int place = bet::kPlace4 + k, buy = bet::kBuy4 + k, lay = bet::kLay4 + k;
      if (!comeOut && t == n) {
        Win(place, Floor(before[place] * PlaceOdds(n)));
        Win(buy, Floor(before[buy] * TrueOdds(n)) - Vig(before[buy]));
      } else if (!comeOut && t == 7) {
        Lose(place);
        Lose(buy, before[buy] > 0 ? Vig(before[buy]) : 0);
      }
      // The lay's vig is on what it would win, before that is rounded down.
      const double layWins = before[lay] / TrueOdds(n);
      // Rounding first would change the vig: 37 laid against 6 wins 30.83, whose vig of 1.54
      // becomes 2, while 30 would give 1. The net win is then 30 - 2 = 28.
      const int64_t layVig = before[lay] > 0 ? Vig(layWins) : 0;
      if (t == 7) Win(lay, Floor(layWins) - layVig);
      if (t == n) Lose(lay, layVig);
    }
    // The moves come after the loop because a bet decided on its number is cleared there. With 20
    // on come 5 and 10 on come, a roll of 5 pays the 20 and then puts the 10 in its place; moved
    // earlier, the 10 would be wiped out.
    if (box) {
      Move(bet::kCome, bet::kCome4 + BoxOffset(t));
      Move(bet::kDontCome, bet::kDontCome4 + BoxOffset(t));
    }
    SettlePropositions();
  }

  void SettlePropositions() {
    const int t = total();
    const auto oneRoll = [&](int i, bool wins, double pays) {
      if (wins)
        Win(i, Floor(before[i] * pays));
      else
        Lose(i);
    };
    oneRoll(bet::kField, t <= 4 || t >= 9, t == 2 || t == 12 ? 2 : 1);
    if (t == 6 || t == 8) Win(t == 6 ? bet::kBig6 : bet::kBig8, before[t == 6 ? bet::kBig6 : bet::kBig8]);
    if (t == 7) {
      Lose(bet::kBig6);
      Lose(bet::kBig8);
    }
    for (int n : {4, 6, 8, 10}) {
      const int hard = bet::kHard4 + (n - 4) / 2;
      if (t == n && pair()) Win(hard, before[hard] * (n == 4 || n == 10 ? 7 : 9));
      if ((t == n && !pair()) || t == 7) Lose(hard);
    }
    oneRoll(bet::kTwo, t == 2, 30);
    oneRoll(bet::kThree, t == 3, 15);
    oneRoll(bet::kSeven, t == 7, 4);
    oneRoll(bet::kEleven, t == 11, 15);
    oneRoll(bet::kTwelve, t == 12, 30);
    oneRoll(bet::kCraps, t == 2 || t == 3 || t == 12, 7);
    oneRoll(bet::kOver7, t > 7, 1);
    oneRoll(bet::kUnder7, t < 7, 1);
    // Bets of several units: one unit wins, the rest of the bet is lost with it.
    const auto units = [&](int i, int count, bool wins, double pays) {
      // Each unit holds a / count. Horn of 4 on a three: one unit of 1 wins 15, the other three
      // lose 3, net 12. Rounding comes last, so 7 on whirl for an eleven gives 21 - 5.6 = 15.4 and
      // pays 15.
      const double a = before[i];
      if (wins)
        Win(i, Floor(a / count * pays - a * (count - 1) / count));
      else
        Lose(i);
    };
    const bool hornNumber = t == 2 || t == 3 || t == 11 || t == 12;
    units(bet::kCandE, 2, hornNumber, t == 11 ? 15 : 7);
    units(bet::kHorn, 4, hornNumber, t == 2 || t == 12 ? 30 : 15);
    units(bet::kWhirl, 5, hornNumber || t == 7, t == 7 ? 4 : t == 2 || t == 12 ? 30 : 15);
    for (int hop = bet::kHop13; hop <= bet::kHop55; ++hop) {
      const std::string& name = kHopNames[hop - bet::kHop13];
      const int a = name[0] - '0', b = name[2] - '0';
      const bool hit = (d1 == a && d2 == b) || (d1 == b && d2 == a);
      oneRoll(hop, hit, a == b ? 30 : 15);
    }
  }

  // Indexed by offset from kHop13, so the order must match the bet numbers. 1-1, 1-2, 5-6 and 6-6
  // have no entry: the bets on two, three, eleven and twelve cover them, since those totals fall
  // no other way.
  static inline const std::array<std::string, 17> kHopNames = {"1-3", "1-4", "1-5", "1-6", "2-2", "2-3",
                                                               "2-4", "2-5", "2-6", "3-3", "3-4", "3-5",
                                                               "3-6", "4-4", "4-5", "4-6", "5-5"};
};

// A random table a player could have built: flat bets first, odds only behind their flat bets.
Amounts RandomTable(std::mt19937& rng, int point) {
  Amounts a{};
  const auto maybe = [&](int i, int32_t amount) {
    if (rng() % 3 == 0) a[i] = amount;
  };
  const auto money = [&] { return static_cast<int32_t>(5 + rng() % 60); };
  for (int i = 1; i <= kBetCount; ++i) {
    if (i == bet::kPassLineOdds || i == bet::kDontPassOdds || IsComeOdds(i) || IsDontComeOdds(i)) continue;
    if ((i == bet::kCome || i == bet::kDontCome) && point == 0) continue;
    maybe(i, money());
  }
  if (point != 0 && a[bet::kPassLine] > 0) maybe(bet::kPassLineOdds, money());
  if (point != 0 && a[bet::kDontPass] > 0) maybe(bet::kDontPassOdds, money());
  for (int k = 0; k < 6; ++k) {
    // Come odds may lie behind a come bet with no point on, which brings the returned-odds case
    // into the trials.
    if (a[bet::kCome4 + k] > 0) maybe(bet::kCome4Odds + k, money());
    if (a[bet::kDontCome4 + k] > 0) maybe(bet::kDontCome4Odds + k, money());
  }
  return a;
}

TEST(ReferenceSettler, AgreesWithTheRollEngine) {
  // A fixed seed repeats the same trials, so a failure's trial number leads back to the same table
  // and dice.
  std::mt19937 rng(4242);
  for (int trial = 0; trial < 3000; ++trial) {
    const int point = rng() % 2 == 0 ? 0 : kBoxNumbers[rng() % 6];
    const Amounts table = RandomTable(rng, point);
    const int d1 = 1 + static_cast<int>(rng() % 6), d2 = 1 + static_cast<int>(rng() % 6);

    HeadlessFrontend fe;
    Session s(fe);
    Table& t = s.table;
    // Mode 1 takes winners down, which is what Win assumes when it clears the amount.
    t.SettleMode = 1;
    t.MessageFlags = 0;
    Bankroll(t) = 100000;
    t.Point = static_cast<int16_t>(point);
    // The point is written straight into the table, so the odds ratios and working states that go
    // with it have to be set by hand, after Point.
    SetLineOddsRatios(t);
    ApplyPointWorkingStates(t, point);
    for (int i = 1; i <= kBetCount; ++i) {
      t.BetAmount[i] = table[i];
      t.EstablishedAmount[i] = table[i];
      t.TotalBets += table[i];
      if (IsBuy(i)) t.TotalBets += t.BuyVig[i] = ComputeBuyVig(s, i, table[i]);
      if (IsLay(i)) t.TotalBets += t.LayVig[i] = ComputeLayVig(s, i, table[i]);
      MarkHolding(t, i);
    }
    test::RollPresetDice(s, d1, d2);

    Reference ref{table, point, d1, d2, {}};
    ref.Settle();
    SCOPED_TRACE("trial " + std::to_string(trial) + ": point " + std::to_string(point) + ", dice " +
                 std::to_string(d1) + "-" + std::to_string(d2));
    ASSERT_EQ(Bankroll(t) - 100000, ref.out.bankrollChange);
    for (int i = 1; i <= kBetCount; ++i)
      ASSERT_EQ(t.BetAmount[i], ref.out.after[i]) << t.BetName[i];
  }
}

}  // namespace
}  // namespace rs
