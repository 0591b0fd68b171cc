// The program's start and end as the engine sees them: everything but the windows. The desktop
// table and the simulator call these around their own windows and output.
#pragma once

#include <system_error>

namespace rs {

struct Session;

inline constexpr const char* kUnableToContinueTitle = "Unable to Continue";

struct StartupOutcome {
  // More than five errors: the program shows `message` under kUnableToContinueTitle and ends.
  bool unableToContinue = false;
  std::string message;
};

// Seeds the generators from the clock, sets the start-up defaults, finds the sound sets and the
// hot-key file, creates the data folder on first use and loads its "default.crp", then keeps the
// loaded auto-bets as "active.tmp". Each failed step is recorded in the last-error text and play
// goes on; `s.folders` must be set first.
StartupOutcome StartProgram(Session& s);

struct ExitOutcome {
  bool saved = false;     // "default.crp" was written; when not, the previous file is untouched
  std::error_code error;  // why the save failed
};

// Saves the game as "default.crp", then leaves as RemoveScratchFiles does. A failed save leaves
// everything as it was, so that the player may try again or leave anyway.
ExitOutcome EndProgram(Session& s);

// The last step of leaving: the dice roll file closed, "copyfile.rll" and "active.tmp" removed.
void RemoveScratchFiles(Session& s);

}  // namespace rs
