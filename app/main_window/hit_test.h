// What lies under a point of the table picture: the bet (or tool, rack, stickman corner, chip stack)
// a click acts on, and the help topic F1 opens there.
#pragma once

namespace rs {
struct Session;
}

namespace rs::app {

struct Hit {
  int code = 0;         // a BetIndex, a chip stack's index, or one of the area codes; 0 for none
  int helpContext = 0;  // the help topic of the point
};

// The help topic of the chip-stack column and of the dice roll recorder spot.
inline constexpr int kChipStackHelp = 330;
inline constexpr int kRecorderHelp = 210;
inline constexpr int kPanelCaptionHelp = 275;
// The chip rack and the selected-chip square below it; the puck; the dice.
inline constexpr int kRackHelp = 96;
inline constexpr int kPuckHelp = 95;
inline constexpr int kDiceHelp = 205;

// x, y in the table picture's pixel grid. Nothing is hit while Hyper-Drive runs.
Hit HitTest(const rs::Session& s, int x, int y);

}  // namespace rs::app
