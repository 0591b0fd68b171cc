#include "stats/comps.h"

#include <bit>
#include <cstdint>

#include "platform/number_format.h"
#include "stats/shown_figures.h"

namespace rs {
namespace {

double Divide(double a, double b) {
  return b == 0 ? 0 : a / b;
}

// Bets 1..31 use bits 0..30 of the first mask, 32..62 of the second, 63 on of the third.
bool Counted(const Stats& st, int i) {
  constexpr int kFirstBet[3] = {1, 32, 63};
  const int mask = i < kFirstBet[1] ? 0 : (i < kFirstBet[2] ? 1 : 2);
  const int bit = i - kFirstBet[mask];
  return (static_cast<uint32_t>(st.CompBetMask[mask]) >> bit) & 1u;
}

// Lay and buy edges are k r / (base + k r): k depends on whether the commission is paid up front.
struct VigEdge {
  double base;
  double upFront;
  double onWin;
};

// Indexed by the pair of box numbers: 4 and 10, 5 and 9, 6 and 8.
constexpr VigEdge kLayEdge[3] = {{18, 9, 6}, {15, 10, 6}, {13.2, 11, 6}};
constexpr VigEdge kBuyEdge[3] = {{9, 9, 3}, {10, 10, 4}, {11, 11, 5}};
constexpr double kPlaceEdge[3] = {0.0667, 0.04, 0.0152};

double VigEdgeOf(const VigEdge& e, bool upFront, double r) {
  const double k = (upFront ? e.upFront : e.onWin) * r;
  return Divide(k, e.base + k);
}

int BoxPair(int i) {
  constexpr int kPair[6] = {0, 1, 2, 2, 1, 0};
  return kPair[(i - 1) % 6];
}

// Hop 2-2, 3-3, 4-4 and 5-5 pay 30 to 1 and are harder to hit than the other hops.
bool IsPairedHop(int i) {
  constexpr int kHop22 = 71, kHop33 = 76, kHop44 = 80;
  return i == kHop22 || i == kHop33 || i == kHop44 || i == bet::kHop55;
}

double FieldEdge(int16_t rule) {
  switch (std::popcount(static_cast<unsigned>(rule & 3))) {
    case 0:
      return 0.0555;
    case 1:
      return 0.0278;
    default:
      return 0;
  }
}

// The edge of the line bets, the field and the propositions; odds bets, "Horn" and "Whirl" have none.
double SingleBetEdge(const Table& t, int i) {
  switch (i) {
    case bet::kPassLine:
    case bet::kCome:
      return 0.0141;
    case bet::kDontPass:
    case bet::kDontCome:
      return 0.014;
    case bet::kField:
      return FieldEdge(t.FieldRule);
    case bet::kHard6:
    case bet::kHard8:
    case bet::kBig6:
    case bet::kBig8:
      return 0.0909;
    case bet::kHard4:
    case bet::kHard10:
    case bet::kCraps:
    case bet::kCandE:
    case bet::kThree:
    case bet::kEleven:
      return 0.111;
    case bet::kTwo:
    case bet::kTwelve:
      return 0.1389;
    case bet::kSeven:
    case bet::kUnder7:
    case bet::kOver7:
      return 0.1667;
    default:
      return 0;
  }
}

// The house's expected win per dollar decided on bet i.
double Edge(const Table& t, int i) {
  if (IsLay(i)) return VigEdgeOf(kLayEdge[BoxPair(i)], t.LayVigUpFront, t.LayVigRate);
  if (IsBuy(i)) return VigEdgeOf(kBuyEdge[BoxPair(i)], t.BuyVigUpFront, t.BuyVigRate);
  if (IsComePoint(i)) return 0.0141;
  if (IsDontComePoint(i)) return 0.014;
  if (IsPlace(i)) return kPlaceEdge[BoxPair(i)];
  if (InRange(i, bet::kHop13, bet::kHop55)) return IsPairedHop(i) ? 0.1389 : 0.111;
  return SingleBetEdge(t, i);
}

double Basis(const Stats& st, const CompsEstimate& e) {
  switch (st.CompBasis) {
    case 1:
      return e.wagered;
    case 2:
      return e.betHours;
    default:
      return e.theoretical;
  }
}

}  // namespace

CompsEstimate ComputeComps(const Session& s) {
  return ComputeComps(s.table, s.stats);
}

CompsEstimate ComputeComps(const Table& table, const Stats& st) {
  CompsEstimate e;
  for (int i = 1; i <= kBetCount; ++i) {
    if (!Counted(st, i)) continue;
    const double wagered = st.DecidedStats[i][stat::kTotal];
    e.wagered += wagered;
    e.decisions += st.DecidedStats[i][stat::kCount];
    e.theoretical += Edge(table, i) * wagered;
  }
  e.averageBet = Divide(e.wagered, e.decisions);
  e.hours = HoursPlayed(st);
  e.betHours = e.hours * e.averageBet;
  const double share = Basis(st, e) * st.CompPercent;
  e.compValue = share > 0 ? share / 100 : 0;
  return e;
}

CompsTexts FormatComps(const CompsEstimate& e) {
  CompsTexts texts;
  texts.figures = {
      FormatNumber(e.wagered, kMoneyWholeFormat), FormatNumber(e.decisions, kMoneyWholeFormat),
      WholeOr(e.averageBet, "#,#.##;-#,#.00;0"),  FormatNumber(e.theoretical, "#,#.00;-#,#.00;0"),
      WholeOr(e.betHours, "#,#.00;-#,#.00;0"),    FormatNumber(e.compValue, "#,#.00;-#,#.00;0")};
  texts.theoreticalColour = e.theoretical >= 0 ? 1 : 12;
  texts.summary = FormatNumber(e.compValue, "$#,0.00;-#,#.00;0");
  return texts;
}

}  // namespace rs
