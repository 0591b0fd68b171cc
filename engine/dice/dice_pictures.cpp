/*
 * Turns a roll into calls on the frontend: a sound, four frames of random faces, a fifth with the
 * rolled ones, and then the dice at their home spots if the landing rule asks for it.
 * DicePositions carries the spots from the placing step to the picture. DieOne and DieTwo must
 * hold the roll before the animation starts, since the last frame and the resting picture read
 * them.
 */
#include "dice/dice_pictures.h"

#include <cmath>
#include <cstdlib>

#include "dice/generators.h"
#include "platform/sound_flags.h"
#include "session.h"

namespace rs {

namespace {

constexpr int kFrames = 5;
constexpr int16_t kHomeX1 = 539, kHomeX2 = 579, kRestY = 393, kTumbleY = 390;
constexpr int kDieSize = 32;
// A die this close to the amount box's top-left corner would cover the box.
constexpr int kBoxClearX = 50, kBoxClearY = 32;

struct Spot {
  int16_t x = 0, y = 0;
};

// floor(u * range) + offset with u fresh from the platform generator.
int16_t Uniform(DiceSource& d, int range, int offset) {
  return static_cast<int16_t>(std::floor(static_cast<double>(PlatformUniform(d)) * range) + offset);
}

// Both distances must be under their limits, so two dice exactly 32 apart on one axis only touch
// and do not count as near.
bool Near(Spot a, Spot b, int dx, int dy) {
  return std::abs(a.x - b.x) < dx && std::abs(a.y - b.y) < dy;
}

bool OnAmountBox(const AmountBox& box, Spot p) {
  return box.shown && Near(p, {box.x, box.y}, kBoxClearX, kBoxClearY);
}

Spot Landing(DiceSource& d) {
  Spot p;
  p.x = Uniform(d, 405, 35);
  p.y = Uniform(d, 320, 50);
  return p;
}

// Landing rule 0 uses fixed spots and draws nothing. Under the other rules a spot is drawn again
// until it is clear, so the number of draws from the platform generator can differ from frame to
// frame.
void PlaceTumblingDice(Session& s) {
  DiceSource& d = s.dice;
  if (d.DiceLandingRule == 0) {
    d.DicePositions = {kHomeX1, kTumbleY, kHomeX2, kTumbleY};
    return;
  }
  const AmountBox& box = s.table.amountBox;
  Spot one;
  do {
    one = Landing(d);
  } while (OnAmountBox(box, one));
  Spot two;
  do {
    two = Landing(d);
  } while (OnAmountBox(box, two) || Near(two, one, kDieSize, kDieSize));
  d.DicePositions = {one.x, one.y, two.x, two.y};
}

DicePicture Picture(const DiceSource& d, int16_t face1, int16_t face2) {
  const auto& p = d.DicePositions;
  return {p[0], p[1], p[2], p[3], face1, face2, d.DiceStyle};
}

void PlayDiceSound(Session& s) {
  if (s.sound.SoundOff) return;
  if (const std::string* file = ChosenSoundFile(s.sound.DiceSoundFiles, s.sound.DiceSound)) {
    s.frontend->PlaySound(*file, sound_flags::kNoWait);
  }
}

}  // namespace

void AnimateDice(Session& s) {
  if (s.run.HyperDriveRunning) return;
  DiceSource& d = s.dice;
  PlayDiceSound(s);
  for (int frame = 1; frame < kFrames; ++frame) {
    PlaceTumblingDice(s);
    const int16_t face1 = Uniform(d, 5, 1);
    const int16_t face2 = Uniform(d, 5, 1);
    s.frontend->ShowDiceFrame(Picture(d, face1, face2));
  }
  PlaceTumblingDice(s);
  s.frontend->ShowDiceFrame(Picture(d, d.DieOne, d.DieTwo));
  // Rule 2 leaves the dice where they landed until RestDiceForDecision is called.
  if (d.DiceLandingRule == 0 || d.DiceLandingRule == 1) RestDice(s);
}

void RestDiceForDecision(Session& s) {
  if (!s.dice.DiceAtRest && s.dice.DiceLandingRule == 2) RestDice(s);
}

void RestDice(Session& s) {
  DiceSource& d = s.dice;
  d.DicePositions = {kHomeX1, kRestY, kHomeX2, kRestY};
  d.DiceAtRest = true;
  // The record follows the dice in Hyper-Drive too, so the table is right when drawing resumes.
  if (!s.run.HyperDriveRunning) s.frontend->ShowDiceAtRest(Picture(d, d.DieOne, d.DieTwo));
}

}  // namespace rs
