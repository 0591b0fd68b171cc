// The roll's settlement walks only the steps that matter: every win, odds bet and line step, and
// the losses and moves of bets that hold money. These check what that walk relies on.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <random>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "automation/codes.h"
#include "automation/evaluate.h"
#include "config/setting_names.h"
#include "game/game_file.h"
#include "game/new_game.h"
#include "platform/headless_frontend.h"
#include "play/roll_engine.h"
#include "play/settlement.h"
#include "preset_dice.h"
#include "session.h"
#include "stats/statistics.h"
#include "table/catalogue_setup.h"
#include "table/holding.h"
#include "table/placement.h"

namespace rs {
namespace {

struct RollFixture {
  HeadlessFrontend fe;
  Session s{fe};
  RollFixture() {
    Bankroll(s.table) = 100000;
    s.table.MessageFlags = 0;
  }
  void Roll(int d1, int d2) { test::RollPresetDice(s, d1, d2); }
};

// The roll's steps walked one by one through the long way, every bet with or without money, as
// the table settled before it skipped steps; the line steps are left out, as the roll engine's own.
void WalkEveryStep(Session& s, const RollSettlement& r) {
  for (int k = 0; k < r.count; ++k) {
    const SettleStep& step = r.steps[static_cast<size_t>(k)];
    switch (step.action) {
      case SettleAction::Win:
        WinBet(s, step.bet);
        break;
      case SettleAction::Lose:
        LoseBet(s, step.bet);
        break;
      case SettleAction::WinOdds:
        WinOddsBet(s, step.bet);
        break;
      case SettleAction::LoseOdds:
        LoseOddsBet(s, step.bet);
        break;
      case SettleAction::Move:
        MoveBet(s, step.bet, step.to);
        break;
      default:
        break;
    }
  }
}

void NoLineStep(Session&, const SettleStep&) {}

// A random table with its settings: sparse or crowded, odds only behind flat bets (sometimes more
// than the flat bet, so that a pressed flat bet cuts them), any working states, any handling.
struct RandomTable {
  std::mt19937 rng;
  int point = 0;
  int d1 = 1, d2 = 1;

  explicit RandomTable(uint32_t seed) : rng(seed) {}
  int Below(int n) { return static_cast<int>(rng() % static_cast<uint32_t>(n)); }
  bool Coin() { return Below(2) == 0; }

  // The player's answers to the settle window, any of its five buttons or one outside them.
  void ScriptAnswers(HeadlessFrontend& fe) {
    for (int k = 0; k < 12; ++k)
      fe.ScriptSettle(Below(7) - 1);
  }

  void Build(Session& s) {
    Table& t = s.table;
    point = Coin() ? 0 : kBoxNumbers[Below(6)];
    t.SettleMode = static_cast<int16_t>(Below(7));
    s.run.HyperDriveRunning = Coin();
    t.MessageFlags = 0;
    t.AllowPutBets = Coin();
    t.AutoTakeFullOdds = Coin();
    t.AutoLayFullOdds = Coin();
    t.PlaceOffPoint = Coin();
    t.BuyVigUpFront = Coin();
    t.LayVigUpFront = Coin();
    t.BarNumber = static_cast<int16_t>(Coin() ? 12 : 2);
    Bankroll(t) = 100000;
    t.Point = static_cast<int16_t>(point);
    SetLineOddsRatios(t);
    ApplyPointWorkingStates(t, point);
    const int oneIn = std::array{2, 6, 30}[static_cast<size_t>(Below(3))];
    for (int i = 1; i <= kBetCount; ++i) {
      t.WorkingState[i] = static_cast<BetState>(Below(4));
      const bool odds = IsOddsBet(i);
      if (odds && (point == 0 || t.BetAmount[FlatBetOf(i)] == 0)) continue;
      if ((i == bet::kCome || i == bet::kDontCome) && point == 0) continue;
      if (Below(oneIn) != 0) continue;
      const int32_t amount = 5 + Below(60);
      t.BetAmount[i] = amount;
      t.EstablishedAmount[i] = amount;
      if (IsBuy(i)) t.BuyVig[i] = ComputeBuyVig(s, i, amount);
      if (IsLay(i)) t.LayVig[i] = ComputeLayVig(s, i, amount);
    }
    RecomputeTotalBets(t);
    t.holding = HoldingOf(t);
    d1 = 1 + Below(6);
    d2 = 1 + Below(6);
    s.dice.DieOne = static_cast<int16_t>(d1);
    s.dice.DieTwo = static_cast<int16_t>(d2);
    s.roll.RollPoint = static_cast<int16_t>(point);
    s.roll.RollTotal = static_cast<int16_t>(d1 + d2);
    t.Point = static_cast<int16_t>(PointAfterRoll(point, d1 + d2));
  }
};

template <class T>
bool SameBytes(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

bool SameBits(double a, double b) {
  return std::bit_cast<uint64_t>(a) == std::bit_cast<uint64_t>(b);
}

// What differs between two sessions after their settlement, or nothing.
std::string Difference(const Session& a, const Session& b, const HeadlessFrontend& feA,
                       const HeadlessFrontend& feB) {
  const Table& x = a.table;
  const Table& y = b.table;
  if (!SameBytes(x.BetAmount, y.BetAmount)) return "amounts";
  if (!SameBytes(x.WorkingState, y.WorkingState)) return "working states";
  if (!SameBytes(x.EstablishedAmount, y.EstablishedAmount)) return "established amounts";
  if (!SameBytes(x.LayVig, y.LayVig) || !SameBytes(x.BuyVig, y.BuyVig)) return "vig";
  if (!SameBits(x.TotalBets, y.TotalBets)) return "total bets";
  if (x.PayoffNum[0] != y.PayoffNum[0] || x.PayoffDen[0] != y.PayoffDen[0]) return "ratio last paid";
  if (a.settle.SettledBet != b.settle.SettledBet) return "bet last settled";
  if (!SameBits(a.settle.NetPayoff, b.settle.NetPayoff)) return "net payoff";
  if (!SameBits(a.settle.PressUnit, b.settle.PressUnit)) return "press unit";
  if (a.settle.TakeOnly != b.settle.TakeOnly || a.settle.LastSettleButton != b.settle.LastSettleButton)
    return "settle handling";
  if (feA.settleWindows.size() != feB.settleWindows.size()) return "settle windows shown";
  for (size_t k = 0; k < feA.settleWindows.size(); ++k) {
    const SettleWindow& v = feA.settleWindows[k];
    const SettleWindow& w = feB.settleWindows[k];
    if (v.caption != w.caption || v.buttonCaptions != w.buttonCaptions ||
        v.buttonEnabled != w.buttonEnabled || v.heightTwips != w.heightTwips)
      return "settle window " + std::to_string(k);
    for (size_t row = 0; row < v.rows.size(); ++row) {
      if (v.rows[row].caption != w.rows[row].caption || v.rows[row].value != w.rows[row].value ||
          v.rows[row].shown != w.rows[row].shown || v.rows[row].last != w.rows[row].last)
        return "settle window " + std::to_string(k) + " row " + std::to_string(row);
    }
  }
  const Stats& p = a.stats;
  const Stats& q = b.stats;
  if (!SameBytes(p.DecidedStats, q.DecidedStats) || !SameBytes(p.WonStats, q.WonStats) ||
      !SameBytes(p.LostStats, q.LostStats) || !SameBytes(p.WinLossStreak, q.WinLossStreak))
    return "bet statistics";
  if (!SameBits(p.AmountWon, q.AmountWon) || !SameBits(p.AmountLost, q.AmountLost) ||
      !SameBits(p.BetsWon, q.BetsWon) || !SameBits(p.BetsLost, q.BetsLost))
    return "totals won and lost";
  return "";
}

// The settlement that skips steps leaves exactly what the walk of every step leaves, on random
// tables, settings, handlings and dice, with or without the window that asks the player (and any
// answer the player gives in it).
TEST(SettleRoll, LeavesWhatTheWalkOfEveryStepLeaves) {
  for (uint32_t seed = 1; seed <= 4000; ++seed) {
    HeadlessFrontend feFast, feWalk;
    Session fast(feFast), walk(feWalk);
    RandomTable fastTable(seed), walkTable(seed);
    fastTable.Build(fast);
    walkTable.Build(walk);
    fastTable.ScriptAnswers(feFast);
    walkTable.ScriptAnswers(feWalk);
    const int point = fastTable.point;
    const RollSettlement& r = SettlementOfRoll(point, fastTable.d1, fastTable.d2, fast.table.BarNumber);
    SettleRoll(fast, r, NoLineStep);
    WalkEveryStep(walk, r);
    FlushStatistics(fast.stats);
    FlushStatistics(walk.stats);
    ASSERT_EQ(Difference(fast, walk, feFast, feWalk), "")
        << "seed " << seed << ": point " << point << ", dice " << fastTable.d1 << "-" << fastTable.d2;
  }
}

// Every change of a bet through the rules keeps the mask of bets holding money as the amounts and
// vig say, so that a bet given money during a roll is settled as one with money.
TEST(SettleRoll, BetChangesKeepTheHoldingMask) {
  struct Change {
    const char* name;
    int bet;
    double request;
  };
  const std::vector<Change> changes = {
      {"a place bet", bet::kPlace4 + 2, 12},       {"a lay bet with its vig", bet::kLay4, 40},
      {"a buy bet", bet::kBuy4 + 5, 25},           {"the lay bet taken down", bet::kLay4, -40},
      {"the place bet cut", bet::kPlace4 + 2, -6}, {"the place bet taken down", bet::kPlace4 + 2, -100},
  };
  RollFixture f;
  for (const Change& c : changes) {
    SCOPED_TRACE(c.name);
    ApplyBetChange(f.s, c.bet, c.request, {.silent = true});
    EXPECT_EQ(f.s.table.holding, HoldingOf(f.s.table));
  }
  EXPECT_TRUE(f.s.table.holding.Has(bet::kBuy4 + 5));
  EXPECT_FALSE(f.s.table.holding.Has(bet::kLay4));
  EXPECT_FALSE(f.s.table.holding.Has(bet::kPlace4 + 2));
}

// The writers of amounts and vig outside the rules' own changes keep the mask too, each from a table
// whose mask names bets (a lay bet with its vig, a place bet, the pass line): a new game, a game
// opened, commissions worked out again for new vig settings, the program's Bet, the amount box.
TEST(SettleRoll, EveryWriterOfAmountsKeepsTheHoldingMask) {
  struct Case {
    const char* name;
    std::function<void(Session&)> write;
  };
  const auto program = [](Session& s, int i, double value) {
    AutoBetLine start;
    start.kind = line_kind::kDoThis;
    AutoBetLine bet;
    bet.kind = line_kind::kAction;
    bet.code = action::kBet;
    bet.target = i;
    bet.amount = value;
    s.autoBet.lines = {start, bet};
    AutoBetProgramChanged(s);
    RunAutoBet(s);
  };
  const auto typeIntoAmountBox = [](Session& s, int i, const char* text) {
    s.table.amountBox = {};
    s.table.amountBox.shown = true;
    s.table.amountBox.BetIndex = static_cast<int16_t>(i);
    s.table.amountBox.text = text;
    CommitAmountBox(s);
  };
  const std::vector<Case> cases = {
      {"a new game", [](Session& s) { NewGame(s); }},
      {"a game opened",
       [](Session& s) {
         std::error_code ec;
         const auto game = std::filesystem::path(RAVELSTONE_SOURCE_DIR) / "tests/fixtures/game/handmade.crp";
         ASSERT_EQ(LoadGame(s, game, ec), kGameLoaded) << ec.message();
       }},
      {"a lay bet's vig taken off with its amount written away",
       [](Session& s) {
         s.table.LayVig[bet::kLay4 + 1] = 1;  // a vig beside no money, which the new settings clear
         MarkHolding(s.table, bet::kLay4 + 1);
         ASSERT_EQ(SetSetting(s, "LayVigRate", "0.04").refusal, SettingRefusal::None);
       }},
      {"the program's Bet of nothing on the lay bet", [&](Session& s) { program(s, bet::kLay4, 0); }},
      {"the program's Bet on the place bet", [&](Session& s) { program(s, bet::kPlace4 + 2, 18); }},
      {"the amount box emptied", [&](Session& s) { typeIntoAmountBox(s, bet::kLay4, "0"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RollFixture f;
    for (const auto& [i, amount] : {std::pair{bet::kLay4, 40}, {bet::kPlace4 + 2, 12}, {bet::kPassLine, 10}})
      ApplyBetChange(f.s, i, amount, {.silent = true});
    ASSERT_TRUE(f.s.table.holding.Has(bet::kLay4));
    c.write(f.s);
    EXPECT_EQ(f.s.table.holding, HoldingOf(f.s.table));
  }
}

// The mask read straight from the amounts and vig of a fresh table: each bet alone, across every
// group of positions the mask is built from, and never the bankroll or the chip values beside the bets.
TEST(SettleRoll, HoldingNamesEachBetWithMoneyOrVig) {
  RollFixture fresh;
  EXPECT_FALSE(HoldingOf(fresh.s.table).Any()) << "a bankroll and chip values hold no bet";
  for (int i = 1; i <= kBetCount; ++i) {
    RollFixture f;
    f.s.table.BetAmount[static_cast<size_t>(i)] = 5;
    BetMask only;
    only.Set(i);
    EXPECT_EQ(HoldingOf(f.s.table), only) << "bet " << i;
  }
  for (int k = 0; k < 6; ++k) {
    RollFixture f;
    f.s.table.LayVig[static_cast<size_t>(bet::kLay4 + k)] = 1;
    f.s.table.BuyVig[static_cast<size_t>(bet::kBuy4 + k)] = 0.5;
    EXPECT_TRUE(HoldingOf(f.s.table).Has(bet::kLay4 + k) && HoldingOf(f.s.table).Has(bet::kBuy4 + k))
        << "vig alone, number " << kBoxNumbers[k];
  }
  RollFixture beyond;
  for (int i = kBetCount + 1; i < kMaskBytes; ++i)
    beyond.s.table.BetAmount[static_cast<size_t>(i)] = 7;
  EXPECT_FALSE(HoldingOf(beyond.s.table).Any()) << "positions after the bets";
}

// A come point pressed on its win follows with full odds, and those odds, placed during the roll,
// are settled on it as the table always settled them: paid.
TEST(SettleRoll, OddsPlacedDuringTheRollAreSettledWithMoney) {
  RollFixture f;
  Table& t = f.s.table;
  t.AllowPutBets = true;
  t.AutoTakeFullOdds = true;
  t.SettleMode = 3;  // press one unit
  f.Roll(3, 3);      // point 6
  ApplyBetChange(f.s, bet::kCome4, 10, {.silent = true});
  f.Roll(1, 3);
  EXPECT_GT(t.BetAmount[bet::kCome4], 10) << "pressed";
  EXPECT_EQ(f.s.stats.DecidedStats[bet::kCome4Odds][stat::kCount], 1) << "the new odds were paid";
}

// A place 6 of $30 pressed by one unit on its win, from a fresh session: by SettleMode, in fast play
// too, or by the player's button in the window, whose caption names the unit. A unit of $6: the
// largest multiple of the bet's $6 unit below the bet that divides it.
TEST(SettleRoll, APressOfOneUnitAddsTheWinnersOwnUnit) {
  constexpr int kPlace6 = bet::kPlace4 + 2;
  struct Case {
    const char* name;
    int settleMode;
    bool hyperDrive;
  };
  const Case cases[] = {
      {"pressed by the settle mode", 3, false},
      {"pressed by the settle mode in fast play", 3, true},
      {"pressed by the window's button", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RollFixture f;
    f.Roll(4, 4);  // point 8
    f.s.table.SettleMode = static_cast<int16_t>(c.settleMode);
    f.s.run.HyperDriveRunning = c.hyperDrive;
    ApplyBetChange(f.s, kPlace6, 30, {.silent = true});
    f.fe.ScriptSettle(2);  // "Press 1 Unit"
    f.Roll(3, 3);
    EXPECT_EQ(f.s.table.BetAmount[kPlace6], 36);
    if (c.settleMode != 0) continue;
    ASSERT_EQ(f.fe.settleWindows.size(), 1u);
    EXPECT_EQ(f.fe.settleWindows[0].buttonCaptions[2], "Press 1 &Unit - Add $6 to Bet");
  }
}

// The steps of each roll, by the rules alone: the line decision comes first, the stop test before
// the one-roll losses, and a box number moves the come bets last of all its own steps.
TEST(SettleRoll, StepsComeInTheTablesOrder) {
  const RollSettlement& six = SettlementOfRoll(6, 2, 4, 12);
  ASSERT_GT(six.count, 3);
  EXPECT_EQ(six.steps[0].action, SettleAction::Pass);
  EXPECT_TRUE(six.won.Has(bet::kPassLine) && six.won.Has(bet::kPlace4 + 2) && six.won.Has(bet::kHop13 + 6));
  EXPECT_TRUE(six.lost.Has(bet::kHard6) && six.lost.Has(bet::kField));
  EXPECT_TRUE(six.moved.Has(bet::kCome) && six.moved.Has(bet::kDontCome));
  EXPECT_LT(six.stepOf[bet::kCome], six.stepOf[bet::kField]) << "the move comes before the one-roll losses";

  const RollSettlement& barred = SettlementOfRoll(0, 6, 6, 12);
  const RollSettlement& open = SettlementOfRoll(0, 6, 6, 2);
  EXPECT_FALSE(barred.won.Has(bet::kDontPass));
  EXPECT_TRUE(open.won.Has(bet::kDontPass) && open.won.Has(bet::kDontCome));

  EXPECT_EQ(SettlementOfRoll(6, 0, 7, 12).count, 0) << "no dice, nothing settled";
}

}  // namespace
}  // namespace rs
