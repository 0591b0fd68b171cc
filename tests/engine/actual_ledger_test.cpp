#include "stats/actual_ledger.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <iterator>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/headless_frontend.h"
#include "session.h"
#include "stats/statistics.h"
#include "table/catalogue_setup.h"

namespace rs {
namespace {

constexpr int kFirst = stat::kCount;  // the actual wager's fields are 1..7
constexpr int kLast = stat::kAmountThisRoll;

// The plain recorder: each decision is added into its rows when it is made, and a new roll clears
// the marks of the bets the last roll decided, as the statistics were kept before the ledger.
struct PlainRecorder {
  BetStatTable decided{}, won{}, lost{};
  std::array<bool, kPositions> decidedLastRoll{};
  std::array<int32_t, kPositions> streak{};
  double amountDecided = 0, amountWon = 0, amountLost = 0;
  double betsDecided = 0, betsWon = 0, betsLost = 0;
  // Which tables of a bet this roll marked: 1 decided, 2 won, 4 lost.
  std::array<uint8_t, kPositions> marked{};
  std::vector<int> markedBets;

  static void Add(BetStatRow& row, double a, bool decidedTable) {
    row[1] += 1;
    row[2] += a;
    if (a > row[3]) row[3] = a;
    if ((a < row[4] || row[4] == 0) && (!decidedTable || a > 0)) row[4] = a;
    if (a > 0) row[5] = a;
    row[6] = 1;
    row[7] = a;
  }

  void Mark(int i, uint8_t part) {
    if (marked[i] == 0) markedBets.push_back(i);
    marked[i] |= part;
  }

  void BeginRoll() {
    for (const int i : markedBets) {
      for (const auto& [part, table] : {std::pair{1, &decided}, std::pair{2, &won}, std::pair{4, &lost}}) {
        if (marked[i] & part) (*table)[i][6] = (*table)[i][7] = 0;
      }
      decidedLastRoll[i] = false;
      marked[i] = 0;
    }
    markedBets.clear();
  }

  void Won(const Table& t, int i, double paid) {
    if (t.BetAmount[i] == 0) return;
    const double x = t.BetAmount[i] + Vig(t, i);
    Add(decided[i], x, true);
    Add(won[i], paid, false);
    Mark(i, 1 | 2);
    streak[i] = streak[i] < 0 ? 1 : streak[i] + 1;
    decidedLastRoll[i] = true;
    amountWon += paid;
    betsWon += 1;
    amountDecided += x;
    betsDecided += 1;
  }

  void Lost(const Table& t, int i) {
    if (!TakesAction(t.WorkingState[i]) || t.BetAmount[i] == 0) return;
    const double x = t.BetAmount[i] + UpFrontVig(t, i);
    Add(decided[i], x, true);
    Add(lost[i], x, false);
    Mark(i, 1 | 4);
    amountLost += x;
    betsLost += 1;
    amountDecided += x;
    betsDecided += 1;
    streak[i] = streak[i] > 0 ? -1 : streak[i] - 1;
    decidedLastRoll[i] = true;
  }
};

bool SameBits(double a, double b) {
  return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

// What differs between the statistics as read and the plain recorder's, or nothing.
std::string Difference(const Stats& st, const PlainRecorder& p) {
  for (int i = 1; i <= kBetCount; ++i) {
    for (const auto& [name, a, b] :
         {std::tuple{"decided", &st.DecidedStats, &p.decided}, std::tuple{"won", &st.WonStats, &p.won},
          std::tuple{"lost", &st.LostStats, &p.lost}}) {
      for (int f = kFirst; f <= kLast; ++f) {
        if (!SameBits((*a)[i][f], (*b)[i][f]))
          return std::string(name) + " bet " + std::to_string(i) + " field " + std::to_string(f);
      }
    }
    if (st.DecidedLastRoll[i] != p.decidedLastRoll[i]) return "decided last roll, bet " + std::to_string(i);
    if (st.WinLossStreak[i] != p.streak[i]) return "streak, bet " + std::to_string(i);
  }
  const std::array<std::pair<double, double>, 6> totals = {{{st.AmountDecided, p.amountDecided},
                                                            {st.AmountWon, p.amountWon},
                                                            {st.AmountLost, p.amountLost},
                                                            {st.BetsDecided, p.betsDecided},
                                                            {st.BetsWon, p.betsWon},
                                                            {st.BetsLost, p.betsLost}}};
  for (const auto& [x, y] : totals) {
    if (!SameBits(x, y)) return "money totals";
  }
  return "";
}

// A random game of decisions on a few bets with amounts that repeat, change, carry vig or are not
// whole (a third of a dollar, 0 and -0), read at random moments, with rows and flags overwritten
// between rolls as a loaded game file overwrites them.
class RandomDecisions {
 public:
  explicit RandomDecisions(uint32_t seed) : rng_(seed) {}

  void Play(Session& s, PlainRecorder& p, int events) {
    Table& t = s.table;
    t.LayVigUpFront = Pick(2) == 0;
    t.BuyVigUpFront = Pick(2) == 0;
    // A game keeps to a few bets and wins, so that the same bet meets the same amounts often.
    const std::array<int, 2> bets = {kBets[Pick(kBets.size())], kBets[Pick(kBets.size())]};
    const std::array<double, 2> wins = {kWins[Pick(kWins.size())], kWins[Pick(kWins.size())]};
    // Some games are read often, some seldom, so that runs of every length are added.
    const size_t readOdds = std::array<size_t, 3>{8, 80, 800}[Pick(3)];
    for (int e = 0; e < events; ++e) {
      const int i = bets[Pick(bets.size())];
      if (Pick(readOdds) == 0) {
        FlushStatistics(s.stats);
        ASSERT_EQ(Difference(s.stats, p), "") << "read after event " << e;
        if (Pick(2) == 0) Overwrite(s.stats, p, i);
        continue;
      }
      switch (Pick(10)) {
        case 0:
        case 1:
          BeginRollStatistics(s.stats, s.roll, t);
          p.BeginRoll();
          break;
        case 2:
          s.stats.WinLossStreak[i] = p.streak[i] = 0;
          s.stats.DecidedLastRoll.Set(i, false);
          p.decidedLastRoll[i] = false;
          break;
        case 3:
        case 4:
        case 5: {
          Stake(t, i);
          const double amountWon = wins[Pick(wins.size())];
          RecordBetWon(s.stats, t, i, amountWon);
          p.Won(t, i, amountWon);
          break;
        }
        default:
          Stake(t, i);
          t.WorkingState[i] = Pick(5) == 0 ? BetState::NotWorking : BetState::Working;
          RecordBetLost(s.stats, t, i);
          p.Lost(t, i);
      }
    }
  }

 private:
  static constexpr std::array<int, 6> kBets = {bet::kLay4,     bet::kPlace4 + 2, bet::kBuy4 + 5,
                                               bet::kPassLine, bet::kField,      bet::kHop55};
  static constexpr std::array<int32_t, 5> kStakes = {0, 5, 10, 12, 1 << 20};
  static constexpr std::array<double, 8> kWins = {10, 14, 7.5, 35.0 / 3, 35.0 / 6, 0, -0.0, -1};

  size_t Pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng_); }

  // Mostly the same stake again, so that runs grow; now and then another one or another vig.
  void Stake(Table& t, int i) {
    if (Pick(16) == 0) t.BetAmount[i] = kStakes[Pick(kStakes.size())];
    if (Pick(16) == 0) t.LayVig[i] = t.BuyVig[i] = Pick(3) * 0.5 + (Pick(2) == 0 ? 0.1 : 0);
  }

  // Whatever a loaded game holds: any figures and marks, and a flag set without a decision.
  void Overwrite(Stats& st, PlainRecorder& p, int i) {
    const double figures[] = {0, -0.0, 1, 0.1, 7.5, 4503599627370495.0};
    BetStatTable* tables[] = {&st.DecidedStats, &st.WonStats, &st.LostStats};
    BetStatTable* plain[] = {&p.decided, &p.won, &p.lost};
    const size_t k = Pick(3);
    for (int f = kFirst; f <= kLast; ++f)
      (*tables[k])[i][f] = (*plain[k])[i][f] = figures[Pick(std::size(figures))];
    const int other = kBets[Pick(kBets.size())];
    st.DecidedLastRoll.Set(other, true);
    p.decidedLastRoll[other] = true;
  }

  std::mt19937 rng_;
};

// The rows, flags, streaks and totals read through the ledger are those of adding every decision
// when it is made, bit for bit, however often and whenever they are read.
TEST(ActualLedger, ReadsAsEveryDecisionAddedWhenMade) {
  for (uint32_t seed = 1; seed <= 1000; ++seed) {
    HeadlessFrontend fe;
    Session s(fe);
    PlainRecorder plain;
    RandomDecisions game(seed);
    game.Play(s, plain, 400);
    FlushStatistics(s.stats);
    ASSERT_EQ(Difference(s.stats, plain), "") << "seed " << seed;
  }
}

}  // namespace
}  // namespace rs
