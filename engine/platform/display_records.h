// The records the engine hands a frontend to show: the settle window's contents and the chips on
// the table. They sit below the table's state so that the Frontend interface needs nothing above it.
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

// One chip drawn on the table; a record whose BetIndex is 0 has been deleted.
struct ChipRecord {
  int16_t BetIndex = 0;
  int16_t type = 1;  // 1..5 the chips of value 1, 5, 25, 100, 500; 6 the marker for large amounts
  int16_t x = 0;
  int16_t y = 0;
  bool operator==(const ChipRecord&) const = default;
};

}  // namespace rs
