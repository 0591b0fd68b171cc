/*
 * Presses hot keys through RunHotKey on a headless session and reads the result from the table,
 * the messages and the session's own Auto-Bet lines. The fixture saves a real program file in a
 * temporary folder and binds a key to its path, so a press goes through loading as well as
 * running. A field bet of 25 is the sign that the program ran, and 0 the sign that it did not.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "automation/auto_bet_file.h"
#include "automation/codes.h"
#include "automation/hot_key_run.h"
#include "automation/hot_keys.h"
#include "platform/headless_frontend.h"
#include "session.h"
#include "table/catalogue_setup.h"
#include "temp_folder.h"

namespace rs {
namespace {

AutoBetLine Line(int16_t kind, int32_t code = 0, double amount = 0, int32_t target = 0) {
  AutoBetLine l;
  l.kind = kind;
  l.code = code;
  l.amount = amount;
  l.target = target;
  return l;
}

struct HotKeyFixture {
  HeadlessFrontend fe;
  Session s{fe};
  TempFolder temp;
  // Refers into temp, so temp has to be declared before it.
  const std::filesystem::path& folder = temp.path;
  HotKeyFixture() {
    Bankroll(s.table) = 1000;
    s.table.MessageFlags = 0;
  }

  // A saved program that bets $25 on the field.
  std::filesystem::path FieldProgram() {
    AutoBet program;
    program.lines = {Line(line_kind::kDoThis), Line(line_kind::kAction, 10, 25, bet::kField)};
    const auto path = folder / "field.bet";
    std::error_code ec;
    EXPECT_TRUE(SaveAutoBetFile(program, path, false, ec)) << ec.message();
    return path;
  }
  // Only the path is stored and the file need not exist, which the missing-file test relies on.
  void Bind(char key, const std::filesystem::path& file) {
    s.hotKeys.entries.push_back({key, file.string(), "", false});
  }
};

TEST(HotKeyRun, RunsTheBoundProgramOnceAndKeepsThePlayersOwn) {
  HotKeyFixture f;
  f.Bind('5', f.FieldProgram());
  f.s.autoBet.lines = {Line(line_kind::kComment)};
  f.s.autoBet.lines[0].text = "'my own";
  EXPECT_TRUE(RunHotKey(f.s, '5'));
  EXPECT_EQ(f.s.table.BetAmount[bet::kField], 25);
  ASSERT_EQ(f.s.autoBet.lines.size(), 1u);
  EXPECT_EQ(f.s.autoBet.lines[0].text, "'my own");
  EXPECT_FALSE(f.s.autoBetRun.InitializingRun);
}

TEST(HotKeyRun, AKeyWithoutAnEntryDoesNothing) {
  HotKeyFixture f;
  f.Bind('5', f.FieldProgram());
  EXPECT_FALSE(RunHotKey(f.s, 'Q'));
  EXPECT_EQ(f.s.table.BetAmount[bet::kField], 0);
}

TEST(HotKeyRun, AMissingFileIsReportedAndRunsNothing) {
  HotKeyFixture f;
  f.Bind('7', f.folder / "gone.bet");
  // True means the key has an entry, not that its program ran; an unbound key gives false.
  EXPECT_TRUE(RunHotKey(f.s, '7'));
  ASSERT_EQ(f.fe.messages.size(), 1u);
  EXPECT_EQ(f.fe.messages[0].title, "Hot-Key");
  EXPECT_NE(f.s.errors.LastErrorText.find("occurred, at: PictureCrapTable KeyDown"), std::string::npos);
  EXPECT_EQ(f.s.table.BetAmount[bet::kField], 0);
}

}  // namespace
}  // namespace rs
