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

// x, y in the table picture's pixel grid. Nothing is hit while Hyper-Drive runs.
Hit HitTest(const rs::Session& s, int x, int y);

}  // namespace rs::app
