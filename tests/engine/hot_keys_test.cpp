/*
 * Checks the hot-key list from its fixed-record file to key lookup and the editing done in its
 * window. Record and File build the expected bytes by hand, so loading and saving are compared
 * with the layout itself and not only with each other. Dump, Keys and Selection turn a list into
 * text, which lets one comparison cover its content, order or marks. In the window tests rows
 * count from 1, with one extra row below the last entry, and a confirmed entry waits as pending
 * until the next click places it.
 */
#include "automation/hot_keys.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>

#include <string>
#include <vector>

#include "expect_message.h"
#include "platform/headless_frontend.h"
#include "platform/records.h"
#include "session.h"
#include "temp_folder.h"

namespace rs {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

const fs::path kFixtures = fs::path(RAVELSTONE_SOURCE_DIR) / "tests" / "fixtures" / "hotkeys";

// The entries of three_keys.dta: key 5 twice, Q once.
const std::vector<HotKeyEntry> kThreeKeys = {
    {'5', "C:\\RAVLSTON\\PLACE68.BET", "Place the six and eight", false},
    {'Q', "C:\\RAVLSTON\\IRON.BET", "Iron cross", false},
    {'5', "C:\\RAVLSTON\\OTHER.BET", "Second binding for 5", false},
};

// Every field of every entry, one line each, so that a difference shows where it is.
std::string Dump(const std::vector<HotKeyEntry>& entries) {
  // A selected entry gets a "|*" suffix, so two lists that differ only in selection compare as
  // different.
  std::string out;
  for (const HotKeyEntry& e : entries)
    out += std::string(1, e.key) + "|" + e.file + "|" + e.description + (e.selected ? "|*" : "") + "\n";
  return out;
}

std::string Keys(const HotKeys& keys) {
  std::string out;
  for (const HotKeyEntry& e : keys.entries)
    out += e.key;
  return out;
}

std::string Selection(const HotKeys& keys) {
  std::string out;
  for (const HotKeyEntry& e : keys.entries)
    out += e.selected ? '*' : '.';
  return out;
}

// One record composed from the layout: key, file and description padded with blanks, then the
// unused tail unless it is the last record.
Bytes Record(uint8_t key, const std::string& file, const std::string& description, bool last) {
  // 201 bytes are the used part: the key at 0, the file at 1 to 100 and the description at 101 to
  // 200. A record that is not the last grows to 256 with zero bytes, while the last one stops at
  // 201.
  Bytes r(201, ' ');
  r[0] = key;
  // The cap of 100 cuts a longer text so that it cannot run into the next field.
  std::copy_n(file.begin(), std::min<size_t>(file.size(), 100), r.begin() + 1);
  std::copy_n(description.begin(), std::min<size_t>(description.size(), 100), r.begin() + 101);
  if (!last) r.resize(256, 0);
  return r;
}

// A header with the given count text and one entry record per key.
Bytes File(const std::string& countText, const std::string& keys) {
  // The header has the shape of an entry, with the title in the file field and the count as text
  // in the description field. It is itself the last record when there are no keys. Two keys give
  // 256 + 256 + 201 = 713 bytes, and none gives 201.
  Bytes out = Record(' ', "Ravelstone Hot-Key File", countText, keys.empty());
  for (size_t i = 0; i < keys.size(); ++i) {
    const Bytes r = Record(static_cast<uint8_t>(keys[i]), "F" + std::to_string(i), "D", i + 1 == keys.size());
    out.insert(out.end(), r.begin(), r.end());
  }
  return out;
}

class HotKeysTest : public ::testing::Test {
 protected:
  // The name is fixed, so each call within a test replaces the file of the call before.
  fs::path Write(const Bytes& bytes) {
    const fs::path path = folder / kHotKeyFileName;
    std::error_code ec;
    EXPECT_TRUE(ReplaceFile(path, bytes, ec)) << ec.message();
    return path;
  }
  // File and description are derived from the key character, so an entry can still be recognised
  // after it has been moved or copied.
  static HotKeys ListOf(const std::string& keyChars) {
    HotKeys keys;
    for (char k : keyChars)
      keys.entries.push_back({k, std::string("file ") + k, std::string("about ") + k, false});
    return keys;
  }

  TempFolder temp;
  const fs::path& folder = temp.path;
  HeadlessFrontend fe;
  // Takes a reference to fe, which must therefore be declared first.
  Session s{fe};
};

// --- The file ---

TEST_F(HotKeysTest, HandMadeFixtureLoadsAndSavesToTheSameBytes) {
  const fs::path fixture = kFixtures / "three_keys.dta";
  HotKeys keys;
  ASSERT_TRUE(LoadHotKeys(s.errors, keys, fixture));
  EXPECT_EQ(Dump(keys.entries), Dump(kThreeKeys));

  const fs::path saved = folder / kHotKeyFileName;
  ASSERT_TRUE(SaveHotKeys(s.errors, keys, saved));
  EXPECT_EQ(ReadBytes(saved), ReadBytes(fixture));
  EXPECT_EQ(s.errors.Count, 0);
}

TEST_F(HotKeysTest, SavedListReadsBackAndWritesIdenticalBytes) {
  HotKeys keys;
  // Texts of the full field width leave no blank for padding, and the empty description is nothing
  // but padding, so both ends of the range go through the file.
  keys.entries = {{'0', std::string(kHotKeyTextWidth, 'f'), "", true},
                  {'Z', "/home/player/bets/pass line.bet", std::string(kHotKeyTextWidth, 'd'), false}};
  const fs::path path = folder / kHotKeyFileName;
  ASSERT_TRUE(SaveHotKeys(s.errors, keys, path));
  const Bytes first = ReadBytes(path);
  Bytes layout = Record(' ', "Ravelstone Hot-Key File", " 2", false);
  for (const Bytes& r : {Record('0', keys.entries[0].file, "", false),
                         Record('Z', keys.entries[1].file, keys.entries[1].description, true)})
    layout.insert(layout.end(), r.begin(), r.end());
  EXPECT_EQ(first, layout);

  HotKeys back;
  ASSERT_TRUE(LoadHotKeys(s.errors, back, path));
  keys.entries[0].selected = false;  // the selection is not stored
  EXPECT_EQ(Dump(back.entries), Dump(keys.entries));
  // Saving what was loaded must give the first file again, which shows that loading loses nothing
  // that saving writes.
  ASSERT_TRUE(SaveHotKeys(s.errors, back, path));
  EXPECT_EQ(ReadBytes(path), first);
}

TEST_F(HotKeysTest, HeaderTitleAndKeyByteAreNotTested) {
  // The header's key byte and all 100 title bytes are overwritten, while the count from byte 101
  // on stays intact, as it decides how many entries are read.
  Bytes bytes = File(" 1", "7");
  bytes[0] = 0;
  std::fill(bytes.begin() + 1, bytes.begin() + 101, 'x');
  bytes.resize(2 * 256, 0);  // a whole last record is fine too
  HotKeys keys;
  ASSERT_TRUE(LoadHotKeys(s.errors, keys, Write(bytes)));
  EXPECT_EQ(Keys(keys), "7");
}

TEST_F(HotKeysTest, EmptyListAndMissingFile) {
  // Starting from a filled list tells the two outcomes apart: a file with a count of 0 empties the
  // list, while a missing file leaves it alone and still counts as success, with no error
  // recorded.
  HotKeys keys = ListOf("AB");
  ASSERT_TRUE(LoadHotKeys(s.errors, keys, Write(File(" 0", ""))));
  EXPECT_TRUE(keys.entries.empty());
  EXPECT_EQ(HotKeyFileBytes(keys), File(" 0", ""));

  keys = ListOf("AB");
  EXPECT_TRUE(LoadHotKeys(s.errors, keys, folder / "none.dta"));
  EXPECT_EQ(Keys(keys), "AB");
  EXPECT_EQ(s.errors.Count, 0);
}

TEST_F(HotKeysTest, DamagedFilesAreRefusedAndTheListKept) {
  struct Case {
    const char* name;
    Bytes bytes;
  };
  // Two keys take 713 bytes, so dropping one leaves the last record a byte short of its 201.
  Bytes cutLast = File(" 2", "AB");
  cutLast.pop_back();
  Bytes cutHeader = File(" 0", "");
  // 150 bytes end the header inside its count field, after the digit but before the padding is
  // complete.
  cutHeader.resize(150);
  // Each case spoils one thing, either the length, the count text or a key byte. The zero key is
  // built with an explicit length, because a plain literal would end at the zero and give no entry
  // at all.
  const std::vector<Case> cases = {
      {"empty file", {}},
      {"header cut short", cutHeader},
      {"count not a number", File(" abc", "A")},
      {"count missing", File("", "A")},
      {"negative count", File(" -1", "A")},
      {"count with a fraction", File(" 1.5", "AB")},
      {"more entries than records", File(" 3", "AB")},
      {"count beyond any number", File(" 99999999999999999999999999", "A")},
      {"last record cut", cutLast},
      {"lower-case key", File(" 2", "Aq")},
      {"key outside the list", File(" 1", "#")},
      {"zero key", File(" 1", std::string(1, '\0'))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HotKeys keys = ListOf("5Q");
    // A selected entry makes the comparison below cover the marks too, so a refused load must
    // leave even the selection alone.
    keys.entries[1].selected = true;
    const HotKeys before = keys;
    // Cleared for each case, so that a count of 1 belongs to this load alone.
    s.errors = {};
    EXPECT_FALSE(LoadHotKeys(s.errors, keys, Write(c.bytes)));
    EXPECT_EQ(Dump(keys.entries), Dump(before.entries));
    EXPECT_EQ(s.errors.Count, 1);
    EXPECT_NE(s.errors.LastErrorText.find("occurred, at: Sub Main"), std::string::npos);
  }
}

TEST_F(HotKeysTest, OversizedFileIsRefusedUnread) {
  const fs::path path = Write(File(" 0", ""));
  // The file grows to one byte over the limit while its start still holds a valid empty list.
  fs::resize_file(path, kMaxHotKeyFileBytes + 1);
  HotKeys keys = ListOf("1");
  EXPECT_FALSE(LoadHotKeys(s.errors, keys, path));
  EXPECT_EQ(Keys(keys), "1");
}

TEST_F(HotKeysTest, FailedSaveKeepsTheOldFile) {
  const fs::path path = Write(File(" 1", "A"));
  HotKeys keys = ListOf("B");
  EXPECT_FALSE(SaveHotKeys(s.errors, keys, folder / "no such folder" / kHotKeyFileName));
  EXPECT_NE(s.errors.LastErrorText.find("occurred, at: Form Hot-Keys OK"), std::string::npos);
  EXPECT_EQ(ReadBytes(path), File(" 1", "A"));
}

// --- Using a key ---

TEST_F(HotKeysTest, PressedKeyFindsItsFirstEntry) {
  HotKeys keys;
  keys.entries = kThreeKeys;
  struct Case {
    char pressed;
    const HotKeyEntry* found;
  };
  // Expected results are addresses inside keys.entries, so the vector must not change after this
  // point. Comparing addresses shows which of the two entries for 5 was found. A lower-case q
  // finds the entry for Q.
  const std::vector<Case> cases = {
      {'5', &keys.entries[0]}, {'Q', &keys.entries[1]}, {'q', &keys.entries[1]},
      {'A', nullptr},          {'6', nullptr},          {'\0', nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pressed);
    EXPECT_EQ(FindHotKey(keys, c.pressed), c.found);
  }
}

TEST_F(HotKeysTest, MissingBoundFileIsReported) {
  ReportHotKeyFileMissing(s, std::make_error_code(std::errc::no_such_file_or_directory));
  ExpectOneMessage(fe,
                   "The Auto-Bet file defined for that Hot-Key was not found in the specified location.\r\r"
                   "Please check the filename and/or location and make corrections on the Hot-Key screen.",
                   "Hot-Key", 110);
  EXPECT_EQ(fe.messages[0].flags, 1);
  EXPECT_NE(s.errors.LastErrorText.find("occurred, at: PictureCrapTable KeyDown"), std::string::npos);
}

// --- The window's list ---

TEST_F(HotKeysTest, KeyListItems) {
  // Indexes 0 to 9 are the digits and 10 to 35 the letters, so A is 10 and Z is 35. Index 36 is
  // past the end and gives an empty text.
  EXPECT_EQ(HotKeyListItem(0), " Ctrl 0");
  EXPECT_EQ(HotKeyListItem(10), " Ctrl A");
  EXPECT_EQ(HotKeyListItem(35), " Ctrl Z");
  EXPECT_EQ(HotKeyListItem(36), "");
  EXPECT_EQ(HotKeyListIndex('0'), 0);
  EXPECT_EQ(HotKeyListIndex('Z'), 35);
  // Unlike FindHotKey, this lookup does not accept lower case.
  EXPECT_EQ(HotKeyListIndex('a'), -1);
  // The key is the last character of each item, so taking it back to its index proves the two
  // functions are inverses over the whole list.
  for (int i = 0; i < 36; ++i)
    EXPECT_EQ(HotKeyListIndex(HotKeyListItem(i).back()), i);
}

TEST_F(HotKeysTest, AddRefusesAnEmptyFileName) {
  HotKeys keys;
  // A name of blanks alone is refused like an empty one.
  for (const char* file : {"", "   "}) {
    fe.messages.clear();
    EXPECT_FALSE(ConfirmHotKeyInputs(s, keys, 'A', file, "x"));
    ExpectOneMessage(fe, "Please enter an Auto-Bet filename to define this Hot-Key.", "Hot-Key", 110);
    EXPECT_FALSE(keys.pending);
  }
}

TEST_F(HotKeysTest, AddPlacesTheEntryAtTheClickedRow) {
  struct Case {
    int32_t row;
    std::string keys;
  };
  // The new entry goes in before the clicked row: row 2 of AB gives A5B. Rows past the one below
  // the list append, so 9 acts like 3, and 0 acts like 1.
  const std::vector<Case> cases = {{1, "5AB"}, {2, "A5B"}, {3, "AB5"}, {9, "AB5"}, {0, "5AB"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    HotKeys keys = ListOf("AB");
    ASSERT_TRUE(ConfirmHotKeyInputs(s, keys, '5', "five.bet", "Five"));
    // With an entry pending, this click places it instead of selecting a row, which is why no row
    // is marked afterwards.
    ClickHotKeyList(keys, c.row, ListClick::Select);
    EXPECT_EQ(Keys(keys), c.keys);
    EXPECT_EQ(Selection(keys), "...");
    EXPECT_FALSE(keys.pending);
  }
}

TEST_F(HotKeysTest, SecondEntryForAKeyIsAcceptedAndTheEarlierWins) {
  HotKeys keys;
  ASSERT_TRUE(ConfirmHotKeyInputs(s, keys, 'Q', "first.bet", ""));
  ClickHotKeyList(keys, 1, ListClick::Select);
  ASSERT_TRUE(ConfirmHotKeyInputs(s, keys, 'Q', "second.bet", ""));
  ClickHotKeyList(keys, 2, ListClick::Select);
  EXPECT_EQ(Keys(keys), "QQ");
  // Checked before the next line follows the pointer.
  ASSERT_NE(FindHotKey(keys, 'Q'), nullptr);
  EXPECT_EQ(FindHotKey(keys, 'Q')->file, "first.bet");
}

TEST_F(HotKeysTest, AddedTextsAreWhatTheFileGivesBack) {
  HotKeys keys;
  // 99 letters and a two-byte character that would not fit whole.
  const std::string longFile = std::string(99, 'f') + "\xC3\xA9" + "tail";
  // The two-byte character would fill bytes 100 and 101, so it is dropped whole and the text ends
  // at 99 bytes. Trailing blanks go from the description because the file pads with blanks and
  // could not give them back.
  ASSERT_TRUE(ConfirmHotKeyInputs(s, keys, 'A', longFile, "note   "));
  ClickHotKeyList(keys, 1, ListClick::Select);
  EXPECT_EQ(keys.entries[0].file, std::string(99, 'f'));
  EXPECT_EQ(keys.entries[0].description, "note");

  const fs::path path = folder / kHotKeyFileName;
  ASSERT_TRUE(SaveHotKeys(s.errors, keys, path));
  HotKeys back;
  ASSERT_TRUE(LoadHotKeys(s.errors, back, path));
  EXPECT_EQ(Dump(back.entries), Dump(keys.entries));
}

TEST_F(HotKeysTest, ClicksSelect) {
  struct Click {
    int32_t row;
    ListClick kind;
  };
  struct Case {
    const char* name;
    std::vector<Click> clicks;
    std::string selection;
  };
  // A range runs from the row selected before to the clicked one, in either direction: 4 then 1
  // marks rows 1 to 4. Below the list it stops at the last entry, so 4 then 9 marks rows 4 and 5.
  // A toggle changes its own row and leaves the others as they are.
  const std::vector<Case> cases = {
      {"click selects one", {{2, ListClick::Select}, {4, ListClick::Select}}, "...*."},
      {"click below the list clears", {{2, ListClick::Select}, {6, ListClick::Select}}, "....."},
      {"ctrl+click toggles",
       {{2, ListClick::Select}, {4, ListClick::Toggle}, {2, ListClick::Toggle}},
       "...*."},
      {"shift+click down", {{2, ListClick::Select}, {4, ListClick::Range}}, ".***."},
      {"shift+click up", {{4, ListClick::Select}, {1, ListClick::Range}}, "****."},
      {"shift+click below the list", {{4, ListClick::Select}, {9, ListClick::Range}}, "...**"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HotKeys keys = ListOf("ABCDE");
    for (const Click& k : c.clicks)
      ClickHotKeyList(keys, k.row, k.kind);
    EXPECT_EQ(Selection(keys), c.selection);
    // Five entries put the row below the list at 6, so a click on row 9 leaves the cursor at 6.
    EXPECT_EQ(keys.cursor, std::min(c.clicks.back().row, 6));
  }
}

TEST_F(HotKeysTest, CursorMovesWithinTheListAndTheRowBelow) {
  struct Case {
    int32_t from;
    CursorMove move;
    int32_t to;
  };
  // A list of 30 entries: rows 1..31.
  const std::vector<Case> cases = {
      {5, CursorMove::Up, 4},        {1, CursorMove::Up, 1},         {5, CursorMove::Down, 6},
      {31, CursorMove::Down, 31},    {25, CursorMove::PageUp, 6},    {10, CursorMove::PageUp, 1},
      {5, CursorMove::PageDown, 24}, {20, CursorMove::PageDown, 31}, {17, CursorMove::Home, 1},
      {3, CursorMove::End, 31},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    HotKeys keys = ListOf(std::string(30, 'A'));
    keys.cursor = c.from;
    MoveHotKeyCursor(keys, c.move);
    EXPECT_EQ(keys.cursor, c.to);
  }
}

TEST_F(HotKeysTest, CopyCutPasteAndDelete) {
  HotKeys keys = ListOf("ABCD");
  keys.entries[1].selected = keys.entries[3].selected = true;
  // The returned text follows list order, with one CR LF line for each entry and without the blank
  // that starts an item in the key list.
  EXPECT_EQ(CopyHotKeys(keys), "Ctrl B   file B   about B\r\nCtrl D   file D   about D\r\n");
  EXPECT_EQ(Keys(keys), "ABCD");

  // Pasting at row 1 puts the copies before the first entry. They become the selection in place of
  // B and D, so the cut that follows removes exactly the pasted pair.
  keys.cursor = 1;
  PasteHotKeys(keys);
  EXPECT_EQ(Keys(keys), "BDABCD");
  EXPECT_EQ(Selection(keys), "**....");

  EXPECT_EQ(CutHotKeys(keys), "Ctrl B   file B   about B\r\nCtrl D   file D   about D\r\n");
  EXPECT_EQ(Keys(keys), "ABCD");

  keys.cursor = 5;  // the row below the list appends
  PasteHotKeys(keys);
  EXPECT_EQ(Keys(keys), "ABCDBD");

  // Nothing selected: the clipboard stays as it was.
  keys.entries[4].selected = keys.entries[5].selected = false;
  EXPECT_EQ(CopyHotKeys(keys), "");
  ASSERT_EQ(keys.clipboard.size(), 2u);

  keys.entries[0].selected = keys.entries[2].selected = true;
  keys.cursor = 6;
  // Removing entries 1 and 3 from ABCDBD leaves BDBD. Row 6 no longer exists in a list of four, so
  // the cursor ends on row 5, just below it.
  DeleteHotKeys(keys);
  EXPECT_EQ(Keys(keys), "BDBD");
  EXPECT_EQ(keys.cursor, 5);
}

}  // namespace
}  // namespace rs
