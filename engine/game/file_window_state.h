// What the file window leaves behind for the rest of the program: where it opens next time, and
// the paths it chose for the windows that asked for one.
#pragma once

#include <string>

namespace rs {

// The four file cells of the game scheduler's current row.
struct SchedulerFileCells {
  std::string Game;
  std::string DiceRoll;
  std::string AutoBet;
  std::string Save;
};

struct FileChoices {
  std::string LastFileFolder;    // folder shown when the window opens, ending in "/"; empty: the data folder
  std::string LastFileNameText;  // text put into the name box when the window opens
  std::string ScheduleFileName;  // the game schedule file last chosen (nothing is read from it)
  // Selections, for the calling window to take into its box or cell.
  std::string WaveFileBox;    // the sound file box of the auto-bet editor
  std::string HotKeyFileBox;  // the file box of the hot-key window
  SchedulerFileCells SchedulerCells;
};

}  // namespace rs
