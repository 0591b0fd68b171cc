// The two-line status strip at the bottom of the table: how the player stands, and the details of
// one bet. The engine gives the texts and colours; the frontend paints them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace rs {

struct Session;

// Palette numbers of the strip's texts.
namespace strip_colour {
inline constexpr int16_t kLabel = 0;      // black
inline constexpr int16_t kPositive = 9;   // light blue
inline constexpr int16_t kNegative = 12;  // light red
}  // namespace strip_colour

struct StatusSegment {
  std::string text;
  int16_t colour = strip_colour::kLabel;
};

using StatusLine = std::vector<StatusSegment>;

// Line 0 is drawn at y = 408, line 1 at y = 420; the left side starts at x = 80, the right at 225.
struct StatusStrip {
  std::array<StatusLine, 2> left;
  std::array<StatusLine, 2> right;
};

inline constexpr int kStripLeftX = 80;
inline constexpr int kStripRightX = 225;
inline constexpr int kStripLineY[2] = {408, 420};
// A chip-stack note is shown cut to its longest beginning narrower than this (a frontend measure).
inline constexpr int kStackNoteWidth = 292;

// The strip as data, for StatusBet as it stands.
StatusStrip TableStatus(Session& s);

}  // namespace rs
