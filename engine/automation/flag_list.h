// The flags window without its controls: the rows it lists and the settings made from it. The
// window keeps no copy; it reads and writes the auto-bet flags themselves.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "automation/auto_bet_state.h"
#include "platform/number_format.h"

namespace rs {

struct Session;

// The flag's name + " - True" when it counts as true (states 1 and 11), else + " - False".
std::string FlagRowText(const AutoBetFlag& flag);

// The window's three set buttons, by their index.
enum class FlagSetting : uint8_t { True = 0, False = 1, Toggle = 2 };

// Every selected row (an index into flags; others are ignored) is set: True writes state 1,
// False state 0, Toggle the opposite of the flag's current truth. Rows not selected keep theirs.
void SetFlags(std::vector<AutoBetFlag>& flags, std::span<const int> selectedRows, FlagSetting setting);

// The printed list: its heading lines, then one row per flag.
std::vector<std::string> FlagPrintLines(const Session& s, const CivilTime& now);

}  // namespace rs
