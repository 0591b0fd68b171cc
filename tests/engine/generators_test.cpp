#include "dice/generators.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless_frontend.h"
#include "session.h"

namespace rs {
namespace {

// Plain transcriptions of the book's ran1 and ran2, kept apart from the engine's: 64-bit integers
// throughout, the table index check returning no value like the book's PAUSE.
struct ReferenceRan1 {
  long long ix1 = 0, ix2 = 0, ix3 = 0;
  double r[98] = {};
  bool iff = false;

  std::optional<double> Next(long long& idum) {
    const double rm1 = 3.8580247E-6, rm2 = 7.4373773E-6;
    if (idum < 0 || !iff) {
      iff = true;
      ix1 = (54773 - idum) % 259200;
      ix1 = (7141 * ix1 + 54773) % 259200;
      ix2 = ix1 % 134456;
      ix1 = (7141 * ix1 + 54773) % 259200;
      ix3 = ix1 % 243000;
      for (int j = 1; j <= 97; ++j) {
        ix1 = (7141 * ix1 + 54773) % 259200;
        ix2 = (8121 * ix2 + 28411) % 134456;
        r[j] = (static_cast<double>(ix1) + static_cast<double>(ix2) * rm2) * rm1;
      }
      idum = 1;
    }
    ix1 = (7141 * ix1 + 54773) % 259200;
    ix2 = (8121 * ix2 + 28411) % 134456;
    ix3 = (4561 * ix3 + 51349) % 243000;
    const long long j = 1 + (97 * ix3) / 243000;
    if (j > 97 || j < 1) return std::nullopt;
    const double value = r[j];
    r[j] = (static_cast<double>(ix1) + static_cast<double>(ix2) * rm2) * rm1;
    return value;
  }
};

struct ReferenceRan2 {
  long long iy = 0;
  long long ir[98] = {};
  bool iff = false;

  std::optional<double> Next(long long& idum) {
    if (idum < 0 || !iff) {
      iff = true;
      idum = (150889 - idum) % 714025;
      for (int j = 1; j <= 97; ++j) {
        idum = (1366 * idum + 150889) % 714025;
        ir[j] = idum;
      }
      idum = (1366 * idum + 150889) % 714025;
      iy = idum;
    }
    const long long j = 1 + (97 * iy) / 714025;
    if (j > 97 || j < 1) return std::nullopt;
    idum = (1366 * idum + 150889) % 714025;
    iy = ir[j];
    ir[j] = idum;
    return static_cast<double>(iy) * 1.4005112E-6;
  }
};

// Large positive first arguments drive both books' generators negative, so some of these end in
// the index check; the engine must agree on that too.
// The seeding arguments of seeds from 10,000,000 on are -10,000,000 .. -1.
const std::vector<int32_t> kIdumSeeds = {-1,       -12345,    -19999999, -10000000, -4999877,     0,
                                         1,        54773,     54774,     150889,    150890,       9999999,
                                         10000000, 123456789, INT32_MAX, INT32_MIN, INT32_MIN + 1};

// Follows one seed for a while; midway a large positive argument (a running value from a file)
// must only step, and a negative one re-initialises as seeding does.
template <typename Reference, typename Engine>
void ExpectSameSequence(int32_t seed, Engine engine) {
  DiceSource d;
  Reference ref;
  int32_t idum = seed;
  long long refIdum = seed;
  for (int i = 0; i < 600; ++i) {
    if (i == 200) {
      idum = INT32_MAX;
      refIdum = INT32_MAX;
    }
    if (i == 400) {
      idum = -7777;
      refIdum = -7777;
    }
    const std::optional<double> want = ref.Next(refIdum);
    const std::optional<double> got = engine(d, idum);
    ASSERT_EQ(got.has_value(), want.has_value()) << "seed " << seed << " call " << i;
    if (!want) return;
    ASSERT_EQ(*got, *want) << "seed " << seed << " call " << i;
    ASSERT_EQ(idum, refIdum) << "seed " << seed << " call " << i;
  }
}

TEST(GeneratorsRan, Ran1MatchesTheBook) {
  for (const int32_t seed : kIdumSeeds)
    ExpectSameSequence<ReferenceRan1>(seed, Ran1);
}

TEST(GeneratorsRan, Ran2MatchesTheBook) {
  for (const int32_t seed : kIdumSeeds)
    ExpectSameSequence<ReferenceRan2>(seed, Ran2);
}

TEST(GeneratorsRan, Ran2FirstValuesByHand) {
  // idum = -1 rebuilds: x0 = 150889 - (-1) = 150890, then x(k+1) = (1366 x(k) + 150889) mod 714025:
  //   x1 = 206266629 - 288 * 714025 = 627429
  //   x2 = 857218903 - 1200 * 714025 = 388903
  //   x3 = 531392387 - 744 * 714025 = 157787
  // ir(1..97) = x1..x97; iy = x98 = 21942 (after 95 more steps).
  // First call: j = 1 + (97 * 21942) div 714025 = 1 + 2128374 div 714025 = 3, value = x3 * rm.
  // Second call: iy = 157787, j = 1 + 15305339 div 714025 = 22, value = x22 = 119308 (stated).
  DiceSource d;
  int32_t idum = -1;
  EXPECT_EQ(Ran2(d, idum), 157787 * 1.4005112E-6);
  EXPECT_EQ(Ran2(d, idum), 119308 * 1.4005112E-6);
}

// A session seeded from the clock for one generator.
struct Fixture {
  HeadlessFrontend frontend;
  Session s{frontend};

  explicit Fixture(int16_t choice, ClockReading clock = {4321, 1234.5}) {
    frontend.clock = clock;
    s.dice.RngChoice = choice;
    SeedGenerator(s);
  }

  std::vector<int> Dice(int pairs) {
    std::vector<int> dice;
    for (int i = 0; i < pairs; ++i) {
      EXPECT_TRUE(DrawDice(s.dice, s.errors));
      dice.push_back(s.dice.DieOne);
      dice.push_back(s.dice.DieTwo);
    }
    return dice;
  }
};

int BookDie(double u) {
  return std::min(6, static_cast<int>(std::floor(u * 6)) + 1);
}

TEST(GeneratorsLcg, StepsByHand) {
  // From 1: 1366 + 150889 = 152255, die floor(152255 / 714025 * 6) + 1 = floor(1.279) + 1 = 2;
  // then 1366 * 152255 + 150889 = 208131219 = 291 * 714025 + 349944, die floor(2.941) + 1 = 3.
  // From -1000: -1366000 + 150889 = -1215111, remainder -501086, made positive 501086: die 5.
  // 0.25 and 0.75 give 151230.5 and 151913.5, made whole with halves to even: 151230, 151914.
  // NaN and infinity read as 0; 1e308 is reduced first (1e308 mod 714025 = 344161).
  struct Case {
    double seed;
    int die1;
    int die2;
    double seedAfter;
  };
  const std::vector<Case> cases = {
      {1, 2, 3, 349944},
      {-1000, 5, 6, 598415},
      {0.25, 2, 4, 377844},
      {0.75, 2, 6, 598163},
      {std::numeric_limits<double>::quiet_NaN(), 2, 6, 626063},
      {-std::numeric_limits<double>::infinity(), 2, 6, 626063},
      {1e308, 4, 1, 108129},
      {-123456.7, 6, 6, 701872},
  };
  for (const Case& c : cases) {
    Fixture f(2);
    f.s.dice.Seed = c.seed;
    ASSERT_TRUE(DrawDice(f.s.dice, f.s.errors));
    EXPECT_EQ(f.s.dice.DieOne, c.die1) << c.seed;
    EXPECT_EQ(f.s.dice.DieTwo, c.die2) << c.seed;
    EXPECT_EQ(f.s.dice.Seed, c.seedAfter) << c.seed;
  }
}

// RNG #1 and RNG #2 are our own choice, so nothing outside pins them: their first dice for one clock
// seed are written down here, as the book pins RNG #3 to #5 above. Saved dice roll files, bench
// checksums and every seeded run depend on these sequences.
TEST(GeneratorsDice, Rng1AndRng2FirstDiceArePinned) {
  struct Case {
    int16_t choice;
    std::vector<int> dice;  // die one, die two of the first pairs
  };
  const std::vector<Case> cases = {
      {0, {5, 1, 4, 3, 2, 3, 3, 5, 3, 5, 6, 6, 1, 5, 5, 1, 6, 3, 2, 1}},
      {1, {4, 4, 4, 1, 5, 3, 1, 4, 2, 5, 4, 1, 4, 1, 1, 6, 5, 4, 1, 2}},
  };
  for (const Case& c : cases) {
    Fixture f(c.choice, {0, 1000});
    EXPECT_EQ(f.Dice(static_cast<int>(c.dice.size() / 2)), c.dice) << "RNG #" << c.choice + 1;
  }
}

TEST(GeneratorsDice, EveryGeneratorDealsEvenDice) {
  for (int16_t choice = 0; choice < kGeneratorCount; ++choice) {
    Fixture f(choice);
    std::array<int, 7> count{};
    for (const int die : f.Dice(30000)) {
      ASSERT_GE(die, 1) << "RNG " << choice;
      ASSERT_LE(die, 6) << "RNG " << choice;
      ++count[die];
    }
    double chiSquare = 0;
    for (int face = 1; face <= 6; ++face)
      chiSquare += (count[face] - 10000.0) * (count[face] - 10000.0) / 10000.0;
    EXPECT_LT(chiSquare, 30) << "RNG " << choice;  // 5 degrees of freedom: 30 is far out in the tail
  }
}

TEST(GeneratorsDice, UnseededLibraryGeneratorStillDeals) {
  DiceSource d;
  const int16_t die = RndDicePB(d);
  EXPECT_GE(die, 1);
  EXPECT_LE(die, 6);
}

// A roll of RNG #1 draws both dice at once; it must deal exactly what two single draws deal, from a
// zero state too, and leave the same state behind.
TEST(GeneratorsDice, Rng1RollDealsWhatTwoSingleDrawsDeal) {
  for (const int64_t seed : {int64_t{0}, int64_t{1}, int64_t{20261221}, int64_t{-987654321}}) {
    for (const bool zeroState : {false, true}) {
      HeadlessFrontend frontend;
      Session s{frontend};
      RndSeedPB(s.dice, seed);
      if (zeroState) s.dice.library = {};
      DiceSource single = s.dice;
      for (int roll = 0; roll < 1000; ++roll) {
        ASSERT_TRUE(DrawDice(s.dice, s.errors));
        const int16_t one = RndDicePB(single);
        const int16_t two = RndDicePB(single);
        ASSERT_EQ(s.dice.DieOne, one) << seed << " roll " << roll;
        ASSERT_EQ(s.dice.DieTwo, two) << seed << " roll " << roll;
      }
      EXPECT_EQ(s.dice.library.s, single.library.s) << seed;
    }
  }
}

TEST(GeneratorsDice, SeedDecidesTheSequence) {
  for (int16_t choice = 0; choice < kGeneratorCount; ++choice) {
    Fixture a(choice), b(choice), other(choice, {4321, 1235.5});
    const std::vector<int> first = a.Dice(100);
    EXPECT_EQ(first, b.Dice(100)) << "RNG " << choice;
    EXPECT_NE(first, other.Dice(100)) << "RNG " << choice;
    // Seeding again restarts the sequence, except for RNG #4, whose running value Ran2State goes on.
    SeedGenerator(a.s);
    EXPECT_EQ(first == a.Dice(100), choice != 3) << "RNG " << choice;
  }
}

TEST(GeneratorsDice, Ran2StatePersistsAcrossSeeding) {
  Fixture f(3);
  EXPECT_EQ(f.s.dice.Ran2State, 0);
  const std::vector<int> first = f.Dice(50);
  const int32_t state = f.s.dice.Ran2State;
  SeedGenerator(f.s);
  EXPECT_EQ(f.s.dice.Ran2State, state);
  EXPECT_NE(f.Dice(50), first);
  f.s.dice.Ran2State = 0;
  SeedGenerator(f.s);
  EXPECT_EQ(f.Dice(50), first);
}

TEST(GeneratorsDice, Rng4And5FollowTheBook) {
  // The clock seed 1000 rebuilds with 1000 - 10,000,000; RNG #4 then runs on Ran2State from 0,
  // RNG #5 on a fresh 1 per die, which never rebuilds.
  const long long rebuild = 1000 - 10000000;
  Fixture rng4(3, {0, 1000}), rng5(4, {0, 1000});
  ReferenceRan2 ran2;
  ReferenceRan1 ran1;
  long long t = rebuild, state = 0;
  ran2.Next(t);
  t = rebuild;
  ran1.Next(t);
  std::vector<int> want4, want5;
  for (int i = 0; i < 2000; ++i) {
    want4.push_back(BookDie(*ran2.Next(state)));
    long long one = 1;
    want5.push_back(BookDie(*ran1.Next(one)));
  }
  EXPECT_EQ(rng4.Dice(1000), want4);
  EXPECT_EQ(rng4.s.dice.Ran2State, state);
  EXPECT_EQ(rng5.Dice(1000), want5);
}

TEST(GeneratorsDice, ChoiceOutsideTheListReadsAsZero) {
  for (const int choice : {7, -1, 5, INT16_MIN, INT16_MAX}) {
    Fixture f(static_cast<int16_t>(choice)), zero(0);
    EXPECT_EQ(f.Dice(100), zero.Dice(100)) << choice;
  }
}

TEST(GeneratorsDice, Ran1AboveOneStillGivesSix) {
  // rm1 is a little above 1/m1, so an entry of ix1 = 259199 and a large ix2 exceeds 1.
  Fixture f(4);
  f.s.dice.ran1.r.fill((259199 + 134455 * 7.4373773E-6) * 3.8580247E-6);
  ASSERT_GT(f.s.dice.ran1.r[1], 1.0);
  ASSERT_TRUE(DrawDice(f.s.dice, f.s.errors));
  EXPECT_EQ(f.s.dice.DieOne, 6);
  EXPECT_EQ(f.s.dice.DieTwo, 6);
}

TEST(GeneratorsFailure, IndexCheckStopsTheRoll) {
  struct Case {
    const char* name;
    int16_t choice;
    void (*corrupt)(DiceSource&);
    const char* text;
  };
  const std::vector<Case> cases = {
      {"ran2 iy too large", 3, [](DiceSource& d) { d.ran2.iy = 2 * 714025; },
       "An error occurred in function Ran2"},
      {"ran2 iy negative", 3, [](DiceSource& d) { d.ran2.iy = -10000; },
       "An error occurred in function Ran2"},
      {"ran1 ix3 negative", 4, [](DiceSource& d) { d.ran1.ix3 = -1e6; },
       "An error occurred in function Ran1"},
      {"ran1 ix3 NaN", 4, [](DiceSource& d) { d.ran1.ix3 = std::nan(""); },
       "An error occurred in function Ran1"},
  };
  for (const Case& c : cases) {
    Fixture f(c.choice);
    f.s.dice.DieOne = 3;
    f.s.dice.DieTwo = 4;
    c.corrupt(f.s.dice);
    EXPECT_FALSE(DrawDice(f.s.dice, f.s.errors)) << c.name;
    EXPECT_TRUE(f.s.dice.GeneratorFailed) << c.name;
    EXPECT_EQ(f.s.errors.LastErrorText, c.text) << c.name;
    EXPECT_EQ(f.s.dice.DieOne, 3) << c.name;
    EXPECT_EQ(f.s.dice.DieTwo, 4) << c.name;
    // Seeding rebuilds the table, and the next draw clears the failure.
    SeedGenerator(f.s);
    EXPECT_TRUE(DrawDice(f.s.dice, f.s.errors)) << c.name;
    EXPECT_FALSE(f.s.dice.GeneratorFailed) << c.name;
  }
}

TEST(GeneratorsSeed, ClockSeedStaysBelowTenMillion) {
  struct Case {
    ClockReading clock;
    int16_t choice;
    double lastSeed;
  };
  const std::vector<Case> cases = {
      {{0, 0}, 1, 0},
      {{4321, 1234.5}, 1, 21 * 86400 + 1234.5},
      {{99, 86399.5}, 1, 99 * 86400 + 86399.5},
      {{-1, 5}, 1, 99 * 86400 + 5},
      {{INT32_MIN, 0}, 1, 52 * 86400},
      {{4321, 1234.5}, 3, 21 * 86400 + 1234},  // rounded, halves to even
      {{4321, 1235.5}, 4, 21 * 86400 + 1236},
  };
  for (const Case& c : cases) {
    Fixture f(c.choice, c.clock);
    EXPECT_EQ(f.s.dice.LastSeed, c.lastSeed) << c.clock.day << " " << c.clock.secondsSinceMidnight;
  }
}

// A session about to seed from the prompt, which the frontend answers with OK and `input`.
struct Prompted : Fixture {
  Prompted(int16_t choice, const std::string& input) : Fixture(choice) {
    s.dice.AskForSeed = true;
    frontend.Script(0, input);
    SeedGenerator(s);
  }
};

TEST(GeneratorsSeed, PromptAsksWithTheLastSeed) {
  struct Case {
    int16_t choice;
    double lastSeed;
    const char* inputText;
    InputKind kind;
  };
  const std::vector<Case> cases = {
      {0, 12345, "12345", InputKind::SeedRng1or2}, {1, 0.25, "0.25", InputKind::SeedRng1or2},
      {2, -0.0, "0", InputKind::SeedRng3},         {3, 8639999, "8639999", InputKind::SeedRng4or5},
      {4, -42, "-42", InputKind::SeedRng4or5},     {7, 1815634.5, "1815634.5", InputKind::SeedRng1or2},
  };
  for (const Case& c : cases) {
    Fixture f(c.choice);
    f.s.dice.AskForSeed = true;
    f.s.dice.LastSeed = c.lastSeed;
    f.frontend.Script(0, "1");
    SeedGenerator(f.s);
    ASSERT_EQ(f.frontend.messages.size(), 1u) << c.choice;
    const MessageRequest& m = f.frontend.messages.back();
    EXPECT_EQ(m.text, "Enter a seed value for the random number generator:");
    EXPECT_EQ(m.title, "RNG Seed");
    EXPECT_EQ(m.helpId, 130);
    EXPECT_EQ(m.flags, 129);
    EXPECT_EQ(m.inputText, c.inputText) << c.choice;
    EXPECT_EQ(m.inputKind, c.kind) << c.choice;
  }
}

TEST(GeneratorsSeed, PromptedSeedSeedsLikeTheSameClockSeed) {
  struct Case {
    const char* input;
    double seconds;
  };
  for (const Case c : {Case{"12345", 12345}, Case{"0.25", 0.25}, Case{"86399.5", 86399.5}}) {
    for (int16_t choice = 0; choice < kGeneratorCount; ++choice) {
      Prompted asked(choice, c.input);
      Fixture clocked(choice, {0, c.seconds});
      EXPECT_EQ(asked.s.dice.LastSeed, clocked.s.dice.LastSeed) << c.input << " RNG " << choice;
      EXPECT_EQ(asked.Dice(100), clocked.Dice(100)) << c.input << " RNG " << choice;
    }
  }
}

TEST(GeneratorsSeed, NegativePromptedSeedGivesRng3Dice) {
  Prompted f(2, "-54321");
  EXPECT_EQ(f.s.dice.LastSeed, -54321);
  EXPECT_GE(f.s.dice.Seed, 0);
  for (const int die : f.Dice(1000)) {
    ASSERT_GE(die, 1);
    ASSERT_LE(die, 6);
  }
}

TEST(GeneratorsSeed, RebuildArgumentIsAlwaysNegative) {
  // The seed rounded to 32 bits, less 10,000,000; from 10,000,000 on, taken mod 10,000,000 first.
  struct Case {
    const char* input;
    int32_t lastSeed;
    int32_t rebuild;
  };
  const std::vector<Case> cases = {
      {"12345", 12345, 12345 - 10000000},
      {"12345.5", 12346, 12346 - 10000000},
      {"-9999999", -9999999, -19999999},
      {"10000000", 10000000, -10000000},
      {"25000123", 25000123, -4999877},
      {"-25000123", -25000123, -5000123},
      {"3000000000", INT32_MAX, 7483647 - 10000000},
      {"-3000000000", INT32_MIN, 2516352 - 10000000},
  };
  for (const Case& c : cases) {
    for (const int16_t choice : {int16_t{3}, int16_t{4}}) {
      Fixture reference(choice);
      int32_t t = c.rebuild;
      if (choice == 3) Ran2(reference.s.dice, t);
      if (choice == 4) Ran1(reference.s.dice, t);
      reference.s.dice.Ran2State = 42;
      Fixture f(choice);
      f.s.dice.Ran2State = 42;
      f.s.dice.AskForSeed = true;
      f.frontend.Script(0, c.input);
      SeedGenerator(f.s);
      EXPECT_EQ(f.s.dice.LastSeed, c.lastSeed) << c.input;
      EXPECT_EQ(f.s.dice.Ran2State, 42) << c.input;
      EXPECT_EQ(f.Dice(100), reference.Dice(100)) << c.input << " RNG " << choice;
    }
  }
}

TEST(GeneratorsSeed, UnansweredPromptKeepsTheSeed) {
  struct Case {
    const char* name;
    bool minimised;
  };
  for (const Case c : {Case{"Cancel", false}, Case{"minimised", true}}) {
    Fixture f(1);
    const double seed = f.s.dice.Seed;
    const std::vector<int> first = f.Dice(20);
    f.s.dice.AskForSeed = true;
    // A stale answer and number from an earlier message must not become the seed.
    f.s.msg.MsgAnswer = msg::kAnswerOk;
    f.s.change.RequestedChange = 999;
    f.frontend.minimised = c.minimised;
    if (!c.minimised) f.frontend.Script(3, "999");
    SeedGenerator(f.s);
    EXPECT_EQ(f.s.dice.Seed, seed) << c.name;
    EXPECT_EQ(f.s.dice.LastSeed, seed) << c.name;
    EXPECT_EQ(f.frontend.messages.size(), c.minimised ? 0u : 1u) << c.name;
    EXPECT_EQ(f.Dice(20), first) << c.name;  // seeded again with the seed it had
  }
}

TEST(GeneratorsSeed, StartUpSeedsFromTheClock) {
  HeadlessFrontend frontend;
  frontend.clock = {4321, 1234.5};
  Session s(frontend);
  s.dice.AskForSeed = true;
  s.dice.RngChoice = 4;
  SeedAtStartUp(s);
  EXPECT_EQ(s.dice.RngChoice, 0);
  EXPECT_TRUE(s.dice.AskForSeed);
  EXPECT_TRUE(frontend.messages.empty());
  EXPECT_EQ(s.dice.Seed, 21 * 86400 + 1234.5);
  EXPECT_EQ(s.dice.LastSeed, s.dice.Seed);
  EXPECT_TRUE(s.dice.ran2.initialised);
  EXPECT_FALSE(s.dice.ran1.initialised);
  EXPECT_EQ(s.dice.Ran2State, 0);
  // RNG #3 is left out: it runs on Seed, which the later choices set back to the clock value.
  for (const int16_t choice : {int16_t{0}, int16_t{1}, int16_t{3}}) {
    Session copy = s;
    copy.dice.RngChoice = choice;
    Fixture seeded(choice);
    std::vector<int> dice;
    for (int i = 0; i < 50; ++i) {
      ASSERT_TRUE(DrawDice(copy.dice, copy.errors));
      dice.push_back(copy.dice.DieOne);
      dice.push_back(copy.dice.DieTwo);
    }
    EXPECT_EQ(dice, seeded.Dice(50)) << "RNG " << choice;
  }
}

}  // namespace
}  // namespace rs
