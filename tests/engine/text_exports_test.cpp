/*
 * Exercises the roll and auto-bet text exports against real files, comparing the output byte for
 * byte, CR LF line ends included. Each test fills a fresh session, either by opening a copy of the
 * roll fixture or by setting its fields directly, then exports into its own temporary folder and
 * reads the result back. The last test makes both exports fail under a file size limit and checks
 * that the earlier file survives.
 */
#include "game/text_exports.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <iterator>

#include <string>
#include <vector>

#include "dice/dice_roll_file.h"
#include "platform/headless_frontend.h"
#include "session.h"
#include "temp_folder.h"

namespace rs {
namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = fs::path(RAVELSTONE_SOURCE_DIR) / "tests" / "fixtures" / "text";

std::string ReadText(const fs::path& path) {
  const std::vector<uint8_t> bytes = ReadBytes(path);
  return {bytes.begin(), bytes.end()};
}

class TextExports : public ::testing::Test {
 protected:
  // Members are destroyed in reverse order, so the session goes first, then the front end it was
  // built on, and the folder last.
  TempFolder temp;
  HeadlessFrontend fe;
  Session s{fe};
};

// rolls.rol holds 1-1, 2-2, 3-4, 3-3, 6-5, 4-4, 5-5, 6-6.
TEST_F(TextExports, RollsBetweenPositionAndMarkAsText) {
  struct Case {
    const char* name;
    int32_t next, mark;
    bool numbers, dice;
    std::string text;
  };
  // Both ends count, in either order: position 7 with mark 2 and position 2 with mark 7 each give
  // rolls 2 to 7. Row numbers restart at 1 whatever the first roll's place in the file.
  const std::vector<Case> cases = {
      {"numbers and dice, mark before the position", 7, 2, true, true,
       " 1 ( 2 - 2 ) 4 H\r\n 2 ( 3 - 4 ) 7 \r\n 3 ( 3 - 3 ) 6 H\r\n 4 ( 6 - 5 ) 11 \r\n 5 ( 4 - 4 ) 8 H\r\n"
       " 6 ( 5 - 5 ) 10 H\r\n"},
      {"neither option", 2, 7, false, false, "- 4 H\r\n- 7 \r\n- 6 H\r\n- 11 \r\n- 8 H\r\n- 10 H\r\n"},
      {"numbers only", 3, 4, true, false, " 1 - 7 \r\n 2 - 6 H\r\n"},
      {"dice only", 4, 4, false, true, "( 3 - 3 ) 6 H\r\n"},
      // Double ones and sixes are no hard ways; a mark past the end stops at the last roll.
      {"the whole file", 1, 50, false, false,
       "- 2 \r\n- 4 H\r\n- 7 \r\n- 6 H\r\n- 11 \r\n- 8 H\r\n- 10 H\r\n- 12 \r\n"},
      {"at the append position", 9, 9, true, true, ""},
  };
  const fs::path rolls = temp.CopyIn(kFixtures / "rolls.rol");
  ASSERT_TRUE(OpenDiceRollFile(s, rolls));
  for (const Case& c : cases) {
    s.recorder.NextRollRecord = c.next;
    s.recorder.RollMark = c.mark;
    // All cases write the same file, so the empty last case passes only if the previous text is
    // replaced.
    const fs::path out = temp.path / "rolls.txt";
    std::error_code ec;
    ASSERT_TRUE(ExportRollsAsText(s, out, RollTextOptions{c.numbers, c.dice}, ec)) << c.name << ec.message();
    EXPECT_EQ(ReadText(out), c.text) << c.name;
  }
  EXPECT_EQ(ReadBytes(rolls), ReadBytes(kFixtures / "rolls.rol"));
}

TEST_F(TextExports, SelectedAutoBetLinesAsText) {
  // The selected empty line must still give a bare CR LF, while the unselected one leaves no
  // trace.
  for (const auto& [display, selected] :
       std::vector<std::pair<std::string, bool>>{{" When . . .", true},
                                                 {"      Bankroll  is greater than  $500.50", false},
                                                 {"", true},
                                                 {"      Place  $25  on  Place 6", true}}) {
    AutoBetLine line;
    line.display = display;
    line.selected = selected;
    s.autoBet.lines.push_back(line);
  }
  const fs::path out = temp.path / "lines.txt";
  std::error_code ec;
  ASSERT_TRUE(ExportAutoBetLinesAsText(s.autoBet, out, ec)) << ec.message();
  EXPECT_EQ(ReadText(out), " When . . .\r\n\r\n      Place  $25  on  Place 6\r\n");
}

TEST_F(TextExports, FailedWriteKeepsTheOldFile) {
  const fs::path out = temp.path / "kept.txt";
  std::error_code ec;
  ASSERT_TRUE(ReplaceFile(out, std::vector<uint8_t>{'o', 'l', 'd'}, ec));
  AutoBetLine line;
  line.display = std::string(100, 'x');
  line.selected = true;
  s.autoBet.lines.assign(1000, line);
  ASSERT_TRUE(OpenDiceRollFile(s, temp.CopyIn(kFixtures / "rolls.rol")));
  s.recorder.RollMark = 8;
  // The system lets no file grow past the limit, so the writes fail part-way.
  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  rlimit limited = old;
  // Only the soft limit drops; the hard limit stays, so the old value can be restored without
  // privileges. A numbered row with dice takes 17 to 19 bytes, so the second one already crosses
  // 20.
  limited.rlim_cur = 20;
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  // Results are kept and checked only after the limit is lifted, since a failed ASSERT here would
  // return with it still in force.
  const bool linesWritten = ExportAutoBetLinesAsText(s.autoBet, out, ec);
  const bool rollsWritten = ExportRollsAsText(s, out, RollTextOptions{true, true}, ec);
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(linesWritten);
  EXPECT_FALSE(rollsWritten);
  EXPECT_TRUE(ec);
  EXPECT_EQ(ReadText(out), "old");
  // The two entries are kept.txt and the copied rolls.rol; a third would be a partial file left
  // behind.
  EXPECT_EQ(std::distance(fs::directory_iterator(temp.path), fs::directory_iterator()), 2);
}

}  // namespace
}  // namespace rs
