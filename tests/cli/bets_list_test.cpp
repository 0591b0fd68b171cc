// `ravelstone-sim bets list`: a program's lines numbered as the Auto-Bet window numbers them, from
// either file form, and the refusals of files it cannot read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sim_process.h"

namespace rs::cli_test {
namespace {

const std::string kPassLineListing =
    "1    While . . .\n"
    "2             Next roll is a Come-out roll\n"
    "3    then . . .\n"
    "4             Bet $ 10 on Pass Line\n";

TEST(BetsList, BothFileFormsListTheSameLines) {
  for (const char* file : {"cli/pass_line.txt", "cli/pass_line.bet"}) {
    SCOPED_TRACE(file);
    const SimOutput result = RunSim({"bets", "list", Fixture(file)});
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, kPassLineListing);
  }
}

TEST(BetsList, RefusedFilesAndBadUsage) {
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::string message;  // a part of stderr
  };
  const std::vector<Case> cases = {
      {{"bets", "list", Fixture("cli/bad_line.txt")},
       3,
       "bad_line.txt, line 4: expected a target at \"the moon\""},
      {{"bets", "list", Fixture("autobet/foreign.bet")}, 3, "is not a true Ravelstone Auto-Bet file"},
      {{"bets", "list", Fixture("cli/none.txt")}, 3, "none.txt: No such file or directory"},
      {{"bets", "list"}, 2, "FILE is required"},
      {{"bets"}, 2, "subcommand"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    const SimOutput result = RunSim(c.args);
    EXPECT_EQ(result.exitCode, c.exitCode);
    EXPECT_NE(result.err.find(c.message), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
  }
}

}  // namespace
}  // namespace rs::cli_test
