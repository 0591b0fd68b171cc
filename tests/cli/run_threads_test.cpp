// The sessions of a run depend on the inputs and the seed only, never on the number of threads.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "sim_process.h"

namespace rs::cli_test {
namespace {

// Plays seven seeded sessions through the built program on one thread and again on four and
// compares the output, with the thread count and the format as the only arguments that vary.
std::vector<std::string> Args(const std::string& threads, const std::string& format) {
  return {"run",
          "--bets",
          Fixture("cli/pass_line.bet"),
          "--set",
          "BeginningBankroll=300",
          "--rolls",
          "500",
          "--sessions",
          "7",
          "--seed",
          "900",
          "--threads",
          threads,
          format};
}

TEST(RunThreads, OneOrFourThreadsGiveTheSameSessions) {
  const SimOutput one = RunSim(Args("1", "--csv"));
  const SimOutput four = RunSim(Args("4", "--csv"));
  ASSERT_EQ(one.exitCode, 0) << one.err;
  ASSERT_EQ(four.exitCode, 0) << four.err;
  EXPECT_EQ(one.out, four.out);

  const SimOutput oneJson = RunSim(Args("1", "--json"));
  const SimOutput fourJson = RunSim(Args("4", "--json"));
  // JSON is compared by its sessions array alone; the lambda returns it by value, since the parsed
  // document dies with the call.
  const auto sessions = [](const SimOutput& r) { return nlohmann::json::parse(r.out)["sessions"]; };
  EXPECT_EQ(sessions(oneJson), sessions(fourJson));
  // Two reports that both lacked the array would compare equal as null, so the count is checked
  // too.
  EXPECT_EQ(sessions(oneJson).size(), 7u);
}

}  // namespace
}  // namespace rs::cli_test
