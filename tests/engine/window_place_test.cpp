#include "game/window_place.h"

#include <gtest/gtest.h>

namespace rs {
namespace {

TEST(WindowPlace, AnOffScreenPlaceIsPulledBack) {
  const ScreenRect screen{0, 0, 1280, 1024};
  const struct {
    ScreenPlace stored;
    ScreenPlace expected;
  } cases[] = {
      {{100, 50}, {100, 50}},        // on the screen
      {{1279, 1023}, {1279, 1023}},  // its corner still on it
      {{1280, 50}, {200, 50}},       // beyond the right edge
      {{-640, 50}, {200, 50}},       // entirely left of the screen
      {{-639, 50}, {-639, 50}},      // one pixel still showing
      {{100, 5000}, {100, 200}},     // below the bottom
      {{100, -500}, {100, 200}},     // entirely above
      {{INT32_MAX, INT32_MIN}, {200, 200}},
  };
  for (const auto& c : cases) {
    const ScreenPlace got = StoredPlaceOnScreen(c.stored, 640, 480, screen);
    EXPECT_EQ(got.left, c.expected.left) << c.stored.left;
    EXPECT_EQ(got.top, c.expected.top) << c.stored.top;
  }
}

TEST(WindowPlace, AScreenNotAtTheOriginCountsFromItsOwnCorner) {
  const ScreenPlace got = StoredPlaceOnScreen({0, -400}, 640, 480, {1920, 100, 1280, 1024});
  EXPECT_EQ(got.left, 1920 + 200);
  EXPECT_EQ(got.top, 100 + 200);
}

}  // namespace
}  // namespace rs
