// Where a window goes back to when a game brings its stored place: a place that lies off the
// screen (a game saved on a larger screen or another layout) is pulled back onto it.
#pragma once

#include <cstdint>

namespace rs {

struct ScreenRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;
};

struct ScreenPlace {
  int32_t left = 0;
  int32_t top = 0;
};

// A left at or beyond the screen's right edge, or a window entirely left of the screen, becomes
// 200 from the screen's left; the same for the top against the screen's height.
ScreenPlace StoredPlaceOnScreen(ScreenPlace stored, int32_t windowWidth, int32_t windowHeight,
                                const ScreenRect& screen);

}  // namespace rs
