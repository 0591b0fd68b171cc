// A winning bet being settled, and the settle window's contents when the player is asked.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace rs {

struct SettleRow {
  std::string caption;
  std::string value;  // "$" and the amount
  bool shown = false;
  bool last = false;  // the row filled last; the window ends below it
};

struct SettleWindow {
  std::string caption = "* * *  Winner  * * *";
  std::array<SettleRow, 5> rows;
  std::array<std::string, 5> buttonCaptions;
  std::array<bool, 5> buttonEnabled = {true, true, true, true, true};
  int32_t heightTwips = 0;  // 0: sized by the layout
};

struct Settlement {
  int16_t SettledBet = 0;
  double NetPayoff = 0;
  bool TakeOnly = false;
  double PressUnit = 0;
  int16_t LastSettleButton = 0;
  SettleWindow window;
};

}  // namespace rs
