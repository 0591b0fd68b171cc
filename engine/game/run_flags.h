// Flags that say what the program is doing right now; automatic play and the windows read them.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace rs {

// Why automatic play stopped, as a value beside the message that tells the player.
enum class StopCause : uint8_t {
  None,             // no stop
  RollCount,        // the Auto-Play roll count
  RollLimit,        // the game's maximum roll count
  DiceFileEnd,      // the played-back dice roll file ran out
  DiceOutOfLimits,  // a played-back roll was not a pair of dice
  BankLimit,        // the bank was broken
  MaxLoss,          // the max loss limit was exceeded
  NoBankroll,       // nothing left to bet with
  AutoBetCommand,   // the program's stop action
  AutoBetMessage,   // the player interrupted auto-betting at a program's message
  AutoBetAbort,     // the program ran too long in one roll
  Interrupted,      // stopped from outside, as by the simulator's Ctrl+C
  Other,            // anything else, e.g. the generator's own check failed
};

struct RunFlags {
  bool KeepRolling = false;                   // automatic rolling continues after this roll
  std::string StopMessage;                    // why Hyper-Drive stopped; empty when none
  StopCause stopCause = StopCause::None;      // what StopMessage says
  std::string LastStopMessage;                // why the last Hyper-Drive run stopped, kept after the roll
  StopCause lastStopCause = StopCause::None;  // what LastStopMessage says
  bool HyperDriveRunning = false;             // nothing is drawn, played or asked
  bool AutoBetRunning = false;                // an auto-bet run is in progress
  bool AutoBetActive = false;                 // automatic betting is switched on
  bool ScheduleRunning =
      false;  // the game scheduler plays its lines; no line's stop is a notice or a question
  bool GameModified = false;
  bool TableRedrawFlag = false;  // a full repaint is due
  double PacingTime = 0;         // seconds since midnight of the last pacing point
};

inline void SetStop(RunFlags& run, StopCause cause, std::string message) {
  run.StopMessage = std::move(message);
  run.stopCause = cause;
}

inline void ClearStop(RunFlags& run) {
  run.StopMessage.clear();
  run.stopCause = StopCause::None;
}

}  // namespace rs
