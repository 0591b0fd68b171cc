// The board of the last rolls and the stickman's call of each roll.
#include <gtest/gtest.h>

#include "dice/roll_board.h"
#include "platform/headless_frontend.h"
#include "play/roll_engine.h"
#include "preset_dice.h"
#include "session.h"

namespace rs {
namespace {

TEST(RollBoard, KeepsTheLastTenNewestFirst) {
  RollBoard board;
  EXPECT_EQ(RollOnBoard(board, 0).total(), 0);
  for (int k = 1; k <= 12; ++k)
    PostRoll(board, 1 + k % 6, 1 + (k / 6) % 6, 0);
  EXPECT_EQ(board.count, RollBoard::kSize);
  EXPECT_EQ(RollOnBoard(board, 0).one, 1 + 12 % 6);  // the last roll
  EXPECT_EQ(RollOnBoard(board, 9).one, 1 + 3 % 6);   // the tenth last
  EXPECT_EQ(RollOnBoard(board, 10).total(), 0);      // gone from the board
}

TEST(RollBoard, StickCallsFollowThePoint) {
  const struct {
    int one, two, point;
    const char* call;
  } cases[] = {
      {4, 4, 0, "Eight the hard way, the point is eight"},
      {3, 5, 0, "Eight, the point is eight"},
      {1, 1, 0, "Two, craps"},
      {5, 6, 0, "Yo eleven, winner on the line"},
      {3, 4, 0, "Seven, winner on the line"},
      {3, 4, 8, "Seven out"},
      {2, 6, 8, "Eight, winner! The point is made"},
      {3, 3, 8, "Six the hard way"},
      {6, 6, 8, "Twelve, craps"},
      {4, 5, 8, "Nine"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(
        StickCallText({static_cast<int8_t>(c.one), static_cast<int8_t>(c.two), static_cast<int8_t>(c.point)}),
        c.call);
  EXPECT_EQ(StickCallText({}), "");
}

// Every roll goes onto the board with the point it was rolled against, Hyper-Drive's too.
TEST(RollBoard, TheRollEnginePostsEveryRoll) {
  HeadlessFrontend frontend;
  Session s(frontend);
  const int dice[][2] = {{2, 3}, {6, 6}, {1, 4}};
  for (const auto& d : dice) {
    test::RollPresetDice(s, d[0], d[1]);
  }
  EXPECT_EQ(s.roll.board.count, 3);
  EXPECT_EQ(StickCallText(RollOnBoard(s.roll.board, 2)), "Five, the point is five");
  EXPECT_EQ(StickCallText(RollOnBoard(s.roll.board, 1)), "Twelve, craps");
  EXPECT_EQ(StickCallText(RollOnBoard(s.roll.board, 0)), "Five, winner! The point is made");
}

}  // namespace
}  // namespace rs
