// `compare` refuses bad usage (exit 2) and refused files (exit 3) with the reason, before playing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "compare_strategies.h"
#include "sim_process.h"

namespace rs::cli_test {
namespace {

struct UsageCase {
  std::vector<std::string> args;  // "P" stands for a good program file
  int exitCode;
  std::string reason;  // a part of what stderr must say
};

TEST(CompareUsage, RefusedWithItsReason) {
  const std::vector<UsageCase> cases = {
      {{"compare"}, 2, "strategies"},
      {{"compare", "P"}, 2, "at least two strategies"},
      {{"compare", "P", "P", "--sessions", "0"}, 2, "--sessions"},
      {{"compare", "P", "P", "--rolls", "lots"}, 2, "--rolls"},
      {{"compare", "P", "P", "--json", "--csv"}, 2, "--csv"},
      {{"compare", "P", "P", "--set", "TableMinimun=5"}, 2, "did you mean TableMinimum"},
      {{"compare", "P", "P", "--set", "BarNumber=7"}, 2, "the bar number is 2 or 12"},
      {{"compare", "P", "P", "--generator", "rng9"}, 2, "rng9"},
      {{"compare", "P", "no-such-program.bet"}, 3, "no-such-program.bet"},
      {{"compare", "P", Fixture("autobet/foreign.bet")}, 3, "foreign.bet"},
  };
  TempFolder folder;
  const std::string program = WriteProgram(folder, "program.bet", 10);
  for (UsageCase c : cases) {
    for (std::string& arg : c.args)
      if (arg == "P") arg = program;
    const SimOutput result = RunSim(c.args);
    EXPECT_EQ(result.exitCode, c.exitCode) << c.args.back() << ": " << result.err;
    EXPECT_NE(result.err.find(c.reason), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "") << c.args.back();
  }
}

}  // namespace
}  // namespace rs::cli_test
