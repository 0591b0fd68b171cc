/*
 * Exercises the file window with no screen: a caption selects an operation and a file pattern, the
 * typed name and the window's folder become a path, and pressing OK carries the operation out on
 * files in a temporary folder. The first tests call the naming, listing and scrolling functions
 * alone; the fixture tests go through a session and a headless frontend that records messages and
 * gives scripted answers. An answer has to be scripted before the press that asks for it. The
 * outcome is then read from the result, the recorded messages, the session and the disk.
 */
#include "game/file_window.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "automation/auto_bet_file.h"
#include "dice/dice_roll_file.h"
#include "game/game_file.h"
#include "platform/headless_frontend.h"
#include "platform/records.h"
#include "session.h"
#include "temp_folder.h"

namespace rs {
namespace {

namespace fs = std::filesystem;
namespace cap = file_caption;
using Bytes = std::vector<uint8_t>;

const fs::path kFixtures = fs::path(RAVELSTONE_SOURCE_DIR) / "tests" / "fixtures";
constexpr int16_t kQuestionFlags = 9222;

// A label as the message window draws it: "&&" is one "&", a single "&" marks the next letter.
std::string AsDrawn(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&') {
      out += text[i];
    } else if (i + 1 < text.size() && text[i + 1] == '&') {
      // Both characters of a pair are consumed here, while a lone "&" adds nothing. So "R&&D" is
      // drawn as "R&D", but an undoubled "R&D" would come out as "RD".
      out += '&';
      ++i;
    }
  }
  return out;
}

// The text ends in a blank, and ExpectNotice adds two carriage returns and the extension line
// after it. The comparison is exact, so that last blank has to stay.
const std::string kNoticeStart =
    "File name error, file not found, or device error. \r\rCheck path and file name.\r\rUp to 8 characters "
    "are allowed for the root file name, followed by a period and a 3 character extension. If you just "
    "enter the root name, the rest will be added for you. ";

class FileWindow : public ::testing::Test {
 protected:
  // Setting the last folder makes OpenFileWindow start in the temporary folder; left empty, it
  // would start in the data folder. The active window matters too, because LoadGame reports a
  // refused file while the file window is active and is silent otherwise.
  FileWindow() {
    s.files.LastFileFolder = folder.string() + "/";
    fe.activeWindow = kFileWindowName;
  }

  // Returns a value, so it checks with EXPECT: the ASSERT macros can be used in void functions
  // only. ReplaceFile also allows a test to write a name that is already there.
  fs::path Write(const std::string& name, const Bytes& bytes) {
    const fs::path path = folder / name;
    std::error_code ec;
    EXPECT_TRUE(ReplaceFile(path, bytes, ec)) << ec.message();
    return path;
  }
  // Opens the window with the caption and its pattern, types the name and presses OK.
  FileWindowResult Ok(std::string_view caption, const std::string& name) {
    use = OpenFileWindow(s, std::string(caption), std::string(PatternOfCaption(caption)));
    // Set after opening, because OpenFileWindow fills the name box with the text left from the
    // last use. The window state stays in use, so a test can press OK again with PressFileWindowOk
    // and see what the first press left behind.
    use.nameText = name;
    return PressFileWindowOk(s, use);
  }
  // Looks at the last message, so a question may have come before the notice. The first check
  // returns early on an empty list, where back() would be undefined. An empty extension line
  // stands for the notice without its last paragraph.
  void ExpectNotice(const std::string& extensionLine) {
    ASSERT_FALSE(fe.messages.empty());
    const MessageRequest& notice = fe.messages.back();
    EXPECT_EQ(notice.text, extensionLine.empty() ? kNoticeStart : kNoticeStart + "\r\r" + extensionLine);
    EXPECT_EQ(notice.title, "Error");
    EXPECT_EQ(notice.flags, 513);
    EXPECT_FALSE(s.errors.LastErrorText.empty());
  }
  // Demands exactly one recorded message. A test that has already caused a notice or a question
  // must clear fe.messages before the press it wants to check.
  void ExpectQuestion(const std::string& text, const std::string& title, int32_t helpId) {
    ASSERT_EQ(fe.messages.size(), 1u);
    EXPECT_EQ(fe.messages[0].text, text);
    EXPECT_EQ(fe.messages[0].title, title);
    EXPECT_EQ(fe.messages[0].helpId, helpId);
    EXPECT_EQ(fe.messages[0].flags, kQuestionFlags);
  }
  // A window that stays open reports Cancel, whatever the reason: a missing file, a question
  // answered No, or a delete that succeeded and leaves the window ready for another name.
  void ExpectOpen(const FileWindowResult& r) {
    EXPECT_TRUE(r.staysOpen);
    EXPECT_EQ(r.answer, msg::kAnswerCancel);
  }
  // The answer is given twice, in the result and in the session's MsgAnswer, and the two must
  // agree.
  void ExpectClosedWithOk(const FileWindowResult& r) {
    EXPECT_FALSE(r.staysOpen);
    EXPECT_EQ(r.answer, msg::kAnswerOk);
    EXPECT_EQ(s.msg.MsgAnswer, msg::kAnswerOk);
  }

  TempFolder temp;
  // Refers into temp, and s is built on fe. Members are constructed in the order of declaration,
  // so temp has to stay above folder and fe above s.
  const fs::path& folder = temp.path;
  HeadlessFrontend fe;
  Session s{fe};
  FileWindowUse use;
};

// The rules behind the table: outer blanks go, a folder without a final slash gets one, and a
// typed absolute path replaces the folder. A name that already ends in one of the pattern's
// extensions, in either case, is kept. Otherwise one final dot is dropped and the pattern's last
// extension added, so "new." with "*.log;*.bet" gives "new.bet", while "game.txt" with "*.crp"
// gives "game.txt.crp".
TEST(FileWindowNames, NameBoxTextBecomesTheChosenPath) {
  struct Case {
    const char* typed;
    const char* folder;
    const char* pattern;
    const char* chosen;
  };
  const Case cases[] = {
      {"game", "/play/", "*.crp", "/play/game.crp"},
      {"Game.", "/play/", "*.crp", "/play/Game.crp"},  // the typed case is kept
      {"game.txt", "/play/", "*.crp", "/play/game.txt.crp"},
      {"  game.crp  ", "/play", "*.crp", "/play/game.crp"},
      {"Game.CRP", "/play/", "*.crp", "/play/Game.CRP"},
      {"old.log", "/play/", "*.log;*.bet", "/play/old.log"},
      {"new", "/play/", "*.log;*.bet", "/play/new.bet"},
      {"new.", "/play/", "*.log;*.bet", "/play/new.bet"},
      {"x.log", "/play/", "*.bet", "/play/x.log.bet"},
      {"/elsewhere/rolls", "/play/", "*.rol", "/elsewhere/rolls.rol"},
      {"sub/rolls.rol", "/play/", "*.rol", "/play/sub/rolls.rol"},
      {"week", "/play/", "*.scd", "/play/week.scd"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChooseFilePath(c.typed, c.folder, c.pattern), c.chosen) << c.typed << " in " << c.folder;
}

// The caption is the key to the operation and is compared whole. The dice roll caption has two
// blanks on both sides of "or"; with single blanks it selects None and the pattern "*.*". Captions
// that deal with auto-bets differ in pattern as well: the hot-key and scheduler ones take "*.bet"
// alone, without the logs.
TEST(FileWindowNames, EveryCaptionSelectsItsOperation) {
  struct Case {
    std::string_view caption;
    FileOperation operation;
    std::string_view pattern;
  };
  const Case cases[] = {
      {cap::kOpenGame, FileOperation::OpenGame, "*.crp"},
      {cap::kSaveGameAs, FileOperation::SaveGameAs, "*.crp"},
      {cap::kDeleteGame, FileOperation::DeleteGame, "*.crp"},
      {"Open Dice Roll File  or  Enter Name For A New File", FileOperation::OpenDiceRollFile, "*.rol"},
      {cap::kPasteDiceRollFile, FileOperation::PasteDiceRollFile, "*.rol"},
      {cap::kCopyToDiceRollFile, FileOperation::CopyToDiceRollFile, "*.rol"},
      {cap::kCopyRollsToText, FileOperation::CopyRollsToText, "*.txt"},
      {cap::kDeleteDiceRollFile, FileOperation::DeleteDiceRollFile, "*.rol"},
      {cap::kOpenAutoBet, FileOperation::OpenAutoBet, "*.log;*.bet"},
      {cap::kPasteAutoBet, FileOperation::PasteAutoBet, "*.log;*.bet"},
      {cap::kSaveAutoBetAs, FileOperation::SaveAutoBetAs, "*.log;*.bet"},
      {cap::kCopyToAutoBet, FileOperation::CopyToAutoBet, "*.log;*.bet"},
      {cap::kCopyAutoBetToText, FileOperation::CopyAutoBetToText, "*.txt"},
      {cap::kDeleteAutoBet, FileOperation::DeleteAutoBet, "*.log;*.bet"},
      {cap::kInsertWaveFile, FileOperation::InsertWaveFile, "*.wav"},
      {cap::kSelectHotKeyFile, FileOperation::SelectHotKeyFile, "*.bet"},
      {cap::kSchedulerGame, FileOperation::SchedulerGame, "*.crp"},
      {cap::kSchedulerDiceRoll, FileOperation::SchedulerDiceRoll, "*.rol"},
      {cap::kSchedulerAutoBet, FileOperation::SchedulerAutoBet, "*.bet"},
      {cap::kSchedulerSave, FileOperation::SchedulerSave, "*.crp"},
      {cap::kOpenSchedule, FileOperation::OpenSchedule, "*.scd"},
      {"Open Dice Roll File or Enter Name For A New File", FileOperation::None, "*.*"},  // one blank short
  };
  for (const Case& c : cases) {
    EXPECT_EQ(OperationOfCaption(c.caption), c.operation) << c.caption;
    EXPECT_EQ(PatternOfCaption(c.caption), c.pattern) << c.caption;
  }
}

TEST(FileWindowList, ListsTheFilesOfThePattern) {
  TempFolder temp;
  // The names probe the match: "B.BET" must be found despite its case, and "e.bet.txt" and
  // "old.log.bak" must not, since the extension has to end the name.
  for (const char* name : {"a.bet", "B.BET", "c.log", "d.crp", "e.bet.txt", "old.log.bak"})
    std::ofstream(temp.path / name) << "x";
  // A folder whose name fits the pattern must still be left out of the list of files.
  fs::create_directory(temp.path / "folder.bet");
  std::error_code ec;
  // The names come back sorted by character code, which puts capitals first: "B.BET" stands before
  // "a.bet". Files of both patterns share one list.
  EXPECT_EQ(ListFolderFiles(temp.path, "*.log;*.bet", ec),
            (std::vector<std::string>{"B.BET", "a.bet", "c.log"}));
  EXPECT_EQ(ListFolderFiles(temp.path, "?.crp", ec), std::vector<std::string>{"d.crp"});
  EXPECT_FALSE(ec);
  // A folder that cannot be read gives an empty list, so the error code is what tells it apart
  // from a folder without matching files.
  EXPECT_TRUE(ListFolderFiles(temp.path / "absent", "*.crp", ec).empty());
  EXPECT_EQ(ec, std::errc::no_such_file_or_directory);
}

TEST(FileWindowList, TypingScrollsToTheFilesItNames) {
  std::vector<std::string> names;
  // The extra zero gives "f00.crp" to "f29.crp", in sorted order, so the number in a name is also
  // its row.
  for (int i = 0; i < 30; ++i)
    names.push_back((i < 10 ? "f0" : "f") + std::to_string(i) + ".crp");
  struct Case {
    const char* typed;
    int top;
    int newTop;
  };
  // The list shows 13 rows, so top 0 shows rows 0 to 12. The results follow from taking the
  // matches in order and making a match outside the view the new top row. "F1" matches rows 10 to
  // 19: 10 to 12 are in view, 13 is not and becomes the top, and 14 to 19 then fit. Case does not
  // matter.
  const Case cases[] = {
      {"f2", 0, 20},  // the first match lies more than 12 rows below; the others then fit
      {"F1", 0, 13},  // rows 10..12 are shown already, 13 is not
      {"f0", 15, 0},  // above the top row
      {"f05", 5, 5},  // already the top row
      {"x", 7, 7},    // no match
      {"", 20, 20},   // nothing typed
  };
  for (const Case& c : cases)
    EXPECT_EQ(TopRowAfterTyping(names, c.top, c.typed), c.newTop) << c.typed;
}

TEST_F(FileWindow, OpensWhereItLastClosedWithTheHelpOfItsPattern) {
  s.files.LastFileFolder.clear();
  s.folders.data = folder;
  use = OpenFileWindow(s, std::string(cap::kSaveGameAs), "*.crp");
  EXPECT_EQ(use.folder, folder.string() + "/");  // the data folder the first time
  EXPECT_EQ(use.nameText, "");
  EXPECT_EQ(s.msg.MsgAnswer, msg::kAnswerCancel);
  // Given without a final slash on purpose: the next opening must return the folder with one.
  // CancelFileWindow has to keep both folder and name, so that cancelling loses neither.
  use.folder = (folder / "sub").string();
  use.nameText = "half typed";
  CancelFileWindow(s, use);
  EXPECT_EQ(s.msg.MsgAnswer, msg::kAnswerCancel);
  use = OpenFileWindow(s, std::string(cap::kOpenAutoBet), "*.log;*.bet");
  EXPECT_EQ(use.folder, (folder / "sub").string() + "/");
  EXPECT_EQ(use.nameText, "half typed");

  // The help topic depends on the pattern, which is why the loop can pass the meaningless caption
  // "x". The schedule pattern has topic 0.
  const std::pair<const char*, int32_t> topics[] = {{"*.crp", 105}, {"*.rol", 210}, {"*.log;*.bet", 600},
                                                    {"*.bet", 600}, {"*.txt", 105}, {"*.wav", 105},
                                                    {"*.scd", 0}};
  for (const auto& [pattern, topic] : topics)
    EXPECT_EQ(OpenFileWindow(s, "x", pattern).helpTopic, topic) << pattern;
}

// An unknown caption selects FileOperation::None. OK then closes the window without a question or
// a notice, even though the name typed is close to a file on disk, and that file keeps its bytes.
TEST_F(FileWindow, CaptionOfNoOperationJustClosesWithOk) {
  Write("game.crp", {1, 2, 3});
  ExpectClosedWithOk(Ok("Something Else", "game"));
  EXPECT_TRUE(fe.messages.empty());
  EXPECT_EQ(ReadBytes(folder / "game.crp"), (Bytes{1, 2, 3}));
}

TEST_F(FileWindow, SaveGameAsAsksBeforeReplacingAFileWithContent) {
  // A new name and an empty file are both new: no question.
  ExpectClosedWithOk(Ok(cap::kSaveGameAs, "fresh"));
  EXPECT_EQ(s.game.CurrentGameFile, (folder / "fresh.crp").string());
  // A file of no bytes has nothing to lose, so it is taken without the overwrite question.
  Write("empty.crp", {});
  ExpectClosedWithOk(Ok(cap::kSaveGameAs, "empty"));
  EXPECT_EQ(s.game.CurrentGameFile, (folder / "empty.crp").string());
  EXPECT_TRUE(fe.messages.empty());

  // The "&" in the name is the point of this case. The question has to carry it doubled, or the
  // message window would take it as a letter mark and show a path that does not exist.
  const fs::path taken = Write("R&D.crp", {7});
  const FileWindowResult no = Ok(cap::kSaveGameAs, "R&D");  // No is the default
  ExpectOpen(no);
  EXPECT_EQ(use.nameText, "R&D");
  EXPECT_EQ(s.game.CurrentGameFile, (folder / "empty.crp").string());
  ExpectQuestion(folder.string() + "/R&&D.crp\ris already on file.\r\rDo you want to overwrite it?",
                 "Save Game File As", 105);
  EXPECT_EQ(AsDrawn(fe.messages[0].text).substr(0, taken.string().size()), taken.string());

  // Pressed again on the same window, without going through Ok, which would open a new one. This
  // shows that the name box still held "R&D" after the No.
  fe.Script(msg::kYesButton);
  ExpectClosedWithOk(PressFileWindowOk(s, use));
  EXPECT_EQ(s.game.CurrentGameFile, taken.string());
  EXPECT_EQ(s.files.LastFileNameText, "R&D");
}

TEST_F(FileWindow, DeleteGameFileNeedsTheFileAndKeepsTheWindowOpen) {
  // Deleting needs a file that exists. Without one no question is asked: the notice appears, and
  // LastErrorText keeps the system's error text, its number and the place where it happened.
  ExpectOpen(Ok(cap::kDeleteGame, "missing"));
  ExpectNotice("The extension used for Game file names is:  .crp");
  EXPECT_EQ(s.errors.LastErrorText,
            "No such file or directory, Error #2\r occurred, at: Form File Command OK");

  const fs::path path = Write("old.crp", {1});
  // The notice from the missing file is still recorded, and ExpectQuestion accepts one message in
  // total.
  fe.messages.clear();
  ExpectOpen(Ok(cap::kDeleteGame, "old"));
  ExpectQuestion("Are you sure you want to delete:\r" + path.string(), "Delete Game File", 105);
  EXPECT_TRUE(fs::exists(path));
  EXPECT_EQ(use.nameText, "old");

  fe.Script(msg::kYesButton);
  ExpectOpen(PressFileWindowOk(s, use));
  EXPECT_FALSE(fs::exists(path));
  EXPECT_EQ(use.nameText, "");  // ready for the next one
}

TEST_F(FileWindow, OpenGameFileLoadsItOrStaysOpen) {
  s.table.BetAmount[0] = 1234;
  std::error_code ec;
  // Saving also makes this the current game file, and savedName is read after it for that reason.
  // The bet is then changed from 1234 to 5, so a load that takes effect can be told from one that
  // was refused.
  ASSERT_TRUE(SaveGame(s, folder / "saved.crp", ec)) << ec.message();
  s.table.BetAmount[0] = 5;
  const std::string savedName = s.game.CurrentGameFile;

  // A missing file is the window's notice, a foreign one the loader's message; the game stays.
  ExpectOpen(Ok(cap::kOpenGame, "missing"));
  ExpectNotice("The extension used for Game file names is:  .crp");
  EXPECT_NE(s.errors.LastErrorText.find("Form File Command OK"), std::string::npos);
  // One full record of 256 bytes, readable but without a format line. LoadGame therefore refuses
  // it by its content, and the message comes from the loader, where the missing file gave the
  // window's own notice.
  Write("foreign.crp", Bytes(256, 'x'));
  fe.messages.clear();
  ExpectOpen(Ok(cap::kOpenGame, "foreign"));
  EXPECT_EQ(use.LoadResult, 0);
  ASSERT_EQ(fe.messages.size(), 1u);
  EXPECT_EQ(fe.messages[0].title, "Unable to Open Ravelstone Game File");
  EXPECT_EQ(s.table.BetAmount[0], 5);

  ExpectClosedWithOk(Ok(cap::kOpenGame, "saved"));
  EXPECT_EQ(s.table.BetAmount[0], 1234);
  EXPECT_EQ(s.game.CurrentGameFile, savedName);
}

TEST_F(FileWindow, NewDiceRollFileNameStartsAnEmptyFileAtRecordOne) {
  // For dice roll files, Open also serves to start a new one: a name not on file creates an empty
  // file. Records count from 1, so an empty file has 1 as its next record and 0 as its last.
  ExpectClosedWithOk(Ok(cap::kOpenDiceRollFile, "Session1"));
  const fs::path path = folder / "Session1.rol";
  ASSERT_TRUE(fs::exists(path));
  EXPECT_EQ(fs::file_size(path), 0u);
  EXPECT_EQ(s.recorder.CurrentDiceRollFile, path);
  EXPECT_EQ(s.recorder.NextRollRecord, 1);
  EXPECT_EQ(s.recorder.LastRollRecord, 0);
  EXPECT_EQ(s.recorder.RollMark, 1);
  EXPECT_TRUE(fe.messages.empty());

  // The file cannot be created because its folder does not exist. The notice appears and the file
  // opened before stays in use.
  ExpectOpen(Ok(cap::kOpenDiceRollFile, "no/such/folder/x"));
  ExpectNotice("The extension used for Dice Roll file names is:  .rol");
  EXPECT_EQ(s.recorder.CurrentDiceRollFile, path);
}

TEST_F(FileWindow, OlderDiceRollFileIsConvertedOrTheWindowStaysOpen) {
  const fs::path good = temp.CopyIn(kFixtures / "dice" / "good.rol");
  const fs::path old = temp.CopyIn(kFixtures / "dice" / "old_layout.rol");
  // A good file is put in use first, so that a conversion that is declined or fails can be seen to
  // leave it current.
  ASSERT_TRUE(OpenDiceRollFile(s, good));

  fe.Script(msg::kNoButton);
  ExpectOpen(Ok(cap::kOpenDiceRollFile, "old_layout"));
  EXPECT_EQ(s.recorder.CurrentDiceRollFile, good);
  EXPECT_EQ(ReadBytes(old), ReadBytes(kFixtures / "dice" / "old_layout.rol"));

  RecordWriter bad;
  // Four 16-bit values, of which the last cannot be the face of a die. The conversion has to give
  // up on the file as a whole: its bytes stay as they were and no backup appears, although the
  // answer was Yes.
  for (int16_t v : {1, 2, 3, 9})
    bad.Int16(v);
  const fs::path broken = Write("broken.rol", bad.bytes());
  fe.Script(msg::kYesButton);
  ExpectOpen(Ok(cap::kOpenDiceRollFile, "broken"));
  EXPECT_EQ(ReadBytes(broken), bad.bytes());
  EXPECT_FALSE(fs::exists(folder / "broken.bak"));
  // Nine characters are compared, the length of "Sorry ...", so the rest of the message is left
  // open.
  EXPECT_EQ(fe.messages.back().text.substr(0, 9), "Sorry ...");

  fe.Script(msg::kYesButton);
  ExpectClosedWithOk(Ok(cap::kOpenDiceRollFile, "old_layout"));
  // After the conversion the file holds one byte for each roll, here four rolls, and it becomes
  // the file in use.
  EXPECT_EQ(ReadBytes(old), (Bytes{0x28, 0xD8, 0x74, 0x84}));
  EXPECT_EQ(s.recorder.CurrentDiceRollFile, old);

  // Only the first 100 bytes are examined: a bad byte after them opens without a question.
  Bytes late(100, EncodeRoll(2, 5));
  late.push_back(0x03);
  const fs::path lateBad = Write("late.rol", late);
  fe.messages.clear();
  ExpectClosedWithOk(Ok(cap::kOpenDiceRollFile, "late"));
  EXPECT_TRUE(fe.messages.empty());
  EXPECT_EQ(s.recorder.CurrentDiceRollFile, lateBad);
  // The count is the file's length, 100 good bytes and the bad one, so the byte that was not
  // examined is counted as a roll too.
  EXPECT_EQ(s.recorder.FileRollCount, 101);
}

TEST_F(FileWindow, PasteFromDiceRollFileInsertsItsRolls) {
  const uint8_t a = EncodeRoll(1, 1), b = EncodeRoll(2, 3), p = EncodeRoll(6, 6), q = EncodeRoll(4, 4);
  const fs::path inUse = Write("in_use.rol", {a, b});
  ASSERT_TRUE(OpenDiceRollFile(s, inUse));
  // The paste goes in front of the next record. With record 2 next, a, b becomes a, p, q, b.
  s.recorder.NextRollRecord = 2;
  Write("more.rol", {p, q});
  ExpectClosedWithOk(Ok(cap::kPasteDiceRollFile, "more"));
  EXPECT_EQ(ReadBytes(inUse), (Bytes{a, p, q, b}));

  ExpectOpen(Ok(cap::kPasteDiceRollFile, "absent"));
  ExpectNotice("The extension used for Dice Roll file names is:  .rol");
  EXPECT_EQ(ReadBytes(inUse), (Bytes{a, p, q, b}));
}

TEST_F(FileWindow, CopyToDiceRollFileNeverLosesTheRollsItCopies) {
  const uint8_t a = EncodeRoll(1, 1), b = EncodeRoll(2, 3), c = EncodeRoll(5, 6);
  const fs::path inUse = Write("in_use.rol", {a, b, c});
  ASSERT_TRUE(OpenDiceRollFile(s, inUse));
  // The selection runs from the mark to the next record, both included: records 2 and 3, which are
  // b and c.
  s.recorder.NextRollRecord = 3;
  s.recorder.RollMark = 2;

  // Longer than the selection that will replace it. If the copy overwrote the file in place, two
  // old rolls would remain behind b and c.
  const fs::path target = Write("target.rol", {c, c, c, c});
  ExpectOpen(Ok(cap::kCopyToDiceRollFile, "target"));  // No keeps it
  ExpectQuestion(target.string() + "\ris already on file.\r\rDo you want to copy over it?",
                 "Copy to Dice Roll File", 210);
  EXPECT_EQ(ReadBytes(target), (Bytes{c, c, c, c}));
  fe.Script(msg::kYesButton);
  ExpectClosedWithOk(PressFileWindowOk(s, use));
  EXPECT_EQ(ReadBytes(target), (Bytes{b, c}));

  // Onto the file it reads from, spelled another way: refused, the file whole and still in use.
  fe.messages.clear();
  fe.Script(msg::kYesButton);
  // The path differs from the current one in its spelling but names the same file. Comparing the
  // text alone would miss this, and the copy would replace a, b, c with its own selection b, c.
  // The Yes is scripted so that the refusal cannot be put down to a No.
  ExpectOpen(Ok(cap::kCopyToDiceRollFile, "./in_use.rol"));
  ExpectNotice("The extension used for Dice Roll file names is:  .rol");
  EXPECT_EQ(ReadBytes(inUse), (Bytes{a, b, c}));
  EXPECT_EQ(s.recorder.CurrentDiceRollFile, inUse);
  EXPECT_EQ(RollAt(s, 3), c);
}

TEST_F(FileWindow, DeletingTheDiceRollFileInUseForgetsIt) {
  const fs::path inUse = Write("in_use.rol", {EncodeRoll(1, 2)});
  const fs::path other = Write("other.rol", {EncodeRoll(3, 4)});
  ASSERT_TRUE(OpenDiceRollFile(s, inUse));
  // Playback is switched on so that the test can see when it ends: deleting another file must
  // leave it running, deleting the file in use must turn it off.
  s.recorder.DiceFileMode = recorder::kPlayback;

  fe.Script(msg::kYesButton);
  ExpectOpen(Ok(cap::kDeleteDiceRollFile, "other"));
  EXPECT_FALSE(fs::exists(other));
  EXPECT_EQ(s.recorder.CurrentDiceRollFile, inUse);
  EXPECT_EQ(s.recorder.DiceFileMode, recorder::kPlayback);

  // The system resolves "sub/.." only if "sub" exists. The typed path then leads back to the file
  // in use under another spelling.
  fs::create_directory(folder / "sub");
  fe.Script(msg::kYesButton);
  ExpectOpen(Ok(cap::kDeleteDiceRollFile, "sub/../in_use"));
  EXPECT_FALSE(fs::exists(inUse));
  EXPECT_TRUE(s.recorder.CurrentDiceRollFile.empty());
  EXPECT_EQ(s.recorder.DiceFileMode, recorder::kOff);
  EXPECT_EQ(use.nameText, "sub/../in_use");  // the name box keeps its text
}

TEST_F(FileWindow, CopyRollsToTextFileWritesTheSelection) {
  const fs::path inUse = Write("in_use.rol", {EncodeRoll(3, 3), EncodeRoll(1, 6)});
  ASSERT_TRUE(OpenDiceRollFile(s, inUse));
  // The mark at record 2 makes the selection cover both rolls.
  s.recorder.RollMark = 2;
  const fs::path text = Write("rolls.txt", {'o', 'l', 'd'});
  fe.Script(msg::kYesButton);
  s.windows.PrintRollNumbers = true;
  ExpectClosedWithOk(Ok(cap::kCopyRollsToText, "rolls"));
  EXPECT_EQ(fe.messages[0].title, "Copy Rolls To Text File");
  EXPECT_EQ(fe.messages[0].helpId, 600);
  // A line has the record number, the total and, for a pair such as 3 and 3, an H; the 1 and 6
  // give 7 and no H. Lines end in carriage return and line feed.
  const std::string expected = " 1 - 6 H\r\n 2 - 7 \r\n";
  EXPECT_EQ(ReadBytes(text), Bytes(expected.begin(), expected.end()));
}

// Gives the editor three lines with the first and third selected. An operation on the whole
// program yields "one", "two", "three" and one on the selection yields "one", "three", so the two
// cannot be mistaken for each other.
class FileWindowAutoBet : public FileWindow {
 protected:
  FileWindowAutoBet() {
    for (const char* display : {"one", "two", "three"}) {
      AutoBetLine line;
      line.kind = 4;
      line.display = display;
      s.autoBet.lines.push_back(line);
    }
    s.autoBet.lines[0].selected = true;
    s.autoBet.lines[2].selected = true;
  }
  // Loads the file into a session of its own, because loading into s would replace the lines and
  // selection under test.
  std::vector<std::string> FileLines(const fs::path& path) {
    std::error_code ec;
    Session other(fe);
    LoadAutoBetFile(other, path, AutoBetLoadMode::Open, ec);
    std::vector<std::string> shown;
    for (const AutoBetLine& line : other.autoBet.lines)
      shown.push_back(line.display);
    return shown;
  }
  LineEditor& editor = s.autoBetEditor;
};

TEST_F(FileWindowAutoBet, OpenAndPasteHandTheFileToTheEditor) {
  temp.CopyIn(kFixtures / "autobet" / "current.bet");
  temp.CopyIn(kFixtures / "autobet" / "foreign.bet");
  // The refused file must leave the editor alone: its three lines stay and it is not marked as
  // changed.
  ExpectOpen(Ok(cap::kOpenAutoBet, "foreign"));
  EXPECT_EQ(fe.messages.size(), 1u);
  EXPECT_EQ(fe.messages[0].title, "Unable to Open Auto-Bet File");
  EXPECT_FALSE(editor.AutoBetsChanged);
  EXPECT_EQ(s.autoBet.lines.size(), 3u);

  editor.cursorLine = 3;
  editor.AutoBetsUnsaved = true;
  ExpectClosedWithOk(Ok(cap::kOpenAutoBet, "current"));
  EXPECT_EQ(editor.CurrentAutoBetFile, folder / "current.bet");
  EXPECT_TRUE(editor.AutoBetsChanged);
  EXPECT_FALSE(editor.AutoBetsUnsaved);
  EXPECT_EQ(editor.cursorLine, 1);
  ASSERT_EQ(s.autoBet.lines.size(), 3u);
  EXPECT_EQ(s.autoBet.lines[0].display, " When . . .");

  editor.cursorLine = 2;
  editor.CurrentAutoBetFile = folder / "mine.bet";
  editor.AutoBetsChanged = false;
  ExpectClosedWithOk(Ok(cap::kPasteAutoBet, "current.bet"));
  EXPECT_EQ(s.autoBet.lines.size(), 6u);
  EXPECT_TRUE(s.autoBet.lines[1].selected);
  EXPECT_FALSE(s.autoBet.lines[0].selected);
  EXPECT_EQ(editor.CurrentAutoBetFile, folder / "mine.bet");  // a paste keeps the editor's file
  EXPECT_TRUE(editor.AutoBetsChanged);
  EXPECT_TRUE(editor.AutoBetsUnsaved);
}

TEST_F(FileWindowAutoBet, SaveAsAndCopyToWriteOnlyBetFiles) {
  // The pattern "*.log;*.bet" lets "x.log" pass as a complete name, so the refusal to write a log
  // has to come from the save itself.
  ExpectOpen(Ok(cap::kSaveAutoBetAs, "x.log"));
  ExpectNotice("The extension used for Auto-bet file names is:  .bet");
  EXPECT_FALSE(fs::exists(folder / "x.log"));

  editor.AutoBetsUnsaved = true;
  ExpectClosedWithOk(Ok(cap::kSaveAutoBetAs, "All"));
  EXPECT_EQ(FileLines(folder / "All.bet"), (std::vector<std::string>{"one", "two", "three"}));
  EXPECT_EQ(editor.CurrentAutoBetFile, folder / "All.bet");
  EXPECT_FALSE(editor.AutoBetsUnsaved);

  // The target already has content, so the copy asks first and its question is the first message
  // recorded.
  Write("part.bet", {1});
  fe.messages.clear();
  fe.Script(msg::kYesButton);
  ExpectClosedWithOk(Ok(cap::kCopyToAutoBet, "part"));
  EXPECT_EQ(fe.messages[0].title, "Copy to Auto-Bet File");
  EXPECT_EQ(FileLines(folder / "part.bet"), (std::vector<std::string>{"one", "three"}));
  EXPECT_EQ(editor.CurrentAutoBetFile, folder / "All.bet");  // a copy is not the editor's file
}

TEST_F(FileWindowAutoBet, CopyToTextFileWritesTheSelectedLines) {
  ExpectClosedWithOk(Ok(cap::kCopyAutoBetToText, "lines"));
  const std::string expected = "one\r\nthree\r\n";
  EXPECT_EQ(ReadBytes(folder / "lines.txt"), Bytes(expected.begin(), expected.end()));
}

TEST_F(FileWindowAutoBet, DeletingTheCurrentAutoBetFileMarksTheProgramChanged) {
  const fs::path mine = Write("mine.bet", {1});
  const fs::path other = Write("other.bet", {1});
  // The order matters: "MINE.bet" must be tried while mine.bet still exists, since "./mine"
  // deletes it. The editor is marked as changed only in that last case, where a different spelling
  // leads to its own file.
  const struct {
    const char* name;
    bool exists;
    bool changed;
  } cases[] = {{"other", true, false}, {"MINE.bet", false, false}, {"./mine", true, true}};
  for (const auto& c : cases) {
    fe.messages.clear();
    // Where the name finds no file, no question is asked, so no answer is scripted.
    if (c.exists) fe.Script(msg::kYesButton);
    editor.CurrentAutoBetFile = mine;
    editor.AutoBetsChanged = false;
    const FileWindowResult r = Ok(cap::kDeleteAutoBet, c.name);
    EXPECT_TRUE(r.staysOpen) << c.name;
    EXPECT_EQ(editor.AutoBetsChanged, c.changed) << c.name;
    ASSERT_EQ(fe.messages.size(), 1u) << c.name;
    // A name that differs only in case is another file: the notice, and nothing deleted.
    EXPECT_EQ(fe.messages[0].title, c.exists ? "Delete Auto-Bet File" : "Error") << c.name;
  }
  EXPECT_FALSE(fs::exists(other));
  EXPECT_FALSE(fs::exists(mine));
}

TEST_F(FileWindow, SelectionsHandTheChosenPathToTheirWindow) {
  for (const char* name : {"ding.wav", "keys.bet", "game.crp", "rolls.rol", "save.crp"})
    Write(name, {1});
  struct Case {
    std::string_view caption;
    const char* typed;
    // Points at the session's text that should receive the path. It is read after OK, so it shows
    // what the press stored.
    const std::string* target;
    const char* chosen;
  };
  const SchedulerFileCells& cells = s.files.SchedulerCells;
  const Case cases[] = {
      {cap::kInsertWaveFile, "ding", &s.files.WaveFileBox, "ding.wav"},
      {cap::kSelectHotKeyFile, "keys", &s.files.HotKeyFileBox, "keys.bet"},
      {cap::kSchedulerGame, "game", &cells.Game, "game.crp"},
      {cap::kSchedulerDiceRoll, "rolls", &cells.DiceRoll, "rolls.rol"},
      {cap::kSchedulerAutoBet, "keys.bet", &cells.AutoBet, "keys.bet"},
      {cap::kSchedulerSave, "save.crp", &cells.Save, "save.crp"},
      {cap::kOpenSchedule, "week", &s.files.ScheduleFileName, "week.scd"},  // nothing is read
  };
  for (const Case& c : cases) {
    ExpectClosedWithOk(Ok(c.caption, c.typed));
    EXPECT_EQ(*c.target, (folder / c.chosen).string()) << c.caption;
  }
  EXPECT_TRUE(fe.messages.empty());

  // The failed choice must leave the path stored by the loop above.
  ExpectOpen(Ok(cap::kSchedulerGame, "absent"));
  ExpectNotice("The extension used for Game file names is:  .crp");
  EXPECT_EQ(cells.Game, (folder / "game.crp").string());
  fe.messages.clear();
  // Blanks are trimmed away and leave no name, which gets the notice like a missing file.
  ExpectOpen(Ok(cap::kInsertWaveFile, "   "));
  ExpectNotice("The extension used for sound file names is:  .wav");
  fe.messages.clear();
  fs::create_directory(folder / "dir.rol");
  ExpectOpen(Ok(cap::kSchedulerDiceRoll, "dir"));  // a folder is no file
  ExpectNotice("The extension used for Dice Roll file names is:  .rol");
}

}  // namespace
}  // namespace rs
