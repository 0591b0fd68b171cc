// A winning bet being settled, and the settle window's contents when the player is asked.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/display_records.h"

namespace rs {

struct Settlement {
  int16_t SettledBet = 0;
  double NetPayoff = 0;
  bool TakeOnly = false;
  double PressUnit = 0;
  int16_t LastSettleButton = 0;
  SettleWindow window;
};

}  // namespace rs
