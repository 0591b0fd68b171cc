/*
 * Checks the statistics of a session: wins and losses per bet, the one-unit phantom wagers, roll
 * counters, hands and the bankroll record. StatsFixture stands in for the roll engine and calls
 * the recording functions in its order, with BeginRollStatistics ahead of RecordRoll. Results of
 * bets reach the tables in two steps, so Read flushes the pending decisions before rows are
 * compared, while counters, streaks and hand figures are read directly. Several tests write
 * extreme or leftover values straight into Stats first, to fix what the next roll does with them.
 */
#include "stats/statistics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "platform/headless_frontend.h"
#include "play/roll_engine.h"
#include "session.h"
#include "stats/phantom_ledger.h"
#include "stats/rolls_since.h"
#include "table/catalogue_setup.h"

namespace rs {
namespace {

// Bets on the box numbers are laid out in groups that begin with the 4, so an index is the group's
// 4 plus the offset of the number.
constexpr int kLay6 = bet::kLay4 + BoxOffset(6);
constexpr int kPlace6 = bet::kPlace4 + BoxOffset(6);
constexpr int kPlace8 = bet::kPlace4 + BoxOffset(8);
constexpr int kCome10 = bet::kCome4 + BoxOffset(10);
constexpr int kCome10Odds = bet::kCome4Odds + BoxOffset(10);

struct StatsFixture {
  HeadlessFrontend fe;
  Session s{fe};

  StatsFixture() {
    // All bets start as working because a loss on a bet in another state is not recorded. Bet
    // indices begin at 1; entry 0 of the payoff arrays is used for the ratio of the win being
    // recorded.
    for (int i = 1; i <= kBetCount; ++i)
      s.table.WorkingState[i] = BetState::Working;
  }

  // One roll as the roll engine drives the recording: begin, move the roll snapshot, count.
  void Roll(int d1, int d2) {
    // This has to run first: it works out the phantom come marks from the previous roll, which is
    // still in RollTotal and RollPoint until the lines below overwrite them.
    BeginRollStatistics(s.stats, s.roll, s.table);
    s.roll.PriorRollPoint = s.roll.RollPoint;
    // RollPoint keeps the point the dice were thrown at, while table.Point moves on to the point
    // after them. With point 6 and a roll of 6, RollPoint stays 6 and RecordRoll still sees a roll
    // made with the point on.
    s.roll.RollPoint = s.table.Point;
    s.roll.RollTotal = static_cast<int16_t>(d1 + d2);
    s.table.Point = static_cast<int16_t>(PointAfterRoll(s.roll.RollPoint, d1 + d2));
    RecordRoll(s.stats, d1, d2, s.roll.RollPoint);
  }

  // The pass-line decision of the roll just counted, as the roll engine takes it.
  void RollWithLineDecision(int d1, int d2) {
    Roll(d1, d2);
    // The point is taken from RollPoint because Roll has already moved table.Point. After 3-3 sets
    // the 6, a second 3-3 has point 6 and total 6 and is a pass with the point on; the flag passed
    // below tells such decisions from those on the come-out.
    const int t = d1 + d2, point = s.roll.RollPoint;
    if (point != 0 && t == point) RecordPass(s.stats, true);
    if (point != 0 && t == 7) RecordMiss(s.stats, true);
    if (point == 0 && (t == 7 || t == 11)) RecordPass(s.stats, false);
    if (point == 0 && (t == 2 || t == 3 || t == 12)) RecordMiss(s.stats, false);
  }

  void Win(int i, int32_t amount, double won) {
    s.table.BetAmount[i] = amount;
    // Entry 0 carries the ratio the win was paid at, so the bet's own ratio is copied there before
    // the win is recorded.
    s.table.PayoffNum[0] = s.table.PayoffNum[i];
    s.table.PayoffDen[0] = s.table.PayoffDen[i];
    RecordBetWon(s.stats, s.table, i, won);
  }
  void Lose(int i, int32_t amount) {
    s.table.BetAmount[i] = amount;
    RecordBetLost(s.stats, s.table, i);
  }

  // The phantom decisions of a roll of this total that wins, or loses, bet i alone.
  void PhantomWin(int i, int total) {
    BetMask won;
    won.Set(i);
    RecordPhantomRoll(s.stats, s.table, won, {}, total);
  }
  void PhantomLose(int i) {
    BetMask lost;
    lost.Set(i);
    RecordPhantomRoll(s.stats, s.table, {}, lost, 7);
  }

  // The statistics as every reader sees them: the pending decisions added in.
  const Stats& Read() {
    FlushStatistics(s.stats);
    return s.stats;
  }

  // Fields f..f+6 of a row.
  static std::array<double, 7> Fields(const BetStatRow& row, int f) {
    std::array<double, 7> out{};
    for (int k = 0; k < 7; ++k)
      out[k] = row[f + k];
    return out;
  }
};

using Seven = std::array<double, 7>;

// ---- recording rule ----

struct Decision {
  // One result of a bet; amountWon is read for wins and ignored for losses.
  bool won;
  int32_t amount;
  double amountWon;
};

// The seven values are count, total, largest, smallest, latest, and then the mark and amount for
// the current roll. Losses of 10, 5 and 20 give 3, 35, 20, 5, 20, 1, 20: the mark is 1 and not 3,
// as it says that the bet was decided, not how often. An empty list means a row of zeros.
struct RecordingCase {
  const char* name;
  std::vector<Decision> decisions;
  Seven decided, won, lost;
};

TEST(StatisticsRecording, FieldsOfTheActualWager) {
  // In the second case the wins are 10, 0 and 4, and the smallest ends at 4, because the zero
  // gives way to the next win. A negative win is kept: -1 and then 5 leave -1 as the smallest and
  // a total of 4. The decided row takes its amounts from the wagers, and the won row from the
  // winnings.
  const std::vector<RecordingCase> cases = {
      {"losses",
       {{false, 10, 0}, {false, 5, 0}, {false, 20, 0}},
       {3, 35, 20, 5, 20, 1, 20},
       {},
       {3, 35, 20, 5, 20, 1, 20}},
      {"a zero win is the smallest until the next win",
       {{true, 10, 10}, {true, 10, 0}, {true, 5, 4}},
       {3, 25, 10, 5, 5, 1, 5},
       {3, 14, 10, 4, 4, 1, 4},
       {}},
      {"a negative win is never the latest or the largest",
       {{true, 1, -1}, {true, 6, 5}},
       {2, 7, 6, 1, 6, 1, 6},
       {2, 4, 5, -1, 5, 1, 5},
       {}},
      {"wins and losses share the decided row",
       {{true, 25, 25}, {false, 10, 0}},
       {2, 35, 25, 10, 10, 1, 10},
       {1, 25, 25, 25, 25, 1, 25},
       {1, 10, 10, 10, 10, 1, 10}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StatsFixture f;
    for (const auto& d : c.decisions)
      d.won ? f.Win(bet::kField, d.amount, d.amountWon) : f.Lose(bet::kField, d.amount);
    const auto& st = f.Read();
    EXPECT_EQ(StatsFixture::Fields(st.DecidedStats[bet::kField], 1), c.decided);
    EXPECT_EQ(StatsFixture::Fields(st.WonStats[bet::kField], 1), c.won);
    EXPECT_EQ(StatsFixture::Fields(st.LostStats[bet::kField], 1), c.lost);
  }
}

TEST(StatisticsRecording, MoneyTotalsCountCommissionTheWayItWasPaid) {
  struct Case {
    const char* name;
    int bet;
    bool won;
    bool upFront;
    double wagered;  // amount 10, commission 1
  };
  // A win counts the commission in the wager under either rule, 10 + 1 = 11. A loss counts it only
  // if it was paid up front, so a lost lay 4 is 11 with the vig up front and 10 with the vig on
  // the win.
  const std::vector<Case> cases = {
      {"lay 4 lost, vig up front", bet::kLay4, false, true, 11},
      {"lay 4 lost, vig on the win", bet::kLay4, false, false, 10},
      {"lay 4 won, vig on the win", bet::kLay4, true, false, 11},
      {"buy 4 lost, vig up front", bet::kBuy4, false, true, 11},
      {"buy 4 lost, vig on the win", bet::kBuy4, false, false, 10},
      {"buy 4 won, vig up front", bet::kBuy4, true, true, 11},
      {"place 4 lost", bet::kPlace4, false, true, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StatsFixture f;
    auto& t = f.s.table;
    t.LayVigUpFront = t.BuyVigUpFront = c.upFront;
    // Both vig entries are set for the bet under test, so the place 4 case also shows that a bet
    // without commission ignores them and stays at 10.
    t.LayVig[c.bet] = t.BuyVig[c.bet] = 1;
    c.won ? f.Win(c.bet, 10, 4) : f.Lose(c.bet, 10);
    const auto& st = f.Read();
    const auto& row = c.won ? st.WonStats[c.bet] : st.LostStats[c.bet];
    EXPECT_EQ(st.DecidedStats[c.bet][stat::kTotal], c.wagered);
    // The won row totals the winnings and the lost row totals the wager with any commission paid,
    // so the two totals are not the same kind of amount.
    EXPECT_EQ(row[stat::kTotal], c.won ? 4 : c.wagered);
    EXPECT_EQ(st.AmountDecided, c.wagered);
    EXPECT_EQ(st.BetsDecided, 1);
    EXPECT_EQ(st.AmountWon, c.won ? 4 : 0);
    EXPECT_EQ(st.BetsWon, c.won ? 1 : 0);
    EXPECT_EQ(st.AmountLost, c.won ? 0 : c.wagered);
    EXPECT_EQ(st.BetsLost, c.won ? 0 : 1);
    EXPECT_TRUE(st.DecidedLastRoll[c.bet]);
  }
}

TEST(StatisticsRecording, LossOfABetThatIsNotWorkingIsNotRecorded) {
  for (BetState w : {BetState::CalledOff, BetState::NotWorking}) {
    StatsFixture f;
    f.s.table.WorkingState[kPlace6] = w;
    f.Lose(kPlace6, 12);
    // Read flushes first; the direct reads of f.s.stats below rely on that, since a loss still
    // pending would not show in the tables.
    EXPECT_EQ(f.Read().DecidedStats[kPlace6], BetStatRow{});
    EXPECT_EQ(f.s.stats.LostStats[kPlace6], BetStatRow{});
    EXPECT_EQ(f.s.stats.BetsDecided, 0);
    EXPECT_EQ(f.s.stats.WinLossStreak[kPlace6], 0);
  }
}

TEST(StatisticsRecording, ReturnedOddsCountOnlyTheActualWager) {
  StatsFixture f;
  // Unlike a loss, a win is counted for a bet that is not working: odds handed back arrive as a
  // win of 0 and add one decision of the actual wager.
  f.s.table.WorkingState[bet::kPassLineOdds] = BetState::NotWorking;
  f.Win(bet::kPassLineOdds, 10, 0);
  const auto& st = f.Read();
  EXPECT_EQ(st.DecidedStats[bet::kPassLineOdds][stat::kCount], 1);
  EXPECT_EQ(st.DecidedStats[bet::kPassLineOdds][stat::kCount + stat::kPhantomFields], 0);
}

TEST(StatisticsRecording, LostBetShowsNoNotice) {
  StatsFixture f;
  f.s.table.MessageFlags = 31;
  f.Lose(bet::kField, 5);
  EXPECT_TRUE(f.fe.messages.empty());
}

TEST(StatisticsRecording, StreaksRestartWhenTheResultTurns) {
  StatsFixture f;
  // The sign gives the kind of streak and the size its length. After two wins the streak is 2, and
  // the next loss makes it -1 rather than 1, so a turn starts afresh instead of subtracting.
  const std::vector<std::pair<bool, int32_t>> steps = {{true, 1},   {true, 2}, {false, -1}, {false, -2},
                                                       {false, -3}, {true, 1}, {false, -1}};
  for (const auto& [won, streak] : steps) {
    won ? f.Win(bet::kHard8, 5, 45) : f.Lose(bet::kHard8, 5);
    EXPECT_EQ(f.s.stats.WinLossStreak[bet::kHard8], streak);
  }
  EXPECT_EQ(f.s.stats.WinLossStreak[bet::kHard6], 0);
}

TEST(StatisticsRecording, StreaksStopAtTheEndOfTheirRange) {
  StatsFixture f;
  auto& streak = f.s.stats.WinLossStreak[bet::kField];
  streak = std::numeric_limits<int32_t>::max();
  f.Win(bet::kField, 5, 5);
  EXPECT_EQ(streak, std::numeric_limits<int32_t>::max());
  // The lower end is minus the maximum, one above the smallest 32-bit value, so a streak at either
  // end can be negated without overflow.
  streak = -std::numeric_limits<int32_t>::max();
  f.Lose(bet::kField, 5);
  EXPECT_EQ(streak, -std::numeric_limits<int32_t>::max());
}

// ---- phantom wager ----

struct PhantomCase {
  const char* name;
  int bet;
  int16_t num, den;  // the ratio paid at
  bool upFront;
  double winWager, winValue, lossWager;
  int total = 0;  // of the winning roll, for the bets that pay by the dice
};

TEST(StatisticsPhantom, WagerAndWinOfEachKind) {
  // Combination bets split the unit evenly and lose the parts that miss. C and E on 11 wins 15 / 2
  // - 1 / 2 = 7, Horn on 12 wins 30 / 4 - 3 / 4 = 6.75, and Whirl on 7 wins 4 / 5 - 4 / 5 = 0.
  const std::vector<PhantomCase> cases = {
      {"place 6", kPlace6, 7, 6, true, 1, 7.0 / 6, 1},
      {"lay 4, vig up front", bet::kLay4, 1, 2, true, 1.025, 0.475, 1.025},
      {"lay 4, vig on the win", bet::kLay4, 1, 2, false, 1.025, 0.475, 1},
      {"lay 6, vig up front", kLay6, 5, 6, true, 1 + 5.0 / 6 * 0.05, 5.0 / 6 * 0.95, 1 + 5.0 / 6 * 0.05},
      {"buy 4, vig up front", bet::kBuy4, 2, 1, true, 1.05, 1.95, 1.05},
      {"buy 4, vig on the win", bet::kBuy4, 2, 1, false, 1.05, 1.95, 1},
      {"C and E on 11", bet::kCandE, 15, 1, true, 1, 7, 1, 11},
      {"C and E on craps", bet::kCandE, 7, 1, true, 1, 3, 1, 3},
      {"Horn on 12", bet::kHorn, 30, 1, true, 1, 6.75, 1, 12},
      {"Horn on 3", bet::kHorn, 15, 1, true, 1, 3, 1, 3},
      {"Whirl on 7", bet::kWhirl, 4, 1, true, 1, 0, 1, 7},
      {"Whirl on 2", bet::kWhirl, 30, 1, true, 1, 5.2, 1, 2},
  };
  constexpr int P = stat::kPhantomFields;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StatsFixture f;
    auto& t = f.s.table;
    t.LayVigUpFront = t.BuyVigUpFront = c.upFront;
    t.LayVigRate = t.BuyVigRate = 0.05;
    t.PayoffNum[c.bet] = c.num;
    t.PayoffDen[c.bet] = c.den;
    // The same bet wins once and loses once, so the decided row holds both wagers and a count of
    // 2. Lay 4 with the vig on the win gives 1.025 + 1 = 2.025.
    f.PhantomWin(c.bet, c.total);
    f.PhantomLose(c.bet);
    const auto& st = f.Read();
    EXPECT_DOUBLE_EQ(st.WonStats[c.bet][stat::kTotal + P], c.winValue);
    EXPECT_DOUBLE_EQ(st.LostStats[c.bet][stat::kTotal + P], c.lossWager);
    EXPECT_DOUBLE_EQ(st.DecidedStats[c.bet][stat::kTotal + P], c.winWager + c.lossWager);
    EXPECT_EQ(st.DecidedStats[c.bet][stat::kCount + P], 2);
    EXPECT_EQ(st.DecidedStats[c.bet][stat::kCount], 0) << "no actual wager without money";
    EXPECT_EQ(st.BetsDecided, 0);
  }
}

TEST(StatisticsPhantom, WinUsesTheRatioPaidNotTheBetsOwn) {
  StatsFixture f;
  f.s.table.FieldRule = 2;  // a field 12 paying triple
  // The total decides the ratio here: with this field rule a 12 pays 3 to 1 on the one-unit
  // phantom, whatever ratio the table holds for the field itself.
  f.PhantomWin(bet::kField, 12);
  EXPECT_EQ(f.Read().WonStats[bet::kField][stat::kTotal + stat::kPhantomFields], 3);
}

TEST(StatisticsPhantom, ComeAndDontComePointsNeedAnEstablishedPhantom) {
  struct Case {
    const char* name;
    int bet;
    bool established;
    bool putBets;
    bool recorded;
  };
  // Put bets open the come numbers without an established phantom, but not the don't come numbers.
  // Place bets need no mark at all.
  const std::vector<Case> cases = {
      {"don't come 4, not established", bet::kDontCome4, false, false, false},
      {"don't come 4 odds, not established, put bets", bet::kDontCome4Odds, false, true, false},
      {"don't come 4, established", bet::kDontCome4, true, false, true},
      {"come 10, not established", kCome10, false, false, false},
      {"come 10 odds, not established", kCome10Odds, false, false, false},
      {"come 10, put bets allowed", kCome10, false, true, true},
      {"come 10 odds, established", kCome10Odds, true, false, true},
      {"place 4 is always on", bet::kPlace4, false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StatsFixture f;
    f.s.table.AllowPutBets = c.putBets;
    f.s.stats.DecidedStats[c.bet][stat::kPhantomEstablished] = c.established;
    TakePhantomComeMarks(f.s.stats);  // as a game read from a file has them
    f.PhantomWin(c.bet, BoxNumber(c.bet));
    f.PhantomLose(c.bet);
    // A recorded bet shows 2, the win and the loss above; a phantom that is not up leaves both
    // out.
    EXPECT_EQ(f.Read().DecidedStats[c.bet][stat::kCount + stat::kPhantomFields], c.recorded ? 2 : 0);
  }
}

TEST(StatisticsPhantom, EstablishedFlagsFollowThePreviousRoll) {
  struct Case {
    const char* name;
    int16_t previousTotal;
    int16_t pointBeforeIt;
    bool flagsBefore;  // every come and don't come flag set beforehand
    int number;        // whose four bets are checked; 0 checks all of them
    double expected;
  };
  // The mark follows from the previous roll and the point it was thrown at. A 4 with the point on
  // 6 sets the four marks of the 4, while the same 4 on the come-out sets none, since it becomes
  // the point. A seven clears every mark, and a total of 0 changes nothing.
  const std::vector<Case> cases = {
      {"a 4 with a point on", 4, 6, false, 4, 1},
      {"a 10 with a point on", 10, 4, false, 10, 1},
      {"a 4 on the come-out", 4, 0, false, 4, 0},
      {"a 6 with a point on leaves the 4 alone", 6, 5, false, 4, 0},
      {"the first roll of a game", 0, 0, false, 0, 0},
      {"a 5 keeps the others", 5, 8, true, 0, 1},
      {"a seven takes them all down", 7, 6, true, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    StatsFixture f;
    auto& decided = f.s.stats.DecidedStats;
    for (int i = bet::kDontCome4; i <= kCome10Odds; ++i)
      decided[i][0] = c.flagsBefore;
    f.s.roll.RollTotal = c.previousTotal;
    f.s.roll.RollPoint = c.pointBeforeIt;
    BeginRollStatistics(f.s.stats, f.s.roll, f.s.table);
    for (int n : kBoxNumbers) {
      if (c.number != 0 && n != c.number) continue;
      for (int first : {bet::kDontCome4, bet::kDontCome4Odds, bet::kCome4, bet::kCome4Odds}) {
        EXPECT_EQ(decided[first + BoxOffset(n)][0], c.expected) << "number " << n << ", group " << first;
      }
    }
  }
}

TEST(StatisticsPhantom, FourWithAPointOnThenASeven) {
  StatsFixture f;
  auto& flag = f.s.stats.DecidedStats[bet::kCome4][stat::kPhantomEstablished];
  const auto& lost = f.s.stats.LostStats[bet::kCome4];
  constexpr int kPhantomCount = stat::kCount + stat::kPhantomFields;
  f.Roll(3, 3);  // point 6
  f.Roll(1, 3);  // a 4 with the point on: the phantom come bet moves to the 4
  EXPECT_EQ(flag, 0) << "established from the next roll on";
  // The begin step of this roll sees the earlier 4 and sets the mark before the seven is counted,
  // so the seven can take the phantom come bet down. The mark is cleared by the begin step of the
  // roll after it.
  f.Roll(3, 4);
  EXPECT_EQ(flag, 1);
  f.PhantomLose(bet::kCome4);
  // Called for the flush alone: lost refers to the row inside the session's statistics and shows
  // the new count afterwards.
  f.Read();
  EXPECT_EQ(lost[kPhantomCount], 1);
  f.Roll(2, 3);
  EXPECT_EQ(flag, 0);
  f.PhantomLose(bet::kCome4);
  f.Read();
  EXPECT_EQ(lost[kPhantomCount], 1) << "no phantom come 4 after the seven";
}

// ---- per-roll marks ----

TEST(StatisticsRoll, BeginSnapshotsTheTableAndClearsThePerRollMarks) {
  StatsFixture f;
  auto& s = f.s;
  s.table.BetAmount[bet::kBankroll] = 500;
  f.Win(kPlace8, 12, 14);
  s.table.BetAmount[150] = 7;
  s.stats.OutcomeCount[5] = 3;
  SetRollsSince(s.stats, 5, 9);
  BeginRollStatistics(s.stats, s.roll, s.table);
  EXPECT_EQ(s.roll.TableBeforeRoll, s.table.BetAmount);
  EXPECT_FALSE(s.stats.DecidedLastRoll[kPlace8]);
  f.Read();
  for (const auto* table : {&s.stats.DecidedStats, &s.stats.WonStats}) {
    const auto& row = (*table)[kPlace8];
    // Fields 6 and 7 are the marks of the actual wager, and 13 and 14 the same two for the
    // phantom, seven places on.
    for (int k : {6, 7, 13, 14})
      EXPECT_EQ(row[k], 0) << "field " << k;
    EXPECT_EQ(row[stat::kCount], 1) << "the running totals stay";
    // With a single win recorded, latest equals largest; it would differ if the new roll had
    // cleared latest together with the marks.
    EXPECT_EQ(row[stat::kLatest], row[stat::kLargest]);
  }
  EXPECT_EQ(s.stats.OutcomeCountBefore[5], 3);
  EXPECT_EQ(RollsSinceBefore(s.stats, 5), 9);
}

// ---- roll counters ----

// The second set read as the auto-bet conditions read it after each roll: its values now and before
// the roll, for a category the roll counted (5), one it did not (7), and one the program reset.
TEST(StatisticsRoll, TheSecondSetKeepsItsValuesBeforeTheLatestRoll) {
  struct Expected {
    int32_t count, countBefore, since, sinceBefore;
  };
  StatsFixture f;
  auto& st = f.s.stats;
  const auto expect = [&](int k, Expected e) {
    EXPECT_EQ(st.OutcomeCount[k], e.count) << "category " << k;
    EXPECT_EQ(st.OutcomeCountBefore[k], e.countBefore) << "category " << k;
    EXPECT_EQ(RollsSince(st, k), e.since) << "category " << k;
    EXPECT_EQ(RollsSinceBefore(st, k), e.sinceBefore) << "category " << k;
  };
  f.Roll(1, 4);
  f.Roll(3, 4);
  // After a 5 and then a 7, the 5 has been counted once both now and before the roll, but its
  // distance went from 0 to 1. The 7 is the reverse case: its count went from 0 to 1 and its
  // distance from 1 to 0.
  expect(5, {1, 1, 1, 0});
  expect(7, {1, 0, 0, 1});
  f.Roll(2, 3);
  expect(5, {2, 1, 0, 1});
  expect(7, {1, 1, 1, 0});
  // A reset has to write the current and the earlier values. The 12 that follows then gives 0, 0,
  // 1, 0 for the 7, as if it had not been rolled before.
  st.OutcomeCount[7] = st.OutcomeCountBefore[7] = 0;
  SetRollsSince(st, 7, 0);
  SetRollsSinceBefore(st, 7, 0);
  f.Roll(6, 6);
  expect(7, {0, 0, 1, 0});
  expect(5, {2, 2, 1, 0});
}

TEST(StatisticsRoll, EachRollCountsItsCategories) {
  struct Case {
    int d1, d2;
    std::vector<int> categories;
  };
  // Entries 2 to 12 are the totals and 13 to 16 the hard 4, 6, 8 and 10. Entry 17 takes all box
  // numbers, 18 the 5, 6, 8 and 9, 19 the 4, 5, 9 and 10, 20 the craps numbers and 21 the field
  // numbers. So 4-4 counts in 8, 15, 17 and 18, while 6-2 skips 15.
  const std::vector<Case> cases = {
      {1, 1, {2, 20, 21}},          {1, 2, {3, 20, 21}},     {2, 2, {4, 13, 17, 19, 21}},
      {2, 3, {5, 17, 18, 19}},      {3, 3, {6, 14, 17, 18}}, {3, 4, {7}},
      {4, 4, {8, 15, 17, 18}},      {6, 2, {8, 17, 18}},     {4, 5, {9, 17, 18, 19, 21}},
      {5, 5, {10, 16, 17, 19, 21}}, {6, 5, {11, 21}},        {6, 6, {12, 20, 21}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.d1 << "-" << c.d2);
    StatsFixture f;
    f.Roll(c.d1, c.d2);
    const auto& st = f.s.stats;
    // Entries 0 and 1 are left to the checks after the loop, as they are not categories of the
    // dice: the two sets even disagree on entry 1, which stays 0 in RollCount and becomes 1 in
    // OutcomeCount.
    for (int k = 2; k < kRollCategories; ++k) {
      const bool counted = std::find(c.categories.begin(), c.categories.end(), k) != c.categories.end();
      EXPECT_EQ(st.RollCount[k], counted ? 1 : 0) << "category " << k;
      EXPECT_EQ(st.OutcomeCount[k], counted ? 1 : 0) << "category " << k;
      EXPECT_EQ(RollsSinceLast(st, k), counted ? 0 : 1) << "category " << k;
      EXPECT_EQ(RollsSince(st, k), counted ? 0 : 1) << "category " << k;
      // The first hit in a new game also counts as a gap, here of length 1.
      EXPECT_EQ(st.GapHistogram[k][1], counted ? 1 : 0) << "category " << k;
    }
    EXPECT_EQ(st.RollCount[0], 1);
    EXPECT_EQ(st.RollCount[1], 0);
    EXPECT_EQ(st.OutcomeCount[0], 1);
    EXPECT_EQ(st.OutcomeCount[1], 1);
    EXPECT_EQ(RollsSinceLast(st, 0), 0);
    EXPECT_EQ(RollsSinceLast(st, 1), 1);
    EXPECT_EQ(RollsSince(st, 0), 0);
    EXPECT_EQ(RollsSince(st, 1), 1);
  }
}

TEST(StatisticsRoll, GapHistogramEdges) {
  struct Case {
    int gap;
    int entry;
    int32_t overflowLength;
  };
  // Entry 200 collects every gap of 200 or more, and entry 0 keeps the length of such a gap. A gap
  // of 199 still has its own entry and leaves entry 0 at 0, while 250 goes to entry 200 with 250
  // in entry 0.
  const std::vector<Case> cases = {
      {1, 1, 0}, {199, 199, 0}, {200, 200, 200}, {201, 200, 201}, {250, 200, 250}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gap);
    StatsFixture f;
    f.Roll(6, 6);
    // A gap of n means n - 1 other rolls between two twelves, so the case with gap 1 rolls no
    // seven at all.
    for (int r = 1; r < c.gap; ++r)
      f.Roll(3, 4);
    f.Roll(6, 6);
    const auto& gaps = f.s.stats.GapHistogram[12];
    // The opening 12 already put one gap into entry 1, so a second gap of 1 makes it 2.
    EXPECT_EQ(gaps[c.entry], c.entry == 1 ? 2 : 1);
    EXPECT_EQ(gaps[0], c.overflowLength);
    EXPECT_EQ(RollsSinceLast(f.s.stats, 12), 0);
  }
}

TEST(StatisticsRoll, CountersFromAGameFileStayInRange) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  StatsFixture f;
  auto& st = f.s.stats;
  SetRollsSinceLast(st, 12, kMax);
  st.GapHistogram[12][0] = kMax - 5;
  SetRollsSinceLast(st, 2, -3);
  SetRollsSinceLast(st, 7, kMax - 1);
  SetRollsSince(st, 9, kMax);
  SetRollsSince(st, 0, 17);
  st.RollCount[0] = kMax;
  // The 12 was last seen kMax rolls ago, so this hit would make the gap kMax + 1. It has to stop
  // at kMax, land in entry 200 and raise the stored length from kMax - 5 to kMax, without wrapping
  // to a negative number.
  f.Roll(6, 6);
  EXPECT_EQ(st.GapHistogram[12][200], 1);
  EXPECT_EQ(st.GapHistogram[12][0], kMax);
  EXPECT_EQ(st.RollCount[0], kMax);
  EXPECT_EQ(RollsSinceLast(st, 2), -2);
  // The count for the 2 went from -3 to -2 on the last roll, so this hit finds a gap of -1. Used
  // as an index it would fall outside the histogram, so it goes into entry 1.
  f.Roll(1, 1);
  EXPECT_EQ(st.GapHistogram[2][1], 1) << "a gap below one counts as one";
  EXPECT_EQ(RollsSinceLast(st, 7), kMax) << "the count stops at the top of its range";
  EXPECT_EQ(RollsSince(st, 9), kMax);
  EXPECT_EQ(RollsSince(st, 0), 17) << "entry 0 counts no rolls";
  f.Roll(3, 4);
  EXPECT_EQ(st.GapHistogram[7][200], 1);
  EXPECT_EQ(st.GapHistogram[7][0], kMax) << "the longest gap a 32-bit count holds";
}

TEST(StatisticsRoll, DiceOutOfRangeAreNotCounted) {
  StatsFixture f;
  // The faces 0 and 7 add up to 7, and 3 and 7 to 10, both ordinary totals, so the range has to be
  // checked on the single dice and not on their sum.
  RecordRoll(f.s.stats, 0, 7, 0);
  RecordRoll(f.s.stats, 3, 7, 0);
  EXPECT_EQ(f.s.stats.RollCount[0], 0);
  EXPECT_EQ(f.s.stats.HandStats[hand::kRolls], 0);
}

// ---- hands ----

TEST(StatisticsHands, ScriptedHands) {
  struct Step {
    int d1, d2;
    int16_t pointAfter;
  };
  // Hand 1: a natural, the 4 made, craps, the 6 set and a seven-out: 9 rolls, 2 passes.
  const std::vector<Step> hand1 = {{3, 4, 0}, {1, 3, 4}, {2, 3, 4}, {2, 2, 0}, {1, 1, 0},
                                   {3, 3, 6}, {4, 4, 6}, {5, 6, 6}, {6, 1, 0}};
  // Hand 2: the 5 set and a seven-out: 3 rolls, no pass.
  const std::vector<Step> hand2 = {{1, 4, 5}, {1, 2, 5}, {5, 2, 0}};
  StatsFixture f;
  const auto& h = f.s.stats.HandStats;
  // The line decision has to go with the roll, because RecordRoll does not take passes and misses
  // itself; they arrive through RecordPass and RecordMiss.
  for (const auto& step : hand1) {
    f.RollWithLineDecision(step.d1, step.d2);
    EXPECT_EQ(f.s.table.Point, step.pointAfter);
  }
  const std::array<double, kHandStats> afterHand1 = {0, 0, 1, 9, 2, 9, 2, 2, 1, 1, 2, 1, 1, 2, 4};
  EXPECT_EQ(h, afterHand1);
  for (const auto& step : hand2)
    f.RollWithLineDecision(step.d1, step.d2);
  // Entry 2 counts the hands, 1 and now 2. Entry 3 stays at 9 because the second hand had 3 rolls,
  // while entry 5 adds them up, 9 + 3 = 12. Points set go from 2 to 3 in entry 13, and come-out
  // rolls from 4 to 5 in entry 14.
  const std::array<double, kHandStats> afterHand2 = {0, 0, 2, 9, 2, 12, 2, 3, 1, 1, 2, 2, 1, 3, 5};
  EXPECT_EQ(h, afterHand2);
  f.Roll(2, 3);
  EXPECT_EQ(h[hand::kRolls], 1) << "the next hand starts counting";
}

TEST(StatisticsHands, BarredCrapsIsAComeOutMiss) {
  StatsFixture f;
  // A barred craps is counted among all misses and the come-out misses, but it does not end the
  // hand as a seven-out does.
  RecordBarredMiss(f.s.stats);
  const auto& h = f.s.stats.HandStats;
  EXPECT_EQ(h[hand::kAllMisses], 1);
  EXPECT_EQ(h[hand::kComeOutMisses], 1);
  EXPECT_EQ(h[hand::kSevenOuts], 0);
}

// ---- bankroll and new game ----

TEST(StatisticsBankroll, EndOfRollTracksSumHighAndLow) {
  StatsFixture f;
  f.s.table.BetAmount[bet::kBankroll] = 100;
  // The bankroll is set first because the reset takes it as the starting high and low, here 100
  // for both.
  ResetStatistics(f.s);
  for (int32_t bankroll : {120, 80, -30, 90}) {
    f.Roll(3, 4);
    f.s.table.BetAmount[bet::kBankroll] = bankroll;
    EndRollStatistics(f.s.stats, f.s.history, f.s.table, f.s.run.HyperDriveRunning);
  }
  // The sum is 120 + 80 - 30 + 90 = 260; the opening 100 is not part of it, as bankrolls are added
  // at the end of a roll.
  EXPECT_EQ(f.s.stats.BankrollSum, 260);
  EXPECT_EQ(f.s.stats.BankrollHigh, 120);
  EXPECT_EQ(f.s.stats.BankrollLow, -30);
  EXPECT_EQ(f.s.history.HistoryCount, 4) << "every roll is sampled";
}

TEST(StatisticsBankroll, NewGameClearsEverythingButTheCompsSettings) {
  StatsFixture f;
  auto& st = f.s.stats;
  f.s.table.BetAmount[bet::kBankroll] = 300;
  for (int r = 0; r < 30; ++r)
    f.RollWithLineDecision(1 + r % 6, 1 + r * 5 % 6);
  f.Win(bet::kField, 5, 5);
  f.Lose(bet::kLay4, 20);
  st.DecidedStats[bet::kCome4][0] = 1;
  st.BankrollSum = 900;
  st.CompBetMask = {1, 2, 3};
  st.RollsPerHour = 60;
  st.CompPercent = 12.5;
  st.CompBasis = 2;

  ResetStatistics(f.s);
  // A default Stats with the comps settings put back is the whole expectation, so a table that
  // keeps any leftover value shows up as a difference.
  Stats expected;
  expected.CompBetMask = {1, 2, 3};
  expected.RollsPerHour = 60;
  expected.CompPercent = 12.5;
  expected.CompBasis = 2;
  // High and low restart from the bankroll on the table and not from 0; otherwise a game opened
  // with 300 would report a low of 0 that it never had.
  expected.BankrollHigh = expected.BankrollLow = 300;
  EXPECT_EQ(st.RollCount, expected.RollCount);
  EXPECT_EQ(RollsSinceLastCounts(st), RollsSinceLastCounts(expected));
  EXPECT_EQ(st.GapHistogram, expected.GapHistogram);
  EXPECT_EQ(st.OutcomeCount, expected.OutcomeCount);
  EXPECT_EQ(st.HandStats, expected.HandStats);
  EXPECT_EQ(st.DecidedStats, expected.DecidedStats);
  EXPECT_EQ(st.WonStats, expected.WonStats);
  EXPECT_EQ(st.LostStats, expected.LostStats);
  EXPECT_EQ(st.WinLossStreak, expected.WinLossStreak);
  EXPECT_EQ(st.DecidedLastRoll, expected.DecidedLastRoll);
  EXPECT_EQ(st.BetsDecided + st.BetsWon + st.BetsLost + st.AmountDecided + st.AmountWon + st.AmountLost, 0);
  EXPECT_EQ(st.BankrollSum, 0);
  EXPECT_EQ(st.BankrollHigh, 300);
  EXPECT_EQ(st.BankrollLow, 300);
  EXPECT_EQ(st.CompBetMask, expected.CompBetMask);
  EXPECT_EQ(st.RollsPerHour, 60);
  EXPECT_EQ(st.CompPercent, 12.5);
  EXPECT_EQ(st.CompBasis, 2);
}

}  // namespace
}  // namespace rs

namespace rs {
namespace {

// A new roll clears what the last one marked as decided on it, in every table, and nothing else.
TEST(StatisticsPerRoll, NewRollClearsTheMarksOfTheLastOne) {
  HeadlessFrontend fe;
  Session s(fe);
  Stats& st = s.stats;
  // Without the fixture's Win, the ratio paid has to be put into entry 0 by hand before the win is
  // recorded.
  s.table.PayoffNum[0] = 7;
  s.table.PayoffDen[0] = 6;
  s.table.WorkingState[bet::kPlace4 + 2] = BetState::Working;
  s.table.BetAmount[bet::kPlace4 + 2] = 12;
  RecordBetWon(s.stats, s.table, bet::kPlace4 + 2, 14);
  s.table.BetAmount[bet::kField] = 5;
  RecordBetLost(s.stats, s.table, bet::kField);
  BetMask won, lost;
  won.Set(bet::kPlace4 + 2);
  lost.Set(bet::kField);
  // The same bets are decided again as phantoms, so that the phantom marks in fields 13 and 14
  // come into play beside those of the actual wager.
  RecordPhantomRoll(st, s.table, won, lost, 6);
  FlushStatistics(st);
  const auto tables = {&st.DecidedStats, &st.WonStats, &st.LostStats};
  constexpr int kMarks[4] = {6, 7, 13, 14};
  bool anyMarked = false;
  for (const BetStatTable* table : tables)
    for (const int i : {bet::kPlace4 + 2, bet::kField})
      for (const int f : kMarks)
        anyMarked = anyMarked || (*table)[i][f] != 0;
  // Guards the checks below: had nothing been marked, they would find zeros and pass without
  // testing the clearing.
  ASSERT_TRUE(anyMarked);
  // Field 2 is the running total of the won row. It is noted before the new roll, so that clearing
  // too many fields would be caught.
  const double wonBefore = st.WonStats[bet::kPlace4 + 2][2];
  BeginRollStatistics(s.stats, s.roll, s.table);
  FlushStatistics(st);
  for (const BetStatTable* table : tables)
    for (const int i : {bet::kPlace4 + 2, bet::kField})
      for (const int f : kMarks)
        EXPECT_EQ((*table)[i][f], 0) << "bet " << i << " field " << f;
  EXPECT_FALSE(st.DecidedLastRoll[bet::kPlace4 + 2]);
  EXPECT_FALSE(st.DecidedLastRoll[bet::kField]);
  EXPECT_EQ(st.WonStats[bet::kPlace4 + 2][2], wonBefore) << "totals stay";
}

}  // namespace
}  // namespace rs
