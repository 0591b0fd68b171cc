/*
 * Checks the text and colours of the status strip. TableStatus turns the session's state into two
 * lines on the left, for the player's standing, and two on the right, for whatever StatusBet
 * points at. The tests fill a new Session with amounts, call it, and compare each line after
 * flattening it to a string. The last test covers ShowTableStatus, which sets StatusBet from the
 * amount box or the pointer and repaints once.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "game/status_strip.h"
#include "platform/headless_frontend.h"
#include "session.h"
#include "table/table_status.h"

namespace rs {
namespace {

StatusSegment L(std::string text) {
  return {std::move(text), 0};
}
StatusSegment B(std::string text) {
  return {std::move(text), 9};
}
StatusSegment R(std::string text) {
  return {std::move(text), 12};
}

// Puts text, colour and segment borders into one string, for example [Bankroll:  |0][1,000|9], so
// that a single comparison covers all three and a failure prints readably.
std::string Dump(const StatusLine& line) {
  std::string out;
  for (const StatusSegment& seg : line)
    out += "[" + seg.text + "|" + std::to_string(seg.colour) + "]";
  return out;
}

struct StandingCase {
  const char* name;
  int32_t bankroll;
  double atmNet;
  StatusLine bankrollLine;
  StatusLine standingLine;
};

TEST(StatusStrip, LeftSideShowsHowThePlayerStands) {
  // The standing is the bankroll less AtmNet, shown without a sign because the label already says
  // won or lost: 800 - 1000 appears as 200 in colour 12. The bankroll itself keeps its minus. 1000
  // - 999.5 shows .50, so the difference must not be cut to whole dollars.
  const std::vector<StandingCase> cases = {
      {"even", 1000, 1000, {L("Bankroll:  "), B("1,000")}, {L("You're even:  "), B("0")}},
      {"won", 1500, 1000, {L("Bankroll:  "), B("1,500")}, {L("You've won:  "), B("500")}},
      {"lost", 800, 1000, {L("Bankroll:  "), B("800")}, {L("You've lost:  "), R("200")}},
      {"in debt", -250, 0, {L("Bankroll:  "), R("-250")}, {L("You've lost:  "), R("250")}},
      {"a fractional ATM net", 1000, 999.5, {L("Bankroll:  "), B("1,000")}, {L("You've won:  "), B(".50")}},
  };
  for (const StandingCase& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessFrontend fe;
    Session s(fe);
    s.table.BetAmount[0] = c.bankroll;
    s.change.AtmNet = c.atmNet;
    const StatusStrip strip = TableStatus(s);
    EXPECT_EQ(Dump(strip.left[0]), Dump(c.bankrollLine));
    EXPECT_EQ(Dump(strip.left[1]), Dump(c.standingLine));
  }
}

struct DetailCase {
  const char* name;
  int statusBet;
  void (*setUp)(Table&);
  StatusLine line408;
  StatusLine line420;
};

// Available is the bankroll of 1000 less the 90.25 that the test assigns to TotalBets. That total
// is set on its own and is not the sum of the single bets.
const StatusLine kTotals = {L("Total bets:  "), B("90.25"), L("  "), L("  Available:  "), B("909.75")};

TEST(StatusStrip, RightSideShowsTheDetailsOfStatusBet) {
  // Bets 46 and 47 show each other on the second line in place of the totals. Chip stacks sit at
  // 100 plus their number, so 102 is stack 2, and they leave the second line empty.
  const std::vector<DetailCase> cases = {
      {"a bet", 43, [](Table&) {}, {L("Pass Line bet (working):  "), B("25"), L("  ")}, kTotals},
      {"a lay bet keeps the fraction of its vig",
       1,
       [](Table& t) { t.WorkingState[1] = BetState::CalledOff; },
       {L("Lay 4 bet (called OFF):  "), B("40"), L("  "), L("vig: "), B("1.25")},
       kTotals},
      {"a buy bet shows its vig whole",
       37,
       [](Table& t) { t.WorkingState[37] = BetState::CalledOn; },
       {L("Buy 4 bet (called ON):  "), B("25"), L("  "), L("vig:  "), B("1")},
       kTotals},
      {"without Available when negative bankrolls are allowed",
       49,
       [](Table& t) { t.AllowNegativeBankroll = true; },
       {L("Field bet (working):  "), B("0"), L("  ")},
       {L("Total bets:  "), B("90.25"), L("  ")}},
      {"Don't Pass shows its odds",
       46,
       [](Table&) {},
       {L("Don't Pass bet (working):  "), B("0"), L("  ")},
       {L("Don't Pass Odds bet (not working): "), B("30")}},
      {"Don't Pass Odds shows Don't Pass",
       47,
       [](Table& t) { t.BetAmount[46] = 1200; },
       {L("Don't Pass Odds bet (not working):  "), B("30"), L("  ")},
       {L("Don't Pass bet (working): "), B("1200")}},
      {"no bet pointed at", 0, [](Table&) {}, {}, kTotals},
      {"a chip stack in a visible slot", 102, [](Table&) {}, {L("Chip-Stack # 2:  "), B("1234")}, {}},
      {"a chip stack in debt",
       103,
       [](Table& t) { t.BetAmount[103] = -5; },
       {L("Chip-Stack # 3:  "), R("-5")},
       {}},
      {"a hidden chip stack shows nothing", 150, [](Table&) {}, {}, {}},
  };
  for (const DetailCase& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessFrontend fe;
    Session s(fe);
    Table& t = s.table;
    t.AllowNegativeBankroll = false;
    t.BetAmount[0] = 1000;
    t.BetAmount[43] = 25;
    t.BetAmount[1] = 40;
    t.LayVig[1] = 1.25;
    t.BetAmount[37] = 25;
    t.BuyVig[37] = 1.25;
    t.BetAmount[47] = 30;
    t.WorkingState[47] = BetState::NotWorking;
    t.BetAmount[102] = 1234;
    t.BetAmount[150] = 77;
    t.TotalBets = 90.25;
    // Runs after the common amounts are in place, so that a case can override them, as the one
    // that turns AllowNegativeBankroll back on does.
    c.setUp(t);
    s.table.StatusBet = static_cast<int16_t>(c.statusBet);
    const StatusStrip strip = TableStatus(s);
    EXPECT_EQ(Dump(strip.right[0]), Dump(c.line408));
    EXPECT_EQ(Dump(strip.right[1]), Dump(c.line420));
  }
}

TEST(StatusStrip, RecorderSpotShowsTheModeAndNextRoll) {
  const std::vector<std::pair<int16_t, StatusSegment>> cases = {{recorder::kRecording, R("Recording")},
                                                                {recorder::kPlayback, B("Playback")}};
  for (const auto& [mode, shown] : cases) {
    SCOPED_TRACE(mode);
    HeadlessFrontend fe;
    Session s(fe);
    s.recorder.DiceFileMode = mode;
    s.recorder.NextRollRecord = 42;
    // With StatusBet at 88 both right-hand lines go to the dice recorder, so the totals do not
    // appear either.
    s.table.StatusBet = 88;
    const StatusStrip strip = TableStatus(s);
    EXPECT_EQ(Dump(strip.right[0]), Dump({L("Dice Roll Recorder:   "), shown}));
    EXPECT_EQ(Dump(strip.right[1]), Dump({L("Next roll is #"), B("42")}));
  }
}

struct ShowCase {
  const char* name;
  bool boxShown;
  int16_t expectedStatusBet;
};

TEST(StatusStrip, ShowTableStatusFollowsTheAmountBoxElseThePointer) {
  const std::vector<ShowCase> cases = {{"box shown", true, 43}, {"box hidden", false, 46}};
  for (const ShowCase& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessFrontend fe;
    Session s(fe);
    s.table.BetAmount[43] = 25;
    // The box starts with the outdated text 7, which must become bet 43's amount of 25 whether or
    // not the box is shown. Only StatusBet depends on that: it takes the box's bet 43, or else the
    // 46 in HoverBet.
    s.table.amountBox = {c.boxShown, 43, "7", 0, 0};
    s.table.HoverBet = 46;
    ShowTableStatus(s);
    EXPECT_EQ(s.table.amountBox.text, "25");
    EXPECT_EQ(s.table.StatusBet, c.expectedStatusBet);
    EXPECT_EQ(fe.repaints, 1);
  }
}

}  // namespace
}  // namespace rs
