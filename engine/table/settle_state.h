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
  // The captions of the five handlings; the roll engine changes some for one win, and they come back
  // after every use.
  std::array<std::string, 5> buttonCaptions = {"&Take Bet and Winnings", "&Same Bet - Take Winnings",
                                               "Press 1 &Unit", "&Press - Add Winnings to &Double Bet",
                                               "Par&lay - Add Winnings to Bet"};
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
