// Flags that say what the program is doing right now; automatic play and the windows read them.
#pragma once

#include <string>

namespace rs {

struct RunFlags {
  bool KeepRolling = false;        // automatic rolling continues after this roll
  std::string StopMessage;         // why Hyper-Drive stopped; empty when none
  std::string LastStopMessage;     // why the last Hyper-Drive run stopped, kept after the roll ends
  bool HyperDriveRunning = false;  // nothing is drawn, played or asked
  bool AutoBetRunning = false;     // an auto-bet run is in progress
  bool AutoBetActive = false;      // automatic betting is switched on
  bool GameModified = false;
  bool TableRedrawFlag = false;  // a full repaint is due
  double PacingTime = 0;         // seconds since midnight of the last pacing point
};

}  // namespace rs
