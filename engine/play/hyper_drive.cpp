/*
 * Starts, reports on and ends fast play by setting run flags around the roll engine's loop.
 * StartHyperDrive raises HyperDriveRunning and KeepRolling, then hands control to ResolveRoll. A
 * stop is only a request: KeepRolling is cleared, the roll in progress is still settled, and the
 * loop then calls EndHyperDrive. Stop reasons gathered meanwhile wait in StopMessage.
 */
#include "play/hyper_drive.h"

#include <cstdlib>
#include <string>

#include "automation/codes.h"
#include "dice/dice_pictures.h"
#include "platform/help_topics.h"
#include "play/limits.h"
#include "play/roll_engine.h"
#include "session.h"
#include "table/bet_messages.h"
#include "table/catalogue_setup.h"
#include "table/chips.h"
#include "table/message.h"

namespace rs {
namespace {

int16_t Notify(Session& s, std::string text, const char* title, int16_t flags) {
  return ShowMessage(s, std::move(text), title, help_topic::kHyperDrive, flags);
}

// Looks for one group of questions per call; value questions count with the yes/no ones. Lines
// that are not actions are skipped.
bool ProgramAsks(const Session& s, bool yesNo) {
  for (const AutoBetLine& line : s.autoBet.lines) {
    if (line.kind != line_kind::kAction) continue;
    if (yesNo && (line.code == action::kYesNoQuestion || line.code == action::kValueQuestion)) return true;
    if (!yesNo && line.code == action::kGetInput) return true;
  }
  return false;
}

void RebuildAllChips(Session& s) {
  for (int i = 1; i <= kBetCount; ++i)
    DrawBetChips(s, i);
  for (int i = bet::kChipStack0; i <= bet::kChipStackLast; ++i)
    DrawBetChips(s, i);
  s.frontend->RequestRepaint();
}

}  // namespace

UnattendedBlock InteractiveAutoBets(const Session& s) {
  if (!s.run.AutoBetActive || s.autoBet.lines.empty()) return UnattendedBlock::None;
  // Tested first, so a program holding both kinds is reported as YesNoQuestion.
  if (ProgramAsks(s, true)) return UnattendedBlock::YesNoQuestion;
  if (ProgramAsks(s, false)) return UnattendedBlock::GetInput;
  return UnattendedBlock::None;
}

std::string UnattendedBlockText(UnattendedBlock block) {
  const std::string lead =
      "Hyper-Drive cannot run with the current Auto-Bets because they contain one or more ";
  switch (block) {
    case UnattendedBlock::YesNoQuestion:
      return lead + "Yes/No questions that must be answered during play.";
    case UnattendedBlock::GetInput:
      return lead + "\"Get Input\" queries that must be answered during play.";
    case UnattendedBlock::None:
      break;
  }
  return {};
}

bool AutoBetsRunUnattended(Session& s) {
  const UnattendedBlock block = InteractiveAutoBets(s);
  if (block == UnattendedBlock::None) return true;
  Notify(s, UnattendedBlockText(block), "Hyper-Drive", msg::kOkNotice);
  return false;
}

void StartHyperDrive(Session& s, HyperDriveSource source) {
  if (source == HyperDriveSource::BankrollWindow) {
    if (s.run.AutoBetRunning) {
      s.run.AutoBetRunning = false;
      s.run.KeepRolling = false;
      return;
    }
    // Widened before abs, since the lowest 32-bit value has no positive counterpart. The limit
    // itself may still play: at 1000, a bankroll of 1000 or -1000 starts, 1001 or -1001 does not.
    if (std::abs(static_cast<int64_t>(Bankroll(s.table))) > s.table.BankLimit) {
      BankLimitReached(s);
      return;
    }
  }
  if (s.run.HyperDriveRunning) {
    s.run.KeepRolling = false;
    return;
  }
  if (source == HyperDriveSource::Scheduler && !AutoBetsRunUnattended(s)) return;
  s.run.HyperDriveRunning = true;
  s.frontend->HyperDriveChanged(true);
  // A zero count becomes the bank limit, which also caps the rolls. AutoPlayRollsLeft, the figure
  // counted down, is not set here.
  if (s.autoPlay.AutoPlayRollCount == 0) s.autoPlay.AutoPlayRollCount = s.table.BankLimit;
  // Must be up before ResolveRoll, or the run would end after a single roll.
  s.run.KeepRolling = true;
  ResolveRoll(s);
}

void ShowHyperDriveStatus(Session& s) {
  const int32_t rolls = s.stats.RollCount[0];
  // A rate below 1 counts as 1, avoiding division by zero: 300 rolls show 3 hours at 100 per hour,
  // but 300 hours at 0.
  const int32_t perHour = s.stats.RollsPerHour < 1 ? 1 : s.stats.RollsPerHour;
  s.frontend->ShowHyperDriveStatus({rolls, static_cast<double>(rolls) / perHour, Bankroll(s.table),
                                    s.stats.BankrollHigh, s.stats.BankrollLow});
}

void EndHyperDrive(Session& s) {
  s.run.HyperDriveRunning = false;
  // Kept because RunScheduledLine reads the reason after the run has returned.
  s.run.LastStopMessage = s.run.StopMessage;
  s.run.lastStopCause = s.run.stopCause;
  if (s.frontend->MainWindowMinimised()) s.game.Caption = "Ravelstone Hyper-Drive Stopped";
  // A schedule reports each line's stop in its results row and goes on with the next line.
  if (!s.run.StopMessage.empty() && !s.run.ScheduleRunning)
    Notify(s, s.run.StopMessage, "Hyper-Drive Stopped", msg::kOkNotice);
  s.frontend->HyperDriveChanged(false);
  RebuildAllChips(s);
  RestDice(s);  // nothing drew the dice while it ran: they would still show an older roll
}

bool AskToStopHyperDrive(Session& s) {
  if (Notify(s, "Do you want to stop Hyper-Drive?", "Hyper-Drive Active", msg::kYesNoDefaultNo) !=
      msg::kAnswerYes)
    return false;
  // The run is still active on return; the roll loop ends it later.
  s.run.KeepRolling = false;
  return true;
}

}  // namespace rs
