// A bet with no money on it is settled by a short path of its own. Whatever that path leaves must be
// what the full path leaves for the same bet with money on it, as far as money does not enter: the
// phantom $1 statistics of every bet, the ratio last paid, the bet last settled, and the working state
// of every bet the roll left at the amount it had (taking a bet down or changing it resets its state).
#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

#include "platform/headless_frontend.h"
#include "play/roll_engine.h"
#include "preset_dice.h"
#include "session.h"
#include "stats/phantom_ledger.h"
#include "table/catalogue_setup.h"
#include "table/holding.h"
#include "table/placement.h"

namespace rs {
namespace {

// The phantom fields of the per-bet tables, and the phantom come bets' "on its number" field.
constexpr int kFirstPhantomField = stat::kCount + stat::kPhantomFields;

bool Odds(int i) {
  return i == bet::kPassLineOdds || i == bet::kDontPassOdds || IsComeOdds(i) || IsDontComeOdds(i);
}

int BaseOf(int i) {
  if (i == bet::kPassLineOdds) return bet::kPassLine;
  if (i == bet::kDontPassOdds) return bet::kDontPass;
  return i - kPointToOdds;
}

struct TableSetup {
  int point = 0;
  std::vector<int32_t> amounts;  // by bet, 0 for none
  std::vector<int> workingStates;
  std::vector<bool> phantomOnNumber;  // the phantom come and don't come bets a number already moved
  int settleMode = 1;
  bool allowPutBets = false;
  bool buyVigUpFront = false;
  bool layVigUpFront = false;
};

TableSetup RandomSetup() {
  TableSetup u;
  u.point = *rc::gen::element(0, 0, 4, 5, 6, 8, 9, 10);
  u.amounts.assign(kBetCount + 1, 0);
  // Sparse tables too, so that the emptied bet is often the last one settled.
  const int oneIn = *rc::gen::element(2, 8, 40);
  for (int i = 1; i <= kBetCount; ++i) {
    if (Odds(i) && (u.point == 0 || u.amounts[BaseOf(i)] == 0)) continue;
    if ((i == bet::kCome || i == bet::kDontCome) && u.point == 0) continue;
    if (*rc::gen::inRange(0, oneIn) == 0) u.amounts[i] = *rc::gen::inRange(5, 65);
    // Odds within what the table allows, as play leaves them: odds beyond the maximum are cut back
    // when the flat bet is pressed, which resets their working state before their own settlement.
    if (Odds(i)) u.amounts[i] = std::min(u.amounts[i], u.amounts[BaseOf(i)]);
  }
  u.workingStates = *rc::gen::container<std::vector<int>>(kBetCount + 1, rc::gen::inRange(0, 4));
  u.phantomOnNumber = *rc::gen::container<std::vector<bool>>(kBetCount + 1, rc::gen::arbitrary<bool>());
  u.settleMode = *rc::gen::inRange(1, 6);
  u.allowPutBets = *rc::gen::arbitrary<bool>();
  u.buyVigUpFront = *rc::gen::arbitrary<bool>();
  u.layVigUpFront = *rc::gen::arbitrary<bool>();
  return u;
}

// A session with the setup's table; bet `emptied` is left without money.
void Build(Session& s, const TableSetup& u, int emptied) {
  Table& t = s.table;
  t.SettleMode = static_cast<int16_t>(u.settleMode);
  t.MessageFlags = 0;
  t.AllowPutBets = u.allowPutBets;
  t.BuyVigUpFront = u.buyVigUpFront;
  t.LayVigUpFront = u.layVigUpFront;
  Bankroll(t) = 100000;
  t.Point = static_cast<int16_t>(u.point);
  SetLineOddsRatios(t);
  ApplyPointWorkingStates(t, u.point);
  for (int i = 1; i <= kBetCount; ++i) {
    t.WorkingState[i] = static_cast<BetState>(u.workingStates[i]);
    if (IsComePoint(i) || IsComeOdds(i) || IsDontComePoint(i) || IsDontComeOdds(i))
      s.stats.DecidedStats[i][stat::kPhantomEstablished] = u.phantomOnNumber[i] ? 1 : 0;
    const int32_t amount = i == emptied ? 0 : u.amounts[i];
    t.BetAmount[i] = amount;
    t.EstablishedAmount[i] = amount;
    if (amount == 0) continue;
    if (IsBuy(i)) t.BuyVig[i] = ComputeBuyVig(s, i, amount);
    if (IsLay(i)) t.LayVig[i] = ComputeLayVig(s, i, amount);
  }
  TakePhantomComeMarks(s.stats);  // the marks written as a game read from a file has them
  RecomputeTotalBets(t);          // the vig counts only when charged up front
  t.holding = HoldingOf(t);
}

// The roll; the amounts it started from.
PerPosition<int32_t> Roll(Session& s, int d1, int d2) {
  const PerPosition<int32_t> before = s.table.BetAmount;
  test::RollPresetDice(s, d1, d2);
  FlushPhantomStatistics(s.stats);
  return before;
}

bool Unchanged(const Session& s, const PerPosition<int32_t>& before, int i) {
  return s.table.BetAmount[i] == before[i];
}

bool SameBits(double a, double b) {
  return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

bool SamePhantom(const Stats& a, const Stats& b, int i) {
  if (!SameBits(a.DecidedStats[i][stat::kPhantomEstablished], b.DecidedStats[i][stat::kPhantomEstablished]))
    return false;
  for (int f = kFirstPhantomField; f < kBetStatFields; ++f) {
    if (!SameBits(a.DecidedStats[i][f], b.DecidedStats[i][f]) ||
        !SameBits(a.WonStats[i][f], b.WonStats[i][f]) || !SameBits(a.LostStats[i][f], b.LostStats[i][f]))
      return false;
  }
  return true;
}

// The table rolled twice on the same dice, as it is and with bet `emptied` without money; what differs
// between the two that money does not explain, or nothing.
std::string DifferenceWithoutMoney(const TableSetup& u, int emptied, int d1, int d2) {
  HeadlessFrontend feFull, feEmpty;
  Session full(feFull), empty(feEmpty);
  Build(full, u, 0);
  Build(empty, u, emptied);
  const auto fullBefore = Roll(full, d1, d2);
  const auto emptyBefore = Roll(empty, d1, d2);
  const std::string roll = " after " + std::to_string(d1) + "-" + std::to_string(d2);
  for (int i = 1; i <= kBetCount; ++i) {
    if (!SamePhantom(full.stats, empty.stats, i)) return "phantom of bet " + std::to_string(i) + roll;
    const bool keptAmounts = Unchanged(full, fullBefore, i) && Unchanged(empty, emptyBefore, i);
    if (keptAmounts && full.table.WorkingState[i] != empty.table.WorkingState[i])
      return "working state of bet " + std::to_string(i) + roll;
  }
  if (full.table.PayoffNum[0] != empty.table.PayoffNum[0] ||
      full.table.PayoffDen[0] != empty.table.PayoffDen[0])
    return "ratio last paid" + roll;
  if (full.settle.SettledBet != empty.settle.SettledBet) return "bet last settled" + roll;
  return "";
}

// A random table on each of the 36 dice, with one of its bets emptied.
RC_GTEST_PROP(EmptyBetSettlement, LeavesWhatTheFullPathLeaves, ()) {
  const TableSetup u = RandomSetup();
  std::vector<int> withMoney;
  for (int i = 1; i <= kBetCount; ++i)
    if (u.amounts[i] > 0) withMoney.push_back(i);
  RC_PRE(!withMoney.empty());
  const int emptied = *rc::gen::elementOf(withMoney);
  for (int d1 = 1; d1 <= 6; ++d1) {
    for (int d2 = 1; d2 <= 6; ++d2)
      RC_ASSERT(DifferenceWithoutMoney(u, emptied, d1, d2) == "");
  }
}

// A bet called on that wins and stays up goes back to working, money or not; random tables seldom
// hold one where nothing else resets the state.
TEST(EmptyBetSettlement, ACalledOnWinnerGoesBackToWorking) {
  struct Case {
    const char* name;
    int point;
    int bet;
    int base;  // the flat bet under an odds bet, or 0
    int d1, d2;
  };
  const Case cases[] = {
      {"don't come on 4, coming out, seven", 0, bet::kDontCome4, 0, 3, 4},
      {"come point 4 odds, point 6, four", 6, bet::kCome4Odds, bet::kCome4, 1, 3},
  };
  for (const Case& c : cases) {
    TableSetup u;
    u.point = c.point;
    u.amounts.assign(kBetCount + 1, 0);
    u.amounts[c.bet] = 10;
    if (c.base != 0) u.amounts[c.base] = 10;
    u.workingStates.assign(kBetCount + 1, static_cast<int>(BetState::Working));
    u.workingStates[c.bet] = static_cast<int>(BetState::CalledOn);
    u.phantomOnNumber.assign(kBetCount + 1, true);
    u.settleMode = 2;       // same bet: the winner stays up
    u.allowPutBets = true;  // or the winner would be taken down
    EXPECT_EQ(DifferenceWithoutMoney(u, c.bet, c.d1, c.d2), "") << c.name;
  }
}

}  // namespace
}  // namespace rs
