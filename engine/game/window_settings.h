// What the windows keep between runs: places, view options and menu checks that travel with the
// game file. The engine only stores them; the desktop table reads and sets them.
#pragma once

#include <cstdint>

namespace rs {

inline constexpr int32_t kWindowMaximised = 2;

struct WindowSettings {
  // The main window.
  int32_t MainLeft = 0;  // pixels on the screen
  int32_t MainTop = 0;
  int32_t MainWindowState = 0;  // kWindowMaximised when maximised
  // Set by loading a game file other than the default game: the desktop moves the main window to
  // MainLeft / MainTop (pulled back onto the screen) and clears it.
  bool MoveToStoredPlace = false;
  bool ShowSetDiceMenu = false;  // the menu check that shows the 21 dice combinations
  int16_t ChipStyle = 1;         // chip artwork set, 1..7

  // The configuration window.
  int16_t ActiveTab = 0;  // 0..5
  bool MouseToButtons = true;
  int16_t PositiveColour = 9;  // palette numbers for printed amounts
  int16_t NegativeColour = 12;
  double AtmAmount = 500;  // the amount last typed in the ATM box

  // The auto-bet window's line-numbers option.
  bool AutoBetLineNumbers = false;

  // The chip-stack window.
  int16_t StackOptionBits = 0;  // 1 list mode, 2 grid lines, 4 show zero values
  int16_t StackScrollPos = 0;

  // The dice roll window.
  int16_t InsertMode = 0;  // 0 insert a roll entered by hand, 1 overwrite
  bool PrintDicePair = false;
  bool PrintRollNumbers = false;
  bool PrintSelectionOnly = false;
  int16_t PrintFontSize = 10;  // 3..20
};

}  // namespace rs
