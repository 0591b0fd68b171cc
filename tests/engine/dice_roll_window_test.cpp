/*
 * Checks the commands behind the dice roll window: moving and selecting in the list, entering
 * rolls by hand, cutting and pasting, scrolling and printing. No window is drawn; the tests call
 * the command functions on a Session and look at its recorder fields, the messages on the headless
 * front end and the bytes on disk. A file is opened first and the window activated on it, and the
 * position, mark and top row then carry state from one command to the next.
 */
#include "dice/dice_roll_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "dice/generators.h"
#include "platform/headless_frontend.h"
#include "platform/records.h"
#include "session.h"
#include "temp_folder.h"

namespace rs {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// The first die changes with every roll and the second after six, so the first 36 rolls all
// differ: roll 1 is 1-1, roll 7 is 1-2.
Bytes Rolls(int count) {
  Bytes bytes;
  for (int k = 0; k < count; ++k)
    bytes.push_back(EncodeRoll(1 + k % 6, 1 + (k / 6) % 6));
  return bytes;
}

class DiceRollWindowTest : public ::testing::Test {
 protected:
  // The file in use, with the window activated on it as the player opens it.
  fs::path Open(const Bytes& bytes) {
    const fs::path path = folder.path / "rolls.rol";
    std::error_code ec;
    EXPECT_TRUE(ReplaceFile(path, bytes, ec)) << ec.message();
    EXPECT_TRUE(OpenDiceRollFile(s, path));
    ActivateDiceRollWindow(s);
    return path;
  }
  // Reopens the file so that buffered rolls are written out before the bytes are read. The
  // position survives this, as the tests that go on afterwards rely on.
  Bytes OnDisk(const fs::path& path) {
    EXPECT_TRUE(ReopenDiceRollFile(s));
    return ReadBytes(path);
  }

  TempFolder folder;
  HeadlessFrontend fe;
  Session s{fe};
};

TEST_F(DiceRollWindowTest, WithoutAFileEveryCountIsZeroAndHandEntryAsksForOne) {
  s.recorder.NextRollRecord = 7;  // left over, as a game file may bring it
  // Activation without a file puts the stale position back to 0, so that no count is worked out
  // from it.
  ActivateDiceRollWindow(s);
  EXPECT_EQ(s.recorder.NextRollRecord, 0);
  EXPECT_EQ(SelectedCount(s), 0);
  EXPECT_FALSE(EnterCombination(s, 0));
  EXPECT_FALSE(EnterRandomRoll(s));
  EXPECT_EQ(ChooseRecorderOption(s, recorder::kRecording), recorder::kOff);
  EXPECT_EQ(ChooseRecorderOption(s, recorder::kPlayback), recorder::kOff);
  // The four refused calls each left one message, in the order of the calls, and the titles below
  // are looked up by that order.
  ASSERT_EQ(fe.messages.size(), 4u);
  for (const MessageRequest& m : fe.messages) {
    EXPECT_EQ(m.text, "You need to open a file name first.");
    EXPECT_EQ(m.helpId, 210);
    EXPECT_EQ(m.flags, 513);
  }
  EXPECT_EQ(fe.messages[0].title, "Record Dice Rolls");
  EXPECT_EQ(fe.messages[2].title, "Record Dice Rolls During Game Play");
  EXPECT_EQ(fe.messages[3].title, "Playback Dice Rolls During Game Play");
  EXPECT_EQ(RollPrintRefusal(s), "There are no dice rolls to print.");
}

TEST_F(DiceRollWindowTest, KeysMoveThePositionAndTheMark) {
  Open(Rolls(40));
  struct Case {
    const char* name;
    int32_t from;
    RollKey key;
    bool extend;
    int32_t next;
    int32_t selected;
  };
  // With 40 rolls the append position is 41, where nothing is selected; elsewhere a lone position
  // counts as one roll. A page is 28 rolls, so 2 goes to 30, while 20 would reach 48 and is cut to
  // 41. With shift the mark stays at 5 as the position moves to 6, which makes two.
  const std::vector<Case> cases = {
      {"down from the last roll reaches the append position", 40, RollKey::Down, false, 41, 0},
      {"down stops at the append position", 41, RollKey::Down, false, 41, 0},
      {"up stops at the first roll", 1, RollKey::Up, false, 1, 1},
      {"page down near the end goes to the append position", 20, RollKey::PageDown, false, 41, 0},
      {"page down", 2, RollKey::PageDown, false, 30, 1},
      {"page up near the start goes to 1", 20, RollKey::PageUp, false, 1, 1},
      {"shift extends the selection", 5, RollKey::Down, true, 6, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    s.recorder.NextRollRecord = s.recorder.RollMark = c.from;
    s.recorder.TopRow = std::max(1, c.from - 13);  // the position shown, as the window keeps it
    MoveRollPosition(s, c.key, c.extend);
    EXPECT_EQ(s.recorder.NextRollRecord, c.next);
    EXPECT_EQ(SelectedCount(s), c.selected);
    EXPECT_LE(s.recorder.TopRow, s.recorder.NextRollRecord);
    EXPECT_GT(s.recorder.TopRow + kRollListRows, s.recorder.NextRollRecord) << "the position stays shown";
  }
}

TEST_F(DiceRollWindowTest, ThePositionBoxAndTheMouse) {
  Open(Rolls(100));
  GoToRoll(s, "0");
  EXPECT_EQ(s.recorder.NextRollRecord, 1);
  // The number is too large for a 32-bit record number, and it must still end at the append
  // position rather than wrap round.
  GoToRoll(s, "99999999999999");
  EXPECT_EQ(s.recorder.NextRollRecord, 101) << "beyond the file is the append position";
  EXPECT_EQ(SelectedCount(s), 0);
  EXPECT_EQ(s.recorder.TopRow, 88);
  // A jump puts the position 13 rows below the top: 50 - 13 = 37. Rows count from 0, so clicking
  // row 3 gives record 40. Extending to row 5 keeps the mark at 40 and selects 40 to 42.
  GoToRoll(s, "50");
  EXPECT_EQ(s.recorder.TopRow, 37);
  ClickRollRow(s, 3, false);
  EXPECT_EQ(s.recorder.NextRollRecord, 40);
  ClickRollRow(s, 5, true);
  EXPECT_EQ(SelectedRolls(s).from, 40);
  EXPECT_EQ(SelectedRolls(s).to, 42);
  EXPECT_EQ(SelectedCount(s), 3);
  const RollRow row = RollRowAt(s, 4);
  EXPECT_EQ(row.record, 41);
  EXPECT_TRUE(row.selected);
  EXPECT_FALSE(row.current);
  EXPECT_EQ(row.number, " 41");
}

TEST_F(DiceRollWindowTest, HandEntryInsertsOrWritesOver) {
  const fs::path path = Open(Rolls(10));
  const Bytes before = ReadBytes(path);
  // Insert mode 0 puts the roll before record 5 and 1 writes over a record. The first entry moves
  // the position to 6, where the old fifth roll now stands, so the second replaces that one.
  // Eleven rolls make 12 the append position.
  s.recorder.NextRollRecord = s.recorder.RollMark = 5;
  s.windows.InsertMode = 0;
  ASSERT_TRUE(EnterCombination(s, 0));
  Bytes expected = before;
  expected.insert(expected.begin() + 4, 0x24);  // 1-1
  EXPECT_EQ(OnDisk(path), expected);
  EXPECT_EQ(s.recorder.NextRollRecord, 6);
  s.windows.InsertMode = 1;
  // The indexes 0, 7 and 20 give 1-1, 2-3 and 6-6, which fits counting the 21 pairs with the lower
  // die first.
  ASSERT_TRUE(EnterCombination(s, 20));
  expected[5] = 0xD8;  // 6-6 over the old fifth roll, now at 6
  EXPECT_EQ(OnDisk(path), expected);
  s.recorder.NextRollRecord = 12;  // the append position appends in either mode
  ASSERT_TRUE(EnterCombination(s, 7));
  expected.push_back(EncodeRoll(2, 3));
  EXPECT_EQ(OnDisk(path), expected);
  EXPECT_EQ(s.recorder.FileRollCount, 12);
}

TEST_F(DiceRollWindowTest, TheRandomRollHasItsOwnGenerator) {
  Open({});
  // This is a copy of the state, taken before the random entries so that it can be compared
  // afterwards.
  const Pcg32State platform = s.dice.platform;
  std::set<uint8_t> seen;
  for (int k = 0; k < 40; ++k)
    ASSERT_TRUE(EnterRandomRoll(s));
  EXPECT_EQ(s.dice.platform.state, platform.state) << "play's generator is not disturbed";
  // The 40 entries asserted above give the file records 1 to 40, so dereferencing the result of
  // RollAt is valid here.
  for (int32_t r = 1; r <= 40; ++r)
    seen.insert(*RollAt(s, r));
  EXPECT_GT(seen.size(), 5u) << "quick presses in one clock second do not repeat one roll";
  for (const uint8_t roll : seen) {
    EXPECT_GE(DecodeDieOne(roll), 1);
    EXPECT_LE(DecodeDieTwo(roll), 6);
  }
}

TEST_F(DiceRollWindowTest, DeleteCutAndPasteKeepThePositionInsideTheFile) {
  const fs::path path = Open(Rolls(10));
  const Bytes before = ReadBytes(path);
  // Paste is not offered until a cut has made the clipboard file, as the same check after the cut
  // shows.
  EXPECT_FALSE(DiceRollMenuState(s, folder.path).paste);
  s.recorder.RollMark = 8;
  s.recorder.NextRollRecord = 10;
  ASSERT_TRUE(CutRollsCommand(s, folder.path));
  EXPECT_EQ(s.recorder.FileRollCount, 7);
  EXPECT_EQ(s.recorder.NextRollRecord, 8) << "the append position of the shorter file";
  EXPECT_TRUE(DiceRollMenuState(s, folder.path).paste);
  EXPECT_EQ(ReadBytes(RollClipboardPath(folder.path)), Bytes(before.begin() + 7, before.end()));
  s.recorder.NextRollRecord = s.recorder.RollMark = 2;
  ASSERT_TRUE(PasteRollsCommand(s, folder.path));
  // The cut took rolls 8 to 10. Pasted at 2, they stand between roll 1 and roll 2, so the order is
  // 1, 8, 9, 10, 2 to 7.
  Bytes expected(before.begin(), before.begin() + 7);
  expected.insert(expected.begin() + 1, before.begin() + 7, before.end());
  EXPECT_EQ(OnDisk(path), expected);
  EXPECT_EQ(s.recorder.NextRollRecord, 2) << "the position stays on the first pasted roll";
  SelectAllRolls(s);
  EXPECT_EQ(SelectedCount(s), 10);
  ASSERT_TRUE(DeleteRollsCommand(s));
  EXPECT_EQ(OnDisk(path), Bytes{});
  EXPECT_EQ(s.recorder.NextRollRecord, 1);
  EXPECT_EQ(s.recorder.TopRow, 1);
  EXPECT_FALSE(DiceRollMenuState(s, folder.path).selectAll);
}

TEST_F(DiceRollWindowTest, ACutWhoseCopyFailedDeletesNothing) {
  const fs::path path = Open(Rolls(6));
  SelectAllRolls(s);
  EXPECT_FALSE(CutRollsCommand(s, folder.path / "no such folder"));
  EXPECT_EQ(OnDisk(path), Rolls(6));
}

TEST_F(DiceRollWindowTest, TheScrollBarFollowsTheFirstRow) {
  Open(Rolls(30001));
  EXPECT_EQ(RollScrollValue(s), 1);
  // The arguments are the new value of the bar and its former one, so each call passes on the
  // value of the call before.
  ScrollRollList(s, 2, 1);
  EXPECT_EQ(s.recorder.TopRow, 2);
  ScrollRollList(s, 2 + kRollListRows, 2);
  EXPECT_EQ(s.recorder.TopRow, 30);
  // The bar ends at 30000, one short of the number of rolls, so value and row are scaled. 15000 *
  // 30001 / 30000 is 15000.5 and rounds to row 15001; going back gives just under 15000.5, which
  // rounds to 15000.
  ScrollRollList(s, 15000, 30);
  EXPECT_EQ(s.recorder.TopRow, 15001) << "15000 / 30000 of 30001 rolls, rounded";
  EXPECT_EQ(RollScrollValue(s), 15000);
  ScrollRollList(s, 30000, 15000);
  EXPECT_EQ(s.recorder.TopRow, 30001);
  ScrollRollList(s, 1, 30000);
  EXPECT_EQ(s.recorder.TopRow, 1);
}

TEST_F(DiceRollWindowTest, ThePrintedListing) {
  Open(Rolls(25));
  EXPECT_EQ(RollPrintRefusal(s), std::nullopt);
  s.windows.PrintSelectionOnly = true;
  // Position 26 is the append position of 25 rolls, so the selection is empty and printing only
  // the selection is refused.
  s.recorder.NextRollRecord = s.recorder.RollMark = 26;
  EXPECT_EQ(RollPrintRefusal(s), "You haven't selected any dice rolls to print.");
  EXPECT_EQ(RollPrintQuestion(25, 1),
            "Number of rolls to be printed:  25\r\rBased on the options you've selected,\r"
            "this should result in 1 page.\r\rAre you ready to begin printing?");
  EXPECT_NE(RollPrintQuestion(2000, 3).find("this should result in 3 pages."), std::string::npos);
  struct Layout {
    double columnWidth, lineHeight;
    int32_t columns, lines, pages;
  };
  // The 720 comes off the page height before the lines are counted: (15120 - 720) / 240 = 60.
  // Columns are 11520 / 1000, cut to 11. Where a division gives 0 it is raised to 1, so 25 rolls
  // take 25 pages.
  const std::vector<Layout> layouts = {
      {1000, 240, 11, 60, 1},    // a letter page in twips: 11 columns of 60 lines
      {20000, 20000, 1, 1, 25},  // a font too large for the page still prints a roll a page
      {5000, 240, 2, 60, 1},
  };
  for (const Layout& l : layouts) {
    const RollPrintLayout got = LayOutRollPrint(11520, 15120, l.columnWidth, 720, l.lineHeight, 25);
    EXPECT_EQ(got.columns, l.columns);
    EXPECT_EQ(got.lines, l.lines);
    EXPECT_EQ(got.pages, l.pages);
  }
  EXPECT_EQ(TakePrintFontSize(s, "1"), 3);
  EXPECT_EQ(TakePrintFontSize(s, "99"), 20);
  EXPECT_EQ(TakePrintFontSize(s, "12"), 12);
  // The first flag prints the record number, the second the two dice. The H goes with the dice:
  // 6-6 is a double as well, but prints without it when the dice are left out.
  EXPECT_EQ(RollPrintLine(7, EncodeRoll(3, 3), true, true), "7  (3-3) 6 H");
  EXPECT_EQ(RollPrintLine(7, EncodeRoll(1, 6), true, false), "7  - 7 ");
  EXPECT_EQ(RollPrintLine(7, EncodeRoll(6, 6), false, false), " 12 ");
}

}  // namespace
}  // namespace rs
