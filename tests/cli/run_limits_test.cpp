// Counts and seeds are whole numbers within what a run can hold, refused in their own terms on one
// line; session k plays seed + k for every seed; a roll count above the bank limit is said to be cut.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "sim_process.h"

namespace rs::cli_test {
namespace {

struct LimitCase {
  std::string name;
  std::vector<std::string> args;
  std::string reason;  // a part of the one line on stderr
};

void PrintTo(const LimitCase& c, std::ostream* os) {
  *os << c.name;
}

class OutOfLimits : public testing::TestWithParam<LimitCase> {};

TEST_P(OutOfLimits, RefusedOnOneLine) {
  const LimitCase& c = GetParam();
  const SimOutput result = RunSim(c.args);
  EXPECT_EQ(result.exitCode, 2) << result.err;
  EXPECT_NE(result.err.find(c.reason), std::string::npos) << result.err;
  EXPECT_EQ(result.err.find('\n'), result.err.size() - 1) << "one line: " << result.err;
  EXPECT_LT(result.err.size(), 300u) << result.err;
  EXPECT_EQ(result.out, "");
}

// As long as one argument may be (a single argument is limited to 128 KiB).
const std::string kHuge(100000, '9');

INSTANTIATE_TEST_SUITE_P(
    Cases, OutOfLimits,
    testing::Values(
        LimitCase{"SessionsBeyondMemory",
                  {"run", "--sessions", "2147483647"},
                  "--sessions: expected a whole number from 1 to"},
        LimitCase{"NoSessions", {"run", "--sessions", "0"}, "from 1 to"},
        LimitCase{"ThreadsBeyondAnyMachine", {"run", "--threads", "100000"}, "from 1 to 1,024"},
        LimitCase{"RollsWithAnExponent",
                  {"run", "--rolls", "1e99"},
                  "--rolls: expected a whole number from 0 to 2,147,483,647, got \"1e99\""},
        LimitCase{
            "SeedNotANumber", {"run", "--seed", "nan"}, "--seed: expected a whole number of at most 64 bits"},
        LimitCase{"SeedInfinite", {"run", "--seed", "inf"}, "--seed"},
        LimitCase{"SeedWithAFraction", {"run", "--seed", "1.5"}, "--seed"},
        LimitCase{"SeedBeyond64Bits", {"run", "--seed", "9223372036854775808"}, "--seed"},
        LimitCase{"LastSeedBeyond64Bits",
                  {"run", "--seed", "9223372036854775807", "--sessions", "2"},
                  "leaves no room for 2 sessions"},
        LimitCase{"CompareSeedBeyond64Bits",
                  {"compare", "a.txt", "b.txt", "--seed", "9223372036854775800"},
                  "leaves no room for 100 sessions"},
        LimitCase{"HugeValueIsCut",
                  {"run", "--rolls", kHuge},
                  "got \"9999999999999999999999999999999999999999...\""},
        LimitCase{"HugeSettingIsCut", {"run", "--set", "TableMinimum=" + kHuge}, "TableMinimum=9999999999"},
        LimitCase{"HugeGeneratorIsCut", {"run", "--generator", kHuge}, "no generator is called"}),
    [](const testing::TestParamInfo<LimitCase>& info) { return info.param.name; });

nlohmann::json RunJson(const std::vector<std::string>& args, SimOutput* output = nullptr) {
  std::vector<std::string> all = {"run", "--json", "--quiet", "--bets", Fixture("cli/pass_line.txt")};
  all.insert(all.end(), args.begin(), args.end());
  const SimOutput result = RunSim(all);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  if (output) *output = result;
  return nlohmann::json::parse(result.out, nullptr, false);
}

// Each seed is the seed given plus the session's number, kept whole, and sessions of different
// seeds play different dice, however large the seed.
TEST(RunSeeds, EverySessionPlaysItsOwnSeed) {
  for (const std::string generator : {"RNG #1", "RNG #2", "RNG #3", "RNG #4", "RNG #5"}) {
    for (const std::string seed :
         {"2147483647", "100000000000000000", "9223372036854775800", "-9223372036854775808"}) {
      SCOPED_TRACE(generator + " " + seed);
      const nlohmann::json doc =
          RunJson({"--generator", generator, "--seed", seed, "--sessions", "4", "--rolls", "200"});
      ASSERT_TRUE(doc.is_object());
      EXPECT_EQ(doc["settings"]["seed"].get<int64_t>(), std::stoll(seed));
      std::set<std::string> plays;
      for (size_t k = 0; k < doc["sessions"].size(); ++k) {
        const nlohmann::json& s = doc["sessions"][k];
        EXPECT_EQ(s["seed"].get<int64_t>(), std::stoll(seed) + static_cast<int64_t>(k));
        plays.insert(s["roll_counts"].dump() + s["bankroll"].dump());
      }
      EXPECT_EQ(plays.size(), 4u) << "no two sessions play the same dice";
    }
  }
}

// The bank limit is also the most rolls a game holds: a longer roll count is cut, and said to be.
TEST(RunRolls, ACountAboveTheBankLimitIsCutAndSaidToBe) {
  SimOutput result;
  const nlohmann::json doc = RunJson({"--rolls", "5000", "--set", "BankLimit=1000"}, &result);
  ASSERT_TRUE(doc.is_object());
  EXPECT_NE(result.err.find("--rolls 5,000 is more than a game holds"), std::string::npos) << result.err;
  EXPECT_NE(result.err.find("after 1,000 rolls"), std::string::npos) << result.err;
  EXPECT_LE(doc["sessions"][0]["rolls"].get<int>(), 1000);
  EXPECT_EQ(RunSim({"run", "--quiet", "--rolls", "1000", "--set", "BankLimit=1000"}).err, "");
}

}  // namespace
}  // namespace rs::cli_test
