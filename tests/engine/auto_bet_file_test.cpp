/*
 * Tests loading, saving, pasting and converting Auto-Bet files in a temporary folder, mostly with
 * copies of prepared fixture files. Loads put their lines into the session's program, while saves
 * take the program as an argument. Failures come back in two ways: system errors and excess length
 * through the error code, damaged or foreign content through a message with the error code left
 * clear. In both, the load result is 0 and the tests expect the previous program to be intact.
 * Files in the older layout first raise a question, and a yes converts them and keeps the old
 * bytes under a ".bak" name.
 */
#include "automation/auto_bet_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <string>
#include <vector>

#include "platform/headless_frontend.h"
#include "platform/records.h"
#include "session.h"
#include "temp_folder.h"

namespace rs {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

const fs::path kFixtures = fs::path(RAVELSTONE_SOURCE_DIR) / "tests" / "fixtures" / "autobet";
constexpr int kYes = 1, kNo = 2;  // message buttons

// Leaves selection, shade and the spare fields at their defaults, as they are not part of what a
// caller describes.
AutoBetLine Line(int16_t kind, int32_t code, std::string text, double amount, int32_t source,
                 int16_t sourceNumber, int32_t target, int16_t targetNumber, std::string display) {
  AutoBetLine line;
  line.kind = kind;
  line.code = code;
  line.text = std::move(text);
  line.amount = amount;
  line.source = source;
  line.sourceNumber = sourceNumber;
  line.target = target;
  line.targetNumber = targetNumber;
  line.display = std::move(display);
  return line;
}

// The lines of current.bet, as make_fixtures.py wrote them.
const std::vector<AutoBetLine> kFixtureLines = {
    Line(1, 0, "", 0, 0, 0, 0, 0, " When . . ."),
    Line(20, 3, "", 500.5, 1400, 0, 0, 0, "      Bankroll  is greater than  $500.50"),
    Line(30, 12, "Pass Line", 25, 5, 2, 52, 7, "      Place  $25  on  Place 6"),
};

// Every stored field; `selected` and `shade` are not stored.
void ExpectSameLines(const std::vector<AutoBetLine>& got, const std::vector<AutoBetLine>& want) {
  // A failed ASSERT leaves just this helper, not the calling test, but it keeps the loop from
  // indexing past the shorter list.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    SCOPED_TRACE("line " + std::to_string(i + 1));
    EXPECT_EQ(got[i].display, want[i].display);
    EXPECT_EQ(got[i].kind, want[i].kind);
    EXPECT_EQ(got[i].code, want[i].code);
    EXPECT_EQ(got[i].text, want[i].text);
    EXPECT_EQ(got[i].amount, want[i].amount);
    EXPECT_EQ(got[i].source, want[i].source);
    EXPECT_EQ(got[i].sourceNumber, want[i].sourceNumber);
    EXPECT_EQ(got[i].target, want[i].target);
    EXPECT_EQ(got[i].targetNumber, want[i].targetNumber);
    // Compared with zero instead of with the wanted line, because a wanted line may carry a shade
    // that must not survive the file.
    EXPECT_EQ(got[i].spare1, 0);
    EXPECT_EQ(got[i].spare2, 0);
    EXPECT_EQ(got[i].shade, 0);
  }
}

// A program of n comment lines named by their number, so that moves show in the names.
AutoBet Numbered(int n) {
  AutoBet program;
  for (int i = 1; i <= n; ++i)
    program.lines.push_back(Line(99, 0, "", 0, 0, 0, 0, 0, "'" + std::to_string(i)));
  return program;
}

// Marks selected lines with a star, so that a single comparison covers content, order and
// selection.
std::vector<std::string> Displays(const AutoBet& program) {
  std::vector<std::string> out;
  for (const AutoBetLine& line : program.lines)
    out.push_back(line.display + (line.selected ? "*" : ""));
  return out;
}

// Gives each test its own folder, front end, session and error code. Messages and the program
// persist within a test, so tests that loop over cases reset them by hand.
class AutoBetFile : public ::testing::Test {
 protected:
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
      names.push_back(entry.path().filename().string());
    // Directory iteration has no defined order, so the names are sorted before they are compared
    // with a fixed list.
    std::sort(names.begin(), names.end());
    return names;
  }
  // Expects a clear error code but leaves the load result to the caller, so it also serves for
  // files that are refused or declined by message.
  AutoBetLoad Open(const fs::path& path) {
    const AutoBetLoad load = LoadAutoBetFile(s, path, AutoBetLoadMode::Open, ec);
    EXPECT_FALSE(ec) << ec.message();
    return load;
  }
  void Save(const AutoBet& program, const fs::path& path, bool selectedOnly = false) {
    EXPECT_TRUE(SaveAutoBetFile(program, path, selectedOnly, ec)) << ec.message();
  }

  TempFolder temp;
  // Refers into temp and therefore has to be declared after it; in the same way the session
  // follows the front end it is built on.
  const fs::path& folder = temp.path;
  HeadlessFrontend fe;
  Session s{fe};
  std::error_code ec;
};

TEST_F(AutoBetFile, HandComposedFilesReadFieldByFieldAndWriteBackTheSameBytes) {
  // A Kestrova header of format 3.9 reads like a current one.
  for (const std::string name : {"current.bet", "kestrova.bet"}) {
    SCOPED_TRACE(name);
    // Five lines with a selection stand in the way, so that a load which appended, or kept the old
    // selection, would show.
    s.autoBet = Numbered(5);
    s.autoBet.lines[0].selected = true;
    const AutoBetLoad load = Open(temp.CopyIn(kFixtures / name));
    // The result counts bytes, header included: one header record and three lines make 4 records
    // of 256 bytes, the 1024 seen in the paste and snapshot tests.
    EXPECT_EQ(load.LoadResult, 4 * kAutoBetRecordBytes);
    EXPECT_EQ(load.loaded, folder / name);
    ExpectSameLines(s.autoBet.lines, kFixtureLines);
    EXPECT_EQ(Displays(s.autoBet)[0], " When . . .");  // an open selects nothing
    EXPECT_TRUE(fe.messages.empty());
    Save(s.autoBet, folder / "again.bet");
    // Both inputs are compared with current.bet, so the other header must come out in the current
    // form when saved.
    EXPECT_EQ(ReadBytes(folder / "again.bet"), ReadBytes(kFixtures / "current.bet"));
  }
}

TEST_F(AutoBetFile, RoundTripKeepsLinesAndBytesAndCutsLongTexts) {
  AutoBet program;
  program.lines = kFixtureLines;
  program.lines.push_back(Line(20, 1, "Hot", -1, 1500, 0, -3, 99, "   Flag Hot is True"));
  // Both strings exceed their fields: the text is cut from 90 to 80 characters and the display
  // from 140 to 128.
  program.lines.push_back(Line(30, 90, std::string(90, 't'), 0.125, 1401, 250, 2, 0, std::string(140, 'd')));
  program.lines.push_back(Line(90, 0, "Start", 0, 0, 0, 0, 0, "Start"));
  // This selection and the shade below must leave no trace in the file.
  program.lines[1].selected = true;
  program.lines[2].shade = 3;
  const fs::path path = folder / "trip.bet";
  Save(program, path);
  // Six lines and the header record.
  EXPECT_EQ(ReadBytes(path).size(), 7u * kAutoBetRecordBytes);

  Open(path);
  std::vector<AutoBetLine> want = program.lines;
  want[4].text.resize(80);
  want[4].display.resize(128);
  ExpectSameLines(s.autoBet.lines, want);
  Save(s.autoBet, folder / "trip2.bet");
  // The second file is written from lines already cut and without the marks set above, so equal
  // bytes show that neither the marks nor the lost text ends reached the first file.
  EXPECT_EQ(ReadBytes(folder / "trip2.bet"), ReadBytes(path));
}

TEST_F(AutoBetFile, CopyWritesOnlyTheSelectedLinesInOrder) {
  AutoBet program = Numbered(6);
  // Indexes count from 0 while the names count from 1, so these are the lines '2, '4 and '5.
  for (const int i : {1, 3, 4})
    program.lines[i].selected = true;
  Save(program, folder / "copy.bet", true);
  const Bytes bytes = ReadBytes(folder / "copy.bet");
  RecordReader header(bytes);
  // The header holds the line count as a float at byte 214. It must count the three lines written,
  // not the six in the program.
  header.Seek(214);
  EXPECT_EQ(header.Float(), 3.0f);
  Open(folder / "copy.bet");
  EXPECT_EQ(Displays(s.autoBet), (std::vector<std::string>{"'2", "'4", "'5"}));
}

TEST_F(AutoBetFile, PasteInsertsTheLinesSelectedAtTheInsertionPoint) {
  s.autoBet = Numbered(10);
  s.autoBet.lines[8].selected = true;
  const fs::path path = temp.CopyIn(kFixtures / "current.bet");
  const AutoBetLoad load = PasteAutoBetFile(s, path, 4, ec);
  EXPECT_FALSE(ec);
  EXPECT_EQ(load.LoadResult, 1024);
  EXPECT_EQ(Displays(s.autoBet),
            (std::vector<std::string>{
                "'1", "'2", "'3", " When . . .*", "      Bankroll  is greater than  $500.50*",
                "      Place  $25  on  Place 6*", "'4", "'5", "'6", "'7", "'8", "'9", "'10"}));
}

TEST_F(AutoBetFile, PastePastTheLineLimitChangesNothing) {
  // Two places are free and the file brings three lines, so the paste is over the limit by one. It
  // has to be refused as a whole, not filled up to the limit.
  s.autoBet = Numbered(kMaxAutoBetLines - 2);
  const AutoBetLoad load = PasteAutoBetFile(s, temp.CopyIn(kFixtures / "current.bet"), 1, ec);
  EXPECT_EQ(ec, make_error_code(FileError::TooLarge));
  EXPECT_EQ(load.LoadResult, 0);
  EXPECT_EQ(s.autoBet.lines.size(), static_cast<size_t>(kMaxAutoBetLines - 2));
  EXPECT_EQ(s.autoBet.lines[0].display, "'1");
}

TEST_F(AutoBetFile, SnapshotComesBackSilentlyKeepingTheSelectionOfEachPlace) {
  const fs::path snapshot = folder / "active.tmp";
  AutoBet program;
  program.lines = kFixtureLines;
  ASSERT_TRUE(SaveActiveSnapshot(program, snapshot, ec));
  // The selection belongs to the position, not to the line: the second place is selected before
  // the load, so the second line of the snapshot comes back selected. An ordinary open would clear
  // it.
  s.autoBet = Numbered(2);
  s.autoBet.lines[1].selected = true;
  EXPECT_EQ(LoadActiveSnapshot(s, snapshot, ec), 1024);
  ExpectSameLines(s.autoBet.lines, kFixtureLines);
  EXPECT_EQ(Displays(s.autoBet)[1], kFixtureLines[1].display + "*");
  EXPECT_TRUE(DeleteActiveSnapshot(snapshot, ec));
  // Deleting a snapshot that no longer exists counts as success, so callers need not check for it
  // first.
  EXPECT_TRUE(DeleteActiveSnapshot(snapshot, ec));  // already gone
  EXPECT_TRUE(Names().empty());
}

TEST_F(AutoBetFile, DefaultFileIsWrittenOnlyForAProgramWithLines) {
  const fs::path path = folder / "default.bet";
  // False with a clear error code means there was nothing to write, which callers must tell apart
  // from a failed save.
  EXPECT_FALSE(SaveDefaultAutoBetFile(AutoBet{}, path, ec));
  EXPECT_FALSE(ec);
  EXPECT_FALSE(fs::exists(path));
  EXPECT_TRUE(SaveDefaultAutoBetFile(Numbered(2), path, ec));
  EXPECT_EQ(ReadBytes(path).size(), 3u * kAutoBetRecordBytes);
}

// One damaged or foreign fixture and the reason the user is given for refusing it.
struct RefusedCase {
  std::string file;
  std::string message;  // after the path and its line break
};

const std::string kCorrupted = "has either been corrupted or is not a true Ravelstone Auto-Bet file.";

TEST_F(AutoBetFile, DamagedOrForeignFilesAreRefusedWithNothingChanged) {
  const std::vector<RefusedCase> cases = {
      {"short_header.bet", kCorrupted},   {"truncated.bet", kCorrupted},
      {"foreign.bet", kCorrupted},        {"huge_count.bet", kCorrupted},
      {"fraction_count.bet", kCorrupted}, {"unknown_kind.bet", kCorrupted},
      {"fraction_code.bet", kCorrupted},  {"newer.bet", "requires Ravelstone version 4 or later to run."},
  };
  for (const RefusedCase& c : cases) {
    SCOPED_TRACE(c.file);
    fe.messages.clear();
    s.autoBet = Numbered(3);
    const fs::path path = temp.CopyIn(kFixtures / c.file);
    // Each file goes through both open and paste, which must refuse it alike; hence the two
    // messages expected below.
    for (const bool paste : {false, true}) {
      const AutoBetLoad load =
          paste ? PasteAutoBetFile(s, path, 1, ec) : LoadAutoBetFile(s, path, AutoBetLoadMode::Open, ec);
      // The user has already been told by message, so the error code stays clear and the zero
      // result is what marks the refusal.
      EXPECT_FALSE(ec) << ec.message();
      EXPECT_EQ(load.LoadResult, 0);
    }
    EXPECT_EQ(Displays(s.autoBet), (std::vector<std::string>{"'1", "'2", "'3"}));
    ASSERT_EQ(fe.messages.size(), 2u);
    EXPECT_EQ(fe.messages[0].text, path.string() + "\r" + c.message);
    EXPECT_EQ(fe.messages[0].title, "Unable to Open Auto-Bet File");
    EXPECT_EQ(fe.messages[0].helpId, 600);
    EXPECT_EQ(fe.messages[0].flags, 513);
  }
}

// A number that picks one of a few things (a chip stack of the 100, a settle mode of the six) and
// lies outside them marks a damaged file.
TEST_F(AutoBetFile, NumbersOutsideWhatTheyPickAreRefused) {
  // Whether a number is checked depends on what the line refers to. Sources 1600 and 1601 pick a
  // chip stack, so 100, 150 and -1 are refused, while the round trip above accepts 250 with source
  // 1401. Action code 90 takes its settle mode from the target, where 2 loads but 9 and -1 do not.
  const std::vector<AutoBetLine> lines = {
      Line(20, 13, "", 5, 1600, 100, 0, 0, "          Chip-Stack # 100 is greater than $ 5"),
      Line(20, 13, "", 5, 1601, -1, 0, 0, "          Chip-Stack ref # -1 is greater than $ 5"),
      Line(20, 13, "", 5, 1600, 150, 0, 0, "          Chip-Stack # 150 is greater than $ 5"),
      Line(30, 90, "", 0, 0, 0, 9, 0, "          Set Auto-Handle Winnings to \"Parlay\""),
      Line(30, 90, "", 0, 0, 0, -1, 0, "          Set Auto-Handle Winnings to \"Manual\""),
  };
  for (const AutoBetLine& line : lines) {
    SCOPED_TRACE(line.display);
    AutoBet bad;
    bad.lines.push_back(line);
    // Saving accepts these values without complaint; the range check belongs to loading.
    Save(bad, folder / "bad.bet");
    fe.messages.clear();
    s.autoBet = Numbered(2);
    EXPECT_EQ(LoadAutoBetFile(s, folder / "bad.bet", AutoBetLoadMode::Open, ec).LoadResult, 0);
    EXPECT_EQ(Displays(s.autoBet), (std::vector<std::string>{"'1", "'2"}));
    ASSERT_EQ(fe.messages.size(), 1u);
    EXPECT_EQ(fe.messages[0].text, (folder / "bad.bet").string() + "\r" + kCorrupted);
  }
}

TEST_F(AutoBetFile, MissingFileGoesToTheCallersErrorHandler) {
  s.autoBet = Numbered(1);
  EXPECT_EQ(LoadAutoBetFile(s, folder / "none.bet", AutoBetLoadMode::Open, ec).LoadResult, 0);
  // Here no message is shown, so the caller has to report the error code itself.
  EXPECT_EQ(ec, std::errc::no_such_file_or_directory);
  EXPECT_TRUE(fe.messages.empty());
  EXPECT_EQ(s.autoBet.lines.size(), 1u);
}

TEST_F(AutoBetFile, OlderLayoutIsConvertedKeepingTheOldFileAsBak) {
  const fs::path path = temp.CopyIn(kFixtures / "older.log");
  const Bytes old = ReadBytes(path);
  // Answers are scripted before the call, because the question comes up while the file is being
  // opened.
  fe.Script(kYes);
  const AutoBetLoad load = Open(path);
  // The path returned is that of the converted file, not the one asked for.
  EXPECT_EQ(load.loaded, folder / "older.bet");
  // The size of the converted file: a header record and five lines.
  EXPECT_EQ(load.LoadResult, 6 * kAutoBetRecordBytes);
  // The name "older.log" is gone; its bytes live on in the ".bak" file.
  EXPECT_EQ(Names(), (std::vector<std::string>{"older.bak", "older.bet"}));
  EXPECT_EQ(ReadBytes(folder / "older.bak"), old);
  // Just the conversion question: no "older.bet" existed, so there was nothing to ask about
  // overwriting.
  ASSERT_EQ(fe.messages.size(), 1u);
  EXPECT_EQ(fe.messages[0].text,
            path.string() +
                "\rwas created using an earlier file format.\r\rIf you answer yes here, it "
                "will be converted to a newer format with a \".bet\" extension, and a "
                "copy of the older file will be saved with a \".bak\" extension.");
  EXPECT_EQ(fe.messages[0].flags, 4614);
  // Old bet positions 38, 41 and 55 (and 60, which kept its number) in source and target.
  ExpectSameLines(s.autoBet.lines,
                  {
                      Line(1, 0, "", 0, 0, 0, 0, 0, " When . . ."),
                      Line(20, 17, "Hot", 12.5, 53, 3, 50, 4, "      Place 6  is greater than  $10"),
                      Line(30, 70, "Time to go", 5, 61, 9, 60, 0, "      Show message"),
                      Line(30, 77, "Ready", 0, 12, 0, 0, 0, "      Set flag"),
                      Line(90, 0, "Start", 0, 0, 0, 0, 0, "Start"),
                  });
}

TEST_F(AutoBetFile, OlderLayoutUnderTheNewNameIsConvertedInPlace) {
  // The old layout is recognised by content, not by extension. Since the converted file would take
  // the same name, a second question about overwriting follows.
  const fs::path path = folder / "legacy.bet";
  fs::copy_file(kFixtures / "older.log", path);
  fe.Script(kYes);  // convert
  fe.Script(kYes);  // overwrite "legacy.bet", which is the old file itself
  const AutoBetLoad load = Open(path);
  EXPECT_EQ(load.loaded, path);
  EXPECT_EQ(s.autoBet.lines.size(), 5u);
  // The old bytes must reach the ".bak" file even though the new file takes over their path.
  EXPECT_EQ(ReadBytes(folder / "legacy.bak"), ReadBytes(kFixtures / "older.log"));
  EXPECT_EQ(Names(), (std::vector<std::string>{"legacy.bak", "legacy.bet"}));
}

TEST_F(AutoBetFile, DeclinedConversionsLeaveEverythingAsItWas) {
  struct Case {
    std::string what;
    std::vector<int> answers;
    bool existingBet;
  };
  const std::vector<Case> cases = {
      {"conversion declined", {kNo}, false},
      {"overwrite of the new name declined", {kYes, kNo}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Empties the folder so that files from the previous case cannot enter the comparison of
    // names.
    fs::remove_all(folder);
    fs::create_directory(folder);
    const fs::path path = temp.CopyIn(kFixtures / "older.log");
    // A file already under the new name is what brings up the second question.
    if (c.existingBet) fs::copy_file(kFixtures / "current.bet", folder / "older.bet");
    std::vector<std::string> before = Names();
    for (const int answer : c.answers)
      fe.Script(answer);
    fe.messages.clear();
    s.autoBet = Numbered(2);
    EXPECT_EQ(Open(path).LoadResult, 0);
    // One message per scripted answer: a no ends the conversion at once, and no further notice
    // follows.
    EXPECT_EQ(fe.messages.size(), c.answers.size());
    EXPECT_EQ(Names(), before);
    EXPECT_EQ(ReadBytes(path), ReadBytes(kFixtures / "older.log"));
    EXPECT_EQ(s.autoBet.lines.size(), 2u);
  }
  // Looks at what the last case left behind: the overwrite question, and the existing file that
  // had to survive the no.
  EXPECT_EQ(fe.messages.back().title, "Save Auto-Bet File As");
  EXPECT_EQ(fe.messages.back().text,
            (folder / "older.bet").string() + "\ris already on file.\r\rDo you want to overwrite it?");
  EXPECT_EQ(ReadBytes(folder / "older.bet"), ReadBytes(kFixtures / "current.bet"));
}

TEST_F(AutoBetFile, DamagedOlderFileIsRefusedAndStaysWhereItWas) {
  const fs::path path = temp.CopyIn(kFixtures / "old_bad_column.log");
  // The question comes before the damage is found, so the user agrees first and is then refused.
  // That makes two messages, and neither a ".bak" nor a ".bet" file may be left over.
  fe.Script(kYes);
  s.autoBet = Numbered(2);
  EXPECT_EQ(Open(path).LoadResult, 0);
  EXPECT_EQ(Names(), std::vector<std::string>{"old_bad_column.log"});
  ASSERT_EQ(fe.messages.size(), 2u);
  EXPECT_EQ(fe.messages[1].text, path.string() + "\r" + kCorrupted);
  EXPECT_EQ(s.autoBet.lines.size(), 2u);
}

TEST_F(AutoBetFile, FailingSaveLeavesTheOldFileWhole) {
  const fs::path path = temp.CopyIn(kFixtures / "current.bet");
  const Bytes old = ReadBytes(path);
  // The system refuses to let a file grow past the limit, so the new file cannot be written.
  rlimit before{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
  // Copies the hard limit too, so that only the soft limit is lowered and can be raised again
  // afterwards.
  rlimit limited = before;
  // Four lines and a header need 1280 bytes, so the write breaks off partway, after some data may
  // already have been written.
  limited.rlim_cur = 600;
  // By default this signal ends the process. Ignored, it turns the oversized write into an
  // ordinary error that the save can return.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  // The result is kept and checked later, because the limit applies to the whole process and
  // should be lifted before anything else writes.
  const bool saved = SaveAutoBetFile(Numbered(4), path, false, ec);
  ::setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(saved);
  EXPECT_TRUE(ec);
  EXPECT_EQ(ReadBytes(path), old);
  // No partly written file may remain beside the old one.
  EXPECT_EQ(Names(), std::vector<std::string>{"current.bet"});

  // A program longer than the file can count is refused before anything is written.
  EXPECT_FALSE(SaveAutoBetFile(Numbered(kMaxAutoBetLines + 1), path, false, ec));
  EXPECT_EQ(ec, make_error_code(FileError::TooLarge));
  EXPECT_EQ(ReadBytes(path), old);
}

}  // namespace
}  // namespace rs
