// The main window's commands on the table, without any widget: a click or key on the picture, the
// busy guard, and the Action menu's table commands. Each calls the engine's rules; the window only
// maps its events onto these and paints afterwards.
#pragma once

#include "dice/dice_combinations.h"

#include <cstdint>

#include "main_window/hit_test.h"

namespace rs {
struct Session;
}

namespace rs::app {

// Asked first by every guarded command while automatic play runs. True when the command must end
// (whatever the answer was).
bool BusyGuard(rs::Session& s);

struct ClickInput {
  bool rightButton = false;
  bool shift = false;
  bool ctrl = false;
  bool alt = false;
  int x = 0;  // in the table's pixel grid
  int y = 0;
  bool setDiceShown = false;  // the set-dice items are in the menu (the stickman then stays quiet)
};

// What the window must do after a click.
enum class ClickEffect {
  None,
  StartDrag,       // the amount in Table::DragAmount was picked up; drag it to another bet
  FocusAmountBox,  // the amount box's commit was refused: give it the focus back
};

// A mouse press on the table at the point of `hit`, busy guard first.
ClickEffect ClickOnTable(rs::Session& s, const Hit& hit, const ClickInput& in);

// The picked-up amount dropped on `target`; returns true when it was dropped on a bet or stack.
bool DropOnTable(rs::Session& s, int target, int x, int y);

// The amount box over bet i: shown text and position (11 pixels left and up of the chip position).
void MoveAmountBox(rs::Session& s, int i);

// The amount box moved to the neighbouring bet of the layout (dx, dy: -1, 0 or 1).
void MoveAmountBoxBy(rs::Session& s, int dx, int dy);
// The neighbour of bet i in the direction, or i itself when there is none.
int NeighbourBet(const rs::Session& s, int i, int dx, int dy);

// Keys on the table that are not arrows: Esc ends recording or playback; Ctrl + key runs a hot-key.
// Returns true when the key was used.
bool KeyOnTable(rs::Session& s, int key, bool ctrl);

// Action menu commands (each after the busy guard, which the caller runs).
void AllBetsOnOff(rs::Session& s, bool on);
void TakeDownAll(rs::Session& s);
void RemoveOne(rs::Session& s, int target);
void BuyCommand(rs::Session& s);
void RemoveCommand(rs::Session& s);
// One of the 21 dice combinations (0 = 1-1 .. 20 = 6-6) rolled now.
void SetDice(rs::Session& s, int combination);

void ToggleHopPanel(rs::Session& s);

// The value of the selected chip (a rack chip or a visible chip stack); 0 when the selection names
// neither, as a damaged game file can leave it.
int32_t SelectedChipValue(const rs::Session& s);

// A full repaint of the table, asked of the frontend.
void FullRepaint(rs::Session& s);

}  // namespace rs::app
