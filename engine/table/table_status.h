// Which bet the status strip describes: the amount box's while it is shown, else the one last
// pointed at. The strip's texts are built above the table (game/status_strip.h).
#pragma once

namespace rs {

struct Session;

// Refreshes the amount box text and StatusBet, then asks for a repaint of the strip.
void ShowTableStatus(Session& s);

}  // namespace rs
