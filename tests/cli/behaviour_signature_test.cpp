// The behaviour signature: the bench checksums of the four scenarios and the figures of a short `run`
// of every shipped strategy, phantom wagers included, compared with tests/fixtures/signature. Any
// change to how the engine plays moves it. A change made on purpose writes the fixture again with
// `make signature` and says in its commit message why the figures moved.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "sim_process.h"

namespace rs::cli_test {
namespace {

using nlohmann::json;

const char* const kRegenerate =
    "The engine plays differently. If that is on purpose, write the fixture again with `make signature` "
    "and say in the commit message why the figures moved.";

std::filesystem::path SignatureFile() {
  return std::filesystem::path(RAVELSTONE_SOURCE_DIR) / "tests/fixtures/signature/behaviour.txt";
}

// "bench <scenario> <rolls> <checksum>" for each scenario.
std::string BenchLines() {
  const SimOutput result = RunSim({"bench", "--rolls", "20000"});
  EXPECT_EQ(result.exitCode, 0) << result.err;
  std::istringstream lines(result.out);
  std::string line, text;
  std::getline(lines, line);  // the heading
  std::getline(lines, line);  // the column names
  while (std::getline(lines, line)) {
    std::istringstream fields(line);
    std::string name, rolls, seconds, rate, checksum;
    fields >> name >> rolls >> seconds >> rate >> checksum;
    text += "bench " + name + " " + rolls + " " + checksum + "\n";
  }
  return text;
}

// A value as one line's worth of text: an object as "key=value" pairs, numbers written so that they
// read back exactly.
std::string Compact(const json& value) {
  if (!value.is_object()) return value.dump();
  std::string text;
  for (const auto& [key, member] : value.items())
    text += (text.empty() ? "" : " ") + key + "=" + Compact(member);
  return text;
}

// The figures of a session that depend on play alone, not its timing; a line per group of figures.
void SessionLines(const json& session, const std::string& prefix, std::string& text) {
  for (const char* key : {"rolls", "hours", "stop_cause", "stop_message", "bankroll", "atm_net",
                          "after_last_settlement", "after_last_program_run", "hands", "roll_counts"})
    text += prefix + " " + key + " " + Compact(session[key]) + "\n";
  for (const json& bet : session["bets"]) {
    text += prefix + " bet " + bet["index"].dump() + " actual " + Compact(bet["actual"]) + " phantom " +
            Compact(bet["phantom"]) + "\n";
  }
}

std::vector<std::string> Strategies() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(RAVELSTONE_SOURCE_DIR) /
                                                               "assets/strategies"))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Two sessions of each shipped strategy from seed 7, with a bankroll that some of them lose.
std::string RunLines() {
  std::string text;
  for (const std::string& name : Strategies()) {
    const SimOutput result = RunSim(
        {"run", "--bets", std::string(RAVELSTONE_SOURCE_DIR) + "/assets/strategies/" + name, "--rolls",
         "1500", "--sessions", "2", "--seed", "7", "--set", "BeginningBankroll=1000", "--json", "--quiet"});
    EXPECT_EQ(result.exitCode, 0) << name << ": " << result.err;
    const json doc = json::parse(result.out, nullptr, false);
    if (doc.is_discarded()) {
      ADD_FAILURE() << name << ": no JSON document";
      continue;
    }
    for (const json& session : doc["sessions"])
      SessionLines(session, "run " + name + " session " + session["session"].dump(), text);
  }
  return text;
}

std::string Signature() {
  return BenchLines() + RunLines();
}

TEST(BehaviourSignature, MatchesTheFixture) {
  const std::string now = Signature();
  if (std::getenv("RAVELSTONE_WRITE_SIGNATURE") != nullptr) {
    std::filesystem::create_directories(SignatureFile().parent_path());
    std::ofstream(SignatureFile(), std::ios::binary) << now;
    GTEST_SKIP() << "wrote " << SignatureFile();
  }
  const std::string pinned = ReadText(SignatureFile());
  ASSERT_FALSE(pinned.empty()) << "no fixture at " << SignatureFile() << ". " << kRegenerate;
  EXPECT_EQ(now, pinned) << kRegenerate;
}

}  // namespace
}  // namespace rs::cli_test
