/*
 * Tests a session against the rules that tie its records together and returns the first breach as
 * text, so an empty string means that the checks held. The table comes first, then the dice, the
 * phantom prices and come marks, and last the statistics counters. Where it is compiled in,
 * CheckSession turns a nonempty result into an abort.
 */
#include "session_check.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "session.h"
#include "stats/phantom_ledger.h"
#include "stats/rolls_since.h"
#include "table/chips.h"
#include "table/holding.h"
#include "table/placement.h"

namespace rs {
namespace {

// Zero is the come-out; otherwise only 4, 5, 6, 8, 9 and 10 pass.
bool IsPoint(int point) {
  return point == 0 || (InRange(point, 4, 10) && point != 7);
}

// TotalBets is kept up to date by each change; summed afresh it may differ only by rounding.
bool TotalBetsAgree(const Table& t) {
  // Recomputing writes into the table it is given, so it gets a copy and the session's own total
  // stays untouched.
  Table fresh = t;
  RecomputeTotalBets(fresh);
  // The tolerance grows with the total: 5000 allows a drift of 0.005, while totals below 1 allow
  // 0.000001. A NaN total fails, since it compares false.
  return std::abs(fresh.TotalBets - t.TotalBets) <= 1e-6 * std::max(1.0, std::abs(fresh.TotalBets));
}

std::string TableInconsistency(const Table& t) {
  if (!IsPoint(t.Point)) return "the point is " + std::to_string(t.Point);
  for (int i = 1; i <= kBetCount; ++i) {
    if (t.BetAmount[i] < 0) return "bet " + std::to_string(i) + " holds " + std::to_string(t.BetAmount[i]);
    if (!InRange(static_cast<int>(t.WorkingState[i]), 0, 3))
      return "bet " + std::to_string(i) + " has no state";
  }
  if (!TotalBetsAgree(t)) return "the total of the bets is not the bets plus the up-front vig";
  for (const ChipRecord& c : t.Chips) {
    if (!IsPosition(c.BetIndex) || !InRange(c.type, 1, kMarkerChip))
      return "a chip record names position " + std::to_string(c.BetIndex);
  }
  // Code that changes an amount or a vig must keep this mask in step, or the check fails here.
  if (!(t.holding == HoldingOf(t))) return "the mask of bets holding money is not the amounts and vig";
  return {};
}

std::string StatsInconsistency(const Stats& st) {
  for (int k = 0; k < kRollCategories; ++k) {
    if (st.RollCount[k] < 0 || RollsSinceLast(st, k) < 0 || st.OutcomeCount[k] < 0 || RollsSince(st, k) < 0)
      return "roll category " + std::to_string(k) + " counts below zero";
  }
  const BetMask marked = st.actual.pending | st.actual.decidedThisRoll;
  if ((marked & ~BetRange(1, kBetCount)).Any()) return "the pending decisions name a position that is no bet";
  return {};
}

}  // namespace

std::string SessionInconsistency(const Session& s) {
  if (std::string fault = TableInconsistency(s.table); !fault.empty()) return fault;
  if (!InRange(s.dice.DieOne, 1, 6) || !InRange(s.dice.DieTwo, 1, 6)) return "the dice are not dice";
  if (!PhantomPricesCurrent(s.stats.phantom, s.table)) return "a price changed without a new price stamp";
  if (!PhantomComeMarksAgree(s.stats)) return "the phantom come marks disagree with their mask";
  return StatsInconsistency(s.stats);
}

#ifdef RAVELSTONE_SESSION_CHECK
void CheckSession(const Session& s) {
  const std::string fault = SessionInconsistency(s);
  if (fault.empty()) return;
  std::fprintf(stderr, "session check failed after roll %d: %s\n", s.stats.RollCount[0], fault.c_str());
  std::abort();
}
#endif

}  // namespace rs
