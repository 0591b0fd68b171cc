// Starting a new game: the table emptied, the counters cleared and the beginning bankroll set.
#pragma once

namespace rs {

struct Session;

// Resets the table for a new game; the Game menu's "New" calls it after its own questions.
void NewGame(Session& s);

}  // namespace rs
