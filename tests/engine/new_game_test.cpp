/*
 * Checks what NewGame leaves behind in a session: the bankroll it chooses, the state it clears and
 * the settings it keeps. Each test builds a Session on a HeadlessFrontend, writes the earlier
 * game's values straight into it, calls NewGame once, and then reads the session or the messages
 * the frontend collected. Index 0 of the bet arrays is the bankroll, so it is checked apart from
 * the bets. An answer to the prompt has to be scripted before the call, because NewGame asks for
 * it while it runs.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/new_game.h"
#include "game/status_strip.h"
#include "platform/headless_frontend.h"
#include "session.h"

namespace rs {
namespace {

struct Answer {
  int button;
  std::string text;
};

// The fields up to allowNegative set up the session, and those from prompted on are what NewGame
// must leave. Button 0 accepts the typed text, while button 3 cancels and leaves the old value in
// force.
struct RuleCase {
  const char* name;
  int16_t rule;
  double beginning;
  std::optional<Answer> answer;  // none: the prompt is left at its default
  bool minimised;
  bool allowNegative;
  bool prompted;
  int32_t bankroll;
  // Kept as entered, neither rounded nor clamped: 1000.5 stays 1000.5 while the bankroll becomes
  // 1000, and 99999999999 stays whole while the bankroll stops at kMax.
  double beginningAfter;
  double atmNet;
  // A negative beginning amount turns the setting on, and a setting that was already on stays on.
  bool allowNegativeAfter;
};

// Differs from the beginning amounts in the table, so a carried bankroll can't be mistaken for a
// newly set one.
constexpr int32_t kPrevious = 5000;
constexpr double kPreviousAtm = 3000;
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

TEST(NewGame, BeginningBankrollByRule) {
  const std::vector<RuleCase> cases = {
      {"rule 0 rounds half to even down", 0, 1000.5, {}, false, false, false, 1000, 1000.5, 1000, false},
      {"rule 0 rounds half to even up", 0, 1001.5, {}, false, false, false, 1002, 1001.5, 1002, false},
      {"rule 0 negative allows negative bankrolls", 0, -100, {}, false, false, false, -100, -100, -100, true},
      {"rule 1 takes the answer", 1, 1000, Answer{0, "2500"}, false, false, true, 2500, 2500, 2500, false},
      {"rule 1 default answer", 1, 1000, {}, false, false, true, 1000, 1000, 1000, false},
      {"rule 1 cancel keeps the old value", 1, 1000, Answer{3, "2500"}, false, false, true, 1000, 1000, 1000,
       false},
      {"rule 1 minimised keeps the old value", 1, 1000, {}, true, false, false, 1000, 1000, 1000, false},
      {"rule 1 negative answer", 1, 1000, Answer{0, "-50"}, false, false, true, -50, -50, -50, true},
      {"rule 1 huge answer is clamped", 1, 1000, Answer{0, "99999999999"}, false, true, true, kMax,
       99999999999.0, kMax, true},
      {"rule 2 carries the bankroll", 2, 1000, {}, false, true, false, kPrevious, 1000, kPrevious, true},
      {"rule 3 carries the bankroll and ATM net",
       3,
       1000,
       {},
       false,
       true,
       false,
       kPrevious,
       1000,
       kPreviousAtm,
       true},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessFrontend fe;
    Session s(fe);
    s.table.BetAmount[0] = kPrevious;
    s.change.AtmNet = kPreviousAtm;
    s.change.RequestedChange = 777;  // stale from an earlier bet change
    s.table.AllowNegativeBankroll = c.allowNegative;
    s.game.NewGameBankrollRule = c.rule;
    s.game.BeginningBankroll = c.beginning;
    fe.minimised = c.minimised;
    // Scripted only for the cases that carry an answer; the others show what the prompt's default
    // does, or that a minimised window isn't asked.
    if (c.answer) fe.Script(c.answer->button, c.answer->text);
    NewGame(s);
    // Must stop the test on a mismatch, because messages[0] is read next.
    ASSERT_EQ(fe.messages.size(), c.prompted ? 1u : 0u);
    if (c.prompted) {
      const MessageRequest& m = fe.messages[0];
      EXPECT_EQ(m.text, "Enter your beginning bankroll: ");
      EXPECT_EQ(m.title, "Set Beginning Bankroll");
      EXPECT_EQ(m.helpId, 310);
      EXPECT_EQ(m.flags, 129);
      EXPECT_EQ(m.inputText, "1000") << "pre-filled with the previous answer";
    }
    EXPECT_EQ(s.table.BetAmount[0], c.bankroll);
    // Both roll snapshots have to start at the new bankroll too, or the first roll would be
    // compared with the earlier game's money.
    EXPECT_EQ(s.roll.TableBeforeRoll[0], c.bankroll);
    EXPECT_EQ(s.roll.AmountAfterRoll[0], c.bankroll);
    EXPECT_DOUBLE_EQ(s.game.BeginningBankroll, c.beginningAfter);
    EXPECT_DOUBLE_EQ(s.change.AtmNet, c.atmNet);
    EXPECT_EQ(s.table.AllowNegativeBankroll, c.allowNegativeAfter);
    EXPECT_EQ(s.stats.BankrollHigh, c.bankroll);
    EXPECT_EQ(s.stats.BankrollLow, c.bankroll);
  }
}

// The carried bankroll of 5000 less the carried ATM net of 3000 leaves 2,000 won, so rule 3 must
// not reset AtmNet to the bankroll as rule 2 does.
TEST(NewGame, RuleThreeKeepsCountingWinsFromTheEarlierGame) {
  HeadlessFrontend fe;
  Session s(fe);
  s.table.BetAmount[0] = kPrevious;
  s.change.AtmNet = kPreviousAtm;
  s.game.NewGameBankrollRule = 3;
  NewGame(s);
  const StatusStrip strip = TableStatus(s);
  ASSERT_EQ(strip.left[1].size(), 2u);
  EXPECT_EQ(strip.left[1][0].text, "You've won:  ");
  EXPECT_EQ(strip.left[1][1].text, "2,000");
}

// A table in the middle of a game, with something in every range NewGame touches or keeps.
void PlayedTable(Session& s) {
  Table& t = s.table;
  // Each array gets its own offset, so at one index the values differ: BetAmount[5] is 15 and
  // TableBeforeRoll[5] is 25. A value copied from the wrong array would show.
  for (int i = 0; i < kPositions; ++i) {
    t.BetAmount[i] = 10 + i;
    s.roll.TableBeforeRoll[i] = 20 + i;
    s.roll.AmountAfterRoll[i] = 30 + i;
    t.EstablishedAmount[i] = 40 + i;
    t.BuyVig[i] = 1.5;
    t.LayVig[i] = 2.5;
    t.WorkingState[i] = BetState::CalledOff;
  }
  t.Chips.push_back({43, 1, 354, 360});
  t.Point = 6;
  t.TotalBets = 321;
  s.roll.RollPoint = 6;
  s.roll.PriorRollPoint = 8;
  s.run.StopMessage = "Stopped.";
  s.run.GameModified = true;
  s.run.AutoBetRunning = true;
  s.run.KeepRolling = true;
  s.game.Caption = "Ravelstone - lucky.crp";
  s.game.CurrentGameFile = "lucky.crp";
  s.autoPlay.AutoPlayRollCount = 250;
  s.autoPlay.AutoPlayRollsLeft = 3;
  s.stats.BankrollSum = 12345;
  s.stats.AmountWon = 600;
  s.stats.AmountLost = 400;
}

// True for the bets and the chip stacks. The positions between them, above kBetCount and below
// kChipStack0, must come through a new game unchanged.
bool Cleared(int i) {
  return i <= kBetCount || i >= bet::kChipStack0;
}

TEST(NewGame, ClearsTheGameAndKeepsTheSettings) {
  HeadlessFrontend fe;
  Session s(fe);
  PlayedTable(s);
  s.game.NewGameBankrollRule = 0;
  s.game.BeginningBankroll = 1000;
  s.table.BankLimit = 500000;
  NewGame(s);
  const Table& t = s.table;
  // Starts at 1 because index 0 holds the new bankroll, not 0.
  for (int i = 1; i < kPositions; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(t.BetAmount[i], Cleared(i) ? 0 : 10 + i);
    EXPECT_EQ(s.roll.TableBeforeRoll[i], Cleared(i) ? 0 : 20 + i);
    EXPECT_EQ(s.roll.AmountAfterRoll[i], Cleared(i) ? 0 : 30 + i);
    // Contract amounts are zeroed only up to kDontPass; above it the old 40 + i is still there,
    // although the bets themselves are gone.
    EXPECT_EQ(t.EstablishedAmount[i], i <= bet::kDontPass ? 0 : 40 + i);
    EXPECT_EQ(t.BuyVig[i], IsBuy(i) ? 0 : 1.5);
    EXPECT_EQ(t.LayVig[i], IsLay(i) ? 0 : 2.5);
    // Bets go back to their come-out state, and positions that are not bets keep the CalledOff
    // written by PlayedTable.
    EXPECT_EQ(t.WorkingState[i], IsBet(i) ? t.ComeOutState[i] : BetState::CalledOff);
  }
  EXPECT_EQ(t.EstablishedAmount[0], 0);
  EXPECT_TRUE(t.Chips.empty());
  EXPECT_EQ(t.Point, 0);
  EXPECT_EQ(t.TotalBets, 0);
  EXPECT_EQ(s.roll.RollPoint, 0);
  EXPECT_EQ(s.roll.PriorRollPoint, 0);
  EXPECT_TRUE(s.run.StopMessage.empty());
  EXPECT_FALSE(s.run.GameModified);
  EXPECT_FALSE(s.run.AutoBetRunning);
  EXPECT_FALSE(s.run.KeepRolling);
  EXPECT_EQ(s.game.Caption, "Ravelstone");
  EXPECT_TRUE(s.game.CurrentGameFile.empty());
  // The rolls left are refilled from AutoPlayRollCount, from 3 back to 250.
  EXPECT_EQ(s.autoPlay.AutoPlayRollsLeft, 250);
  EXPECT_EQ(s.stats.BankrollSum, 0);
  EXPECT_EQ(s.stats.AmountWon, 0);
  EXPECT_EQ(s.stats.AmountLost, 0);
  EXPECT_EQ(t.BankLimit, 500000);
  EXPECT_EQ(s.game.BeginningBankroll, 1000);
}

TEST(NewGame, ReseedsOnlyWhenAskedTo) {
  for (const bool reseed : {false, true}) {
    SCOPED_TRACE(reseed);
    HeadlessFrontend fe;
    Session s(fe);
    s.dice.ReseedEachGame = reseed;
    s.dice.AskForSeed = false;
    // Serves as a marker: it is still -1 afterwards unless a new seed was stored.
    s.dice.LastSeed = -1;
    NewGame(s);
    EXPECT_EQ(s.dice.LastSeed != -1, reseed);
  }
}

TEST(NewGame, StopsTheRecorderOnlyWhenItRuns) {
  const std::vector<std::pair<int16_t, std::string>> cases = {
      {recorder::kOff, ""},
      {recorder::kRecording, "Recording stopped.\rRewind for playback?"},
      {recorder::kPlayback, "Playback stopped.\rRewind for playback?"},
  };
  for (const auto& [mode, question] : cases) {
    SCOPED_TRACE(mode);
    HeadlessFrontend fe;
    Session s(fe);
    s.recorder.DiceFileMode = mode;
    NewGame(s);
    std::vector<std::string> asked;
    for (const MessageRequest& m : fe.messages)
      asked.push_back(m.text);
    // Comparing the whole list also shows that nothing else was asked, and that with the recorder
    // off a new game asks nothing.
    EXPECT_EQ(asked, question.empty() ? std::vector<std::string>{} : std::vector<std::string>{question});
  }
}

}  // namespace
}  // namespace rs
