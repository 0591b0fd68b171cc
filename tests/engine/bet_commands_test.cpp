/*
 * Runs BuyBet, CallBet, CallOffCommand, CallOnCommand, ClickModeInstruction and DrawMarkers
 * against a session built on a headless frontend, and reads the results back from the table. Most
 * tests loop over a list of cases and build a new fixture for each, so no bet or message carries
 * over. Bets are either written straight into BetAmount, which skips the placement rules, or go
 * through Seat, which applies them and then empties the message list. What the frontend holds
 * after a command is therefore that command's own output.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "expect_message.h"
#include "platform/headless_frontend.h"
#include "session.h"
#include "table/bet_commands.h"
#include "table/catalogue_setup.h"
#include "table/markers.h"
#include "table/placement.h"

namespace rs {
namespace {

// The box numbers run 4, 5, 6, 8, 9, 10, so 6 sits two positions after 4 in each group.
constexpr int kPlace6 = bet::kPlace4 + 2;
constexpr int kBuy6 = bet::kBuy4 + 2;
constexpr int kChipStack1 = bet::kChipStack0 + 1;

// The frontend has to be declared before the session: members are built in declaration order, and
// the session takes the frontend in its constructor.
struct CommandFixture {
  HeadlessFrontend fe;
  Session s{fe};
  CommandFixture() {
    Bankroll(s.table) = 1000;
    // The point has to be set before the states are applied. A roll total equal to the point
    // counts as a point just made, which puts resting Place bets to work; with the start-up point
    // of 0 they would be NotWorking.
    s.table.Point = 6;
    ApplyPointWorkingStates(s.table, 6);
  }

  // Places a bet through the rules, silently.
  void Seat(int i, int32_t amount) {
    ApplyBetChange(s, i, amount, {.silent = true});
    fe.messages.clear();
  }
};

// Shared by the BuyBet and CallBet refusals. The title is the name of the bet that was refused,
// and the amount is what the bet holds before the command and must still hold after a refused Buy.
struct RefusalCase {
  const char* name;
  int bet;
  int32_t amount;
  std::string text;  // empty: nothing shown
  std::string title;
};

// BuyBet takes the index by reference and moves it to the Buy bet on success, so a refusal must
// leave the index as well as the amount untouched.
TEST(BuyBet, RefusesEverythingButPlaceBets) {
  const std::vector<RefusalCase> cases = {
      {"chip stack", kChipStack1, 50, "You may not Buy Chip-Stacks.", "Chip-Stack # 1"},
      {"a negative chip stack", kChipStack1, -50, "You may not Buy Chip-Stacks.", "Chip-Stack # 1"},
      {"buy bet", kBuy6, 20, "This bet is already bought.", "Buy 6 Bet"},
      {"lay bet", bet::kLay4, 40, "You may not Buy this bet.", "Lay 4 Bet"},
      {"field", bet::kField, 10, "You may not Buy this bet.", "Field Bet"},
      {"empty place bet", kPlace6, 0, "", ""},
      {"the bankroll", bet::kBankroll, 1000, "", ""},
      {"a chip value", bet::kChipRack, 1, "", ""},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    CommandFixture f;
    // Written directly, because cases such as a chip stack of -50 or a bankroll of 1000 are not
    // bets to be placed, and a placement could add messages of its own.
    f.s.table.BetAmount[c.bet] = c.amount;
    int i = c.bet;
    BuyBet(f.s, i);
    EXPECT_EQ(i, c.bet);
    EXPECT_EQ(f.s.table.BetAmount[c.bet], c.amount);
    // An empty text stands for no message at all. 225 is the help id that goes with the Buy
    // messages.
    ExpectOneMessage(f.fe, c.text, c.title, 225);
    if (c.text.empty()) continue;
    // Refusals are rule messages.
    CommandFixture quiet;
    // 2 + 4 + 8 + 16 leaves only the 1 bit clear. The same refusal must now be silent, which ties
    // rule messages to that bit.
    quiet.s.table.MessageFlags = 2 | 4 | 8 | 16;
    quiet.s.table.BetAmount[c.bet] = c.amount;
    BuyBet(quiet.s, i);
    EXPECT_TRUE(quiet.fe.messages.empty());
  }
}

// A conversion empties the Place bet, carries its called state over to the Buy bet and charges the
// vig. For 12 the vig is 0.60, raised to the one dollar minimum, so TotalBets goes from 12 to 13.
TEST(BuyBet, ConvertsThePlaceBetWithItsVig) {
  struct Case {
    const char* name;
    std::function<void(CommandFixture&)> setup;
    BetState buyState;
    bool vigNotice;  // the placement's notice of the Buy bet's vig
  };
  const std::vector<Case> cases = {
      {"working", [](CommandFixture&) {}, BetState::Working, true},
      {"called OFF", [](CommandFixture& f) { f.s.table.WorkingState[kPlace6] = BetState::CalledOff; },
       BetState::CalledOff, true},
      {"called ON", [](CommandFixture& f) { f.s.table.WorkingState[kPlace6] = BetState::CalledOn; },
       BetState::CalledOn, true},
      // The vig of 10 and of 12 is the same dollar.
      {"over a smaller buy bet", [](CommandFixture& f) { f.Seat(kBuy6, 10); }, BetState::Working, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CommandFixture f;
    f.Seat(kPlace6, 12);
    // Runs once the Place bet of 12 is down. In the last case a Buy bet of 10 is then standing
    // too, and the conversion must replace it: the result is 12, not 22, and since its vig was
    // already one dollar there is no new notice.
    c.setup(f);
    int i = kPlace6;
    BuyBet(f.s, i);
    const Table& t = f.s.table;
    EXPECT_EQ(i, kBuy6);
    EXPECT_EQ(t.BetAmount[kPlace6], 0);
    // The emptied Place bet returns to the normal state for a point of 6, so a called state moves
    // with the money and does not wait there for the next bet.
    EXPECT_EQ(t.WorkingState[kPlace6], BetState::Working);
    EXPECT_EQ(t.BetAmount[kBuy6], 12);
    EXPECT_DOUBLE_EQ(t.BuyVig[kBuy6], 1);  // 5% of 12, at least $1
    EXPECT_DOUBLE_EQ(t.TotalBets, 13);
    EXPECT_EQ(t.WorkingState[kBuy6], c.buyState);
    // The amount box follows the money to the Buy bet and shows the bet without its vig.
    EXPECT_EQ(t.amountBox.BetIndex, kBuy6);
    EXPECT_EQ(t.amountBox.text, "12");
    // ASSERT, because the checks below read the last message, which must exist.
    ASSERT_EQ(f.fe.messages.size(), c.vigNotice ? 1u : 0u);
    if (!c.vigNotice) continue;
    EXPECT_EQ(f.fe.messages.back().title, "Buy 6 Bet");
    EXPECT_EQ(f.fe.messages.back().helpId, 225);
  }
}

TEST(BuyBet, TheChipsMoveToTheBuyBet) {
  CommandFixture f;
  f.Seat(kPlace6, 12);
  int i = kPlace6;
  BuyBet(f.s, i);
  int total = 0;
  for (const ChipRecord& c : f.s.table.Chips) {
    EXPECT_EQ(c.BetIndex, kBuy6);
    // The types seen here are the 5 and the 1 chip, so 12 is 5 + 5 + 1 + 1. Any other type counts
    // as 1000 and pushes the sum away from 12.
    total += c.type == 2 ? 5 : c.type == 1 ? 1 : 1000;
  }
  EXPECT_EQ(total, 12);
}

// Both modes must be refused for each position, with the working state left as it was. 508 is the
// help id of the call messages.
TEST(CallBet, RefusesContractBetsAndChipStacks) {
  const std::string contract = "You may not call this bet ON or OFF.";
  const std::vector<RefusalCase> cases = {
      {"pass line", bet::kPassLine, 10, contract, "Pass Line Bet"},
      {"don't pass", bet::kDontPass, 10, contract, "Don't Pass Bet"},
      {"come point", bet::kCome4, 10, contract, "Come 4 Bet"},
      {"don't come point", bet::kDontCome4, 10, contract, "Don't Come 4 Bet"},
      {"chip stack", kChipStack1, 10, "You may not call Chip-Stacks ON or OFF.", "Chip-Stack # 1"},
      {"empty place bet", kPlace6, 0, "", ""},
      {"the bankroll", bet::kBankroll, 1000, "", ""},
  };
  for (const RefusalCase& c : cases) {
    for (const int mode : {kCallOff, kCallOn}) {
      SCOPED_TRACE(std::string(c.name) + (mode == kCallOn ? " ON" : " OFF"));
      CommandFixture f;
      f.s.table.BetAmount[c.bet] = c.amount;
      // Read from the table and not assumed, since the resting state differs from bet to bet.
      const BetState before = f.s.table.WorkingState[c.bet];
      CallBet(f.s, c.bet, mode);
      EXPECT_EQ(f.s.table.WorkingState[c.bet], before);
      ExpectOneMessage(f.fe, c.text, c.title, 508);
    }
  }
}

// A call opposite to the one in force cancels it, so OFF then ON ends in the normal state and not
// in CalledOn. What is normal depends on the point: Working with 6, NotWorking on the come-out.
TEST(CallBet, TogglesBetweenCalledAndNormal) {
  struct Case {
    const char* name;
    int16_t point;
    std::vector<int> modes;
    BetState after;
  };
  // A Place bet is off on the come-out.
  const std::vector<Case> cases = {
      {"OFF", 6, {kCallOff}, BetState::CalledOff},
      {"OFF twice stays OFF", 6, {kCallOff, kCallOff}, BetState::CalledOff},
      {"OFF then ON is normal again", 6, {kCallOff, kCallOn}, BetState::Working},
      {"ON", 6, {kCallOn}, BetState::CalledOn},
      {"ON then OFF is normal again", 6, {kCallOn, kCallOff}, BetState::Working},
      {"ON on the come-out", 0, {kCallOn}, BetState::CalledOn},
      {"back to the come-out state", 0, {kCallOn, kCallOff}, BetState::NotWorking},
      {"an unknown mode does nothing", 6, {89}, BetState::Working},
  };
  for (const Case& c : cases) {
    CommandFixture f;
    f.s.table.Point = c.point;
    f.Seat(kPlace6, 12);
    // The fixture set the states for a point of 6. This recomputes the bet's state for the case's
    // own point, so a point of 0 starts from NotWorking.
    ResetWorkingState(f.s.table, kPlace6);
    for (const int mode : c.modes)
      CallBet(f.s, kPlace6, mode);
    EXPECT_EQ(f.s.table.WorkingState[kPlace6], c.after) << c.name;
    EXPECT_TRUE(f.fe.messages.empty()) << c.name;
  }
}

// Shows which bet the command picks: the amount box's bet when the box is shown and no auto-bet
// run is on, otherwise the target, and with a target of 0 none, which leaves a click mode waiting.
TEST(CallCommands, SelectedBetOrClickMode) {
  struct Case {
    const char* name;
    bool boxShown;
    bool autoBetRunning;
    int target;
    BetState place6;
    BetState field;
    int16_t clickMode;
  };
  const std::vector<Case> cases = {
      {"the amount box's bet", true, false, 0, BetState::CalledOff, BetState::Working, click::kNone},
      {"the box wins over a target", true, false, bet::kField, BetState::CalledOff, BetState::Working,
       click::kNone},
      {"an auto-bet run's target", true, true, bet::kField, BetState::Working, BetState::CalledOff,
       click::kNone},
      {"a target without the box", false, false, bet::kField, BetState::Working, BetState::CalledOff,
       click::kNone},
      {"no bet: wait for a click", false, false, 0, BetState::Working, BetState::Working, click::kCallOff},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CommandFixture f;
    Table& t = f.s.table;
    f.Seat(kPlace6, 12);
    f.Seat(bet::kField, 10);
    t.amountBox.shown = c.boxShown;
    // Set even when the box is hidden, so a hidden box that still names a bet must be ignored.
    t.amountBox.BetIndex = kPlace6;
    // Starts in another mode, so both kNone and kCallOff have to be written by the command.
    t.ClickMode = click::kBuy;
    f.s.run.AutoBetRunning = c.autoBetRunning;
    // Cleared after the bets are seated, so a true value below comes from the command. Waiting for
    // a click changes no bet and must leave it false.
    f.s.run.GameModified = false;
    CallOffCommand(f.s, c.target);
    EXPECT_EQ(t.WorkingState[kPlace6], c.place6);
    EXPECT_EQ(t.WorkingState[bet::kField], c.field);
    EXPECT_EQ(t.ClickMode, c.clickMode);
    EXPECT_EQ(f.s.run.GameModified, c.clickMode == click::kNone);
    EXPECT_TRUE(f.s.run.TableRedrawFlag);
  }
}

// Without a bet the command only sets the click mode. The second call, with the clicked bet, does
// the work and must also end the mode, or the next click would call another bet.
TEST(CallCommands, OnCommandWaitsForAClickAndThenCallsOn) {
  CommandFixture f;
  f.Seat(kPlace6, 12);
  CallOnCommand(f.s);
  EXPECT_EQ(f.s.table.ClickMode, click::kCallOn);
  EXPECT_EQ(ClickModeInstruction(f.s.table.ClickMode).text, "Click on bet to call ON");
  // The click on a bet runs the command with that bet.
  CallOnCommand(f.s, kPlace6);
  EXPECT_EQ(f.s.table.ClickMode, click::kNone);
  EXPECT_EQ(f.s.table.WorkingState[kPlace6], BetState::CalledOn);
}

// 7 is a mode without an instruction and gives the same empty result as kNone.
TEST(CallCommands, InstructionsForEachClickMode) {
  struct Case {
    int mode;
    std::string_view text;
    int x;
    int y;
  };
  const std::vector<Case> cases = {
      {click::kNone, "", 0, 0},
      {click::kCallOn, "Click on bet to call ON", 130, 188},
      {click::kCallOff, "Click on bet to call OFF", 130, 188},
      {click::kBuy, "Click on bet to Buy", 136, 188},
      {click::kRemove, "Click on bet to remove", 136, 188},
      {7, "", 0, 0},
  };
  for (const Case& c : cases) {
    const ClickInstruction in = ClickModeInstruction(c.mode);
    EXPECT_EQ(in.text, c.text) << c.mode;
    EXPECT_EQ(in.x, c.x) << c.mode;
    EXPECT_EQ(in.y, c.y) << c.mode;
  }
}

// The expected markers are compared in order, so a Buy marker comes before the On marker of the
// same bet.
struct MarkerCase {
  const char* name;
  std::function<void(Table&)> setup;
  bool hopPanel;
  std::vector<Marker> expected;
};

TEST(Markers, UnderEachPanel) {
  // Both helpers return a setup that captures by value, because their parameters are gone by the
  // time the setup runs.
  auto call = [](int i, BetState w) { return [i, w](Table& t) { t.WorkingState[i] = w; }; };
  auto amount = [](int i, int32_t a) { return [i, a](Table& t) { t.BetAmount[i] = a; }; };
  constexpr int hop = bet::kHop13;
  // On and Off markers sit 11 left of the chip position and 6 above it, Buy and Lay markers 5
  // right and 6 above. Lay 4 has its chips at 189, 65, which gives 194, 59.
  const std::vector<MarkerCase> cases = {
      {"none", [](Table&) {}, false, {}},
      {"buy", amount(kBuy6, 20), false, {{MarkerKind::Buy, kBuy6, 302, 159}}},
      {"lay", amount(bet::kLay4, 40), false, {{MarkerKind::Lay, bet::kLay4, 194, 59}}},
      {"an empty buy bet has none", amount(kBuy6, 0), false, {}},
      {"off", call(kPlace6, BetState::CalledOff), false, {{MarkerKind::Off, kPlace6, 286, 159}}},
      {"on", call(kPlace6, BetState::CalledOn), false, {{MarkerKind::On, kPlace6, 286, 159}}},
      {"come odds sit higher",
       call(bet::kCome4Odds, BetState::CalledOn),
       false,
       {{MarkerKind::On, bet::kCome4Odds, 0, 0}}},
      {"a bought bet called on",
       [](Table& t) {
         t.BetAmount[kBuy6] = 20;
         t.WorkingState[kBuy6] = BetState::CalledOn;
       },
       false,
       {{MarkerKind::Buy, kBuy6, 302, 159}, {MarkerKind::On, kBuy6, 286, 159}}},
      {"hardway, standard panel",
       call(bet::kHard6, BetState::CalledOff),
       false,
       {{MarkerKind::Off, bet::kHard6, 0, 0}}},
      {"hardway, hop panel", call(bet::kHard6, BetState::CalledOff), true, {}},
      {"craps, hop panel", call(bet::kCraps, BetState::CalledOff), true, {}},
      {"horn, hop panel", call(bet::kHorn, BetState::CalledOff), true, {}},
      {"C and E, hop panel",
       call(bet::kCandE, BetState::CalledOff),
       true,
       {{MarkerKind::Off, bet::kCandE, 0, 0}}},
      {"hop, standard panel", call(hop, BetState::CalledOn), false, {}},
      {"whirl, standard panel", call(bet::kWhirl, BetState::CalledOn), false, {}},
      {"hop, hop panel", call(hop, BetState::CalledOn), true, {{MarkerKind::On, hop, 0, 0}}},
  };
  for (const MarkerCase& c : cases) {
    SCOPED_TRACE(c.name);
    CommandFixture f;
    Table& t = f.s.table;
    t.HopPanelShown = c.hopPanel;
    c.setup(t);
    std::vector<Marker> expected = c.expected;
    // Positions written as 0, 0 follow from the bet's chip position.
    for (Marker& m : expected) {
      if (m.x != 0 || m.y != 0) continue;
      m.x = static_cast<int16_t>(t.ChipX[m.bet] - 11);
      // Come odds are raised by 11 instead of 6. A Hard 6 chip at 587, 204 gives a marker at 576,
      // 198, while Come 5 Odds at 243, 131 would give 232, 120.
      m.y = static_cast<int16_t>(t.ChipY[m.bet] - (IsComeOdds(m.bet) ? 11 : 6));
    }
    const MarkerList list = DrawMarkers(f.s);
    EXPECT_EQ(std::vector<Marker>(list.view().begin(), list.view().end()), expected);
  }
}

// With every bet called ON, each visible one has an On marker. The hop panel hides 11 bets, and
// the six Buy and six Lay bets add 12 markers, all of which the list must have room for.
TEST(Markers, NoneDuringAnAutoBetRunAndRoomForEveryBet) {
  CommandFixture f;
  Table& t = f.s.table;
  t.HopPanelShown = true;
  for (int i = 1; i <= kBetCount; ++i) {
    t.BetAmount[i] = 10;
    t.WorkingState[i] = BetState::CalledOn;
  }
  EXPECT_EQ(DrawMarkers(f.s).count, kBetCount - 11 + 12);  // hidden bets out, buy and lay markers in
  // The bets and their called states are unchanged here; the running auto-bet alone empties the
  // list.
  f.s.run.AutoBetRunning = true;
  EXPECT_EQ(DrawMarkers(f.s).count, 0);
}

}  // namespace
}  // namespace rs
