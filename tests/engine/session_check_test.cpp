// The session check passes on a played game and names each kind of damage it looks for.
#include "session_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "automation/scenarios.h"
#include "dice/generators.h"
#include "platform/headless_frontend.h"
#include "play/hyper_drive.h"
#include "session.h"
#include "stats/rolls_since.h"
#include "table/price_stamp.h"

namespace rs {
namespace {

// A busy table after some Hyper-Drive play: bets, vig up front on the lay and buy bets, chips.
struct PlayedGame {
  HeadlessFrontend frontend;
  Session s{frontend};
  PlayedGame() {
    RndSeedPB(s.dice, scenario::kSeed);
    scenario::SetUp(s, frontend, scenario::BusyTable());
    s.autoPlay.AutoPlayRollCount = 300;
    s.autoPlay.AutoPlayRollsLeft = 300;
    StartHyperDrive(s, HyperDriveSource::Scheduler);
  }
};

TEST(SessionCheck, PlayedGameIsConsistent) {
  PlayedGame g;
  ASSERT_EQ(g.s.stats.RollCount[0], 300);
  EXPECT_EQ(SessionInconsistency(g.s), "");
}

TEST(SessionCheck, NamesEachDamage) {
  struct Case {
    const char* damage;
    std::function<void(Session&)> spoil;
    std::string want;
  };
  const std::vector<Case> cases = {
      {"point 7", [](Session& s) { s.table.Point = 7; }, "the point is 7"},
      {"point 11", [](Session& s) { s.table.Point = 11; }, "the point is 11"},
      {"negative bet", [](Session& s) { s.table.BetAmount[bet::kField] = -5; }, "bet 49 holds -5"},
      {"total off", [](Session& s) { s.table.TotalBets += 1; },
       "the total of the bets is not the bets plus the up-front vig"},
      {"vig lost", [](Session& s) { s.table.BuyVig[bet::kBuy4] += 2; },
       "the total of the bets is not the bets plus the up-front vig"},
      {"chip off the table",
       [](Session& s) {
         s.table.Chips.push_back({250, 1, 0, 0});
       },
       "a chip record names position 250"},
      {"a bet written past the mask",
       [](Session& s) {
         s.table.BetAmount[bet::kBig6] = 5;
         s.table.TotalBets += 5;
       },
       "the mask of bets holding money is not the amounts and vig"},
      {"no die", [](Session& s) { s.dice.DieTwo = 0; }, "the dice are not dice"},
      {"count below zero", [](Session& s) { SetRollsSince(s.stats, 3, -1); },
       "roll category 3 counts below zero"},
      {"ratio without a stamp", [](Session& s) { s.table.PayoffNum[bet::kPlace4 + 2] = 9; },
       "a price changed without a new price stamp"},
      {"come mark without its mask",
       [](Session& s) {
         s.stats.DecidedStats[bet::kCome4 + 2][stat::kPhantomEstablished] =
             1 - s.stats.DecidedStats[bet::kCome4 + 2][stat::kPhantomEstablished];
       },
       "the phantom come marks disagree with their mask"},
      {"vig without a stamp", [](Session& s) { s.table.LayVigUpFront = !s.table.LayVigUpFront; },
       "a price changed without a new price stamp"},
  };
  for (const Case& c : cases) {
    PlayedGame g;
    c.spoil(g.s);
    EXPECT_EQ(SessionInconsistency(g.s), c.want) << c.damage;
  }
}

// A price changed the way every writer changes it, or the line odds' ratios that a new point writes
// over, leaves nothing for the check to find.
TEST(SessionCheck, PricesChangedWithAStampAreConsistent) {
  PlayedGame g;
  g.s.table.PayoffNum[bet::kPlace4 + 2] = 9;
  MarkPricesChanged(g.s.table);
  EXPECT_EQ(SessionInconsistency(g.s), "");
  g.s.table.PayoffNum[bet::kPassLineOdds] = 3;
  g.s.table.PayoffNum[0] = 30;
  EXPECT_EQ(SessionInconsistency(g.s), "");
}

}  // namespace
}  // namespace rs
