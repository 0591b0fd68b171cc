// `run` refuses bad usage with exit status 2 and the reason on stderr, before anything is played.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim_process.h"

namespace rs::cli_test {
namespace {

struct UsageCase {
  std::vector<std::string> args;
  std::string reason;  // a part of what stderr must say
};

class RunUsage : public testing::TestWithParam<UsageCase> {};

TEST_P(RunUsage, RefusedWithItsReason) {
  const UsageCase& c = GetParam();
  const SimOutput result = RunSim(c.args);
  EXPECT_EQ(result.exitCode, 2) << result.err;
  EXPECT_NE(result.err.find(c.reason), std::string::npos) << result.err;
  EXPECT_EQ(result.out, "");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RunUsage,
    testing::Values(UsageCase{{}, "subcommand"}, UsageCase{{"run", "--no-such-option"}, "--no-such-option"},
                    UsageCase{{"run", "--rolls", "many"}, "--rolls"},
                    UsageCase{{"run", "--rolls", "-5"}, "--rolls"},
                    UsageCase{{"run", "--sessions", "0"}, "--sessions"},
                    UsageCase{{"run", "--threads", "0"}, "--threads"},
                    UsageCase{{"run", "--seed", "x"}, "--seed"},
                    UsageCase{{"run", "--json", "--csv"}, "--csv"},
                    UsageCase{{"run", "--sessions", "2", "--record", "rolls.rol"}, "one session"},
                    UsageCase{{"run", "--record", "a.rol", "--dice", "b.rol"}, "--dice"},
                    UsageCase{{"run", "--generator", "RNG #9"}, "RNG #9"}));

}  // namespace
}  // namespace rs::cli_test
