// `run` refuses bad usage with exit status 2 and the reason on stderr, before anything is played.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "sim_process.h"

namespace rs::cli_test {
namespace {

// Starts the program with one faulty command line per case and checks how it is turned down, then
// reads the help of four subcommands. Each row of the case table becomes a test of its own, whose
// arguments go to RunSim unchanged. A new refusal needs only a new row: a name, the arguments and
// a piece of the expected message.
struct UsageCase {
  std::string name;
  std::vector<std::string> args;
  std::string reason;  // a part of what stderr must say
};

// GoogleTest finds this overload by argument-dependent lookup and prints the name for a failing
// case instead of the struct's raw bytes.
void PrintTo(const UsageCase& c, std::ostream* os) {
  *os << c.name;
}

class RunUsage : public testing::TestWithParam<UsageCase> {};

TEST_P(RunUsage, RefusedWithItsReason) {
  const UsageCase& c = GetParam();
  const SimOutput result = RunSim(c.args);
  EXPECT_EQ(result.exitCode, 2) << result.err;
  EXPECT_NE(result.err.find(c.reason), std::string::npos) << result.err;
  EXPECT_EQ(result.out, "");
}

// The names end up in the test names, so they must be unique and free of spaces and dashes. "RNG
// #9" arrives as one argument because RunSim quotes each word; unquoted, the shell would take the
// # as the start of a comment.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunUsage,
    testing::Values(
        UsageCase{"NoSubcommand", {}, "subcommand"},
        UsageCase{"UnknownOption", {"run", "--no-such-option"}, "--no-such-option"},
        UsageCase{"RollsNotANumber", {"run", "--rolls", "many"}, "--rolls"},
        UsageCase{"NegativeRolls", {"run", "--rolls", "-5"}, "--rolls"},
        UsageCase{"NoSessions", {"run", "--sessions", "0"}, "--sessions"},
        UsageCase{"NoThreads", {"run", "--threads", "0"}, "--threads"},
        UsageCase{"SeedNotANumber", {"run", "--seed", "x"}, "--seed"},
        UsageCase{"JsonAndCsv", {"run", "--json", "--csv"}, "--csv"},
        UsageCase{
            "RecordOfSeveralSessions", {"run", "--sessions", "2", "--record", "rolls.rol"}, "one session"},
        UsageCase{"RecordWhilePlayingBack", {"run", "--record", "a.rol", "--dice", "b.rol"}, "--dice"},
        UsageCase{"UnknownGenerator", {"run", "--generator", "RNG #9"}, "RNG #9"}),
    [](const testing::TestParamInfo<UsageCase>& info) { return info.param.name; });

// --help names a whole-number option's type once ("--seed INT", not "--seed INT:INT").
TEST(UsageHelp, WholeNumberOptionsNameTheirTypeOnce) {
  for (const char* command : {"run", "compare", "bench", "demo"}) {
    const SimOutput help = RunSim({command, "--help"});
    ASSERT_EQ(help.exitCode, 0) << command << ": " << help.err;
    EXPECT_NE(help.out.find("--seed INT"), std::string::npos) << command << ":\n" << help.out;
    EXPECT_EQ(help.out.find("INT:INT"), std::string::npos) << command << ":\n" << help.out;
  }
}

}  // namespace
}  // namespace rs::cli_test
