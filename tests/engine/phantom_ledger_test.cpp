#include "stats/phantom_ledger.h"

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <cstring>
#include <vector>

#include "platform/headless_frontend.h"
#include "session.h"
#include "stats/statistics.h"

namespace rs {
namespace {

// One thing that happens to the statistics: a roll begins, a bet wins, or a bet loses.
struct Event {
  int kind;  // 0 a new roll after the given total, 1 a win, 2 a loss
  int bet;
  int num;  // the ratio paid on a win, which moves the phantom amounts
  int den;
  int amount;  // money on the bet
  int total;
};

void Apply(Session& s, const Event& e) {
  Table& t = s.table;
  if (e.kind == 0) {
    s.roll.RollPoint = s.table.Point;
    s.roll.RollTotal = static_cast<int16_t>(e.total);
    BeginRollStatistics(s);
    s.table.Point = static_cast<int16_t>(e.total % 3 == 0 ? 0 : 6);
    return;
  }
  t.BetAmount[e.bet] = e.amount;
  t.PayoffNum[e.bet] = static_cast<int16_t>(e.num);
  t.PayoffDen[e.bet] = static_cast<int16_t>(e.den);
  t.PayoffNum[0] = t.PayoffNum[e.bet];
  t.PayoffDen[0] = t.PayoffDen[e.bet];
  if (e.kind == 1)
    RecordBetWon(s, e.bet, e.amount * 1.5);
  else
    RecordBetLost(s, e.bet);
}

bool SameBits(const BetStatTable& a, const BetStatTable& b) {
  return std::memcmp(a.data(), b.data(), sizeof(BetStatTable)) == 0;
}

// However often the tables are read, they hold the same values as when read once at the end, bit
// for bit: decisions of changing amounts, over many rolls, with the per-roll marks of the last one.
RC_GTEST_PROP(PhantomLedger, ReadingOftenOrOnceGivesTheSameTables, ()) {
  const auto events = *rc::gen::container<std::vector<Event>>(rc::gen::build<Event>(
      rc::gen::set(&Event::kind, rc::gen::inRange(0, 3)), rc::gen::set(&Event::bet, rc::gen::inRange(1, 84)),
      rc::gen::set(&Event::num, rc::gen::inRange(0, 8)), rc::gen::set(&Event::den, rc::gen::inRange(1, 7)),
      rc::gen::set(&Event::amount, rc::gen::element(0, 0, 0, 5, 12)),
      rc::gen::set(&Event::total, rc::gen::inRange(2, 13))));
  HeadlessFrontend fe;
  Session often(fe);
  often.table.LayVigRate = 0.05;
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

// A mark shown by one reading is cleared by the next roll, but values written into the tables in
// between (a game loaded, say) stay until a decision or a roll would have changed them.
TEST(PhantomLedger, MarksClearOnTheNextRollOnly) {
  constexpr int kMark = stat::kThisRoll + stat::kPhantomFields;
  HeadlessFrontend fe;
  Session s(fe);
  s.table.WorkingState[bet::kField] = BetState::Working;
  RecordBetLost(s, bet::kField);
  FlushPhantomStatistics(s.stats);
  EXPECT_EQ(s.stats.LostStats[bet::kField][kMark], 1);
  s.stats.WonStats[bet::kSeven][kMark] = 1;  // as a loaded file may have it
  FlushPhantomStatistics(s.stats);
  EXPECT_EQ(s.stats.WonStats[bet::kSeven][kMark], 1) << "no roll began";
  BeginRollStatistics(s);
  FlushPhantomStatistics(s.stats);
  EXPECT_EQ(s.stats.LostStats[bet::kField][kMark], 0);
  EXPECT_EQ(s.stats.WonStats[bet::kSeven][kMark], 1) << "never decided, never cleared";
}

}  // namespace
}  // namespace rs
