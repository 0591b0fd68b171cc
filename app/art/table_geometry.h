// The one geometry table of the drawn layout, in the table picture's own 640 x 440 pixel grid:
// every clickable area with its code and label. The art is drawn from it and the hit test reads
// it, so a box on the felt and the place that answers a click can never drift apart. Chip
// positions come from the engine's catalogue; the tests check that each lies in its bet's area.
#pragma once

#include <span>

namespace rs::app {

inline constexpr int kTableWidth = 640;
inline constexpr int kTableHeight = 440;

// A rectangle whose bounds are all exclusive: a point is inside when left < x < right and
// top < y < bottom. The drawn box is the rectangle's outline.
struct Box {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  constexpr bool Contains(int x, int y) const { return x > left && x < right && y > top && y < bottom; }
  constexpr int Width() const { return right - left; }
  constexpr int Height() const { return bottom - top; }
};

// Codes of areas that are not bets; bets use their BetIndex (1..83).
namespace area {
inline constexpr int kNone = 0;
inline constexpr int kRecorder = 88;
inline constexpr int kBuyTool = 89;
inline constexpr int kCallOffTool = 90;
inline constexpr int kCallOnTool = 91;
inline constexpr int kRack = 95;  // the chip rack and the chip-stack column
// Codes in the unassigned range 84..87: the stickman's corner and the panel caption strip, and two
// areas the hit test resolves further into bets.
inline constexpr int kStickman = 84;
inline constexpr int kDontPassBar = 85;
inline constexpr int kNumberBoxes = 86;
}  // namespace area

// When an area is there: always, with one of the two proposition panels, or while the dice roll
// recorder records or plays back.
enum class Panel { Any, Standard, Hop, Recorder };

struct Area {
  int code;
  Box box;
  Panel panel;
  const char* label;  // the text painted in the box; empty for none
};

// Every area in hit-test order (the first that contains a point wins).
std::span<const Area> Areas();

// The four visible chip-stack slots (slot 1 is the lowest) and the five rack chips (chip 1 is the
// lowest, value 1). Each box spans the hit band; the chip sits at the catalogue's position.
Box StackSlotBox(int slot);    // 1..4: the whole slot
Box StackSelectBox(int slot);  // 1..4: the upper part that selects the stack as the chip
Box RackChipBox(int chip);     // 1..5

// The six columns of the number boxes (4, 5, 6, 8, 9, 10) and their bands, top to bottom.
Box NumberColumn(int column);  // 0..5
struct Band {
  int firstBet;  // the bet of this band on the number 4
  int top;
  int bottom;
};
std::span<const Band> NumberBands();
inline constexpr Box kNumberBoxArea = {176, 52, 500, 177};

// Spots that are not in the area list because they depend on the game.
inline constexpr Box kRecorderSpot = {452, 375, 504, 402};
inline constexpr int kPanelCaptionTop = 374;  // below it the stickman strip toggles the panels

// The hop panel's grid: two columns of ten rows, 25 pixels high, from y = 100.
inline constexpr int kHopRowTop = 100;
inline constexpr int kHopRowHeight = 25;
inline constexpr int kHopLastRowBottom = 372;

// Where the puck stands for a point (0: the "off" place), top-left, and its size.
struct Spot {
  int x;
  int y;
};
Spot PuckSpot(int point);

// Other fixed places of the picture.
inline constexpr Spot kSelectedChipSpot = {23, 415};
inline constexpr Box kStatusStrip = {75, 406, 516, 433};
inline constexpr Spot kFieldTwoMarker = {192, 252};
inline constexpr Spot kFieldTwelveMarker = {389, 252};
inline constexpr int kFieldMarkerWidth = 40;
inline constexpr int kFieldMarkerHeight = 19;
inline constexpr int kSetDiceRowY[2] = {21, 44};
inline constexpr int kSetDiceColumnX[5] = {526, 550, 574, 598, 622};

}  // namespace rs::app
