// The board beside the table: the last rolls with the point each was rolled against, and the
// stickman's call of a roll as a short caption for a player without sound.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace rs {

struct BoardRoll {
  int8_t one = 0;  // 0: no roll yet
  int8_t two = 0;
  int8_t point = 0;  // the point in effect when it was rolled; 0 on a come-out
  int total() const { return one + two; }
  // A pair of 2s, 3s, 4s or 5s: the hard way.
  bool hard() const { return one == two && one != 1 && one != 6; }
};

struct RollBoard {
  static constexpr int kSize = 10;
  std::array<BoardRoll, kSize> rolls{};  // a ring; `newest` is the last roll
  int8_t newest = kSize - 1;
  int8_t count = 0;
};

// Every roll posts to the board, so this stays inline.
inline void PostRoll(RollBoard& board, int one, int two, int point) {
  board.newest = static_cast<int8_t>(board.newest + 1 < RollBoard::kSize ? board.newest + 1 : 0);
  board.rolls[static_cast<size_t>(board.newest)] = {static_cast<int8_t>(one), static_cast<int8_t>(two),
                                                    static_cast<int8_t>(point)};
  if (board.count < RollBoard::kSize) ++board.count;
}
// The roll `age` rolls ago (0 the last one); a roll of no dice when there are fewer.
BoardRoll RollOnBoard(const RollBoard& board, int age);

// "Eight, the point is eight", "Seven out", "Six the hard way" and the like.
std::string StickCallText(const BoardRoll& roll);

}  // namespace rs
