// Signals during a run: SIGTERM and a doubled Ctrl+C stop it like one Ctrl+C, with what was played
// reported, and no way out leaves the run's scratch folders behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "sim_process.h"

namespace rs::cli_test {
namespace {

namespace fs = std::filesystem;

// The simulator started with its own temporary folder, so that what it leaves there can be seen.
class RunningSim {
 public:
  RunningSim(const std::vector<std::string>& args, const fs::path& tmp, const fs::path& out,
             const fs::path& err) {
    pid_ = ::fork();
    if (pid_ != 0) return;
    ::setenv("TMPDIR", tmp.c_str(), 1);
    if (!std::freopen(out.c_str(), "w", stdout) || !std::freopen(err.c_str(), "w", stderr)) ::_exit(99);
    std::vector<char*> argv{const_cast<char*>(RAVELSTONE_SIM)};
    for (const std::string& arg : args)
      argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    ::execv(RAVELSTONE_SIM, argv.data());
    ::_exit(98);
  }

  void Signal(int signal) const { ::kill(pid_, signal); }

  // The wait status: an exit code, or the signal that ended it.
  int Wait() {
    int status = 0;
    ::waitpid(pid_, &status, 0);
    return status;
  }

 private:
  pid_t pid_ = -1;
};

bool IsEmpty(const fs::path& folder) {
  return fs::directory_iterator(folder) == fs::directory_iterator();
}

// Play has begun once the run's scratch folder holds a session's folder.
void WaitForPlay(const fs::path& tmp) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < deadline) {
    for (const auto& entry : fs::recursive_directory_iterator(tmp))
      if (entry.path().filename().string().starts_with("session-")) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  FAIL() << "the run never started playing";
}

struct SignalCase {
  std::string name;
  std::vector<int> signals;  // sent one millisecond apart
};

void PrintTo(const SignalCase& c, std::ostream* os) {
  *os << c.name;
}

class RunSignals : public testing::TestWithParam<SignalCase> {};

TEST_P(RunSignals, StopWithTheReportAndNothingLeftBehind) {
  TempFolder folder;
  const fs::path tmp = folder.path / "tmp";
  fs::create_directory(tmp);
  RunningSim sim({"run", "--rolls", "9999999", "--quiet", "--record", (folder.path / "rolls.rol").string()},
                 tmp, folder.path / "out.txt", folder.path / "err.txt");
  WaitForPlay(tmp);
  for (const int signal : GetParam().signals) {
    sim.Signal(signal);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  const int status = sim.Wait();
  const std::string out = ReadText(folder.path / "out.txt");
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 130) << ReadText(folder.path / "err.txt");
  EXPECT_NE(out.find("Interrupted: what was played so far."), std::string::npos) << out;
  EXPECT_TRUE(fs::exists(folder.path / "rolls.rol")) << "the rolls played so far are saved";
  EXPECT_TRUE(IsEmpty(tmp));
}

INSTANTIATE_TEST_SUITE_P(Cases, RunSignals,
                         testing::Values(SignalCase{"Terminate", {SIGTERM}}, SignalCase{"HangUp", {SIGHUP}},
                                         SignalCase{"CtrlCTwiceAtOnce", {SIGINT, SIGINT}},
                                         SignalCase{"CtrlCThenTerminate", {SIGINT, SIGTERM}}),
                         [](const testing::TestParamInfo<SignalCase>& info) { return info.param.name; });

// A comparison stopped before every strategy finished a session has nothing to set side by side:
// it says what each strategy played instead of showing a 0.0% risk and $0.00 for none.
TEST(CompareSignals, StrategiesThatPlayedNoneSaySo) {
  for (const std::string form : {"--csv", "--json", "--quiet"}) {
    SCOPED_TRACE(form);
    TempFolder folder;
    const fs::path tmp = folder.path / "tmp";
    fs::create_directory(tmp);
    RunningSim sim({"compare", Fixture("cli/pass_line.txt"), Fixture("cli/pass_line.bet"), "--sessions", "2",
                    "--threads", "1", "--rolls", "9999999", "--quiet", form},
                   tmp, folder.path / "out.txt", folder.path / "err.txt");
    WaitForPlay(tmp);
    sim.Signal(SIGINT);
    const int status = sim.Wait();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 130);
    const std::string out = ReadText(folder.path / "out.txt");
    if (form == "--json") {
      const nlohmann::json doc = nlohmann::json::parse(out);
      for (const nlohmann::json& strategy : doc["strategies"]) {
        EXPECT_EQ(strategy["played"], 0);
        EXPECT_TRUE(strategy["risk_of_ruin"].is_null());
        EXPECT_TRUE(strategy["mean_final_bankroll"].is_null());
      }
    } else if (form == "--csv") {
      EXPECT_EQ(out.find('\n'), out.size() - 1) << "the header and no session: " << out;
    } else {
      EXPECT_NE(out.find("No session was played to its stop by every strategy"), std::string::npos) << out;
      EXPECT_NE(out.find("played no session"), std::string::npos) << out;
      EXPECT_EQ(out.find("0.0%"), std::string::npos) << out;
    }
    EXPECT_TRUE(IsEmpty(tmp));
  }
}

}  // namespace
}  // namespace rs::cli_test
