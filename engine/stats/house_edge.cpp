#include "stats/house_edge.h"

#include <cstdlib>

#include "session.h"

namespace rs {
namespace {

// The two dice of one of the 36 equally likely rolls.
struct Dice {
  int a;
  int b;
  int Total() const { return a + b; }
  bool Pair() const { return a == b; }
  bool Shows(int x, int y) const { return (a == x && b == y) || (a == y && b == x); }
};

// What one roll does to a bet: a net result per unit bet, or nothing when the bet stays up untouched.
using RollResult = std::optional<double>;

int WaysToRoll(int total) {
  return 6 - std::abs(total - 7);
}

// The average net result over the rolls that decide the bet. Rolls that leave it alone come again with
// the same chances, so this is the expected result of one decision; for a one-roll bet, of one roll.
template <typename ResultOfRoll>
double ExpectedPerDecision(ResultOfRoll&& result) {
  double sum = 0;
  int deciding = 0;
  for (int a = 1; a <= 6; ++a) {
    for (int b = 1; b <= 6; ++b) {
      if (const RollResult r = result(Dice{a, b})) {
        sum += *r;
        ++deciding;
      }
    }
  }
  return deciding == 0 ? 0 : sum / deciding;
}

// A bet's winnings and losses per unit, and the money it puts at risk per unit.
struct Terms {
  double win = 1;
  double lose = -1;
  double risked = 1;
};

double Ratio(const Table& t, int i) {
  return t.PayoffDen[i] == 0 ? 0 : static_cast<double>(t.PayoffNum[i]) / t.PayoffDen[i];
}

Terms PlainTerms(const Table& t, int i) {
  return Terms{Ratio(t, i), -1, 1};
}

// The vig of a buy bet is a share of the bet; it always comes off a win, and is lost with the bet
// only when it was taken up front.
Terms BuyTerms(const Table& t, int i) {
  const double upFront = t.BuyVigUpFront ? t.BuyVigRate : 0;
  return Terms{Ratio(t, i) - t.BuyVigRate, -1 - upFront, 1 + upFront};
}

// The vig of a lay bet is a share of what the lay would win.
Terms LayTerms(const Table& t, int i) {
  const double vig = Ratio(t, i) * t.LayVigRate;
  const double upFront = t.LayVigUpFront ? vig : 0;
  return Terms{Ratio(t, i) - vig, -1 - upFront, 1 + upFront};
}

double NumberBeforeSeven(int number, const Terms& terms) {
  return ExpectedPerDecision([&](Dice d) -> RollResult {
    if (d.Total() == number) return terms.win;
    if (d.Total() == 7) return terms.lose;
    return std::nullopt;
  });
}

double SevenBeforeNumber(int number, const Terms& terms) {
  return ExpectedPerDecision([&](Dice d) -> RollResult {
    if (d.Total() == 7) return terms.win;
    if (d.Total() == number) return terms.lose;
    return std::nullopt;
  });
}

bool IsPointNumber(int total) {
  return total >= 4 && total <= 10 && total != 7;
}

// Pass Line and Come, from the roll that starts them.
double DoLine(double win) {
  double sum = 0;
  for (int a = 1; a <= 6; ++a) {
    for (int b = 1; b <= 6; ++b) {
      const int total = a + b;
      if (total == 7 || total == 11) {
        sum += win;
      } else if (IsPointNumber(total)) {
        sum += NumberBeforeSeven(total, Terms{win, -1, 1});
      } else {
        sum -= 1;
      }
    }
  }
  return sum / 36;
}

// Don't Pass and Don't Come: the barred number is a push.
double DontLine(double win, int barNumber) {
  double sum = 0;
  for (int a = 1; a <= 6; ++a) {
    for (int b = 1; b <= 6; ++b) {
      const int total = a + b;
      if (total == 7 || total == 11) {
        sum -= 1;
      } else if (IsPointNumber(total)) {
        sum += SevenBeforeNumber(total, Terms{win, -1, 1});
      } else if (total != barNumber) {
        sum += win;
      }
    }
  }
  return sum / 36;
}

// Pass Line Odds and Don't Pass Odds follow the point; with no point, each point counts as often as
// it is made the point.
template <typename OddsOnPoint>
double OverThePoints(const Table& t, OddsOnPoint&& onPoint) {
  if (t.Point != 0) return onPoint(t.Point, true);
  double sum = 0;
  for (int p : kBoxNumbers)
    sum += WaysToRoll(p) * onPoint(p, false);
  return sum / 24;
}

double PassLineOdds(const Table& t) {
  return OverThePoints(t, [&](int p, bool pointOn) {
    const int i = pointOn ? bet::kPassLineOdds : bet::kCome4Odds + BoxOffset(p);
    return NumberBeforeSeven(p, PlainTerms(t, i));
  });
}

double DontPassOdds(const Table& t) {
  return OverThePoints(t, [&](int p, bool pointOn) {
    const int i = pointOn ? bet::kDontPassOdds : bet::kDontCome4Odds + BoxOffset(p);
    return SevenBeforeNumber(p, PlainTerms(t, i));
  });
}

double Hardway(int number, double win) {
  return ExpectedPerDecision([&](Dice d) -> RollResult {
    if (d.Total() == number) return d.Pair() ? win : -1;
    if (d.Total() == 7) return -1;
    return std::nullopt;
  });
}

template <typename Wins>
double OneRoll(double win, Wins&& wins) {
  return ExpectedPerDecision([&](Dice d) -> RollResult { return wins(d) ? win : -1; });
}

// The field pays even money, or 2 or 3 to 1 on the 2 and the 12 as the field rule says.
double Field(const Table& t) {
  return ExpectedPerDecision([&](Dice d) -> RollResult {
    switch (d.Total()) {
      case 2:
        return (t.FieldRule & 1) ? 3 : 2;
      case 12:
        return (t.FieldRule & 2) ? 3 : 2;
      case 3:
      case 4:
      case 9:
      case 10:
      case 11:
        return 1;
      default:
        return -1;
    }
  });
}

// C and E, Horn and Whirl are split into equal shares, one share on each number; the share on the
// number rolled is paid and the other shares are lost.
template <typename SharePay>
double SplitProposition(int shares, SharePay&& sharePay) {
  return ExpectedPerDecision([&](Dice d) -> RollResult {
    const int pay = sharePay(d.Total());
    if (pay == 0) return -1;
    return static_cast<double>(pay) / shares - static_cast<double>(shares - 1) / shares;
  });
}

int CandEPay(int total) {
  if (total == 11) return 15;
  return total == 2 || total == 3 || total == 12 ? 7 : 0;
}

int HornPay(int total) {
  if (total == 2 || total == 12) return 30;
  return total == 3 || total == 11 ? 15 : 0;
}

int WhirlPay(int total) {
  return total == 7 ? 4 : HornPay(total);
}

struct HopDice {
  int a;
  int b;
};

// Hop 1-3 .. Hop 5-5 in bet order.
constexpr HopDice kHops[17] = {{1, 3}, {1, 4}, {1, 5}, {1, 6}, {2, 2}, {2, 3}, {2, 4}, {2, 5}, {2, 6},
                               {3, 3}, {3, 4}, {3, 5}, {3, 6}, {4, 4}, {4, 5}, {4, 6}, {5, 5}};

bool IsCraps(int total) {
  return total == 2 || total == 3 || total == 12;
}

// The expected net result per unit risked on bet i.
double ExpectedPerUnitRisked(const Table& t, int i) {
  if (IsLay(i)) {
    const Terms terms = LayTerms(t, i);
    return SevenBeforeNumber(BoxNumber(i), terms) / terms.risked;
  }
  if (IsBuy(i)) {
    const Terms terms = BuyTerms(t, i);
    return NumberBeforeSeven(BoxNumber(i), terms) / terms.risked;
  }
  if (IsDontComePoint(i) || IsDontComeOdds(i)) return SevenBeforeNumber(BoxNumber(i), PlainTerms(t, i));
  if (IsComePoint(i) || IsComeOdds(i) || IsPlace(i)) return NumberBeforeSeven(BoxNumber(i), PlainTerms(t, i));
  if (i >= bet::kHop13 && i <= bet::kHop55) {
    const HopDice hop = kHops[i - bet::kHop13];
    return OneRoll(Ratio(t, i), [&](Dice d) { return d.Shows(hop.a, hop.b); });
  }
  const double r = Ratio(t, i);
  switch (i) {
    case bet::kPassLine:
    case bet::kCome:
      return DoLine(r);
    case bet::kDontPass:
    case bet::kDontCome:
      return DontLine(r, t.BarNumber);
    case bet::kPassLineOdds:
      return PassLineOdds(t);
    case bet::kDontPassOdds:
      return DontPassOdds(t);
    case bet::kField:
      return Field(t);
    case bet::kBig6:
      return NumberBeforeSeven(6, PlainTerms(t, i));
    case bet::kBig8:
      return NumberBeforeSeven(8, PlainTerms(t, i));
    case bet::kHard4:
      return Hardway(4, r);
    case bet::kHard6:
      return Hardway(6, r);
    case bet::kHard8:
      return Hardway(8, r);
    case bet::kHard10:
      return Hardway(10, r);
    case bet::kTwo:
      return OneRoll(r, [](Dice d) { return d.Total() == 2; });
    case bet::kThree:
      return OneRoll(r, [](Dice d) { return d.Total() == 3; });
    case bet::kSeven:
      return OneRoll(r, [](Dice d) { return d.Total() == 7; });
    case bet::kEleven:
      return OneRoll(r, [](Dice d) { return d.Total() == 11; });
    case bet::kTwelve:
      return OneRoll(r, [](Dice d) { return d.Total() == 12; });
    case bet::kCraps:
      return OneRoll(r, [](Dice d) { return IsCraps(d.Total()); });
    case bet::kCandE:
      return SplitProposition(2, CandEPay);
    case bet::kHorn:
      return SplitProposition(4, HornPay);
    case bet::kWhirl:
      return SplitProposition(5, WhirlPay);
    case bet::kOver7:
      return OneRoll(r, [](Dice d) { return d.Total() > 7; });
    case bet::kUnder7:
      return OneRoll(r, [](Dice d) { return d.Total() < 7; });
    default:
      return 0;
  }
}

bool IsOneRollBet(int i) {
  return i == bet::kField || (i >= bet::kTwo && i <= bet::kHop55);
}

double OddsMultiple(const Table& t, int point) {
  if (point == 4 || point == 10) return t.OddsMultiple4and10;
  if (point == 5 || point == 9) return t.OddsMultiple5and9;
  return t.OddsMultiple6and8;
}

}  // namespace

std::optional<HouseEdge> BetHouseEdge(const Session& s, int bet) {
  if (!IsBet(bet)) return std::nullopt;
  const double expected = ExpectedPerUnitRisked(s.table, bet);
  return HouseEdge{expected == 0 ? 0 : -expected,
                   IsOneRollBet(bet) ? EdgeBasis::PerRoll : EdgeBasis::PerDecision};
}

std::optional<double> LineBetWithFullOddsEdge(const Session& s, int bet) {
  const Table& t = s.table;
  const bool doSide = bet == bet::kPassLine || bet == bet::kCome;
  if (!doSide && bet != bet::kDontPass && bet != bet::kDontCome) return std::nullopt;
  double expected = ExpectedPerUnitRisked(t, bet);
  double wagered = 1;
  for (int p : kBoxNumbers) {
    const double chanceOfPoint = WaysToRoll(p) / 36.0;
    // The multiple limits what right odds bet and what lay odds win; a lay risks more than it wins.
    const int odds = (doSide ? bet::kCome4Odds : bet::kDontCome4Odds) + BoxOffset(p);
    const double win = Ratio(t, odds);
    const double oddsBet = doSide ? OddsMultiple(t, p) : (win == 0 ? 0 : OddsMultiple(t, p) / win);
    const Terms terms = PlainTerms(t, odds);
    const double perUnit = doSide ? NumberBeforeSeven(p, terms) : SevenBeforeNumber(p, terms);
    expected += chanceOfPoint * oddsBet * perUnit;
    wagered += chanceOfPoint * oddsBet;
  }
  return expected == 0 ? 0 : -expected / wagered;
}

}  // namespace rs
