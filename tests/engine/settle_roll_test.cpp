// The roll's settlement walks only the steps that matter: every win, odds bet and line step, and
// the losses and moves of bets that hold money. These check what that walk relies on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless_frontend.h"
#include "play/roll_engine.h"
#include "play/settlement.h"
#include "session.h"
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
  void Roll(int d1, int d2) {
    s.dice.DieOne = static_cast<int16_t>(d1);
    s.dice.DieTwo = static_cast<int16_t>(d2);
    s.dice.PresetDice = true;
    ResolveRoll(s);
  }
};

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
