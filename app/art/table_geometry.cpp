/*
 * Builds the ordered list of areas at compile time and derives the regular positions, such as
 * slots, rack chips, number columns and puck places, by small formulas. BuildAreas joins the fixed
 * areas and the hop cells into one array, and the order of that array is part of the data because
 * it settles overlaps. The formulas do not check their arguments, so callers must keep to the
 * ranges given in the header.
 */
#include "art/table_geometry.h"

#include <array>

#include "table/bets.h"

namespace rs::app {
namespace {

// Must equal the two columns of ten rows filled in BuildAreas, because it sizes the array.
constexpr int kHopCells = 20;

// The hop panel's cells, by column and row, as bet indices.
constexpr int kHopGrid[2][10] = {
    {bet::kOver7, 67, 71, 68, 72, 79, 81, 83, 82, bet::kWhirl},
    {bet::kUnder7, 69, 76, 73, 70, 74, 77, 80, 75, 78},
};

// Matches kHopGrid cell by cell; a bet moved there needs its label moved here.
constexpr const char* kHopLabels[2][10] = {
    {"OVER 7", "1-3", "2-2", "1-4", "2-3", "3-6", "4-5", "5-5", "4-6", "WHIRL"},
    {"UNDER 7", "1-5", "3-3", "2-4", "1-6", "2-5", "3-4", "4-4", "2-6", "3-5"},
};

// Only left and right are used; HopCell works out top and bottom from the row.
constexpr Box kHopColumns[2] = {{511, 0, 573, 0}, {574, 0, 635, 0}};

constexpr Box HopCell(int column, int row) {
  const Box c = kHopColumns[column];
  const int top = kHopRowTop + row * kHopRowHeight;
  // The last cell on the left is stretched to the bottom of the panel: row 9 starts at 325 and
  // ends at 372 instead of 350.
  const bool lastLeft = column == 0 && row == 9;
  return {c.left, top, c.right, lastLeft ? kHopLastRowBottom : top + kHopRowHeight};
}

// Bounds are exclusive, so -1 is what brings row or column 0 of the picture inside an area.
constexpr Area kFixedBefore[] = {
    {area::kStickman, {500, -1, 640, 100}, Panel::Any, ""},
    {area::kStickman, {500, kPanelCaptionTop, 640, 392}, Panel::Any, ""},
    {area::kRack, {-1, -1, 32, 440}, Panel::Any, ""},
    {area::kRecorder, kRecorderSpot, Panel::Recorder, ""},
    // The standard proposition panel.
    {bet::kSeven, {500, 100, 639, 142}, Panel::Standard, "SEVEN  4 to 1"},
    {bet::kCraps, {500, 142, 639, 181}, Panel::Standard, "ANY CRAPS  7 to 1"},
    {bet::kHard4, {500, 181, 569, 220}, Panel::Standard, "HARD 4"},
    {bet::kHard6, {569, 181, 639, 220}, Panel::Standard, "HARD 6"},
    {bet::kHard10, {500, 220, 569, 259}, Panel::Standard, "HARD 10"},
    {bet::kHard8, {569, 220, 639, 259}, Panel::Standard, "HARD 8"},
    {bet::kThree, {500, 259, 569, 298}, Panel::Standard, "THREE"},
    {bet::kTwo, {569, 259, 639, 298}, Panel::Standard, "TWO"},
    {bet::kEleven, {500, 298, 569, 337}, Panel::Standard, "ELEVEN"},
    {bet::kTwelve, {569, 298, 639, 337}, Panel::Standard, "TWELVE"},
    {bet::kHorn, {500, 337, 639, 374}, Panel::Standard, "HORN"},
};

// Where boxes meet, the next one starts one less than the last one ends, so no pixel is lost
// between them: COME ends at 250 and FIELD starts at 249, which gives row 249 to COME and row 250
// to FIELD.
constexpr Area kFixedAfter[] = {
    {bet::kPassLine, {31, 52, 95, 250}, Panel::Any, ""},
    {bet::kPassLine, {31, 249, 80, 376}, Panel::Any, ""},
    {bet::kPassLine, {79, 341, 448, 376}, Panel::Any, "PASS LINE"},
    {bet::kPassLineOdds, {79, 375, 448, 404}, Panel::Any, "PASS LINE ODDS"},
    {bet::kCome, {121, 177, 500, 250}, Panel::Any, "COME"},
    {bet::kField, {179, 249, 500, 316}, Panel::Any, "FIELD"},
    {bet::kBig6, {79, 249, 180, 307}, Panel::Any, "BIG 6"},
    {bet::kBig8, {79, 306, 180, 342}, Panel::Any, "BIG 8"},
    {bet::kCandE, {447, 315, 500, 375}, Panel::Any, "C & E"},
    {area::kBuyTool, {33, 12, 64, 46}, Panel::Any, "BUY"},
    {area::kCallOffTool, {65, 12, 96, 46}, Panel::Any, "OFF"},
    {area::kCallOnTool, {97, 12, 128, 46}, Panel::Any, "ON"},
    {area::kDontPassBar, {95, 52, 120, 250}, Panel::Any, ""},
    {area::kDontPassBar, {180, 316, 445, 341}, Panel::Any, "DON'T PASS BAR"},
    {bet::kDontCome, {122, 52, 175, 177}, Panel::Any, "DON'T COME"},
    {area::kNumberBoxes, kNumberBoxArea, Panel::Any, ""},
};

constexpr std::size_t kBefore = std::size(kFixedBefore);
constexpr std::size_t kAfter = std::size(kFixedAfter);
constexpr std::size_t kAreaCount = kBefore + kHopCells + kAfter;

// The fixed areas with the hop cells between the standard panel and the rest.
constexpr std::array<Area, kAreaCount> BuildAreas() {
  std::array<Area, kAreaCount> all{};
  std::size_t n = 0;
  for (const Area& a : kFixedBefore)
    all[n++] = a;
  for (int column = 0; column < 2; ++column)
    for (int row = 0; row < 10; ++row)
      all[n++] = {kHopGrid[column][row], HopCell(column, row), Panel::Hop, kHopLabels[column][row]};
  for (const Area& a : kFixedAfter)
    all[n++] = a;
  return all;
}

constexpr std::array<Area, kAreaCount> kAreas = BuildAreas();

// Exclusive bounds; where bands overlap the later one wins, so the Don't Come point band ends one
// pixel lower than the odds band begins: its chips sit on that line.
constexpr Band kBands[] = {
    {bet::kLay4, 52, 77},        {bet::kDontCome4, 77, 91}, {bet::kDontCome4Odds, 90, 114},
    {bet::kCome4Odds, 115, 140}, {bet::kCome4, 139, 152},   {bet::kPlace4, 152, 177},
};

}  // namespace

std::span<const Area> Areas() {
  return kAreas;
}

// Slots are 51 pixels apart, counted from the bottom: slot 4 gives 27 to 77, slot 1 gives 180 to
// 230.
Box StackSlotBox(int slot) {
  const int top = 28 + (4 - slot) * 51;
  return {3, top - 1, 28, top + 49};
}

Box StackSelectBox(int slot) {
  const int top = 28 + (4 - slot) * 51;
  return {4, top - 1, 28, top + 25};
}

// Chips are 25 pixels apart and the boxes meet without a gap: chip 5 takes rows 234 to 257, while
// chip 4 starts after the bound 258.
Box RackChipBox(int chip) {
  const int top = 234 + (5 - chip) * 25;
  return {4, top - 1, 28, top + 24};
}

Box NumberColumn(int column) {
  // Adjacent columns overlap by one pixel, so their outlines fall on the same line: column 0 spans
  // 175 to 230 and column 1 spans 229 to 284.
  const int left = 176 + column * 54;
  return {left - 1, kNumberBoxArea.top, left + 54, kNumberBoxArea.bottom};
}

std::span<const Band> NumberBands() {
  return kBands;
}

Spot PuckSpot(int point) {
  if (point == 0) return {130, 10};
  // The integer division takes one off for 8, 9 and 10, closing the gap left by 7: point 6 gives x
  // = 292 and point 8 gives 7 * 54 - 32 = 346, one column further.
  return {(point - point / 7) * 54 - 32, 10};
}

}  // namespace rs::app
