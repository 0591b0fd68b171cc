#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <cmath>
#include <vector>

#include "dice/generators.h"
#include "platform/headless_frontend.h"
#include "play/roll_engine.h"
#include "preset_dice.h"
#include "session.h"
#include "stats/statistics.h"
#include "table/atm.h"
#include "table/catalogue_setup.h"
#include "table/placement.h"

namespace rs {
namespace {

// One thing a player or a program can do between rolls.
struct Step {
  int kind;  // 0 a bet change, 1 an ATM move, 2 a roll of the given dice
  int bet;
  int amount;
  int die1;
  int die2;
};

double MoneyOnTable(const Table& t) {
  double sum = 0;
  for (int i = 1; i <= kBetCount; ++i)
    sum += t.BetAmount[i];
  for (int i = 1; i <= 6; ++i)
    sum += t.LayVigUpFront ? t.LayVig[i] : 0;
  for (int i = 37; i <= 42; ++i)
    sum += t.BuyVigUpFront ? t.BuyVig[i] : 0;
  return sum;
}

// Whatever is placed, moved or rolled, the bankroll less the ATM net moves only by what the
// settlements paid and took, and the money on the table is what TotalBets says.
RC_GTEST_PROP(RollProperties, MoneyIsConserved, ()) {
  const auto steps = *rc::gen::container<std::vector<Step>>(rc::gen::build<Step>(
      rc::gen::set(&Step::kind, rc::gen::inRange(0, 3)), rc::gen::set(&Step::bet, rc::gen::inRange(1, 84)),
      rc::gen::set(&Step::amount, rc::gen::inRange(-60, 200)),
      rc::gen::set(&Step::die1, rc::gen::inRange(1, 7)), rc::gen::set(&Step::die2, rc::gen::inRange(1, 7))));
  HeadlessFrontend fe;
  Session s(fe);
  s.table.MessageFlags = 0;
  s.table.SettleMode = static_cast<int16_t>(*rc::gen::inRange(1, 6));
  s.table.AllowPutBets = *rc::gen::arbitrary<bool>();
  s.table.AllowNegativeBankroll = *rc::gen::arbitrary<bool>();
  s.table.BuyVigUpFront = *rc::gen::arbitrary<bool>();
  s.table.LayVigUpFront = *rc::gen::arbitrary<bool>();
  Bankroll(s.table) = 500;
  s.change.AtmNet = 500;
  for (const Step& step : steps) {
    if (step.kind == 0) {
      PlaceBet(s, step.bet, step.amount, 0, 0);
    } else if (step.kind == 1) {
      AtmTransaction(s, step.amount < 0 ? AtmKind::Deposit : AtmKind::Withdrawal, std::abs(step.amount));
    } else {
      test::RollPresetDice(s, step.die1, step.die2);
    }
    RC_ASSERT(Bankroll(s.table) - s.change.AtmNet == s.stats.AmountWon - s.stats.AmountLost);
    RC_ASSERT(std::fabs(s.table.TotalBets - MoneyOnTable(s.table)) < 1e-9);
    for (int i = 1; i <= kBetCount; ++i)
      RC_ASSERT(s.table.BetAmount[i] >= 0);
  }
}

struct EdgeCase {
  const char* name;
  int bet;
  double edge;  // the casino's exact advantage per dollar decided
  double tolerance;
};

// The phantom $1 wager on every bet, over a long fixed-seed game, shows each bet's true house edge.
TEST(RollProperties, PhantomWagersShowTheHouseEdge) {
  HeadlessFrontend fe;
  Session s(fe);
  s.dice.RngChoice = 0;
  RndSeedPB(s.dice, 9);
  s.run.HyperDriveRunning = true;
  s.run.KeepRolling = true;
  s.autoPlay.AutoPlayRollsLeft = 1000000;
  ResolveRoll(s);
  ASSERT_EQ(s.stats.RollCount[0], 1000000);
  // About three standard errors of a million rolls for each bet.
  const std::vector<EdgeCase> cases = {
      {"pass line", bet::kPassLine, 7.0 / 495, 0.005}, {"don't pass", bet::kDontPass, 3.0 / 220, 0.005},
      {"field", bet::kField, 1.0 / 18, 0.003},         {"place 6", bet::kPlace4 + 2, 1.0 / 66, 0.007},
      {"place 8", bet::kPlace4 + 3, 1.0 / 66, 0.007},  {"any seven", bet::kSeven, 1.0 / 6, 0.005},
  };
  for (const EdgeCase& c : cases) {
    const double wagered = s.stats.DecidedStats[c.bet][stat::kTotal + stat::kPhantomFields];
    const double won = s.stats.WonStats[c.bet][stat::kTotal + stat::kPhantomFields];
    const double lost = s.stats.LostStats[c.bet][stat::kTotal + stat::kPhantomFields];
    ASSERT_GT(wagered, 100000) << c.name;
    EXPECT_NEAR((lost - won) / wagered, c.edge, c.tolerance) << c.name;
  }
}

}  // namespace
}  // namespace rs
