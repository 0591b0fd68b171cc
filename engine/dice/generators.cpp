#include "dice/generators.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <string>

#include "platform/help_topics.h"
#include "platform/money.h"
#include "session.h"

namespace rs {

namespace {

// --- Seed mixing, shared by the two generators whose inner working is ours ---

uint64_t SplitMix64(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}

// --- PCG32 (XSH RR) ---

uint32_t PcgNext(Pcg32State& g) {
  const uint64_t old = g.state;
  g.state = old * 6364136223846793005ULL + g.inc;
  const auto xorshifted = static_cast<uint32_t>(((old >> 18) ^ old) >> 27);
  return std::rotr(xorshifted, static_cast<int>(old >> 59));
}

float PcgUniform(Pcg32State& g) {
  return static_cast<float>(PcgNext(g) >> 8) * 0x1p-24f;
}

// Seeds PCG32 from 64 bits: the seed's double, or a whole seed too large for a double.
void SeedPcgWord(Pcg32State& g, uint64_t x) {
  const uint64_t start = SplitMix64(x);
  const uint64_t stream = SplitMix64(x);
  g.state = 0;
  g.inc = (stream << 1) | 1;
  PcgNext(g);
  g.state += start;
  PcgNext(g);
}

// -0 and every NaN seed as 0, so that equal-looking seeds give equal sequences.
void SeedPcg(Pcg32State& g, double seed) {
  SeedPcgWord(g, std::bit_cast<uint64_t>(seed == 0 || std::isnan(seed) ? 0.0 : seed));
}

// --- ran1 and ran2, with the book's constants ---

constexpr double kM1 = 259200, kA1 = 7141, kC1 = 54773, kRm1 = 3.8580247E-6;
constexpr double kM2 = 134456, kA2 = 8121, kC2 = 28411, kRm2 = 7.4373773E-6;
constexpr double kM3 = 243000, kA3 = 4561, kC3 = 51349;
constexpr int64_t kM = 714025, kA = 1366, kC = 150889;
constexpr double kRm = 1.4005112E-6;
constexpr int kTableSize = 97;

// fmod of a whole number, at a fraction of its cost: below 2^52 the quotient cannot round across a
// whole number and m times its whole part is exact, so the difference is the exact remainder.
double WholeRemainder(double v, double m) {
  if (std::fabs(v) >= 0x1p52) return std::fmod(v, m);
  return v - m * std::trunc(v / m);
}

// The products stay below 2^31, so the steps are exact in double.
double Step(double x, double a, double c, double m) {
  return WholeRemainder(a * x + c, m);
}

void AdvanceRan1(Ran1State& g) {
  g.ix1 = Step(g.ix1, kA1, kC1, kM1);
  g.ix2 = Step(g.ix2, kA2, kC2, kM2);
}

double Ran1Entry(const Ran1State& g) {
  return (g.ix1 + g.ix2 * kRm2) * kRm1;
}

void BuildRan1(Ran1State& g, int32_t idum) {
  g.initialised = true;
  g.ix1 = std::fmod(kC1 - idum, kM1);
  g.ix1 = Step(g.ix1, kA1, kC1, kM1);
  g.ix2 = std::fmod(g.ix1, kM2);
  g.ix1 = Step(g.ix1, kA1, kC1, kM1);
  g.ix3 = std::fmod(g.ix1, kM3);
  for (int j = 1; j <= kTableSize; ++j) {
    AdvanceRan1(g);
    g.r[j] = Ran1Entry(g);
  }
}

// 64-bit so that a running value from anywhere in the 32-bit range cannot overflow the product.
int64_t Ran2Step(int64_t x) {
  return (kA * x + kC) % kM;
}

void BuildRan2(Ran2Tables& g, int64_t& x) {
  g.initialised = true;
  x = (kC - x) % kM;
  for (int j = 1; j <= kTableSize; ++j) {
    x = Ran2Step(x);
    g.ir[j] = static_cast<int32_t>(x);
  }
  x = Ran2Step(x);
  g.iy = static_cast<int32_t>(x);
}

// --- The dice ---

// ran1 can return a hair above 1 (its rm1 is slightly larger than 1/m1), so the die is clamped; a
// NaN from a damaged state gives 1 rather than an undefined conversion.
int16_t DieFromUniform(double u) {
  const double die = std::floor(u * 6) + 1;
  if (die >= 6) return 6;
  return die >= 1 ? static_cast<int16_t>(die) : int16_t{1};
}

std::optional<int16_t> DieFrom(std::optional<double> u) {
  if (!u) return std::nullopt;
  return DieFromUniform(*u);
}

constexpr double kLcgModulus = 714025;

// Seed <- |(1366 Seed + 150889) mod 714025|, the product-sum made whole (halves to even) first.
double LcgStep(double seed) {
  if (!std::isfinite(seed)) seed = 0;
  // Only a seed beyond ~1e305 could overflow the product; it is whole, so reducing it first keeps
  // the remainder of the exact arithmetic.
  if (std::fabs(seed) > 1e300) seed = std::fmod(seed, kLcgModulus);
  return std::fabs(WholeRemainder(std::nearbyint(1366 * seed + 150889), kLcgModulus));
}

int16_t LcgDie(DiceSource& d) {
  d.Seed = LcgStep(d.Seed);
  return DieFromUniform(d.Seed / kLcgModulus);
}

// One die of RNG #2 to #5 (RNG #1 draws both dice at once below); no value when the check of ran1 or
// ran2 fails.
std::optional<int16_t> OtherGeneratorsDie(DiceSource& d) {
  switch (ActiveGenerator(d)) {
    case 1:
      return DieFromUniform(PlatformUniform(d));
    case 2:
      return LcgDie(d);
    case 3:
      return DieFrom(Ran2(d, d.Ran2State));
    default: {
      int32_t t = 1;  // never negative, so ran1 is never rebuilt by a roll
      return DieFrom(Ran1(d, t));
    }
  }
}

bool GeneratorFailure(DiceSource& d, Errors& errors) {
  d.GeneratorFailed = true;
  RecordErrorText(errors, ActiveGenerator(d) == 3 ? "An error occurred in function Ran2"
                                                  : "An error occurred in function Ran1");
  return false;
}

// --- Seeding ---

constexpr int32_t kRebuildOffset = 10'000'000;

// The argument that rebuilds ran1 or ran2: always negative, whatever the seed.
int32_t RebuildArgumentOf(int64_t n) {
  if (n > -kRebuildOffset && n < kRebuildOffset) return static_cast<int32_t>(n - kRebuildOffset);
  return static_cast<int32_t>((n % kRebuildOffset + kRebuildOffset) % kRebuildOffset - kRebuildOffset);
}

int32_t RebuildArgument(DiceSource& d) {
  const int32_t n = RoundHalfEven(d.Seed);
  d.LastSeed = n;
  return RebuildArgumentOf(n);
}

// Whole seeds up to this size are exact in a double, also once the LCG step multiplies them.
constexpr int64_t kExactLcgSeed = int64_t{1} << 40;
constexpr int64_t kExactDoubleSeed = int64_t{1} << 53;

void RebuildRan(Session& s, int32_t argument) {
  // Only the rebuilt table matters; the value and the temporary are dropped.
  if (ActiveGenerator(s.dice) == 3)
    Ran2(s.dice, argument);
  else
    Ran1(s.dice, argument);
}

// A value that changes with date and time, below 10,000,000 so that the rebuild argument is the
// plain seed - 10,000,000.
double ClockSeed(Frontend& frontend) {
  const ClockReading c = frontend.Clock();
  const int32_t day = (c.day % 100 + 100) % 100;
  return day * 86400.0 + c.secondsSinceMidnight;
}

std::string SeedText(double seed) {
  std::array<char, 32> buf{};
  // Adding 0 turns -0 into 0, which the input box could not show.
  const auto end =
      std::to_chars(buf.data(), buf.data() + buf.size(), seed + 0.0, std::chars_format::general, 15);
  return std::string(buf.data(), end.ptr);
}

constexpr std::array<InputKind, kGeneratorCount> kSeedKinds = {InputKind::SeedRng1or2, InputKind::SeedRng1or2,
                                                               InputKind::SeedRng3, InputKind::SeedRng4or5,
                                                               InputKind::SeedRng4or5};

void AskForSeed(Session& s) {
  s.dice.Seed =
      AskForNumber(s, "Enter a seed value for the random number generator:", "RNG Seed", help_topic::kLimits,
                   SeedText(s.dice.LastSeed), kSeedKinds[ActiveGenerator(s.dice)], s.dice.Seed);
}

}  // namespace

int16_t RndDicePB(DiceSource& d) {
  if (IsZero(d.library)) RndSeedPB(d, 0);
  return LibraryDie(d.library);
}

void RndSeedPB(DiceSource& d, int64_t seed) {
  auto x = static_cast<uint64_t>(seed);
  for (uint64_t& word : d.library.s)
    word = SplitMix64(x);
}

float PlatformUniform(DiceSource& d) {
  return PcgUniform(d.platform);
}

void SeedPlatform(DiceSource& d, double seed) {
  SeedPcg(d.platform, seed);
}

std::optional<double> Ran1(DiceSource& d, int32_t& idum) {
  Ran1State& g = d.ran1;
  if (idum < 0 || !g.initialised) {
    BuildRan1(g, idum);
    idum = 1;
  }
  AdvanceRan1(g);
  g.ix3 = Step(g.ix3, kA3, kC3, kM3);
  const double j = 1 + std::trunc(97 * g.ix3 / kM3);
  if (!(j >= 1 && j <= kTableSize)) return std::nullopt;  // NaN fails too
  double& entry = g.r[static_cast<size_t>(j)];
  const double value = entry;
  entry = Ran1Entry(g);
  return value;
}

std::optional<double> Ran2(DiceSource& d, int32_t& idum) {
  Ran2Tables& g = d.ran2;
  int64_t x = idum;
  if (x < 0 || !g.initialised) BuildRan2(g, x);
  const int64_t j = 1 + 97 * static_cast<int64_t>(g.iy) / kM;
  if (j < 1 || j > kTableSize) {
    idum = static_cast<int32_t>(x);
    return std::nullopt;
  }
  x = Ran2Step(x);
  idum = static_cast<int32_t>(x);
  g.iy = g.ir[static_cast<size_t>(j)];
  g.ir[static_cast<size_t>(j)] = idum;
  return g.iy * kRm;
}

bool DrawOtherGeneratorsDice(DiceSource& d, Errors& errors) {
  const std::optional<int16_t> one = OtherGeneratorsDie(d);
  if (!one) return GeneratorFailure(d, errors);
  d.DieOne = *one;
  const std::optional<int16_t> two = OtherGeneratorsDie(d);
  if (!two) return GeneratorFailure(d, errors);
  d.DieTwo = *two;
  d.GeneratorFailed = false;
  return true;
}

void SeedGenerator(Session& s) {
  DiceSource& d = s.dice;
  if (d.AskForSeed) {
    AskForSeed(s);
  } else {
    d.Seed = ClockSeed(*s.frontend);
  }
  d.LastSeed = d.Seed;
  switch (ActiveGenerator(d)) {
    case 0:
      RndSeedPB(d, RoundHalfEven(d.Seed));
      break;
    case 1:
      SeedPlatform(d, d.Seed);
      break;
    case 2:
      LcgDie(d);
      break;
    default:
      RebuildRan(s, RebuildArgument(d));
      break;
  }
}

void SeedGeneratorWith(Session& s, int64_t seed) {
  DiceSource& d = s.dice;
  d.Seed = d.LastSeed = static_cast<double>(seed);
  const bool exact = seed > -kExactDoubleSeed && seed < kExactDoubleSeed;
  switch (ActiveGenerator(d)) {
    case 0:
      RndSeedPB(d, seed);
      break;
    case 1:
      // Beyond 2^53 neighbouring seeds share a double; their bits keep them apart.
      if (exact)
        SeedPlatform(d, d.Seed);
      else
        SeedPcgWord(d.platform, static_cast<uint64_t>(seed));
      break;
    case 2:
      // The step works modulo 714025, so a seed too large for exact doubles gives its remainder.
      if (seed <= -kExactLcgSeed || seed >= kExactLcgSeed) d.Seed = static_cast<double>(seed % kM);
      LcgDie(d);
      break;
    default:
      RebuildRan(s, RebuildArgumentOf(seed));
      break;
  }
}

void SeedAtStartUp(Session& s) {
  const bool ask = s.dice.AskForSeed;
  s.dice.AskForSeed = false;
  for (const int16_t choice : std::array<int16_t, 4>{3, 2, 1, 0}) {
    s.dice.RngChoice = choice;
    SeedGenerator(s);
  }
  s.dice.AskForSeed = ask;
}

DicePair DrawHandRoll(Session& s) {
  DiceSource& d = s.dice;
  if (!d.handRollSeeded) {
    SeedPcg(d.handRoll, ClockSeed(*s.frontend));
    d.handRollSeeded = true;
  }
  const int16_t dieTwo = DieFromUniform(PcgUniform(d.handRoll));
  const int16_t dieOne = DieFromUniform(PcgUniform(d.handRoll));
  return {dieOne, dieTwo};
}

}  // namespace rs
