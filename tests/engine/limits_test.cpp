/*
 * Checks how a bankroll beyond the bank limit is reported, and how the total on the table is
 * counted. Each case builds a fresh headless session, writes the table, roll, sound and run fields
 * directly, makes one call, and then reads the session and what the front end recorded.
 * BetAmount[0] holds the bankroll, so the limit tests set it to choose a win or a loss, and the
 * total test expects it to be left out of the sum.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/headless_frontend.h"
#include "play/limits.h"
#include "session.h"
#include "table/placement.h"

namespace rs {
namespace {

// The expected texts break their lines with a bare carriage return, so a newline here would fail
// the comparison.
const std::string CR = "\r";
const std::string kReset = "Select \"New\" from the \"Game\" menu to reset the table.";

using Sounds = std::vector<std::pair<std::string, int>>;

struct LimitCase {
  const char* name;
  int32_t bankroll;
  int32_t afterLastRoll;  // AmountAfterRoll(0)
  bool soundOff;
  bool winSoundChosen;
  std::string text;
  bool shower;
  Sounds sounds;
};

// A crossing needs the bankroll beyond the limit now and still within it after the last roll. From
// 9,999,000 to 10,000,000 passes 9,999,999, so chips fall; with 10,000,000 on both sides the
// message still appears but nothing celebrates it.
TEST(BankLimit, ReportsAndCelebratesOnlyTheCrossingRoll) {
  const std::string congrats =
      "Congratulations!" + CR + CR + "You broke the bank limit of $9,999,999" + CR + CR + kReset;
  const std::string sorry = "Sorry ... this wasn't your lucky day." + CR + CR +
                            "You've exceeded the max loss limit of $9,999,999" + CR + CR + kReset;
  // The chip sound is expected in the folder of the chosen win sound, here /sounds/casino/.
  const Sounds chips = {{"/sounds/casino/Chips.wav", 11}, {"", 3}};
  const std::vector<LimitCase> cases = {
      {"the roll crossed the limit", 10000000, 9999000, false, true, congrats, true, chips},
      {"crossed with the sound off", 10000000, 9999000, true, true, congrats, true, {}},
      {"crossed without a win sound", 10000000, 9999000, false, false, congrats, true, {}},
      {"broken before this roll", 10000000, 10000000, false, true, congrats, false, {}},
      {"max loss never celebrates", -10000000, 100, false, true, sorry, false, {}},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessFrontend fe;
    Session s(fe);
    s.table.BetAmount[0] = c.bankroll;
    s.roll.AmountAfterRoll[0] = c.afterLastRoll;
    // Set so that the check below can tell that the chip shower leaves the player's chosen chip
    // alone.
    s.table.SelectedChip = 3;
    s.sound.SoundOff = c.soundOff;
    s.sound.WinSoundFiles = {"/sounds/casino/Applause.win"};
    // The choice counts from one: 1 takes the single file in the list, and 0 means no win sound.
    s.sound.WinSound = c.winSoundChosen ? 1 : 0;
    s.run.KeepRolling = true;
    BankLimitReached(s);
    // An assertion that ends the test, since the lines below index the first message.
    ASSERT_EQ(fe.messages.size(), 1u);
    EXPECT_EQ(fe.messages[0].text, c.text);
    EXPECT_EQ(fe.messages[0].title, "Ravelstone");
    EXPECT_EQ(fe.messages[0].helpId, 130);
    EXPECT_EQ(fe.messages[0].flags, 1);
    EXPECT_EQ(fe.chipShowers.size(), c.shower ? 1u : 0u);
    EXPECT_EQ(fe.sounds, c.sounds);
    EXPECT_EQ(s.table.SelectedChip, 3);
    EXPECT_TRUE(s.run.StopMessage.empty());
    EXPECT_EQ(s.table.BetAmount[0], c.bankroll) << "a limit is reported, never corrected";
  }
}

// One BankLimit serves both directions, so the same $500,000 appears in the winning and the losing
// text.
TEST(BankLimit, HyperDriveStopsWithTheReportInStopMessage) {
  const std::vector<std::pair<int32_t, std::string>> cases = {
      {10000000, "Stopped by breaking the bank limit of $500,000" + CR + CR + kReset},
      {-10000000, "Stopped by exceeding the max loss limit of $500,000" + CR + CR + kReset},
  };
  for (const auto& [bankroll, stop] : cases) {
    SCOPED_TRACE(bankroll);
    HeadlessFrontend fe;
    Session s(fe);
    s.table.BankLimit = 500000;
    s.table.BetAmount[0] = bankroll;
    // Together with a chosen win sound this makes the winning case a true crossing, so the missing
    // shower and sounds below come from Hyper-Drive and not from an unmet condition.
    s.roll.AmountAfterRoll[0] = 0;
    s.sound.WinSoundFiles = {"/sounds/Applause.win"};
    s.sound.WinSound = 1;
    s.run.HyperDriveRunning = true;
    s.run.KeepRolling = true;
    BankLimitReached(s);
    EXPECT_FALSE(s.run.KeepRolling);
    EXPECT_EQ(s.run.StopMessage, stop);
    EXPECT_TRUE(fe.messages.empty());
    EXPECT_TRUE(fe.chipShowers.empty());
    EXPECT_TRUE(fe.sounds.empty());
  }
}

TEST(BankLimit, ChipShowerCoversTheTableWithEveryKind) {
  HeadlessFrontend fe;
  Session s(fe);
  s.table.BetAmount[0] = 10000000;
  BankLimitReached(s);
  ASSERT_EQ(fe.chipShowers.size(), 1u);
  const std::vector<ChipRecord>& chips = fe.chipShowers[0];
  ASSERT_EQ(chips.size(), 1000u);
  // Comparing the whole set at the end proves both that each of the five kinds fell and that no
  // other kind did.
  std::set<int> kinds;
  for (const ChipRecord& c : chips) {
    kinds.insert(c.type);
    EXPECT_GE(c.x, 50);
    EXPECT_LE(c.x, 620);
    EXPECT_GE(c.y, 19);
    EXPECT_LE(c.y, 386);
  }
  EXPECT_EQ(kinds, (std::set<int>{1, 2, 3, 4, 5}));
}

struct TotalCase {
  bool layUpFront;
  bool buyUpFront;
  double total;
};

// The bets come to 100 + 20 + 10 + 3 = 133. Lay commission taken up front adds 5 for 138, buy
// commission adds 1.25 for 134.25, and both give 139.25.
TEST(RecomputeTotalBets, CountsBetsAndTheCommissionTakenUpFront) {
  const std::vector<TotalCase> cases = {
      {false, false, 133}, {true, false, 138}, {false, true, 134.25}, {true, true, 139.25}};
  for (const TotalCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.layUpFront << c.buyUpFront);
    HeadlessFrontend fe;
    Session s(fe);
    Table& t = s.table;
    t.BetAmount[0] = 1000;  // the bankroll is not on the table
    t.BetAmount[100] = 50;  // nor is a chip stack
    t.BetAmount[95] = 1;    // nor a chip value
    t.BetAmount[1] = 100;   // Lay 4
    t.LayVig[1] = 5;
    t.BetAmount[37] = 20;  // Buy 4
    t.BuyVig[37] = 1.25;
    t.BetAmount[43] = 10;
    t.BetAmount[83] = 3;
    t.LayVigUpFront = c.layUpFront;
    t.BuyVigUpFront = c.buyUpFront;
    // A stale total that must be replaced; adding to it would give 132 in the first case.
    t.TotalBets = -1;
    RecomputeTotalBets(t);
    EXPECT_DOUBLE_EQ(t.TotalBets, c.total);
  }
}

}  // namespace
}  // namespace rs
