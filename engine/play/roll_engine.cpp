#include "play/roll_engine.h"
#include "play/settlement.h"

#include <cstdlib>
#include <string>

#include "automation/evaluate.h"
#include "dice/dice_pictures.h"
#include "dice/dice_roll_file.h"
#include "dice/generators.h"
#include "platform/help_topics.h"
#include "platform/number_format.h"
#include "platform/sound_flags.h"
#include "play/hyper_drive.h"
#include "play/limits.h"
#include "session.h"
#include "session_check.h"
#include "stats/phantom_ledger.h"
#include "stats/statistics.h"
#include "table/adjustments.h"
#include "table/bet_messages.h"
#include "table/catalogue_setup.h"
#include "table/chips.h"
#include "table/message.h"
#include "table/placement.h"
#include "table/table_status.h"

namespace rs {
namespace {

// The stickman's calls in the chosen sound set, by entry.
constexpr int kPassCall = 13;
constexpr int kMissCall = 14;
constexpr int kBarredCall = 15;
constexpr int kHardwayCall = 16;
constexpr int kComingOutCall = 17;

struct Dice {
  int one;
  int two;
  int total;
  bool pair() const { return one == two; }
};

void PlayStickman(Session& s, int entry, int flags) {
  const std::string& file = s.sound.StackSoundFiles[entry];
  if (!file.empty()) s.frontend->PlaySound(file, flags);
}

bool StickmanOn(const Session& s) {
  return !s.run.HyperDriveRunning && s.sound.StackSoundSet != 0 && !s.sound.SoundOff;
}

std::string ResetTableHint() {
  return std::string(1, kCR) + kCR + "Select " + kQuote + "New" + kQuote + " from the " + kQuote + "Game" +
         kQuote + " menu to reset the table.";
}

// The roll counter shares the bank limit; past it no die is rolled, and play stops with its reason.
[[gnu::cold]] void StopAtRollLimit(Session& s) {
  s.run.KeepRolling = false;
  const std::string limit = FormatMoney(s.errors, s.table.BankLimit) + " rolls.";
  if (s.run.HyperDriveRunning) {
    SetStop(s.run, StopCause::RollLimit,
            "Stopped due to reaching the maximum roll limit of " + limit + ResetTableHint());
  } else {
    ShowMessage(s, "Sorry ... you've reached the maximum roll limit of " + limit + ResetTableHint(),
                "Reached Maximum Roll Limit", help_topic::kLimits, msg::kOkNotice);
  }
}

// Checked before every roll, so the check stays inline and the rare stop out of line.
bool RollLimitReached(Session& s) {
  if (s.stats.RollCount[0] < s.table.BankLimit) return false;
  StopAtRollLimit(s);
  return true;
}

void BeginRoll(Session& s) {
  s.dice.DiceAtRest = false;
  BeginRollStatistics(s.stats, s.roll, s.table);
  for (int i = 0; i <= bet::kDontPass; ++i)
    s.table.EstablishedAmount[i] = s.table.BetAmount[i];
  s.roll.PriorRollPoint = s.roll.RollPoint;
  s.roll.RollPoint = s.table.Point;
}

// Dice from the player's setting, the dice roll file or the generator; false when none came.
bool TakeDice(Session& s) {
  if (s.dice.PresetDice) {
    s.dice.PresetDice = false;
    // Dice set from outside are used only when they are dice; otherwise the generator rolls.
    if (InRange(s.dice.DieOne, 1, 6) && InRange(s.dice.DieTwo, 1, 6)) return true;
  }
  // Playback stops the rolling itself, with its reason, at the end of the file or a bad value.
  if (RecorderPlaying(s.recorder)) return ReadPlaybackRoll(s) == PlaybackResult::Roll;
  if (DrawDice(s.dice, s.errors)) return true;
  s.run.KeepRolling = false;  // the generator's own check failed; its error text is recorded
  return false;
}

void AnnounceRoll(Session& s, const Dice& d) {
  if (!s.run.HyperDriveRunning) AnimateDice(s);
  PostRoll(s.roll.board, d.one, d.two, s.roll.RollPoint);
  if (RecorderRecording(s.recorder)) AppendRecordedRoll(s);
  if (StickmanOn(s)) {
    PlayStickman(s, d.total, sound_flags::kWait);
    if (d.pair() && d.one != 1 && d.one != 6) PlayStickman(s, kHardwayCall, sound_flags::kWait);
  }
}

// The line decisions are counted in the hand statistics and called by the stickman.
void CallLineDecision(Session& s, int entry) {
  if (s.sound.StackSoundSet > 0 && StickmanOn(s)) PlayStickman(s, entry, sound_flags::kWait);
}

void Pass(Session& s, bool pointWasOn) {
  RecordPass(s.stats, pointWasOn);
  CallLineDecision(s, kPassCall);
}

void Miss(Session& s, bool pointWasOn) {
  RecordMiss(s.stats, pointWasOn);
  CallLineDecision(s, kMissCall);
}

void BarredMiss(Session& s) {
  RecordBarredMiss(s.stats);
  CallLineDecision(s, kBarredCall);
}

// Stop-list entries 2..16 by the roll: the total, and the hardways.
void TestStopConditions(Session& s, const Dice& d) {
  if (!s.autoPlay.AutoPlayOn || s.run.HyperDriveRunning) return;
  constexpr int kEntryOfTotal[13] = {0, 0, 2, 3, 4, 6, 7, 9, 10, 12, 13, 15, 16};
  const auto& stops = s.autoPlay.StopConditions;
  bool stop = stops[kEntryOfTotal[d.total]];
  if (d.pair() && d.one >= 2 && d.one <= 5) stop = stop || stops[kEntryOfTotal[d.total] + 1];
  if (stop) s.run.KeepRolling = false;
}

// Kept out of the stop test's way: a roll decides the line less often than it tests the stops.
[[gnu::noinline]] void RunLineDecision(Session& s, const SettleStep& step) {
  switch (step.action) {
    case SettleAction::Pass:
      Pass(s, step.pointWasOn);
      break;
    case SettleAction::Miss:
      Miss(s, step.pointWasOn);
      break;
    default:
      BarredMiss(s);
  }
}

// The steps of the roll that are the roll engine's own: the line decision and the stop test, which
// every roll has and which Hyper-Drive passes at once.
void RunLineStep(Session& s, const SettleStep& step) {
  if (step.action != SettleAction::TestStops) {
    RunLineDecision(s, step);
    return;
  }
  TestStopConditions(s, {s.dice.DieOne, s.dice.DieTwo, s.dice.DieOne + s.dice.DieTwo});
}

// A new point: line odds take its ratios; full odds and place-bets-off follow.
void PointEstablished(Session& s) {
  Table& t = s.table;
  SetLineOddsRatios(t);
  if (t.BetAmount[bet::kPassLine] > 0 && t.AutoTakeFullOdds) RemaxOdds(s, bet::kPassLineOdds);
  if (t.BetAmount[bet::kDontPass] > 0 && t.AutoLayFullOdds) {
    DrawBetChips(s, bet::kDontPass);
    RemaxOdds(s, bet::kDontPassOdds);
  }
  if (t.PlaceOffPoint && t.BetAmount[bet::kPassLine] > 0) TakeDownBet(s, bet::kPlace4 + BoxOffset(t.Point));
}

void AfterSettlement(Session& s) {
  Table& t = s.table;
  if (t.Point != s.roll.RollPoint) {
    if (!s.run.HyperDriveRunning) s.run.TableRedrawFlag = true;  // the puck moves
    ApplyPointWorkingStates(t, s.roll.RollTotal);
    if (t.Point != 0) PointEstablished(s);
  }
  if (!s.run.HyperDriveRunning && s.run.TableRedrawFlag) s.frontend->RequestRepaint();
  EndRollStatistics(s.stats, s.history, s.table, s.run.HyperDriveRunning);
  if (std::abs(static_cast<int64_t>(Bankroll(t))) > t.BankLimit) BankLimitReached(s);
  if (s.run.HyperDriveRunning)
    ShowHyperDriveStatus(s);
  else
    ShowTableStatus(s);
  if (s.run.AutoBetActive && !s.autoBet.lines.empty()) RunAutoBet(s);
  s.roll.AmountAfterRoll = t.BetAmount;
  AutoPlay& ap = s.autoPlay;
  if (ap.AutoPlayRollsLeft > 0 && --ap.AutoPlayRollsLeft == 0) {
    if (s.run.HyperDriveRunning && s.run.StopMessage.empty())
      SetStop(s.run, StopCause::RollCount, "Stopped by roll count on Auto-Play screen.");
    s.run.KeepRolling = false;
    ap.AutoPlayRollsLeft = ap.AutoPlayRollCount;
  }
}

// One roll from the dice to the end of its statistics; nothing is settled when no dice came.
void RollOnce(Session& s) {
  if (RollLimitReached(s)) return;
  BeginRoll(s);
  if (!TakeDice(s)) return;
  const Dice d{s.dice.DieOne, s.dice.DieTwo, s.dice.DieOne + s.dice.DieTwo};
  s.roll.RollTotal = static_cast<int16_t>(d.total);
  AnnounceRoll(s, d);
  s.table.Point = static_cast<int16_t>(PointAfterRoll(s.roll.RollPoint, d.total));
  RecordRoll(s.stats, d.one, d.two, s.roll.RollPoint);
  const RollSettlement& r = SettlementOfRoll(s.roll.RollPoint, d.one, d.two, s.table.BarNumber);
  // Nothing the settlement does changes what a phantom wager is decided on, so the roll's phantom
  // decisions are recorded at once.
  RecordPhantomRoll(s.stats, s.table, r.won, r.lost, d.total);
  SettleRoll(s, r, RunLineStep);
  AfterSettlement(s);
  CheckSession(s);
}

// The loop point of automatic play: true to roll again.
bool RollAgain(Session& s) {
  if (s.run.HyperDriveRunning) {
    s.frontend->ProcessEvents();
    if (s.run.KeepRolling) return true;
    EndHyperDrive(s);
    return false;
  }
  if (!s.autoPlay.AutoPlayOn || !s.run.KeepRolling) return false;
  s.frontend->WaitProcessingEvents(s.autoPlay.AutoPlayDelay);
  if (!s.run.KeepRolling) return false;
  if (s.table.Point == 0 && StickmanOn(s) && s.frontend->IsActiveWindow(kMainWindow))
    PlayStickman(s, kComingOutCall, sound_flags::kNoWaitNoCut);
  return true;
}

void LeaveRoll(Session& s) {
  FlushStatistics(s.stats);  // whatever follows may read the statistics
  const bool minimised = s.frontend->MainWindowMinimised();
  if (!minimised && s.run.stopCause == StopCause::DiceFileEnd && !s.run.ScheduleRunning) OfferRewind(s);
  if (!minimised) ClearStop(s.run);
  PlayComingOutCall(s);
  s.roll.InProgress = false;
}

}  // namespace

int PointAfterRoll(int pointBefore, int total) {
  const bool box = InRange(total, 4, 10) && total != 7;
  if (pointBefore == 0) return box ? total : 0;
  return total == pointBefore || total == 7 ? 0 : pointBefore;
}

void PlayComingOutCall(Session& s) {
  if (s.table.Point == 0 && StickmanOn(s)) PlayStickman(s, kComingOutCall, sound_flags::kNoWaitNoCut);
}

void ResolveRoll(Session& s) {
  if (s.roll.InProgress) return;
  if (s.table.amountBox.shown) {
    s.msg.MsgText.clear();
    if (CommitAmountBox(s)) return;
  }
  if (std::abs(static_cast<int64_t>(Bankroll(s.table))) > s.table.BankLimit) {
    BankLimitReached(s);
    // Fast play that cannot roll must still end, or nothing would ever clear it.
    if (s.run.HyperDriveRunning) EndHyperDrive(s);
    return;
  }
  s.run.GameModified = true;
  ClearStop(s.run);
  s.roll.InProgress = true;
  while (true) {
    RollOnce(s);
    if (!RollAgain(s)) break;
  }
  LeaveRoll(s);
}

}  // namespace rs
