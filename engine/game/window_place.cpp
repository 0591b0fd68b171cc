/*
 * Checks each axis on its own, so a window off the screen sideways keeps its stored top.
 */
#include "game/window_place.h"

namespace rs {
namespace {

constexpr int32_t kPulledBack = 200;

int32_t OnScreen(int32_t place, int32_t size, int32_t screenStart, int32_t screenSize) {
  const int64_t offset = static_cast<int64_t>(place) - screenStart;
  // With a screen starting at 0 and a window 800 wide, -800 is pulled back to 200, while -799
  // still shows one pixel and stays.
  if (offset >= screenSize || offset + size <= 0) return screenStart + kPulledBack;
  return place;
}

}  // namespace

ScreenPlace StoredPlaceOnScreen(ScreenPlace stored, int32_t windowWidth, int32_t windowHeight,
                                const ScreenRect& screen) {
  return {OnScreen(stored.left, windowWidth, screen.left, screen.width),
          OnScreen(stored.top, windowHeight, screen.top, screen.height)};
}

}  // namespace rs
