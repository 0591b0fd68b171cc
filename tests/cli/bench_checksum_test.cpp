// `bench` prints a checksum of each scenario's final state that depends on the seed and the play only.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "sim_process.h"

namespace rs::cli_test {
namespace {

struct Row {
  std::string rolls;
  std::string checksum;
};

// Scenario name -> its rolls and checksum, from the table bench prints.
std::map<std::string, Row> BenchRows(const std::vector<std::string>& args) {
  std::vector<std::string> all = {"bench"};
  all.insert(all.end(), args.begin(), args.end());
  const SimOutput result = RunSim(all);
  EXPECT_EQ(result.exitCode, 0) << result.err;
  std::map<std::string, Row> rows;
  std::istringstream lines(result.out);
  std::string line;
  std::getline(lines, line);  // the heading
  std::getline(lines, line);  // the column names
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string name, rolls, seconds, rate, checksum;
    fields >> name >> rolls >> seconds >> rate >> checksum;
    rows[name] = {rolls, checksum};
  }
  return rows;
}

TEST(BenchChecksum, StableForASeedAndMovedByTheSeed) {
  const std::map<std::string, Row> first = BenchRows({"--rolls", "3000"});
  const std::map<std::string, Row> again = BenchRows({"--rolls", "3000"});
  const std::map<std::string, Row> reseeded = BenchRows({"--rolls", "3000", "--seed", "99"});
  ASSERT_EQ(first.size(), 4u);
  std::set<std::string> distinct;
  for (const auto& [name, row] : first) {
    EXPECT_EQ(row.rolls, "3,000") << name;
    EXPECT_EQ(row.checksum.size(), 16u) << name;
    EXPECT_EQ(again.at(name).checksum, row.checksum) << name;
    EXPECT_NE(reseeded.at(name).checksum, row.checksum) << name;
    distinct.insert(row.checksum);
  }
  EXPECT_EQ(distinct.size(), first.size());  // every scenario plays a game of its own
}

TEST(BenchChecksum, OneScenarioPlaysAsInTheFullSet) {
  const std::map<std::string, Row> all = BenchRows({"--rolls", "2000"});
  const std::map<std::string, Row> busy = BenchRows({"--rolls", "2000", "--scenario", "busy-table"});
  ASSERT_EQ(busy.size(), 1u);
  EXPECT_EQ(busy.at("busy-table").checksum, all.at("busy-table").checksum);
  // Longer play ends in another state, across a restart of Hyper-Drive's stretches too.
  const std::map<std::string, Row> longer = BenchRows({"--rolls", "100001", "--scenario", "busy-table"});
  EXPECT_NE(longer.at("busy-table").checksum, all.at("busy-table").checksum);
}

TEST(BenchChecksum, UnknownScenarioIsBadUsage) {
  const SimOutput result = RunSim({"bench", "--scenario", "craps-party"});
  EXPECT_EQ(result.exitCode, 2);
  EXPECT_NE(result.err.find("the scenarios are empty-table, pass-line-odds, busy-table, 30-line-program"),
            std::string::npos)
      << result.err;
  EXPECT_EQ(RunSim({"bench", "--rolls", "0"}).exitCode, 2);
}

}  // namespace
}  // namespace rs::cli_test
