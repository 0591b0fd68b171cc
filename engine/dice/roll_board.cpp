/*
 * Looks up a recent roll in the board's ring and words it as a caption that depends on the point
 * it was rolled against.
 */
#include "dice/roll_board.h"

namespace rs {
namespace {

constexpr const char* kTotalNames[13] = {"",      "",      "Two",  "Three", "Four",      "Five",  "Six",
                                         "Seven", "Eight", "Nine", "Ten",   "Yo eleven", "Twelve"};

bool IsCraps(int total) {
  return total == 2 || total == 3 || total == 12;
}

bool IsPointNumber(int total) {
  return total >= 4 && total <= 10 && total != 7;
}

std::string Lowered(std::string name) {
  // Expects a capital A to Z in front, as the names of the point numbers have.
  name[0] = static_cast<char>(name[0] - 'A' + 'a');
  return name;
}

}  // namespace

BoardRoll RollOnBoard(const RollBoard& board, int age) {
  if (age < 0 || age >= board.count) return {};
  // Adding kSize keeps the dividend from going negative: newest 2 and age 5 give (2 - 5 + 10) % 10
  // = 7.
  return board.rolls[static_cast<size_t>((board.newest - age + RollBoard::kSize) % RollBoard::kSize)];
}

std::string StickCallText(const BoardRoll& roll) {
  const int total = roll.total();
  if (total < 2 || total > 12) return {};
  std::string name = kTotalNames[total];
  if (roll.hard()) name += " the hard way";
  if (roll.point == 0) {
    if (IsPointNumber(total)) return name + ", the point is " + Lowered(kTotalNames[total]);
    if (IsCraps(total)) return name + ", craps";
    return name + ", winner on the line";
  }
  if (total == 7) return "Seven out";
  if (total == roll.point) return name + ", winner! The point is made";
  if (IsCraps(total)) return name + ", craps";
  return name;
}

}  // namespace rs
