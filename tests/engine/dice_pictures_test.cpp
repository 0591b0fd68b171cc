/*
 * Checks how a roll is shown: AnimateDice sends a short run of dice pictures to the front end,
 * ends on the rolled faces and, depending on the landing rule, either leaves the dice where they
 * fell or puts them back at their home place. The headless front end records every picture and
 * sound, and the tests read those records. Positions and passing faces come from the platform
 * generator, which is seeded with a fixed value so that runs repeat. The faces of the roll must be
 * drawn before the animation starts, because the last frame shows them.
 */
#include "dice/dice_pictures.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "dice/generators.h"
#include "platform/headless_frontend.h"
#include "session.h"

namespace rs {
namespace {

struct DiceTable {
  HeadlessFrontend frontend;
  Session s{frontend};

  explicit DiceTable(int16_t rule) {
    s.dice.DiceLandingRule = rule;
    s.dice.DiceStyle = 4;
    SeedPlatform(s.dice, 2024);
  }

  // One roll's dice as the roll engine makes them: drawn, then animated.
  void Roll() {
    s.dice.DiceAtRest = false;
    // A failed assertion here leaves only Roll, not the calling test, so that test carries on
    // without an animation for this roll.
    ASSERT_TRUE(DrawDice(s.dice, s.errors));
    AnimateDice(s);
  }
};

bool InFace(int face, int top) {
  return face >= 1 && face <= top;
}

TEST(DicePictures, FiveFramesEndingWithTheRoll) {
  for (const int16_t rule : {int16_t{0}, int16_t{1}, int16_t{2}, int16_t{3}}) {
    DiceTable t(rule);
    t.s.dice.RngChoice = 1;
    for (int roll = 0; roll < 50; ++roll) {
      // The front end keeps adding frames, so the count of five holds for one roll only if the
      // list is emptied first.
      t.frontend.diceFrames.clear();
      t.Roll();
      const std::vector<DicePicture>& frames = t.frontend.diceFrames;
      ASSERT_EQ(frames.size(), 5u);
      for (int f = 0; f < 4; ++f) {
        // Passing frames draw from five faces, so a six can appear only in the final frame.
        EXPECT_TRUE(InFace(frames[f].face1, 5) && InFace(frames[f].face2, 5)) << "frame " << f + 1;
      }
      EXPECT_EQ(frames[4].face1, t.s.dice.DieOne);
      EXPECT_EQ(frames[4].face2, t.s.dice.DieTwo);
      for (const DicePicture& p : frames) {
        EXPECT_EQ(p.style, 4);
        if (rule == 0) {
          // Under rule 0 the dice do not travel: all frames use one fixed place, 3 pixels above
          // the resting place at y 393.
          EXPECT_EQ(std::vector<int>({p.x1, p.y1, p.x2, p.y2}), std::vector<int>({539, 390, 579, 390}));
          continue;
        }
        // Inside the table's felt, and the dice never on top of each other.
        for (const auto& [x, y] : {std::pair<int, int>{p.x1, p.y1}, {p.x2, p.y2}}) {
          EXPECT_TRUE(x >= 35 && x <= 439 && y >= 50 && y <= 369) << x << "," << y;
        }
        // Dice overlap only when they are closer than 32 pixels in both directions; being close in
        // one alone is allowed.
        EXPECT_FALSE(std::abs(p.x1 - p.x2) < 32 && std::abs(p.y1 - p.y2) < 32);
      }
    }
  }
}

TEST(DicePictures, LandingRules) {
  struct Case {
    int16_t rule;
    bool rests;
  };
  for (const Case c : {Case{0, true}, Case{1, true}, Case{2, false}, Case{3, false}}) {
    DiceTable t(c.rule);
    t.Roll();
    const DicePicture& last = t.frontend.diceFrames.back();
    EXPECT_EQ(t.s.dice.DiceAtRest, c.rests) << c.rule;
    // Fatal, so that back() below is never called on an empty list.
    ASSERT_EQ(t.frontend.diceAtRest.size(), c.rests ? 1u : 0u) << c.rule;
    const std::array<int16_t, 4> landed = {last.x1, last.y1, last.x2, last.y2};
    const std::array<int16_t, 4> home = {539, 393, 579, 393};
    // The stored positions must follow what is on screen: home once the dice have been put back,
    // otherwise the place of the last frame.
    EXPECT_EQ(t.s.dice.DicePositions, c.rests ? home : landed) << c.rule;
    if (!c.rests) continue;
    const DicePicture& rest = t.frontend.diceAtRest.back();
    EXPECT_EQ(std::vector<int>({rest.x1, rest.y1, rest.x2, rest.y2, rest.face1, rest.face2, rest.style}),
              std::vector<int>({539, 393, 579, 393, t.s.dice.DieOne, t.s.dice.DieTwo, 4}));
  }
}

TEST(DicePictures, DiceKeepOffTheAmountBox) {
  // The zone is hit often enough without the rule that its absence would show.
  for (const bool shown : {false, true}) {
    DiceTable t(3);
    t.s.table.amountBox = {shown, 43, "", 200, 200};
    int onBox = 0;
    for (int roll = 0; roll < 400; ++roll)
      t.Roll();
    // Frames are not cleared between rolls, so this looks at all 2000 pictures. A die counts as on
    // the box when it is within 50 pixels across and 32 down of its position.
    for (const DicePicture& p : t.frontend.diceFrames) {
      onBox += std::abs(p.x1 - 200) < 50 && std::abs(p.y1 - 200) < 32;
      onBox += std::abs(p.x2 - 200) < 50 && std::abs(p.y2 - 200) < 32;
    }
    EXPECT_EQ(onBox == 0, shown);
  }
}

TEST(DicePictures, FirstFrameDrawsAsWritten) {
  // x then y of the first die, then of the second, then the two faces; the second die is drawn
  // again while it lies within 32 pixels of the first.
  DiceTable t(1);
  // A copy of the dice state taken before the animation, so the same random numbers can be drawn
  // here without using up the real ones.
  DiceSource replay = t.s.dice;
  const auto u = [&replay](int range, int offset) {
    // Maps a number from 0 up to but not including 1 onto whole pixels: with range 405 and offset
    // 35, 0.5 gives 202 + 35 = 237, and the results run from 35 to 439.
    return static_cast<int>(std::floor(static_cast<double>(PlatformUniform(replay)) * range)) + offset;
  };
  const int x1 = u(405, 35), y1 = u(320, 50);
  int x2 = 0, y2 = 0;
  // Both coordinates are drawn again, even if only one is to blame; redrawing one would shift
  // every later number.
  do {
    x2 = u(405, 35);
    y2 = u(320, 50);
  } while (std::abs(x2 - x1) < 32 && std::abs(y2 - y1) < 32);
  const int face1 = u(5, 1), face2 = u(5, 1);
  AnimateDice(t.s);
  const DicePicture& p = t.frontend.diceFrames.front();
  EXPECT_EQ(std::vector<int>({p.x1, p.y1, p.x2, p.y2, p.face1, p.face2}),
            std::vector<int>({x1, y1, x2, y2, face1, face2}));
}

TEST(DicePictures, DiceSound) {
  struct Case {
    bool soundOff;
    int16_t choice;
    size_t sounds;
  };
  // Choices count from 1, so 2 plays the second file. Both 0 and a choice beyond the end of the
  // list stay silent, as does the sound switch.
  for (const Case c : {Case{false, 2, 1}, Case{true, 2, 0}, Case{false, 0, 0}, Case{false, 3, 0}}) {
    DiceTable t(0);
    t.s.sound.SoundOff = c.soundOff;
    t.s.sound.DiceSound = c.choice;
    t.s.sound.DiceSoundFiles = {"/snd/roll.dce", "/snd/shake.dce"};
    AnimateDice(t.s);
    ASSERT_EQ(t.frontend.sounds.size(), c.sounds) << c.soundOff << " " << c.choice;
    if (c.sounds == 1) {
      EXPECT_EQ(t.frontend.sounds[0], std::make_pair(std::string("/snd/shake.dce"), 3));
    }
  }
}

TEST(DicePictures, NothingInHyperDrive) {
  DiceTable t(1);
  t.s.run.HyperDriveRunning = true;
  t.s.sound.DiceSound = 1;
  t.s.sound.DiceSoundFiles = {"/snd/roll.dce"};
  // The comparison spans the whole roll, including DrawDice, so it relies on the default generator
  // choice not drawing from the platform generator.
  const Pcg32State before = t.s.dice.platform;
  t.Roll();
  EXPECT_TRUE(t.frontend.diceFrames.empty());
  EXPECT_TRUE(t.frontend.sounds.empty());
  EXPECT_EQ(t.s.dice.platform.state, before.state);  // the animation drew nothing
  // Resting keeps the record right for when drawing resumes, without drawing.
  t.s.dice.DicePositions = {100, 100, 200, 200};
  RestDice(t.s);
  EXPECT_TRUE(t.frontend.diceAtRest.empty());
  EXPECT_TRUE(t.s.dice.DiceAtRest);
  EXPECT_EQ(t.s.dice.DicePositions, (std::array<int16_t, 4>{539, 393, 579, 393}));
}

}  // namespace
}  // namespace rs
