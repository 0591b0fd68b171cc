/*
 * Runs program starts and exits against temporary data folders and checks what is left on disk and
 * in the session. Program ties a Session to a headless frontend and points it at the folders.
 * StartProgram has to come before EndProgram, and a test that spans two runs passes the same
 * folder to both, since the folder is all they share.
 */
#include "game/startup.h"

#include <gtest/gtest.h>

#include <fstream>

#include "game/game_file.h"
#include "platform/headless_frontend.h"
#include "session.h"
#include "table/bets.h"
#include "table/catalogue_setup.h"
#include "temp_folder.h"

namespace rs {
namespace {

namespace fs = std::filesystem;

struct Program {
  // Declared before s because members are built in this order and the session takes the frontend
  // in its constructor.
  HeadlessFrontend frontend;
  Session s{frontend};
  explicit Program(const fs::path& data) {
    s.folders.data = data;
    s.folders.assets = fs::path(RAVELSTONE_SOURCE_DIR) / "assets";
  }
};

TEST(StartupTest, FirstRunCreatesTheDataFolderAndStartsANewGame) {
  TempFolder root;
  Program program(root.path / "data");
  const StartupOutcome outcome = StartProgram(program.s);
  EXPECT_FALSE(outcome.unableToContinue);
  EXPECT_EQ(program.s.errors.Count, 0) << program.s.errors.LastErrorText;
  EXPECT_TRUE(fs::is_directory(root.path / "data"));
  EXPECT_TRUE(fs::exists(root.path / "data" / "active.tmp"));
  EXPECT_TRUE(program.s.run.TableRedrawFlag);
  EXPECT_TRUE(program.frontend.messages.empty());
}

TEST(StartupTest, TheGameLeftAtExitIsTheGameFoundAtStart) {
  TempFolder data;
  {
    Program first(data.path);
    StartProgram(first.s);
    Bankroll(first.s.table) = 1234;
    first.s.table.BetAmount[bet::kPassLine] = 10;
    std::ofstream(data.path / "copyfile.rll") << "rolls";
    const ExitOutcome exit = EndProgram(first.s);
    ASSERT_TRUE(exit.saved) << exit.error.message();
    EXPECT_FALSE(fs::exists(data.path / "copyfile.rll"));
    EXPECT_FALSE(fs::exists(data.path / "active.tmp"));
  }
  // The first program is already destroyed here, so the 1234 and the bet of 10 can come only from
  // the data folder.
  Program second(data.path);
  StartProgram(second.s);
  EXPECT_EQ(Bankroll(second.s.table), 1234);
  EXPECT_EQ(second.s.table.BetAmount[bet::kPassLine], 10);
  EXPECT_EQ(second.s.game.Caption, "Ravelstone");
  EXPECT_TRUE(second.s.game.CurrentGameFile.empty());
}

TEST(StartupTest, AFailedExitSaveKeepsThePreviousDefaultGame) {
  TempFolder data;
  Program program(data.path);
  StartProgram(program.s);
  ASSERT_TRUE(EndProgram(program.s).saved);
  const std::vector<uint8_t> before = ReadBytes(data.path / "default.crp");
  Bankroll(program.s.table) = 99;
  program.s.run.GameModified = true;
  const ExitOutcome exit = [&] {
    // The limit lives inside the lambda, so it covers the exit save and ends before default.crp is
    // read back for the comparison.
    FileSizeLimit fullDisk(1024);
    return EndProgram(program.s);
  }();
  EXPECT_FALSE(exit.saved);
  EXPECT_TRUE(exit.error);
  EXPECT_TRUE(program.s.run.GameModified);
  EXPECT_EQ(ReadBytes(data.path / "default.crp"), before);
}

TEST(StartupTest, ADamagedDefaultGameIsRefusedAndPlayStartsFresh) {
  TempFolder data;
  std::ofstream(data.path / "default.crp") << "not a game file";
  Program program(data.path);
  // Read before the start, so it is the bankroll of a session that has loaded no file.
  const int32_t bankroll = Bankroll(program.s.table);
  EXPECT_FALSE(StartProgram(program.s).unableToContinue);
  EXPECT_EQ(Bankroll(program.s.table), bankroll);
}

}  // namespace
}  // namespace rs
