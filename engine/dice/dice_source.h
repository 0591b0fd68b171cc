// Where the dice come from: five interchangeable generators, their seeding, and the dice pictures.
#pragma once

#include <array>
#include <cstdint>

namespace rs {

// State of the published ran1 (three congruential generators and a 97-entry shuffle table).
struct Ran1State {
  double ix1 = 0, ix2 = 0, ix3 = 0;  // whole numbers held in floating point
  std::array<double, 98> r{};        // entries 1..97
  bool initialised = false;
};

// State of the published ran2 (one congruential generator and a 97-entry shuffle table); its
// running value is the caller's argument.
struct Ran2Tables {
  int32_t iy = 0;
  std::array<int32_t, 98> ir{};  // entries 1..97
  bool initialised = false;
};

struct Xoshiro256State {
  std::array<uint64_t, 4> s{};
};

struct Pcg32State {
  uint64_t state = 0;
  uint64_t inc = 1;
};

inline constexpr int kGeneratorCount = 5;

struct DiceSource {
  int16_t RngChoice = 0;  // 0..4 shown as "RNG #1" .. "RNG #5"
  bool AskForSeed = false;
  bool ReseedEachGame = true;
  double Seed = 0;
  double LastSeed = 0;
  int32_t Ran2State = 0;
  Ran1State ran1;
  Ran2Tables ran2;
  Xoshiro256State library;  // the support library's die generator
  Pcg32State platform;      // the platform's uniform generator
  Pcg32State handRoll;      // the dice roll window's random roll, apart from play's generators
  bool handRollSeeded = false;
  int16_t DiceLandingRule = 1;
  int16_t DiceStyle = 1;
  std::array<int16_t, 4> DicePositions = {539, 393, 579, 393};  // x1, y1, x2, y2
  bool DiceAtRest = false;
  int16_t DieOne = 1;
  int16_t DieTwo = 1;
  bool PresetDice = false;
  bool GeneratorFailed = false;  // the generators' internal check failed; rolling stops
};

}  // namespace rs
