// The five die generators and their seeding. Every roll draws two dice here unless the dice come
// from a dice roll file or were set by the player.
#pragma once

#include <cstdint>
#include <optional>

#include "dice/dice_combinations.h"
#include "dice/dice_source.h"
#include "dice/library_dice.h"

namespace rs {

struct Session;
struct Errors;

// The generator in use: a stored choice outside 0..4 reads as 0.
inline int ActiveGenerator(const DiceSource& d) {
  return d.RngChoice >= 0 && d.RngChoice < kGeneratorCount ? d.RngChoice : 0;
}

// The support library's die generator: one die 1..6, and its seeding.
int16_t RndDicePB(DiceSource& d);
void RndSeedPB(DiceSource& d, int64_t seed);

// The platform's uniform generator: a value in [0, 1), and its seeding (any double, also with a
// fraction, seeds it the same way every time).
float PlatformUniform(DiceSource& d);
void SeedPlatform(DiceSource& d, double seed);

// ran1 and ran2 of Numerical Recipes (first edition). A negative idum, or the first call, rebuilds
// the shuffle table. No value when the table index check fails.
std::optional<double> Ran1(DiceSource& d, int32_t& idum);
std::optional<double> Ran2(DiceSource& d, int32_t& idum);

// DrawDice for RNG #2 to #5, each die drawn on its own.
bool DrawOtherGeneratorsDice(DiceSource& d, Errors& errors);

// Draws DieOne, then DieTwo, from the generator of RngChoice. False when the generator's internal
// check failed: the error text is recorded, GeneratorFailed is set and rolling must stop.
// RNG #1 never fails, and a state that is not all zeros never becomes all zeros, so both of its
// dice are drawn inline with the state checked once and held in registers: the roll's usual
// generator.
inline bool DrawDice(DiceSource& d, Errors& errors) {
  if (ActiveGenerator(d) != 0) return DrawOtherGeneratorsDice(d, errors);
  if (IsZero(d.library)) RndSeedPB(d, 0);
  Xoshiro256State g = d.library;
  d.DieOne = LibraryDie(g);
  d.DieTwo = LibraryDie(g);
  d.library = g;
  d.GeneratorFailed = false;
  return true;
}

// Seeds the generator of RngChoice, from the player's answer when AskForSeed, else from the clock.
void SeedGenerator(Session& s);

// The dice roll window's random roll: DieTwo drawn first, then DieOne. It has its own stream,
// seeded once from the clock, so that quick presses never repeat a roll and the generators of
// play are never disturbed.
DicePair DrawHandRoll(Session& s);

// Seeds the generator of RngChoice with a whole seed, as the seed prompt would take it, so that
// different seeds start different dice as far as the generator's state allows: all 64 bits for
// RNG #1 and RNG #2, the remainder modulo 714025 for RNG #3, modulo 10,000,000 for ran1 and ran2.
void SeedGeneratorWith(Session& s, int64_t seed);

// Program start: generators 3, 2, 1 and 0 seeded from the clock, leaving RngChoice at 0.
void SeedAtStartUp(Session& s);

}  // namespace rs
