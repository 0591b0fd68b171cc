// Dice chosen by the test, taken by the next roll as the player's own dice setting would be.
#pragma once

#include <cstdint>

#include "play/roll_engine.h"
#include "session.h"

namespace rs::test {

inline void PresetDice(Session& s, int d1, int d2) {
  s.dice.DieOne = static_cast<int16_t>(d1);
  s.dice.DieTwo = static_cast<int16_t>(d2);
  s.dice.PresetDice = true;
}

inline void RollPresetDice(Session& s, int d1, int d2) {
  PresetDice(s, d1, d2);
  ResolveRoll(s);
}

}  // namespace rs::test
