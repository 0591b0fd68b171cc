#include "stats/phantom_ledger.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include "platform/headless_frontend.h"
#include "session.h"
#include "stats/bet_stat_row.h"
#include "stats/statistics.h"
#include "table/price_stamp.h"

namespace rs {
namespace {

// One thing that happens between readings: a roll begins, a roll's phantom decisions, or a change
// of what the amounts are figured from (a ratio, the vig, a working state).
struct Event {
  int kind;  // 0 a new roll after the given total, 1 decisions, 2 a ratio, 3 the vig, 4 a working state
  int bet;
  int other;
  int num;
  int den;
  int total;
};

void Apply(Session& s, const Event& e) {
  Table& t = s.table;
  switch (e.kind) {
    case 0:
      s.roll.RollPoint = s.table.Point;
      s.roll.RollTotal = static_cast<int16_t>(e.total);
      BeginRollStatistics(s.stats, s.roll, s.table);
      s.table.Point = static_cast<int16_t>(e.total % 3 == 0 ? 0 : 6);
      return;
    case 1: {
      BetMask won, lost;
      won.Set(e.bet);
      if (e.other != e.bet) lost.Set(e.other);
      RecordPhantomRoll(s.stats, t, won, lost, e.total);
      return;
    }
    case 2:
      t.PayoffNum[e.bet] = static_cast<int16_t>(e.num);
      t.PayoffDen[e.bet] = static_cast<int16_t>(e.den);
      MarkPricesChanged(t);
      return;
    case 3:
      t.LayVigUpFront = e.num % 2 == 0;
      t.BuyVigRate = e.den * 0.01;
      MarkPricesChanged(t);
      return;
    default:
      t.WorkingState[e.bet] = static_cast<BetState>(e.num % 4);
  }
}

bool SameBits(const BetStatTable& a, const BetStatTable& b) {
  return std::memcmp(a.data(), b.data(), sizeof(BetStatTable)) == 0;
}

// However often the tables are read, they hold the same values as when read once at the end, bit
// for bit: decisions of changing amounts (ratios, vig and working states change between rolls), over
// many rolls, with the per-roll marks of the last one.
RC_GTEST_PROP(PhantomLedger, ReadingOftenOrOnceGivesTheSameTables, ()) {
  const auto bets = rc::gen::inRange(1, kBetCount + 1);
  const auto events = *rc::gen::container<std::vector<Event>>(rc::gen::build<Event>(
      rc::gen::set(&Event::kind, rc::gen::weightedElement<int>({{2, 0}, {6, 1}, {1, 2}, {1, 3}, {1, 4}})),
      rc::gen::set(&Event::bet, bets), rc::gen::set(&Event::other, bets),
      rc::gen::set(&Event::num, rc::gen::inRange(0, 8)), rc::gen::set(&Event::den, rc::gen::inRange(1, 7)),
      rc::gen::set(&Event::total, rc::gen::inRange(2, 13))));
  HeadlessFrontend fe;
  Session often(fe);
  often.table.LayVigRate = 0.05;
  often.stats.DecidedStats[bet::kCome4][stat::kPhantomEstablished] = 1;
  TakePhantomComeMarks(often.stats);
  for (int i = 1; i <= kBetCount; ++i)
    often.table.WorkingState[i] = BetState::Working;
  Session once = often;
  for (const Event& e : events) {
    Apply(often, e);
    FlushPhantomStatistics(often.stats);
    Apply(once, e);
  }
  FlushPhantomStatistics(once.stats);
  RC_ASSERT(SameBits(often.stats.DecidedStats, once.stats.DecidedStats));
  RC_ASSERT(SameBits(often.stats.WonStats, once.stats.WonStats));
  RC_ASSERT(SameBits(often.stats.LostStats, once.stats.LostStats));
}

// n equal amounts added at once give the total of adding them one by one, bit for bit: whole
// amounts onto whole totals, and everything else one by one.
TEST(PhantomLedger, ManyEqualDecisionsSumAsOneByOne) {
  struct Case {
    double total;
    double amount;
    int64_t count;
  };
  const std::vector<Case> cases = {
      {0, 1, 200000},
      {41, 3, 7},
      {-0.0, 0, 3},
      {-0.0, 5, 2},
      {0, -0.0, 4},
      {12, -2, 9},
      {10.5, 1, 1000},
      {0, 7.0 / 6, 5000},
      {0, 1.025, 777},
      {0.1, 2, 3},
      {4503599627370496.0, 1, 5},
      {4503599627370495.0, 3, 3},
      {9007199254740990.0, 1, 4},
      {0, 524289, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.total) + " + " + std::to_string(c.count) + " x " +
                 std::to_string(c.amount));
    BetStatRow atOnce{};
    atOnce[0] = static_cast<double>(c.count);
    atOnce[1] = c.total;
    BetStatRow oneByOne = atOnce;
    AddDecisions(atOnce, 0, c.amount, c.count, false);
    for (int64_t k = 0; k < c.count; ++k) {
      oneByOne[0] += 1;
      oneByOne[1] += c.amount;
    }
    EXPECT_EQ(std::memcmp(atOnce.data(), oneByOne.data(), 2 * sizeof(double)), 0);
  }
}

// A mark shown by one reading is cleared by the next roll, but values written into the tables in
// between (a game loaded, say) stay until a decision or a roll would have changed them.
TEST(PhantomLedger, MarksClearOnTheNextRollOnly) {
  constexpr int kMark = stat::kThisRoll + stat::kPhantomFields;
  HeadlessFrontend fe;
  Session s(fe);
  s.table.WorkingState[bet::kField] = BetState::Working;
  BetMask field;
  field.Set(bet::kField);
  RecordPhantomRoll(s.stats, s.table, {}, field, 6);
  FlushPhantomStatistics(s.stats);
  EXPECT_EQ(s.stats.LostStats[bet::kField][kMark], 1);
  s.stats.WonStats[bet::kSeven][kMark] = 1;  // as a loaded file may have it
  FlushPhantomStatistics(s.stats);
  EXPECT_EQ(s.stats.WonStats[bet::kSeven][kMark], 1) << "no roll began";
  BeginRollStatistics(s.stats, s.roll, s.table);
  FlushPhantomStatistics(s.stats);
  EXPECT_EQ(s.stats.LostStats[bet::kField][kMark], 0);
  EXPECT_EQ(s.stats.WonStats[bet::kSeven][kMark], 1) << "never decided, never cleared";
}

}  // namespace
}  // namespace rs

namespace rs {
namespace {

// Marks read from a file count as set when not 0, and a seven writes 0 over every mark that holds
// bits, a -0 too, as it writes over every bet's.
TEST(PhantomLedger, MarksReadFromAFileAreKeptAndCleared) {
  struct Case {
    const char* name;
    double mark;
    bool onTable;
  };
  const std::vector<Case> cases = {
      {"set", 1, true}, {"odd value", 0.5, true}, {"zero", 0, false}, {"minus zero", -0.0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessFrontend fe;
    Session s(fe);
    s.table.WorkingState[bet::kCome4] = BetState::Working;
    s.stats.DecidedStats[bet::kCome4][stat::kPhantomEstablished] = c.mark;
    s.stats.DecidedStats[bet::kField][stat::kPhantomEstablished] =
        c.mark;  // no come bet, marked all the same
    TakePhantomComeMarks(s.stats);
    BetMask four;
    four.Set(bet::kCome4);
    RecordPhantomRoll(s.stats, s.table, four, {}, 4);
    FlushPhantomStatistics(s.stats);
    EXPECT_EQ(s.stats.WonStats[bet::kCome4][stat::kCount + stat::kPhantomFields], c.onTable ? 1 : 0);
    MovePhantomComeBets(s.stats, 7, 6);
    for (int i : {int{bet::kCome4}, int{bet::kField}})
      EXPECT_EQ(std::bit_cast<uint64_t>(s.stats.DecidedStats[i][stat::kPhantomEstablished]), 0u) << i;
  }
}

}  // namespace
}  // namespace rs
