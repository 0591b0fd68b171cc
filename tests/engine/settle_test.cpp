/*
 * Drives the settlement of a single winning bet, without rolling dice, and compares the table,
 * bankroll, sounds, notices and settle window with worked figures. Most tests go through one
 * fixture: Seat puts money on a position, the test adjusts settings, and Win fills in the
 * session's settle state before calling SettleWinningBet. That order matters, because several
 * cases lower a limit or change a commission rule only after the bet is down. The later tests call
 * the window and press unit helpers directly, with no win behind them.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "expect_message.h"
#include "platform/headless_frontend.h"
#include "play/settlement.h"
#include "session.h"
#include "table/catalogue_setup.h"
#include "table/placement.h"

namespace rs {
namespace {

// A session with a $1000 bankroll and the point on 6. The bankroll counts money on the table too:
// seating a bet leaves it at 1000, so taking a $12 bet that wins $14 ends at 1014.
struct SettleFixture {
  HeadlessFrontend fe;
  Session s{fe};
  SettleFixture() {
    Bankroll(s.table) = 1000;
    s.table.Point = 6;
    ApplyPointWorkingStates(s.table, 6);
    ResetSettleWindow(s.settle.window);
  }

  // Places a bet through the rules, silently, as if it had been there since the last roll.
  void Seat(int i, int32_t amount) {
    ApplyBetChange(s, i, amount, {.silent = true});
    s.table.EstablishedAmount[i] = amount;
    // Drops whatever the placement reported, so that a later count of messages sees only those of
    // the settlement.
    fe.messages.clear();
  }

  // What the roll engine does before handing a win over.
  void Win(int i, double netPayoff, bool takeOnly = false) {
    // NetPayoff goes in net of commission and comes out gross, so it has to be set again before
    // each win.
    s.settle.NetPayoff = netPayoff;
    s.settle.TakeOnly = takeOnly;
    // Must run before the settlement, which takes no unit as an argument: the result is left in
    // the session's PressUnit.
    ComputePressUnit(s, i);
    SettleWinningBet(s, i);
  }
};

struct HandlingCase {
  const char* name;
  int settleMode;
  int bet;
  int32_t amount;
  double netPayoff;  // as the roll engine credits it: net of the commission
  // Passed on as TakeOnly, which overrides both the settle mode and the player's button.
  bool takeOnly;
  std::function<void(SettleFixture&)> setup;
  int32_t amountAfter;
  int32_t bankrollAfter;
  // Includes a commission paid up front: a $20 buy bet that stays counts as 21.
  double totalBetsAfter;
  double netPayoffAfter;  // the win before commission
};

// The expected figures follow from amount and payoff. Pressing one unit takes a $12 place 6 to 18,
// doubling takes it to 24, and a parlay adds the $14 win to make 26. On the $20 buy bet the win is
// 24 and the commission 1, so 23 is credited; parlaying the whole 24 gives 44, charged 2 again,
// for a total of 46.
std::vector<HandlingCase> HandlingCases() {
  auto none = [](SettleFixture&) {};
  auto hyper = [](SettleFixture& f) { f.s.run.HyperDriveRunning = true; };
  // Returns a setup that queues the button, since the headless window has to know its answer
  // before the win opens it.
  auto ask = [](int button) { return [button](SettleFixture& f) { f.fe.ScriptSettle(button); }; };
  constexpr int place6 = bet::kPlace4 + 2;
  constexpr int buy6 = bet::kBuy4 + 2;
  return {
      {"take", 1, place6, 12, 14, false, none, 0, 1014, 0, 14},
      {"same bet", 2, place6, 12, 14, false, none, 12, 1014, 12, 14},
      {"press one unit", 3, place6, 12, 14, false, none, 18, 1014, 18, 14},
      {"press one unit of thirty", 3, place6, 60, 70, false, none, 90, 1070, 90, 70},
      {"press double", 4, place6, 12, 14, false, none, 24, 1014, 24, 14},
      {"parlay", 5, place6, 12, 14, false, none, 26, 1014, 26, 14},
      {"parlay rounds the payable amount down", 5, place6, 12, 14, false,
       [](SettleFixture& f) {
         // With these two settings the parlay's 26 comes down to 24, a multiple of the $6 on which
         // a place 6 pays evenly.
         f.s.table.AutoAdjustMode = 1;
         f.s.table.PlaceBias = 1;
       },
       24, 1014, 24, 14},
      {"same bet cut to a lowered maximum", 2, place6, 12, 14, false,
       [](SettleFixture& f) { f.s.table.TableMaximum = 10; }, 10, 1014, 10, 14},
      {"an unknown mode takes", 9, place6, 12, 14, false, none, 0, 1014, 0, 14},
      // Bets that may not stay are taken whatever the mode.
      {"take only: same bet", 2, place6, 12, 14, true, none, 0, 1014, 0, 14},
      {"take only: press", 3, place6, 12, 14, true, none, 0, 1014, 0, 14},
      {"take only: press double", 4, place6, 12, 14, true, none, 0, 1014, 0, 14},
      {"take only: parlay", 5, place6, 12, 14, true, none, 0, 1014, 0, 14},
      {"take only: the player's press", 0, place6, 12, 14, true, ask(3), 0, 1014, 0, 14},
      // The commission comes back into the payoff; the bet that stays is charged again.
      {"buy taken", 1, buy6, 20, 23, false, none, 0, 1023, 0, 24},
      {"buy same bet", 2, buy6, 20, 23, false, none, 20, 1023, 21, 24},
      {"buy parlayed on the whole win", 5, buy6, 20, 23, false, none, 44, 1023, 46, 24},
      {"lay taken", 1, bet::kLay4, 40, 19, false, none, 0, 1019, 0, 20},
      {"lay charged on the win only", 2, bet::kLay4, 40, 19, false,
       [](SettleFixture& f) {
         // As if placed with the vig due on a win.
         f.s.table.LayVigUpFront = false;
         // Seat charged the commission up front, so the total stands at 41; taking the 1 off gives
         // the 40 the table would show had nothing been charged yet.
         f.s.table.TotalBets -= f.s.table.LayVig[bet::kLay4];
       },
       40, 1019, 40, 20},
      // The settle window.
      {"asked: take", 0, place6, 12, 14, false, ask(0), 0, 1014, 0, 14},
      {"asked: same bet", 0, place6, 12, 14, false, ask(1), 12, 1014, 12, 14},
      {"asked: press one unit", 0, place6, 12, 14, false, ask(2), 18, 1014, 18, 14},
      {"asked: press double", 0, place6, 12, 14, false, ask(3), 24, 1014, 24, 14},
      {"asked: parlay", 0, place6, 12, 14, false, ask(4), 26, 1014, 26, 14},
      {"asked: a button outside the row takes", 0, place6, 12, 14, false, ask(7), 0, 1014, 0, 14},
      {"asked: a disabled button takes", 0, place6, 12, 14, false,
       [](SettleFixture& f) {
         // The parlay button is pressed although disabled, and the bet must be taken instead of
         // raised to 26.
         f.s.settle.window.buttonEnabled[4] = false;
         f.fe.ScriptSettle(4);
       },
       0, 1014, 0, 14},
      {"asked in Hyper-Drive: take", 0, place6, 12, 14, false, hyper, 0, 1014, 0, 14},
      {"Hyper-Drive keeps the other modes", 4, place6, 12, 14, false, hyper, 24, 1014, 24, 14},
  };
}

TEST(SettleHandling, AmountsBankrollAndCommission) {
  for (const HandlingCase& c : HandlingCases()) {
    SCOPED_TRACE(c.name);
    SettleFixture f;
    f.s.table.SettleMode = static_cast<int16_t>(c.settleMode);
    f.Seat(c.bet, c.amount);
    // Runs after Seat so that a lowered maximum meets a bet already larger than it: the $12 bet is
    // placed first and cut to 10 only when it is settled.
    c.setup(f);
    f.Win(c.bet, c.netPayoff, c.takeOnly);
    const Table& t = f.s.table;
    EXPECT_EQ(t.BetAmount[c.bet], c.amountAfter);
    EXPECT_EQ(Bankroll(t), c.bankrollAfter);
    EXPECT_DOUBLE_EQ(t.TotalBets, c.totalBetsAfter);
    EXPECT_DOUBLE_EQ(f.s.settle.NetPayoff, c.netPayoffAfter);
    // The settlement clears the flag itself; if it stayed set, the next win would be taken too.
    EXPECT_FALSE(f.s.settle.TakeOnly);
    EXPECT_EQ(f.s.settle.SettledBet, c.bet);
    // The biases start at zero, and no way of handling the win may leave them changed.
    EXPECT_EQ(t.LayBias, 0);
    EXPECT_EQ(t.DontOddsBias, 0);
  }
}

// Modes 1 to 5 settle without asking, and Hyper-Drive suppresses the window even in mode 0.
TEST(SettleHandling, OnlyTheAskModeOpensTheWindow) {
  for (const bool hyper : {false, true}) {
    for (int mode = 0; mode <= 5; ++mode) {
      SettleFixture f;
      f.s.run.HyperDriveRunning = hyper;
      f.s.table.SettleMode = static_cast<int16_t>(mode);
      f.Seat(bet::kField, 10);
      f.Win(bet::kField, 10);
      EXPECT_EQ(f.fe.settleWindows.size(), mode == 0 && !hyper ? 1u : 0u) << mode << hyper;
    }
  }
}

// A win on a position with no money still credits the payoff but stops there: no sound, no window,
// and the established amount stays as it was.
TEST(SettleHandling, AnEmptyBetIsCreditedAndLeftAlone) {
  SettleFixture f;
  f.s.sound.WinSoundFiles = {"/sounds/bell.win"};
  f.s.sound.WinSound = 1;
  f.s.table.EstablishedAmount[bet::kPassLine] = 5;
  f.Win(bet::kPassLine, 7.5);
  EXPECT_EQ(Bankroll(f.s.table), 1008);  // 7.5 to the even neighbour
  EXPECT_TRUE(f.fe.sounds.empty());
  EXPECT_TRUE(f.fe.settleWindows.empty());
  EXPECT_EQ(f.s.table.EstablishedAmount[bet::kPassLine], 5);
}

TEST(SettleHandling, CreditRoundsHalvesToEvenAndSaturates) {
  struct Case {
    double net;
    int32_t bankroll;
    int32_t after;
  };
  // From 1000, a payoff of 2.5 falls to 1002 while 3.5 rises to 1004, because a half goes to the
  // even side. The last case would overflow a 32-bit bankroll and must stop at 2147483647, not
  // wrap round.
  const std::vector<Case> cases = {
      {2.5, 1000, 1002}, {3.5, 1000, 1004}, {-0.5, 1000, 1000}, {1e12, 2147483000, 2147483647}};
  for (const Case& c : cases) {
    SettleFixture f;
    f.s.table.SettleMode = 2;
    Bankroll(f.s.table) = c.bankroll;
    f.Seat(bet::kField, 10);
    f.Win(bet::kField, c.net);
    EXPECT_EQ(Bankroll(f.s.table), c.after) << c.net;
  }
}

// The limit is the bet's position, not its kind: positions up to and including Don't Pass lose
// their established amount on a win, while the Field, after it, keeps its 10.
TEST(SettleHandling, EstablishedAmountClearedUpToDontPass) {
  for (const int i : {bet::kPlace4, bet::kPassLine, bet::kDontPass, bet::kField}) {
    SettleFixture f;
    f.s.table.Point = 0;  // so that the line bets may be made
    f.s.table.SettleMode = 2;
    f.Seat(i, 10);
    f.Win(i, 10);
    EXPECT_EQ(f.s.table.EstablishedAmount[i], i <= bet::kDontPass ? 0 : 10) << i;
  }
}

struct SoundCase {
  const char* name;
  int settleMode;
  bool soundOff;
  bool hyper;
  // Counts from 1, with 0 for none: with two files listed, 2 plays the second and 3 is past the
  // end.
  int16_t winSound;
  int flags;  // 0: no sound
};

// The flags depend on whether the player is asked: 3 in the ask mode, and 19, the same with 16
// added, when the bet is pressed automatically.
TEST(SettleHandling, WinSound) {
  const std::vector<SoundCase> cases = {
      {"asked", 0, false, false, 2, 3},
      {"automatic", 3, false, false, 2, 19},
      {"sound off", 0, true, false, 2, 0},
      {"no win sound chosen", 0, false, false, 0, 0},
      {"a choice past the list", 0, false, false, 3, 0},
      {"Hyper-Drive", 1, false, true, 2, 0},
  };
  for (const SoundCase& c : cases) {
    SCOPED_TRACE(c.name);
    SettleFixture f;
    f.s.sound.WinSoundFiles = {"/sounds/bell.win", "/sounds/cheer.win"};
    f.s.sound.WinSound = c.winSound;
    f.s.sound.SoundOff = c.soundOff;
    f.s.run.HyperDriveRunning = c.hyper;
    f.s.table.SettleMode = static_cast<int16_t>(c.settleMode);
    f.Seat(bet::kField, 10);
    f.Win(bet::kField, 10);
    if (c.flags == 0) {
      EXPECT_TRUE(f.fe.sounds.empty());
    } else {
      ASSERT_EQ(f.fe.sounds.size(), 1u);
      EXPECT_EQ(f.fe.sounds[0].first, "/sounds/cheer.win");
      EXPECT_EQ(f.fe.sounds[0].second, c.flags);
    }
  }
}

// Rolling stops only when auto play is on, the stop condition is set and Hyper-Drive is off; each
// of the last three cases breaks one of these. The dice come to rest on every win outside
// Hyper-Drive, whether or not rolling goes on.
TEST(SettleHandling, AnyWinningRollStopsAutoPlayAndDiceComeToRest) {
  struct Case {
    bool autoPlay;
    bool stopOnWin;
    bool hyper;
    bool keepRolling;
  };
  const std::vector<Case> cases = {{true, true, false, false},
                                   {true, false, false, true},
                                   {false, true, false, true},
                                   {true, true, true, true}};
  for (const Case& c : cases) {
    SettleFixture f;
    f.s.table.SettleMode = 1;
    f.s.autoPlay.AutoPlayOn = c.autoPlay;
    f.s.autoPlay.StopConditions[stop::kAnyWinningRoll] = c.stopOnWin;
    f.s.run.HyperDriveRunning = c.hyper;
    f.s.run.KeepRolling = true;
    f.s.dice.DiceLandingRule = 2;
    f.s.dice.DiceAtRest = false;
    f.Seat(bet::kField, 10);
    f.Win(bet::kField, 10);
    EXPECT_EQ(f.s.run.KeepRolling, c.keepRolling);
    EXPECT_EQ(f.s.dice.DiceAtRest, !c.hyper);
  }
}

struct NoticeCase {
  const char* name;
  int settleMode;
  int32_t amount;
  std::function<void(SettleFixture&)> setup;
  std::string text;  // empty: no notice
  std::string title;
};

// The notice reports the change actually made, not the one asked for. A $12 bet parlayed to 26
// under a maximum of 10 ends at 10, so it reads as a decrease of $2, and a $1000 bet that cannot
// grow reports no change.
TEST(SettleHandling, PressAndParlayNotices) {
  auto none = [](SettleFixture&) {};
  const std::vector<NoticeCase> cases = {
      {"press one unit", 3, 12, none, "Bet increased by: $6", "Press 1 Unit Place 6"},
      {"press double", 4, 12, none, "Bet increased by: $12", "Press Double Place 6"},
      {"parlay", 5, 12, none, "Bet increased by: $14", "Parlay Place 6"},
      {"parlay down to a lowered maximum", 5, 12, [](SettleFixture& f) { f.s.table.TableMaximum = 10; },
       "Bet decreased by: $2", "Parlay Place 6"},
      {"press at the maximum", 4, 1000, none, "No change in bet amount.", "Press Double Place 6"},
      {"notices off", 4, 12, [](SettleFixture& f) { f.s.table.MessageFlags = 1 | 2 | 8 | 16; }, "", ""},
      {"same bet says nothing", 2, 12, none, "", ""},
  };
  for (const NoticeCase& c : cases) {
    SCOPED_TRACE(c.name);
    SettleFixture f;
    f.s.table.SettleMode = static_cast<int16_t>(c.settleMode);
    f.Seat(bet::kPlace4 + 2, c.amount);
    c.setup(f);
    // Comes after the setup, which may replace the whole mask. A limit notice from the placement
    // would otherwise add a second message where exactly one is expected.
    f.s.table.MessageFlags &= ~2;  // the limit notices are the placement's own
    f.Win(bet::kPlace4 + 2, 14);
    ExpectOneMessage(f.fe, c.text, c.title, 500);
  }
}

// Doubling the $10 bet must leave chips worth 20, all belonging to the Field, with the rebuild
// already done and not left pending.
TEST(SettleHandling, PressRebuildsTheBetsChips) {
  SettleFixture f;
  f.s.table.SettleMode = 4;
  f.s.table.SelectedChip = 5;
  f.Seat(bet::kField, 10);
  f.Win(bet::kField, 10);
  int total = 0;
  for (const ChipRecord& c : f.s.table.Chips) {
    ASSERT_EQ(c.BetIndex, bet::kField);
    EXPECT_EQ(c.y, static_cast<int>(f.s.table.ChipY[bet::kField]));
    // Any chip type other than the two expected counts as 1000, so that a stray one spoils the
    // total.
    total += c.type == 2 ? 5 : c.type == 1 ? 1 : 1000;
  }
  EXPECT_EQ(total, 20);
  EXPECT_FALSE(f.s.table.ChipRebuildPending);
}

TEST(SettleHandling, ParlayRestoresTheBiases) {
  SettleFixture f;
  Table& t = f.s.table;
  t.SettleMode = 5;
  t.LayBias = 1;
  t.PlaceBias = 0;
  t.DoOddsBias = 1;
  t.DontOddsBias = 0;
  f.Seat(bet::kField, 10);
  f.Win(bet::kField, 10);
  EXPECT_EQ(t.BetAmount[bet::kField], 20);
  // The mixed pattern of ones and zeros shows that each bias gets its own earlier value back,
  // which a reset to one constant would not give.
  const std::array<int16_t, 4> after = {t.LayBias, t.PlaceBias, t.DoOddsBias, t.DontOddsBias};
  EXPECT_EQ(after, (std::array<int16_t, 4>{1, 0, 1, 0}));
}

// The window's contents last for one win only, while the button pressed is remembered across wins.
// The reset happens after the window is shown, so captions filled in beforehand do reach the
// player.
TEST(SettleWindowButtons, PressedButtonBecomesTheDefaultAndTheWindowIsReset) {
  SettleFixture f;
  f.s.table.SettleMode = 0;
  f.fe.ScriptSettle(3);
  f.Seat(bet::kField, 10);
  f.s.settle.window.caption = "Odds Bet Returned";
  f.s.settle.window.rows[3] = {"Net payoff: ", "$10", true, true};
  f.s.settle.window.buttonCaptions[0] = "&Take Bet";
  f.Win(bet::kField, 10);
  ASSERT_EQ(f.fe.settleWindows.size(), 1u);
  EXPECT_EQ(f.fe.settleWindows[0].caption, "Odds Bet Returned");  // shown as the roll engine filled it
  EXPECT_EQ(f.s.settle.LastSettleButton, 3);
  EXPECT_EQ(f.s.settle.window.caption, "* * *  Winner  * * *");
  EXPECT_EQ(f.s.settle.window.buttonCaptions[0], "&Take Bet and Winnings");
  EXPECT_FALSE(f.s.settle.window.rows[3].shown);
  EXPECT_FALSE(f.s.settle.window.rows[3].last);
  // The next win offers press double first; the headless window presses its default.
  f.Win(bet::kField, 20);
  // No answer is scripted for this win, so the remembered button 3 is pressed: the first win took
  // 10 to 20, and this one doubles it to 40.
  EXPECT_EQ(f.s.table.BetAmount[bet::kField], 40);
}

// Every part is spoiled first, so a field the reset forgot would keep its wrong value. A fresh
// window shows two rows and enables all five buttons.
TEST(SettleWindowButtons, ResetRestoresEveryButtonAndRow) {
  SettleWindow w;
  w.caption = "Odds Bet Returned";
  w.buttonEnabled = {true, false, false, false, false};
  w.buttonCaptions[3] = "Press &Double Bet";
  for (SettleRow& r : w.rows)
    r = {"x", "$1", true, true};
  w.heightTwips = 1520;
  ResetSettleWindow(w);
  EXPECT_EQ(w.caption, "* * *  Winner  * * *");
  EXPECT_EQ(w.buttonCaptions[0], "&Take Bet and Winnings");
  EXPECT_EQ(w.buttonCaptions[1], "&Same Bet - Take Winnings");
  EXPECT_EQ(w.buttonCaptions[3], "&Press - Add Winnings to &Double Bet");
  EXPECT_FALSE(w.buttonCaptions[4].empty());
  EXPECT_EQ(w.buttonEnabled, (std::array<bool, 5>{true, true, true, true, true}));
  EXPECT_TRUE(w.rows[0].shown && w.rows[1].shown);
  for (int r = 2; r < 5; ++r) {
    EXPECT_FALSE(w.rows[r].shown);
    EXPECT_FALSE(w.rows[r].last);
  }
  EXPECT_EQ(w.heightTwips, 0);
}

// The last button used is kept if it is in the row and enabled; otherwise the first enabled one is
// chosen. With none enabled the answer is still 0, so callers get a valid index.
TEST(SettleWindowButtons, DefaultButtonFallsBackToTheFirstEnabled) {
  struct Case {
    const char* name;
    std::array<bool, 5> enabled;
    int last;
    int expected;
  };
  const std::vector<Case> cases = {
      {"last used", {true, true, true, true, true}, 3, 3},
      {"forced take", {true, false, false, false, false}, 3, 0},
      {"returned odds without parlay", {true, true, true, true, false}, 4, 0},
      {"first enabled, not always button 0", {false, false, true, true, true}, 1, 2},
      {"outside the row", {true, true, true, true, true}, 7, 0},
      {"negative", {true, true, true, true, true}, -1, 0},
      {"none enabled", {false, false, false, false, false}, 2, 0},
  };
  for (const Case& c : cases) {
    SettleWindow w;
    w.buttonEnabled = c.enabled;
    EXPECT_EQ(SettleDefaultButton(w, c.last), c.expected) << c.name;
  }
}

// The first button sits 11 below the bottom of the last row: row 1 ends at 28 + 17 = 45, giving
// 56. Buttons follow every 32, and the height ends one such step below the last enabled button,
// plus the 30 passed in. A forced take after four rows therefore needs 96 + 32 + 30 = 158.
TEST(SettleWindowButtons, LayoutStacksButtonsBelowTheLastRowAndCutsTheWindow) {
  constexpr std::array<SettleRowBox, 5> rows = {{{8, 17}, {28, 17}, {48, 17}, {68, 17}, {88, 17}}};
  struct Case {
    const char* name;
    int lastRow;  // -1: none marked
    std::array<bool, 5> enabled;
    int firstTop;
    int height;
  };
  const std::vector<Case> cases = {
      {"two rows", 1, {true, true, true, true, true}, 56, 56 + 4 * 32 + 32 + 30},
      {"four rows", 3, {true, true, true, true, true}, 96, 96 + 4 * 32 + 32 + 30},
      {"five rows", 4, {true, true, true, true, true}, 116, 116 + 4 * 32 + 32 + 30},
      {"forced take", 3, {true, false, false, false, false}, 96, 96 + 32 + 30},
      {"returned odds", 1, {true, true, true, true, false}, 56, 56 + 3 * 32 + 32 + 30},
      {"no row marked", -1, {true, true, true, true, true}, 56, 56 + 4 * 32 + 32 + 30},
  };
  for (const Case& c : cases) {
    SettleWindow w;
    if (c.lastRow >= 0) w.rows[static_cast<size_t>(c.lastRow)].last = true;
    w.rows[0].last = true;  // row 0 never decides: the scan ends at row 1
    w.buttonEnabled = c.enabled;
    const SettleLayout l = LayoutSettleWindow(w, rows, 30);
    EXPECT_EQ(l.buttonTop[0], c.firstTop) << c.name;
    // Disabled buttons keep their places in the stack; only the window's height is cut short of
    // them.
    EXPECT_EQ(l.buttonTop[4], c.firstTop + 4 * 32) << c.name;
    EXPECT_EQ(l.height, c.height) << c.name;
  }
}

// The unit is a chip value times the bet's own payoff unit, strictly below the bet and dividing it
// evenly. For $60 on place 6, 5 × 6 = 30 qualifies. A $500 line bet gives 100, since 500 is not
// below itself. When nothing fits, as with $7 on place 4, the payoff unit of 5 is used, and an
// empty Field gives 1.
TEST(PressUnit, LargestChipMultipleBelowTheBet) {
  struct Case {
    const char* name;
    int bet;
    int32_t amount;
    double unit;
  };
  const std::vector<Case> cases = {
      {"$60 Place 6", bet::kPlace4 + 2, 60, 30},
      {"$12 Place 6", bet::kPlace4 + 2, 12, 6},
      {"$6 Place 6: the ratio's unit", bet::kPlace4 + 2, 6, 6},
      {"$7 Place 4: no multiple", bet::kPlace4, 7, 5},
      {"$100 Place 5", bet::kPlace4 + 1, 100, 25},
      {"$10 Field", bet::kField, 10, 5},
      {"$1000 Pass Line", bet::kPassLine, 1000, 500},
      {"$500 Pass Line", bet::kPassLine, 500, 100},
      {"empty Field", bet::kField, 0, 1},
  };
  for (const Case& c : cases) {
    SettleFixture f;
    f.s.table.BetAmount[c.bet] = c.amount;
    // The value is both returned and stored, and the settlement relies on the stored one, so both
    // are checked.
    EXPECT_DOUBLE_EQ(ComputePressUnit(f.s, c.bet), c.unit) << c.name;
    EXPECT_DOUBLE_EQ(f.s.settle.PressUnit, c.unit) << c.name;
  }
}

// Calls the settlement directly, not through Win, so that no press unit is worked out for an index
// outside the table. Had the payoff been credited, the bankroll would read 1050.
TEST(SettleHandling, PositionsThatAreNotBetsAreIgnored) {
  for (const int i : {0, 95, 101, 200, -1, 1000}) {
    SettleFixture f;
    f.s.settle.NetPayoff = 50;
    SettleWinningBet(f.s, i);
    EXPECT_EQ(Bankroll(f.s.table), 1000) << i;
  }
}

}  // namespace
}  // namespace rs
