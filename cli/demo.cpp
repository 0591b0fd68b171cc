#include "demo.h"

#include <array>
#include <cstdio>
#include <string>

#include "dice/generators.h"
#include "dice/roll_engine.h"
#include "platform/headless_frontend.h"
#include "platform/number_format.h"
#include "session.h"
#include "stats/statistics_state.h"
#include "table/atm.h"
#include "table/catalogue_setup.h"
#include "table/placement.h"

namespace rs::cli {
namespace {

// Prints the notices the table gave since the last call, the way the message window would show them.
void PrintNewMessages(HeadlessFrontend& fe, size_t& shown) {
  for (; shown < fe.messages.size(); ++shown) {
    const MessageRequest& m = fe.messages[shown];
    std::string text = m.text;
    for (size_t p = text.find('\r'); p != std::string::npos; p = text.find('\r', p))
      text.replace(p, 1, "\n      | ");
    std::printf("      [%s]\n      | %s\n", m.title.c_str(), text.c_str());
  }
}

void Bet(Session& s, HeadlessFrontend& fe, size_t& shown, int i, double amount) {
  s.change.RequestedChange = amount;
  PlaceBet(s, i, static_cast<int>(s.table.ChipX[i]), static_cast<int>(s.table.ChipY[i]));
  std::printf("  %-20s asked %+6.0f  applied %+6d  now $%s\n", s.table.BetName[i].c_str(), amount,
              s.change.AppliedChange, FormatMoney(s.errors, s.table.BetAmount[i]).c_str());
  PrintNewMessages(fe, shown);
}

void ShowPlacement() {
  HeadlessFrontend fe;
  Session s(fe);
  size_t shown = 0;
  Table& t = s.table;
  Bankroll(t) = 1000;
  t.TableMinimum = 5;
  std::printf("Bets on a $5 to $1,000 table, bankroll $1,000\n");
  Bet(s, fe, shown, bet::kCome, 10);
  Bet(s, fe, shown, bet::kPassLine, 10);
  t.Point = 6;
  SetLineOddsRatios(t);
  t.EstablishedAmount[bet::kPassLine] = t.BetAmount[bet::kPassLine];
  std::printf("  -- the point is 6 --\n");
  Bet(s, fe, shown, bet::kPassLineOdds, 100);
  Bet(s, fe, shown, bet::kPassLine, -10);
  Bet(s, fe, shown, bet::kPlace4 + 2, 1);
  Bet(s, fe, shown, bet::kBuy4, 25);
  Bet(s, fe, shown, bet::kLay4, 40);
  Bet(s, fe, shown, bet::kHard6, 1);
  Bet(s, fe, shown, bet::kField, 1200);
  t.AllowNegativeBankroll = false;
  std::printf("  -- negative bankroll no longer allowed; $%s on the table --\n",
              FormatMoney(s.errors, t.TotalBets).c_str());
  Bet(s, fe, shown, bet::kBig6, 500);
  std::printf("ATM\n");
  const double moved = AtmTransaction(s, AtmKind::Withdrawal, 20000000);
  std::printf("  withdrawal of $20,000,000 moved $%s; bankroll $%s\n", FormatMoney(s.errors, moved).c_str(),
              FormatMoney(s.errors, Bankroll(t)).c_str());
  PrintNewMessages(fe, shown);
}

void ShowGenerators(double seed) {
  HeadlessFrontend fe;
  Session s(fe);
  std::printf("\nDice from each generator, seeded with %s\n", PlainNumber(seed).c_str());
  constexpr int kRolls = 60000;
  for (int16_t g = 0; g < kGeneratorCount; ++g) {
    s.dice.RngChoice = g;
    s.dice.AskForSeed = true;
    fe.Script(0, PlainNumber(seed));
    SeedGenerator(s);
    std::printf("  RNG #%d  first rolls:", g + 1);
    std::array<int, 7> faces{};
    for (int r = 0; r < kRolls / 2; ++r) {
      if (!DrawDice(s)) break;
      if (r < 8) std::printf(" %d-%d", s.dice.DieOne, s.dice.DieTwo);
      ++faces[s.dice.DieOne];
      ++faces[s.dice.DieTwo];
    }
    std::printf("\n          faces of %d dice:", kRolls);
    for (int f = 1; f <= 6; ++f)
      std::printf(" %d:%d", f, faces[f]);
    std::printf("\n");
  }
}

void ShowRolls(double seed) {
  HeadlessFrontend fe;
  Session s(fe);
  size_t shown = 0;
  Table& t = s.table;
  Bankroll(t) = 1000;
  t.SettleMode = 2;  // winners stay up
  t.AutoTakeFullOdds = true;
  t.MessageFlags = 16;  // lost-bet notices only
  s.dice.RngChoice = 0;
  RndSeedPB(s.dice, static_cast<int32_t>(seed));
  std::printf("\nTwelve rolls with $10 on the pass line (full odds taken), $12 on place 6 and 8\n");
  for (int roll = 1; roll <= 12; ++roll) {
    for (const auto& [i, amount] :
         {std::pair{bet::kPassLine, 10}, {bet::kPlace4 + 2, 12}, {bet::kPlace4 + 3, 12}}) {
      if (t.BetAmount[i] >= amount) continue;
      s.change.RequestedChange = amount - t.BetAmount[i];
      PlaceBet(s, i, 0, 0);
    }
    const int32_t before = Bankroll(t);
    ResolveRoll(s);
    std::printf("  roll %2d: %d-%d  point %-2d  bankroll $%s (%+d)\n", roll, s.dice.DieOne, s.dice.DieTwo,
                t.Point, FormatMoney(s.errors, Bankroll(t)).c_str(), Bankroll(t) - before);
    PrintNewMessages(fe, shown);
  }
}

// The phantom $1 wager on every bet shows each bet's house edge over a long game.
void ShowHyperDrive(double seed) {
  HeadlessFrontend fe;
  Session s(fe);
  constexpr int kRolls = 200000;
  s.dice.RngChoice = 0;
  RndSeedPB(s.dice, static_cast<int32_t>(seed));
  s.run.HyperDriveRunning = true;
  s.run.KeepRolling = true;
  s.autoPlay.AutoPlayRollsLeft = kRolls;
  ResolveRoll(s);
  const Stats& st = s.stats;
  std::printf("\nHyper-Drive: %s rolls, %s hands, longest hand %s rolls\n",
              FormatMoney(s.errors, st.RollCount[0]).c_str(),
              FormatMoney(s.errors, st.HandStats[hand::kHandsCompleted]).c_str(),
              FormatMoney(s.errors, st.HandStats[hand::kLongestHand]).c_str());
  std::printf("  house edge seen by a $1 wager on every decision:\n");
  for (const int i :
       {bet::kPassLine, bet::kDontPass, bet::kField, bet::kPlace4 + 2, bet::kHard6, bet::kSeven}) {
    const int total = stat::kTotal + stat::kPhantomFields;
    const double wagered = st.DecidedStats[i][total];
    const double net = st.LostStats[i][total] - st.WonStats[i][total];
    std::printf("    %-12s %8.0f decisions  %6.2f%%\n", s.table.BetName[i].c_str(),
                st.DecidedStats[i][stat::kCount + stat::kPhantomFields],
                wagered > 0 ? 100 * net / wagered : 0);
  }
}

}  // namespace

void RunDemo(const DemoOptions& options) {
  std::printf("Ravelstone engine demonstration (no desktop table yet)\n\n");
  ShowPlacement();
  ShowGenerators(options.seed);
  ShowRolls(options.seed);
  ShowHyperDrive(options.seed);
}

}  // namespace rs::cli
