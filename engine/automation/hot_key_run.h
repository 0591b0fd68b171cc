// Running the auto-bet program bound to a hot-key: once, without changing the player's program.
#pragma once

namespace rs {

struct Session;

// Ctrl + key on the table. The bound file's program runs once; afterwards the player's own program
// is the program again. Returns false when no entry has the key (nothing happens then).
bool RunHotKey(Session& s, char key);

}  // namespace rs
