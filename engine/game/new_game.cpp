/*
 * Starts a game over in two stages: ClearTable empties bets, statistics and chips, then BeginWith
 * sets a bankroll and restarts what is measured from it. NewGame picks the bankroll by the
 * new-game rule, while NewGameWithBankroll is handed one and leaves generator and recorder alone.
 * Both switch off the automatic betting run and continued rolling last.
 */
#include "game/new_game.h"

#include "dice/dice_roll_file.h"
#include "dice/generators.h"
#include "platform/help_topics.h"
#include "platform/money.h"
#include "platform/number_format.h"
#include "session.h"
#include "stats/bankroll_history.h"
#include "stats/statistics.h"
#include "table/holding.h"

namespace rs {

namespace {

constexpr int kLastEstablished = bet::kDontPass;

void ClearAmounts(Session& s) {
  Table& t = s.table;
  for (int i = 0; i < kPositions; ++i) {
    // Both bounds are exclusive, so position kBetCount is still cleared, and so is kChipStack0
    // with what follows it. The same positions are cleared in the two roll arrays, which keeps
    // them in step with the table.
    if (i > kBetCount && i < bet::kChipStack0) continue;  // chip values and tools keep theirs
    t.BetAmount[i] = 0;
    s.roll.TableBeforeRoll[i] = 0;
    s.roll.AmountAfterRoll[i] = 0;
  }
  for (int i = 0; i <= kLastEstablished; ++i)
    t.EstablishedAmount[i] = 0;
}

void ResetBets(Table& t) {
  for (int k = 0; k < 6; ++k) {
    t.LayVig[bet::kLay4 + k] = 0;
    t.BuyVig[bet::kBuy4 + k] = 0;
  }
  // Each bet goes back to its come-out working state, so on or off choices from the last game
  // don't carry over.
  for (int i = 1; i <= kBetCount; ++i)
    t.WorkingState[i] = t.ComeOutState[i];
  // Taken last, because it is worked out from the table: ClearTable has emptied the amounts by the
  // time this runs.
  t.holding = HoldingOf(t);
}

// Pre-filled with the last answer. Only an OK reads the box; an unseen prompt (minimised window)
// answers OK without writing RequestedChange, so the request starts at the default.
void AskBeginningBankroll(Session& s) {
  GameState& g = s.game;
  g.BeginningBankroll =
      AskForNumber(s, "Enter your beginning bankroll: ", "Set Beginning Bankroll", help_topic::kBankroll,
                   PlainNumber(g.BeginningBankroll), InputKind::Amount, g.BeginningBankroll);
}

// An unknown rule falls to the default and behaves like kBeginning. The asked amount stays in
// BeginningBankroll as typed, and the rounded value is what the game starts with.
int32_t StartingBankroll(Session& s, int32_t previous) {
  switch (s.game.NewGameBankrollRule) {
    case bankroll_rule::kAsk:
      AskBeginningBankroll(s);
      return RoundHalfEven(s.game.BeginningBankroll);
    case bankroll_rule::kCarry:
    case bankroll_rule::kCarryAtm:
      return previous;
    default:
      return RoundHalfEven(s.game.BeginningBankroll);
  }
}

// AtmNet is what winnings are measured against. Setting it to the bankroll makes the player even;
// keeping it carries the result on, so a bankroll of 700 with an AtmNet of 500 still counts as 200
// won.
void SetBankroll(Session& s, int32_t bankroll, bool keepAtmNet) {
  s.table.BetAmount[bet::kBankroll] = bankroll;
  s.roll.TableBeforeRoll[bet::kBankroll] = bankroll;
  s.roll.AmountAfterRoll[bet::kBankroll] = bankroll;
  if (!keepAtmNet) s.change.AtmNet = bankroll;
  // A negative start is taken, not refused: the table then has to allow it.
  if (bankroll < 0) s.table.AllowNegativeBankroll = true;
}

// Needs the new bankroll in the table already, so it must follow SetBankroll. High and low both
// start at that figure.
void ResetBankrollFigures(Session& s) {
  const int32_t bankroll = s.table.BetAmount[bet::kBankroll];
  ResetBankrollHistory(s);
  s.stats.BankrollHigh = bankroll;
  s.stats.BankrollLow = bankroll;
  s.stats.BankrollSum = 0;
  s.stats.AmountWon = 0;
  s.stats.AmountLost = 0;
  s.autoPlay.AutoPlayRollsLeft = s.autoPlay.AutoPlayRollCount;
}

void ClearGameFlags(Session& s) {
  ClearStop(s.run);
  s.table.Point = 0;
  s.roll.RollPoint = 0;
  s.roll.PriorRollPoint = 0;
  s.table.TotalBets = 0;
  s.game.Caption = kProgramCaption;
  s.game.CurrentGameFile.clear();
  s.run.GameModified = false;
}

void ClearTable(Session& s) {
  s.table.Chips.clear();
  ClearAmounts(s);
  ResetStatistics(s);
  ResetBets(s.table);
}

void BeginWith(Session& s, int32_t bankroll, bool keepAtmNet) {
  SetBankroll(s, bankroll, keepAtmNet);
  ResetBankrollFigures(s);
  ClearGameFlags(s);
}

}  // namespace

void NewGame(Session& s) {
  // Read before ClearTable, so that the carry rules get the old bankroll whatever the clearing
  // does to the amounts.
  const int32_t previous = s.table.BetAmount[bet::kBankroll];
  ClearTable(s);
  if (s.dice.ReseedEachGame) SeedGenerator(s);
  const int32_t bankroll = StartingBankroll(s, previous);
  BeginWith(s, bankroll, s.game.NewGameBankrollRule == bankroll_rule::kCarryAtm);
  if (RecorderRecording(s) || RecorderPlaying(s)) StopRecorder(s);
  s.run.AutoBetRunning = false;
  s.run.KeepRolling = false;
}

void NewGameWithBankroll(Session& s, int32_t bankroll) {
  ClearTable(s);
  BeginWith(s, bankroll, false);
  s.run.AutoBetRunning = false;
  s.run.KeepRolling = false;
}

}  // namespace rs
