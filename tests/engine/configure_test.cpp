/*
 * Exercises the rules behind the configuration window without showing it: reading typed text,
 * changing vig and bankroll settings, checking limits, applying the values at closing, ATM moves,
 * comp choices, sound lists and the seed button. Most tests put a fresh session into a known
 * state, call one of these functions and then compare the session's fields with the messages
 * recorded by the headless front end. A refused change must leave the table as it was and explain
 * itself in a message. Bets are placed through a helper that keeps commissions and the table total
 * in step, because the refusals depend on that total.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/configure.h"
#include "expect_message.h"
#include "platform/headless_frontend.h"
#include "session.h"
#include "table/bets.h"
#include "table/catalogue_setup.h"
#include "table/placement.h"

namespace rs {
namespace {

// The message texts break their lines with a bare carriage return, so expected texts must use the
// same character to compare equal.
const std::string CR = "\r";

const std::string kVigRefusal =
    "You're not allowed to change this setting at this time since the added up-front vig will cause the "
    "amount "
    "of your current bets to exceed your current bankroll." +
    CR + CR + "You can remedy this by doing one or more of the following:" + CR + CR +
    " -- Check \"Allow negative bankroll amounts\", or" + CR + " -- Make a withdrawal from the ATM, or" + CR +
    " -- Win some more money, or" + CR + " -- Reduce the amount of your current bets.";

// The front end comes first because the session is constructed from it. Tests read the recorded
// messages back through it.
struct Game {
  HeadlessFrontend fe;
  Session s{fe};
};

// A bet put on the table as placement leaves it: its commission and the total of the bets.
void PutBet(Session& s, int i, int32_t amount) {
  // The total has to be recomputed last, since it includes commissions charged up front: a $41 lay
  // with a $1 vig counts as $42.
  s.table.BetAmount[i] = amount;
  s.table.BuyVig[i] = ComputeBuyVig(s, i, amount);
  s.table.LayVig[i] = ComputeLayVig(s, i, amount);
  RecomputeTotalBets(s.table);
}

TEST(ConfigureBoxes, TypedTextIsReadAsFarAsItGoesAndCutToTheRange) {
  struct Case {
    const char* text;
    int32_t min, max, value;
  };
  // Reading stops at the first character that does not fit, so "12abc" gives 12 and "7.9" gives 7,
  // and text with no number gives 0. Numbers too long for an integer end at the nearer limit
  // instead of wrapping around.
  const std::vector<Case> cases = {
      {"", 0, 9999999, 0},       {"25", 0, 9999999, 25},
      {"12abc", 0, 9999999, 12}, {"999999999999999999999999", 0, 9999999, 9999999},
      {"-5", 0, 9999999, 0},     {"-99999999999", -9999999, 9999999, -9999999},
      {"7.9", 0, 9999999, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(WholeFromBox(c.text, c.min, c.max), c.value);
  }
  EXPECT_DOUBLE_EQ(RateFromBox("5"), 0.05);
  EXPECT_DOUBLE_EQ(RateFromBox("2.5"), 0.025);
  // Rates are typed as percentages and stored as fractions, with 100% as the ceiling.
  EXPECT_DOUBLE_EQ(RateFromBox("150"), 1.0);
  EXPECT_DOUBLE_EQ(NumberFromBox("2.5.5", 0, 1000), 2.5);
  EXPECT_EQ(BoxMaximum("TableMinimum"), 9999999);
  // An unknown setting name yields a maximum of 0, not an error.
  EXPECT_EQ(BoxMaximum("NoSuchSetting"), 0);
}

TEST(ConfigureBoxes, ATypedRateGivesAWholeCommissionWhereTheProductIsWhole) {
  // 7 / 100 * 100 is 7.000000000000001 in doubles; "Rounded up" must still charge $7.
  Game g;
  g.s.table.BuyVigRate = RateFromBox("7");
  g.s.table.BuyVigRounding = 2;
  // The buy commission is taken on the stake itself, so the smallest excess over 7 would be
  // rounded up to $8.
  EXPECT_EQ(ComputeBuyVig(g.s, bet::kBuy4, 100), 7);
}

struct VigCase {
  const char* name;
  VigSide side;
  // Selects which function the case calls; both try to raise the commission that counts towards
  // the total.
  bool roundingChange;  // else the up-front change
  bool allowNegative;
  bool stands;
};

TEST(ConfigureVig, ChangesThatWouldPutTheBetsAboveTheBankrollAreRolledBack) {
  // Lay $41 on the 4 wins $20.50: 5% is $1.025, $1 rounded normally and $2 rounded up. Buy $30 on the
  // 4: 5% is $1.50, $2 rounded normally and $1 rounded down, so rounding up changes nothing there:
  // the buy side is tested with the up-front change.
  const std::vector<VigCase> cases = {
      {"lay rounded up refused", VigSide::Lay, true, false, false},
      {"lay rounded up with negative bankrolls allowed", VigSide::Lay, true, true, true},
      {"lay up front refused", VigSide::Lay, false, false, false},
      {"buy up front refused", VigSide::Buy, false, false, false},
      {"buy up front with negative bankrolls allowed", VigSide::Buy, false, true, true},
  };
  for (const VigCase& c : cases) {
    SCOPED_TRACE(c.name);
    Game g;
    Table& t = g.s.table;
    t.AllowNegativeBankroll = c.allowNegative;
    const bool lay = c.side == VigSide::Lay;
    const int i = lay ? bet::kLay4 : bet::kBuy4;
    // Must be switched off before the bet is placed, so that the starting total leaves the vig out
    // and turning it on really adds to the bets.
    if (!c.roundingChange) (lay ? t.LayVigUpFront : t.BuyVigUpFront) = false;
    PutBet(g.s, i, lay ? 41 : 30);
    // One extra dollar is now enough to exceed the bankroll. For the lay rounding case the total
    // and bankroll are both 42, and rounding up would make the total 43.
    Bankroll(t) = static_cast<int32_t>(t.TotalBets);  // not a dollar to spare
    // A full copy of the table, so that a refusal can be checked against the old settings,
    // commissions and total alike.
    const Table before = t;
    const bool stood =
        c.roundingChange ? ChangeVigRounding(g.s, c.side, 2) : ChangeVigUpFront(g.s, c.side, true);
    EXPECT_EQ(stood, c.stands);
    if (c.stands) {
      EXPECT_TRUE(g.fe.messages.empty());
      // An accepted change must also have taken effect: the total has grown past the bankroll.
      EXPECT_GT(t.TotalBets, before.TotalBets);
      continue;
    }
    ExpectOneMessage(g.fe, kVigRefusal, lay ? "Lay Bet Vig" : "Buy Bet Vig", 130);
    EXPECT_EQ(t.LayVigRounding, before.LayVigRounding);
    EXPECT_EQ(t.LayVigUpFront, before.LayVigUpFront);
    EXPECT_EQ(t.BuyVigUpFront, before.BuyVigUpFront);
    EXPECT_EQ(t.LayVig[i], before.LayVig[i]);
    EXPECT_EQ(t.BuyVig[i], before.BuyVig[i]);
    EXPECT_EQ(t.TotalBets, before.TotalBets);
  }
}

TEST(ConfigureVig, ARoundingChangeWorksOutEveryCommissionAgain) {
  Game g;
  PutBet(g.s, bet::kLay4, 41);
  PutBet(g.s, bet::kLay4 + 5, 41);
  // Enough to cover the higher commissions, so the change is accepted and the recalculation can be
  // observed.
  Bankroll(g.s.table) = 1000;
  ASSERT_TRUE(ChangeVigRounding(g.s, VigSide::Lay, 2));
  EXPECT_EQ(g.s.table.LayVig[bet::kLay4], 2);
  EXPECT_EQ(g.s.table.LayVig[bet::kLay4 + 5], 2);
  // Two stakes of 41 plus two commissions of 2. A change that updated only one of the bets would
  // give 85.
  EXPECT_EQ(g.s.table.TotalBets, 86);
}

TEST(ConfigureBankroll, UntickingNegativeBankrollsNeedsTheBankrollToCoverTheBets) {
  struct Case {
    const char* name;
    int32_t bankroll;
    int32_t bet;
    std::string text;  // empty: the box may be unticked
  };
  // A negative bankroll is reported before the bets are looked at. Otherwise the shortfall is
  // worked into the text: 150 on the table less a bankroll of 100 asks for at least $50. Equal
  // amounts are enough to pass.
  const std::vector<Case> cases = {
      {"a bankroll of -1", -1, 0,
       "Before you can un-check this box you must first establish a non-negative bankroll by either:" + CR +
           CR + " -- Winning some more money, or" + CR + " -- Making a withdrawal from the ATM."},
      {"100 with 150 on the table", 100, 150,
       "The amount of your current bets exceeds your current bankroll.  Therefore, before you can un-check "
       "this "
       "box you must either:" +
           CR + CR + " -- Reduce the amount of your current bets, or " + CR +
           " -- Make at least a $50 withdrawal from the ATM."},
      {"100 with 100 on the table", 100, 100, ""},
      {"a bankroll of 0 and no bets", 0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game g;
    Bankroll(g.s.table) = c.bankroll;
    if (c.bet > 0) PutBet(g.s, bet::kPassLine, c.bet);
    // The result is the state the box ends up in: true when unticking is refused and it stays
    // ticked, false when it is accepted.
    EXPECT_EQ(SetAllowNegativeBankroll(g.s, false), !c.text.empty());
    ExpectOneMessage(g.fe, c.text, "Bankroll", 130);
  }
  Game g;
  Bankroll(g.s.table) = -1;
  g.s.table.AllowNegativeBankroll = false;
  EXPECT_TRUE(SetAllowNegativeBankroll(g.s, true)) << "ticking is never refused";
}

TEST(ConfigureClosing, TheLimitsAreCheckedInOrder) {
  struct Case {
    int32_t minimum, maximum;
    LimitsProblem problem;
    std::string text;
  };
  // Several rows break more than one rule, and the first in order wins: 0 and 0 reports the
  // minimum, while 5 and 0 reports a zero maximum although it is also below the minimum. Equal
  // limits are accepted.
  const std::vector<Case> cases = {
      {0, 10, LimitsProblem::MinimumZero, "The Minimum bet must be greater than zero."},
      {0, 0, LimitsProblem::MinimumZero, "The Minimum bet must be greater than zero."},
      {5, 0, LimitsProblem::MaximumZero, "The Maximum bet must be greater than zero."},
      {25, 10, LimitsProblem::MaximumBelowMinimum,
       "The Maximum bet must be greater than" + CR + "or equal to the Minimum bet."},
      {10, 10, LimitsProblem::None, ""},
      {1, 9999999, LimitsProblem::None, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.minimum) + " " + std::to_string(c.maximum));
    EXPECT_EQ(CheckConfigureLimits(c.minimum, c.maximum), c.problem);
    EXPECT_EQ(LimitsProblemText(c.problem), c.text);
  }
}

TEST(ConfigureClosing, TheCloseTakesTheMaximumChipValuesAndMessageSwitches) {
  Game g;
  // Taken before anything changes, because closing compares the session with this snapshot to
  // decide whether the table needs redrawing.
  const ConfigureOpened opened = RememberAtOpening(g.s);
  ConfigureClose close;
  close.maximum = 5000;
  close.chipValues = {0, 5, 25, 100, 9999999};
  close.messageSwitches = {true, false, true, false, true};
  ApplyConfigureClose(g.s, close, opened);
  EXPECT_EQ(g.s.table.TableMaximum, 5000);
  EXPECT_EQ(g.s.table.BetAmount[bet::kChipRack], 1) << "a chip of nothing becomes a $1 chip";
  EXPECT_EQ(g.s.table.BetAmount[bet::kChipRack + 4], 9999999);
  // The switches become bits with the first one lowest: the first, third and fifth give 1 + 4 + 16
  // = 21.
  EXPECT_EQ(g.s.table.MessageFlags, 21);
  EXPECT_FALSE(g.s.run.TableRedrawFlag) << "nothing of the layout's look changed";
  // Changed in the session itself, not in the close values. The same snapshot is passed again, so
  // the new style differs from the remembered one.
  g.s.windows.ChipStyle = 3;
  ApplyConfigureClose(g.s, close, opened);
  EXPECT_TRUE(g.s.run.TableRedrawFlag);
}

TEST(ConfigureAtm, TheButtonsMoveTheTypedAmountWithinTheLimits) {
  struct Case {
    const char* name;
    int kind;
    const char* amount;
    int32_t bankroll;
    int32_t bets;
    bool allowNegative;
    double moved;
  };
  // Kind 0 withdraws and kind 1 deposits. A withdrawal may only fill the bankroll up to 9999999,
  // so 9999800 leaves room for 199. A deposit may only take what is not on the table: 300 less 100
  // in bets leaves 200. When there is no room at all the amount moved is 0, never negative.
  const std::vector<Case> cases = {
      {"withdrawal cut at the bank limit", 0, "500", 9999800, 0, true, 199},
      {"withdrawal with the bankroll beyond the limit", 0, "500", 10000500, 0, true, 0},
      {"deposit cut to the bankroll not on the table", 1, "1000", 300, 100, false, 200},
      {"deposit with the bets above the bankroll", 1, "10", 100, 150, false, 0},
      {"an amount too long for the box", 0, "99999999999999", 0, 0, true, 9999999},
      {"an empty box", 1, "", 300, 0, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Game g;
    g.fe.activeWindow = std::string(kConfigureWindow);
    g.s.table.AllowNegativeBankroll = true;
    if (c.bets > 0) PutBet(g.s, bet::kPassLine, c.bets);
    g.s.table.AllowNegativeBankroll = c.allowNegative;
    Bankroll(g.s.table) = c.bankroll;
    EXPECT_EQ(AtmButton(g.s, c.kind, c.amount), c.moved);
    const AtmFigures f = CurrentAtmFigures(g.s);
    // Whatever the button reports as moved must be exactly what the bankroll gained or lost, even
    // when the typed amount was cut.
    EXPECT_EQ(f.bankroll, c.bankroll + (c.kind == 0 ? c.moved : -c.moved));
    EXPECT_EQ(f.net, f.bankroll - f.atmNet);
  }
}

TEST(ConfigureComps, TheListCommandsRebuildTheMask) {
  Game g;
  std::vector<int> all;
  // Bets are numbered from 1, so the list must run up to and including kBetCount.
  for (int i = 1; i <= kBetCount; ++i)
    all.push_back(i);
  ApplyCompCommand(g.s, all, CompCommand::YesExceptOdds);
  for (int i = 1; i <= kBetCount; ++i)
    EXPECT_EQ(CompCounts(g.s.stats.CompBetMask, i), !IsOddsBet(i)) << i;
  EXPECT_EQ(CompListEntry(g.s, bet::kPassLineOdds), g.s.table.BetName[bet::kPassLineOdds] + " - No");
  EXPECT_EQ(CompListEntry(g.s, bet::kPassLine), g.s.table.BetName[bet::kPassLine] + " - Yes");
  const std::vector<int> two = {bet::kPassLine, bet::kPassLineOdds};
  // Swap flips each listed bet on its own: the Pass Line goes from yes to no while its odds go
  // from no to yes.
  ApplyCompCommand(g.s, two, CompCommand::Swap);
  EXPECT_FALSE(CompCounts(g.s.stats.CompBetMask, bet::kPassLine));
  EXPECT_TRUE(CompCounts(g.s.stats.CompBetMask, bet::kPassLineOdds));
  ApplyCompCommand(g.s, all, CompCommand::No);
  EXPECT_EQ(g.s.stats.CompBetMask, (std::array<int32_t, 3>{0, 0, 0}));
  ApplyCompCommand(g.s, all, CompCommand::Yes);
  EXPECT_EQ(g.s.stats.CompBetMask[0], 0x7FFFFFFF) << "bit 31 is never used";
  // The first two words hold 62 bets, which leaves 21 for the third, so only its lowest 21 bits
  // are set.
  EXPECT_EQ(g.s.stats.CompBetMask[2], (1 << 21) - 1);
}

TEST(ConfigureComps, RollsPerHourAndHoursPlayed) {
  Game g;
  // Zero and an empty box both become 1, since the setting is used as a divisor.
  EXPECT_EQ(TakeRollsPerHour(g.s, "0"), 1);
  EXPECT_EQ(TakeRollsPerHour(g.s, ""), 1);
  EXPECT_EQ(TakeRollsPerHour(g.s, "120"), 120);
  // The last value taken was 120, so 180 rolls make 1.5 hours and 240000 make 2,000.
  g.s.stats.RollCount[0] = 180;
  EXPECT_EQ(HoursPlayedText(g.s), "1.5");
  g.s.stats.RollCount[0] = 240000;
  EXPECT_EQ(HoursPlayedText(g.s), "2,000");
}

TEST(ConfigureSound, ListsAndTheirTestFiles) {
  SoundSettings sound;
  sound.ChipSoundFiles = {"/s/chips1.chp", "/s/stack.of.chips.chp"};
  sound.StackSoundSets = {"/s/calla", "/s/callb"};
  // A listed name drops the folder and everything from the first dot on, which is why
  // "stack.of.chips.chp" shows as "stack".
  EXPECT_EQ(SoundListNames(sound.ChipSoundFiles), (std::vector<std::string>{"chips1", "stack"}));
  EXPECT_EQ(StackSetNames(sound), (std::vector<std::string>{"calla", "callb"}));
  EXPECT_EQ(ListIndexOfChoice(2, 2), 2);
  EXPECT_EQ(ListIndexOfChoice(3, 2), 0) << "a file that went away selects none";
  EXPECT_EQ(ListIndexOfChoice(-1, 2), 0);
  sound.StackSoundSet = 2;
  // Choices count from 1 and 0 means none, so 2 picks the second set. A set is a path prefix, and
  // the test sound is found by adding "13.stk" to it.
  EXPECT_EQ(SoundToTest(sound, SoundKind::Stack), "/s/callb13.stk");
  sound.ChipSound = 0;
  EXPECT_EQ(SoundToTest(sound, SoundKind::Chip), "");
}

TEST(ConfigureMisc, TheSeedButtonSeedsAndSaysSo) {
  Game g;
  g.s.dice.AskForSeed = true;
  g.s.dice.RngChoice = 2;
  // The answer has to be queued before the button is pressed, because the call asks for the seed
  // and finishes without returning to the test in between.
  g.fe.Script(0, "4242");
  SeedButton(g.s);
  EXPECT_EQ(g.s.dice.LastSeed, 4242);
  // Fatal on failure, since the checks below read the second entry.
  ASSERT_EQ(g.fe.messages.size(), 2u);
  EXPECT_EQ(g.fe.messages[1].text, "The random number generator has now been seeded.");
  EXPECT_EQ(g.fe.messages[1].title, "RNG Seeded");
}

}  // namespace
}  // namespace rs
