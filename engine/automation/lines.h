// The auto-bet program: an ordered list of lines, each a condition, an action, a block opener, a
// label or a comment. The same fields, in this order, are the fields of the auto-bet file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rs {

struct AutoBetLine {
  int16_t kind = 0;
  int32_t code = 0;    // condition: comparison code; action: action code; otherwise 0
  std::string text;    // flag, label, message, sound file or chip-stack name, or a source's name
  double amount = 0;   // comparison value, money, percentage, or -1 / 0 for True / False
  int32_t source = 0;  // condition: subject code; action: the "of" operand
  int16_t sourceNumber = 0;
  int16_t spare1 = 0;
  int32_t target = 0;  // condition: second subject; action: what it applies to
  int16_t targetNumber = 0;
  int16_t spare2 = 0;
  bool selected = false;  // not stored in files
  int16_t shade = 0;      // row colour class, not stored in files
  std::string display;    // the line exactly as the list shows it
};

// A program's line count is a 16-bit number in files and windows.
inline constexpr int kMaxAutoBetLines = 32767;

// The lines of a program are numbered from 1 in the window and in files; lines[0] is line 1.
struct AutoBet {
  std::vector<AutoBetLine> lines;
};

}  // namespace rs
