// Starting a new game: the table emptied, the counters cleared and the beginning bankroll set.
#pragma once

#include <cstdint>

namespace rs {

struct Session;

// Resets the table for a new game; the Game menu's "New" calls it after its own questions.
void NewGame(Session& s);

// A new game that starts with this bankroll whatever the new-game rule says, asking nothing: the
// scheduler's lines that set or carry their bankroll. The generator and the dice roll file in use
// stay as they are, since the line names its own dice.
void NewGameWithBankroll(Session& s, int32_t bankroll);

}  // namespace rs
