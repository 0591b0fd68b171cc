// The program's start and end as the engine sees them: everything but the windows. The desktop
// table and the simulator call these around their own windows and output.
#pragma once

#include <string>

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
  std::string errorText;  // why the save failed, for the player
};

// Saves the game as "default.crp" and removes the program's scratch files ("copyfile.rll",
// "active.tmp"). A failed save leaves them, so that the player may try again or leave anyway.
ExitOutcome EndProgram(Session& s);

}  // namespace rs
