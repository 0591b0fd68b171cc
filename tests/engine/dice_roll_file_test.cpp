/*
 * Checks how dice rolls are stored as one byte apiece in a file, and how that file is recorded,
 * played back, edited and converted. The tests work in a temporary folder, mostly through one
 * Session whose recorder fields hold the file in use, the mode and the 1-based positions. A
 * typical test writes bytes, opens the file, sets the positions, runs one operation and compares
 * the bytes on disk with a literal list. Opening comes before setting the positions because it
 * sets them itself. Answers to questions are scripted on the headless front end before the call
 * that asks.
 */
#include "dice/dice_roll_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/headless_frontend.h"
#include "platform/records.h"
#include "session.h"
#include "table/message.h"
#include "temp_folder.h"

namespace rs {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// These files belong to the source tree, so a test that opens one for use copies it into the
// temporary folder first.
const fs::path kFixtures = fs::path(RAVELSTONE_SOURCE_DIR) / "tests" / "fixtures" / "dice";

// Six distinct rolls for the edit cases, and four more for the file pasted in.
constexpr uint8_t A = EncodeRoll(1, 1), B = EncodeRoll(1, 2), C = EncodeRoll(2, 3), D = EncodeRoll(3, 4),
                  E = EncodeRoll(4, 5), F = EncodeRoll(5, 6);
constexpr uint8_t P = EncodeRoll(6, 6), Q = EncodeRoll(6, 1), R = EncodeRoll(2, 2), S = EncodeRoll(5, 3);
// Six different values let an expected list show exactly which record moved, vanished or was
// overwritten. The records are numbered 1 to 6, and 7 is the append position, one past the last
// roll.
const Bytes kSix = {A, B, C, D, E, F};
const Bytes kFour = {P, Q, R, S};

// GoogleTest builds a new object for each test, so no session state or file carries over from one
// test to the next.
class DiceRollFile : public ::testing::Test {
 protected:
  // Uses EXPECT rather than ASSERT because a fatal assertion needs a function that returns void.
  // The path is returned so that the call can stand inside another one.
  fs::path Write(const std::string& name, const Bytes& bytes) {
    const fs::path path = folder / name;
    std::error_code ec;
    EXPECT_TRUE(ReplaceFile(path, bytes, ec)) << ec.message();
    return path;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
      names.push_back(entry.path().filename().string());
    // A directory iterator gives its entries in no fixed order, so they are sorted before being
    // compared with a list.
    std::sort(names.begin(), names.end());
    return names;
  }
  // The file in use at the given positions.
  fs::path InUse(const Bytes& bytes, int32_t next, int32_t mark) {
    const fs::path path = Write("in_use.rol", bytes);
    EXPECT_TRUE(OpenDiceRollFile(s, path));
    // Both are set after the open, which would otherwise replace them. They are stored without any
    // cutting to the file, so a test can pass in zero, negative or huge record numbers.
    s.recorder.NextRollRecord = next;
    s.recorder.RollMark = mark;
    return path;
  }
  std::vector<std::pair<int, int>> PlayAll() {
    std::vector<std::pair<int, int>> dice;
    // A value out of limits ends the loop just as the end of the file does. Callers tell the two
    // apart by StopMessage or by the messages shown.
    while (ReadPlaybackRoll(s) == PlaybackResult::Roll)
      dice.emplace_back(s.dice.DieOne, s.dice.DieTwo);
    return dice;
  }

  // The order of these members matters: folder refers to a part of temp, and s is built from fe.
  // Destruction runs the other way, so the session goes before the front end and the folder.
  TempFolder temp;
  const fs::path& folder = temp.path;
  HeadlessFrontend fe;
  Session s{fe};
};

TEST_F(DiceRollFile, RollBytesHoldBothDice) {
  struct Case {
    int dieOne, dieTwo;
    uint8_t byte;
  };
  // The byte is DieTwo * 32 + DieOne * 4, which leaves the two lowest bits zero. For 2-5 that is
  // 160 + 8 = 168, or 0xA8; the uneven pairs would show it if the dice were swapped.
  for (const Case& c : std::vector<Case>{{1, 1, 0x24}, {6, 6, 0xD8}, {2, 5, 0xA8}, {4, 3, 0x70}}) {
    EXPECT_EQ(EncodeRoll(c.dieOne, c.dieTwo), c.byte);
    EXPECT_EQ(DecodeDieOne(c.byte), c.dieOne);
    EXPECT_EQ(DecodeDieTwo(c.byte), c.dieTwo);
  }
}

TEST_F(DiceRollFile, RecordedRollsPlayBackInOrder) {
  const fs::path path = folder / "session.rol";
  ASSERT_TRUE(StartRecording(s, path));
  std::vector<std::pair<int, int>> rolled;
  Bytes expected;
  for (int i = 0; i < 5000; ++i) {  // more than one buffered page
    s.dice.DieOne = static_cast<int16_t>(i % 6 + 1);
    // The second die runs at another pace than the first, so the pairs keep changing: i = 7 gives
    // 2 and 35 / 7 % 6 + 1 = 6. Dice written in the wrong order or rolls out of sequence would
    // then show.
    s.dice.DieTwo = static_cast<int16_t>(i * 5 / 7 % 6 + 1);
    AppendRecordedRoll(s);
    rolled.emplace_back(s.dice.DieOne, s.dice.DieTwo);
    expected.push_back(EncodeRoll(s.dice.DieOne, s.dice.DieTwo));
  }
  // After n rolls the last record is n and the next one n + 1, and the mark moves along with the
  // position so that no selection builds up while recording.
  EXPECT_EQ(s.recorder.LastRollRecord, 5000);
  EXPECT_EQ(s.recorder.NextRollRecord, 5001);
  EXPECT_EQ(s.recorder.RollMark, 5001);

  s.run.KeepRolling = true;
  // The answer has to be queued before StopRecorder, which asks its question during the call.
  fe.Script(msg::kYesButton);
  StopRecorder(s);
  EXPECT_FALSE(s.run.KeepRolling);
  ASSERT_EQ(fe.messages.size(), 1u);
  EXPECT_EQ(fe.messages[0].text, "Recording stopped.\rRewind for playback?");
  EXPECT_EQ(fe.messages[0].title, "Dice Roll File");
  EXPECT_EQ(fe.messages[0].flags, 5126);
  EXPECT_EQ(fe.messages[0].helpId, 210);
  EXPECT_EQ(ReadBytes(path), expected);  // stopping wrote everything out
  // Yes turns a recording straight into playback from record 1. The last record stays at 5000,
  // since rewinding moves the position without touching the rolls.
  EXPECT_TRUE(RecorderPlaying(s));
  EXPECT_EQ(s.recorder.NextRollRecord, 1);
  EXPECT_EQ(s.recorder.LastRollRecord, 5000);

  s.run.KeepRolling = true;
  // The read after roll 5000 finds no record. That read clears KeepRolling and sets the stop
  // message, while the position stays at 5001.
  EXPECT_EQ(PlayAll(), rolled);
  EXPECT_FALSE(s.run.KeepRolling);
  EXPECT_EQ(s.run.StopMessage, "Stopped due to end of Dice Roll File reached.");
  EXPECT_EQ(s.recorder.NextRollRecord, 5001);
  EXPECT_TRUE(RecorderPlaying(s));  // the end of the file leaves the mode to StopRecorder
}

TEST_F(DiceRollFile, RecordingAfterARewindOverwritesFromTheStart) {
  const fs::path path = temp.CopyIn(kFixtures / "good.rol");
  const Bytes before = ReadBytes(path);
  // Recording starts at record 1 but does not shorten the file. Of the ten rolls in the fixture,
  // three are written over and the other seven must survive.
  ASSERT_TRUE(StartRecording(s, path));
  for (int16_t d : {6, 5, 4}) {
    s.dice.DieOne = d;
    s.dice.DieTwo = d;
    AppendRecordedRoll(s);
  }
  // The file is closed before it is read back, so that rolls still held in a buffer reach the
  // disk.
  ASSERT_TRUE(CloseDiceRollFile(s));
  Bytes expected = before;
  // The bytes are 6-6, 5-5 and 4-4; for 5-5 that is 160 + 20 = 180, or 0xB4. The temporary vector
  // lives until the end of the statement, so its iterator stays valid during the copy.
  std::copy_n(Bytes{0xD8, 0xB4, 0x90}.begin(), 3, expected.begin());
  EXPECT_EQ(ReadBytes(path), expected);
}

TEST_F(DiceRollFile, FixturePlaysBackItsRolls) {
  ASSERT_TRUE(StartPlayback(s, temp.CopyIn(kFixtures / "good.rol")));
  const std::vector<std::pair<int, int>> expected = {{1, 1}, {2, 3}, {6, 6}, {4, 3}, {5, 2},
                                                     {3, 3}, {1, 6}, {6, 5}, {2, 2}, {4, 4}};
  EXPECT_EQ(PlayAll(), expected);
  // Reaching the end of the file shows no message, unlike a value out of limits.
  EXPECT_TRUE(fe.messages.empty());
}

TEST_F(DiceRollFile, ValueOutOfLimitsStopsPlayback) {
  const std::string notice =
      "A dice roll value has been found to be out of limits. \r\rPlayback of this Dice Roll File has ceased "
      "so "
      "that you can check the file or continue without it.";
  struct Case {
    const char* name;
    Bytes bytes;
    size_t goodRolls;
  };
  // The last number is how many rolls can be read before the bad one. A die has three bits, so 7
  // fits: EncodeRoll(7, 1) is 32 + 28 = 60, or 0x3C. The encoding does not keep dice within 1 to
  // 6, and the reader has to check. A zero byte decodes to 0-0.
  const std::vector<Case> cases = {
      {"fixture, DieTwo 7", ReadBytes(kFixtures / "out_of_limits.rol"), 2},
      {"zero byte", {A, 0x00, A}, 1},
      {"DieOne 7", {A, B, EncodeRoll(7, 1)}, 2},
      {"DieOne 0", {EncodeRoll(0, 3)}, 0},
  };
  for (const Case& c : cases) {
    // A separate front end and session per case keep the message count and the recorder mode from
    // depending on the case before.
    HeadlessFrontend front;
    Session t(front);
    ASSERT_TRUE(StartPlayback(t, Write("bad.rol", c.bytes))) << c.name;
    t.run.KeepRolling = true;
    t.run.TableRedrawFlag = false;
    for (size_t i = 0; i < c.goodRolls; ++i)
      ASSERT_EQ(ReadPlaybackRoll(t), PlaybackResult::Roll) << c.name;
    EXPECT_EQ(ReadPlaybackRoll(t), PlaybackResult::OutOfLimits) << c.name;
    EXPECT_EQ(t.recorder.DiceFileMode, recorder::kOff) << c.name;
    EXPECT_TRUE(t.run.TableRedrawFlag) << c.name;
    EXPECT_FALSE(t.run.KeepRolling) << c.name;
    EXPECT_EQ(t.run.StopMessage, "Stopped due to Dice Roll File value out of limits.") << c.name;
    EXPECT_EQ(t.recorder.NextRollRecord, static_cast<int32_t>(c.goodRolls) + 1) << c.name;  // no roll made
    // The single message is the playback notice, so opening the file asked nothing. A zero byte or
    // a die of 7 passes the check made on opening and is caught when the roll is read.
    ASSERT_EQ(front.messages.size(), 1u) << c.name;
    EXPECT_EQ(front.messages[0].text, notice);
    EXPECT_EQ(front.messages[0].title, "Dice Roll File Error");
    EXPECT_EQ(front.messages[0].flags, 513);
    EXPECT_EQ(front.messages[0].helpId, 210);
  }
}

TEST_F(DiceRollFile, RewindQuestionSetsTheMode) {
  struct Case {
    int16_t mode;
    int button;
    int16_t mode_after;
    const char* text;
  };
  // The button alone decides the new mode, and the old mode decides the wording: Yes ends in
  // playback and No in off, whether a recording or a playback was stopped.
  const std::vector<Case> cases = {
      {recorder::kPlayback, msg::kYesButton, recorder::kPlayback, "Playback stopped.\rRewind for playback?"},
      {recorder::kPlayback, msg::kNoButton, recorder::kOff, "Playback stopped.\rRewind for playback?"},
      {recorder::kRecording, msg::kNoButton, recorder::kOff, "Recording stopped.\rRewind for playback?"},
      {recorder::kRecording, msg::kYesButton, recorder::kPlayback,
       "Recording stopped.\rRewind for playback?"},
  };
  InUse(kSix, 4, 2);
  for (const Case& c : cases) {
    fe.messages.clear();
    s.recorder.DiceFileMode = c.mode;
    // Position 4 with last record 3 is the state after three rolls. Yes must bring the position
    // back to 1 and No must leave it at 4, with the last record unchanged either way.
    s.recorder.NextRollRecord = 4;
    s.recorder.LastRollRecord = 3;
    s.run.TableRedrawFlag = false;
    fe.Script(c.button);
    OfferRewind(s);
    ASSERT_EQ(fe.messages.size(), 1u);
    EXPECT_EQ(fe.messages[0].text, c.text);
    EXPECT_EQ(s.recorder.DiceFileMode, c.mode_after);
    EXPECT_TRUE(s.run.TableRedrawFlag);
    EXPECT_EQ(s.recorder.NextRollRecord, c.mode_after == recorder::kPlayback ? 1 : 4);
    EXPECT_EQ(s.recorder.LastRollRecord, 3);
  }
}

TEST_F(DiceRollFile, BlockEditsLeaveExactBytes) {
  using Op = std::function<bool(Session&, const fs::path& other)>;
  // Each case runs one operation on A to F, with P to S in the other file. Writing replaces
  // records in place and may extend the file: four rolls at 5 replace E and F and add two more.
  // Its arguments are cut to what exists, so start -3 becomes 1 and count 1000 becomes 4.
  struct Case {
    const char* name;
    int32_t next, mark;
    Op op;
    Bytes expected;
    // The two are equal in all the cases, because an edit leaves the mark on the position and so
    // drops the old selection.
    int32_t next_after, mark_after;
  };
  // A deletion keeps the position unless the file became too short for it. With position 5 and
  // mark 3, records 3 to 5 go, three rolls remain and the position becomes 4, the append position;
  // with position 2 and mark 4 it stays at 2. Entering a roll moves one past it, while a paste
  // stays on the first pasted roll.
  const std::vector<Case> cases = {
      {"gap of 4 at 2, then the write",
       2,
       2,
       [](Session& t, const fs::path& o) { return OpenRollGap(t, 4) && WriteRollsAt(t, o, 2, 4); },
       {A, P, Q, R, S, B, C, D, E, F},
       2,
       2},
      {"paste at 2",
       2,
       2,
       [](Session& t, const fs::path& o) { return PasteRollsFromFile(t, o); },
       {A, P, Q, R, S, B, C, D, E, F},
       2,
       2},
      {"paste at the append position",
       7,
       7,
       [](Session& t, const fs::path& o) { return PasteRollsFromFile(t, o); },
       {A, B, C, D, E, F, P, Q, R, S},
       7,
       7},
      {"an unwritten gap reads out of limits",
       3,
       3,
       [](Session& t, const fs::path&) { return OpenRollGap(t, 2); },
       {A, B, 0, 0, C, D, E, F},
       3,
       3},
      {"write past the end extends",
       1,
       1,
       [](Session& t, const fs::path& o) { return WriteRollsAt(t, o, 5, 4); },
       {A, B, C, D, P, Q, R, S},
       1,
       1},
      {"write counts are cut to the source",
       1,
       1,
       [](Session& t, const fs::path& o) { return WriteRollsAt(t, o, -3, 1000); },
       {P, Q, R, S, E, F},
       1,
       1},
      {"delete 3 from the middle",
       2,
       4,
       [](Session& t, const fs::path&) { return DeleteSelectedRolls(t); },
       {A, E, F},
       2,
       2},
      {"delete with the mark first",
       5,
       3,
       [](Session& t, const fs::path&) { return DeleteSelectedRolls(t); },
       {A, B, F},
       4,
       4},
      {"delete with a mark far past the end",
       2,
       INT32_MAX,
       [](Session& t, const fs::path&) { return DeleteSelectedRolls(t); },
       {A},
       2,
       2},
      {"nothing selected at the append position", 7, 7,
       [](Session& t, const fs::path&) { return DeleteSelectedRolls(t); }, kSix, 7, 7},
      {"insert a roll at 5",
       5,
       5,
       [](Session& t, const fs::path&) { return EnterRoll(t, 1, 1, true); },
       {A, B, C, D, 0x24, E, F},
       6,
       6},
      {"overwrite the roll at 5",
       5,
       2,
       [](Session& t, const fs::path&) { return EnterRoll(t, 6, 6, false); },
       {A, B, C, D, 0xD8, F},
       6,
       6},
      {"insert at the append position appends",
       7,
       7,
       [](Session& t, const fs::path&) { return EnterRoll(t, 1, 1, true); },
       {A, B, C, D, E, F, 0x24},
       8,
       8},
  };
  for (const Case& c : cases) {
    // Both files are written anew for each case, since the operation before has changed the file
    // in use.
    const fs::path other = Write("other.rol", kFour);
    const fs::path path = InUse(kSix, c.next, c.mark);
    ASSERT_TRUE(c.op(s, other)) << c.name << ": " << s.errors.LastErrorText;
    // The file is read with no close or reopen in between, so an edit has to be on disk by the
    // time it returns.
    EXPECT_EQ(ReadBytes(path), c.expected) << c.name;
    EXPECT_EQ(s.recorder.FileRollCount, static_cast<int32_t>(c.expected.size())) << c.name;
    EXPECT_EQ(s.recorder.NextRollRecord, c.next_after) << c.name;
    EXPECT_EQ(s.recorder.RollMark, c.mark_after) << c.name;
    EXPECT_EQ(ReadBytes(other), kFour) << c.name;
  }
  EXPECT_EQ(Names(), (std::vector<std::string>{"in_use.rol", "other.rol"}));  // no temporary files left
}

TEST_F(DiceRollFile, EditedFileIsTheOneInUse) {
  InUse(kSix, 2, 2);
  s.recorder.DiceFileMode = recorder::kPlayback;
  // Pasting at 2 gives A, P, Q, R, S, B to F. The open handle must follow the edited file: record
  // 2 now reads as P, record 10 is F, and record 11 does not exist.
  ASSERT_TRUE(PasteRollsFromFile(s, Write("other.rol", kFour)));
  EXPECT_EQ(ReadPlaybackRoll(s), PlaybackResult::Roll);
  EXPECT_EQ(s.dice.DieOne, 6);  // P, the first pasted roll
  EXPECT_EQ(RollAt(s, 10), F);
  EXPECT_EQ(RollAt(s, 11), std::nullopt);
}

TEST_F(DiceRollFile, CopyWritesTheSelection) {
  struct Case {
    int32_t next, mark;
    Bytes expected;
  };
  // Position and mark may come in either order, and both ends count. The range is cut to the file:
  // 7 and 5 give records 5 and 6, 0 and 0 give record 1. At the append position the copy succeeds
  // and leaves an empty file.
  const std::vector<Case> cases = {
      {3, 5, {C, D, E}}, {5, 3, {C, D, E}}, {7, 5, {E, F}}, {2, 2, {B}}, {7, 7, {}}, {0, 0, {A}},
  };
  for (const Case& c : cases) {
    const fs::path target = Write("copy.rol", kFour);  // an existing file is replaced
    InUse(kSix, c.next, c.mark);
    ASSERT_TRUE(CopyRollsToFile(s, target)) << s.errors.LastErrorText;
    EXPECT_EQ(ReadBytes(target), c.expected) << c.next << ".." << c.mark;
  }
}

TEST_F(DiceRollFile, CutAndPasteThroughTheClipboard) {
  const fs::path path = InUse(kSix, 2, 3);
  ASSERT_TRUE(CutRollsToClipboard(s, folder));
  EXPECT_EQ(ReadBytes(folder / "copyfile.rll"), (Bytes{B, C}));
  EXPECT_EQ(ReadBytes(path), (Bytes{A, D, E, F}));
  // Moving to record 1 shows that the paste goes in at the current position and not where the
  // rolls were cut. The mark is left alone, as the paste does not depend on it.
  s.recorder.NextRollRecord = 1;
  ASSERT_TRUE(PasteClipboardRolls(s, folder));
  EXPECT_EQ(ReadBytes(path), (Bytes{B, C, A, D, E, F}));
  EXPECT_EQ(s.recorder.NextRollRecord, 1);
}

TEST_F(DiceRollFile, PastingTheFileInUseIntoItself) {
  const fs::path path = InUse({A, B, C}, 2, 2);
  ASSERT_TRUE(PasteRollsFromFile(s, path));
  // The source must be read as it was before the edit. The paste puts A, B, C between A and B; the
  // write then takes the first three of the six rolls, A, A, B, and lays them from record 6,
  // replacing C and adding two.
  EXPECT_EQ(ReadBytes(path), (Bytes{A, A, B, C, B, C}));
  ASSERT_TRUE(WriteRollsAt(s, path, 6, 3));
  EXPECT_EQ(ReadBytes(path), (Bytes{A, A, B, C, B, A, A, B}));
}

TEST_F(DiceRollFile, CopyOntoTheFileInUseIsRefused) {
  const fs::path path = InUse(kSix, 1, 3);
  EXPECT_FALSE(CopyRollsToFile(s, path));
  EXPECT_NE(s.errors.LastErrorText.find("Source and target are the same file"), std::string::npos);
  EXPECT_NE(s.errors.LastErrorText.find("occurred, at: Dice Roll File Copy"), std::string::npos);
  EXPECT_EQ(ReadBytes(path), kSix);
  // A cut whose copy fails deletes nothing.
  s.recorder.RollMark = 3;
  // A cut copies first and deletes only after the copy succeeded. With the order reversed, a
  // missing clipboard folder would lose the rolls.
  EXPECT_FALSE(CutRollsToClipboard(s, folder / "missing"));
  EXPECT_EQ(ReadBytes(path), kSix);
}

TEST_F(DiceRollFile, FolderThatMayNotBeWrittenKeepsTheOldFile) {
  const fs::path path = InUse(kSix, 2, 4);
  // Without write permission on the folder its files can still be read, but none can be created or
  // renamed in it. An edit that builds a new file beside the old one therefore fails before the
  // old one is touched.
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  // The system is asked because a privileged user passes in spite of the permission bits, and then
  // the edits would not fail.
  if (::access(folder.c_str(), W_OK) == 0) GTEST_SKIP() << "this user may write any folder";
  EXPECT_FALSE(DeleteSelectedRolls(s));
  EXPECT_FALSE(OpenRollGap(s, 2));
  EXPECT_FALSE(s.errors.LastErrorText.empty());
  fs::permissions(folder, fs::perms::owner_all);
  EXPECT_EQ(ReadBytes(path), kSix);
  EXPECT_EQ(RollAt(s, 6), F);  // still open and usable
}

TEST_F(DiceRollFile, WriteFailingPartWayKeepsTheOldFile) {
  Bytes big(70000);
  for (size_t i = 0; i < big.size(); ++i)
    big[i] = EncodeRoll(static_cast<int>(i % 6) + 1, static_cast<int>(i % 5) + 1);
  const fs::path path = InUse(big, 1, 1);
  // The system refuses to let any file grow past the limit, so the second chunk's write fails.
  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  // Only the soft limit is lowered. The hard limit stays, so that the process may raise the soft
  // one again afterwards.
  rlimit limited = old;
  limited.rlim_cur = 50000;
  // By default this signal ends the process when a write passes the limit. Ignoring it turns the
  // event into an ordinary write error that the edit can report.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &limited), 0);
  const bool edited = OpenRollGap(s, 1);
  ::setrlimit(RLIMIT_FSIZE, &old);
  // The limit and the handler apply to the whole process, so both are put back before the
  // expectations, which could otherwise end the test with them still in force.
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(edited);
  EXPECT_NE(s.errors.LastErrorText.find("Dice Roll File Edit"), std::string::npos);
  EXPECT_EQ(ReadBytes(path), big);
  EXPECT_EQ(Names(), std::vector<std::string>{"in_use.rol"});
  EXPECT_EQ(RollAt(s, 70000), big.back());
}

TEST_F(DiceRollFile, OldLayoutConvertsThroughTheCompanionFile) {
  const fs::path path = temp.CopyIn(kFixtures / "old_layout.rol");
  ASSERT_TRUE(OpenDiceRollFile(s, path));  // the default answer is Yes
  ASSERT_EQ(fe.messages.size(), 1u);
  EXPECT_EQ(fe.messages[0].title, "Unable to Open Dice Roll File");
  EXPECT_EQ(fe.messages[0].flags, 518);
  EXPECT_EQ(
      fe.messages[0].text,
      path.string() +
          "\ris either from an earlier version, has been corrupted, or is not a true Ravelstone dice roll "
          "file.\r\rIf you answer yes here, an attempt will be made to convert it to the new format.  "
          "Depending on the file size, this may take a few moments.");
  // Four rolls remain at one byte each: 2-1, 6-6, 5-3 and 1-4. For 5-3 that is 96 + 20 = 116, or
  // 0x74.
  EXPECT_EQ(ReadBytes(path), (Bytes{0x28, 0xD8, 0x74, 0x84}));
  EXPECT_EQ(Names(), std::vector<std::string>{"old_layout.rol"});
  EXPECT_EQ(s.recorder.CurrentDiceRollFile, path);
  EXPECT_EQ(s.recorder.FileRollCount, 4);
}

TEST_F(DiceRollFile, RefusedOrFailedConversionKeepsEverything) {
  // Builds a file in the old layout, where a roll is two 16-bit values, one per die, and so takes
  // four bytes.
  const auto old = [](std::vector<int16_t> values) {
    RecordWriter w;
    for (int16_t v : values)
      w.Int16(v);
    return w.bytes();
  };
  struct Case {
    const char* name;
    Bytes bytes;
    int answer;
    bool sorry;
  };
  // The second roll is the bad one in both cases with a wrong die, so a conversion that has begun
  // must leave nothing behind. The six bytes of the last case are one whole roll and half of
  // another.
  const std::vector<Case> cases = {
      {"answered No", ReadBytes(kFixtures / "old_layout.rol"), msg::kNoButton, false},
      {"a die of 7", old({1, 2, 7, 3}), msg::kYesButton, true},
      {"a die of 0", old({1, 2, 3, 0}), msg::kYesButton, true},
      {"a part record at the end", {1, 0, 2, 0, 3, 0}, msg::kYesButton, true},
  };
  const fs::path good = temp.CopyIn(kFixtures / "good.rol");
  for (const Case& c : cases) {
    // The good file is opened again for each case so that a failed open has something to lose; it
    // must still be the file in use afterwards.
    ASSERT_TRUE(OpenDiceRollFile(s, good));
    fe.messages.clear();
    const fs::path path = Write("candidate.rol", c.bytes);
    fe.Script(c.answer);
    EXPECT_FALSE(OpenDiceRollFile(s, path)) << c.name;
    EXPECT_EQ(ReadBytes(path), c.bytes) << c.name;
    EXPECT_EQ(Names(), (std::vector<std::string>{"candidate.rol", "good.rol"})) << c.name;
    EXPECT_EQ(s.recorder.CurrentDiceRollFile, good) << c.name;
    ASSERT_EQ(fe.messages.size(), c.sorry ? 2u : 1u) << c.name;
    if (c.sorry) {
      EXPECT_EQ(fe.messages[1].text,
                "Sorry ...\r\r" + path.string() +
                    "\rhas either been corrupted, or is not a true Ravelstone dice roll file.");
    }
  }
}

TEST_F(DiceRollFile, OnlyTheFirstHundredBytesAreExamined) {
  // The odd byte is record 101, just past the part that is examined, so the file opens without the
  // conversion question.
  Bytes bytes(100, A);
  bytes.push_back(0x01);
  ASSERT_TRUE(OpenDiceRollFile(s, Write("long.rol", bytes)));
  EXPECT_TRUE(fe.messages.empty());
  EXPECT_EQ(s.recorder.FileRollCount, 101);
}

TEST_F(DiceRollFile, OpeningANewNameCreatesAnEmptyFile) {
  s.recorder.DiceFileMode = recorder::kRecording;
  const fs::path path = folder / "new.rol";
  ASSERT_TRUE(OpenDiceRollFile(s, path));
  EXPECT_TRUE(fs::exists(path));
  EXPECT_EQ(fs::file_size(path), 0u);
  EXPECT_EQ(s.recorder.NextRollRecord, 1);
  EXPECT_EQ(s.recorder.LastRollRecord, 0);
  EXPECT_EQ(s.recorder.RollMark, 1);
  EXPECT_EQ(s.recorder.DiceFileMode, recorder::kRecording);  // the mode is kept

  // A failed open leaves the earlier file in use. Playback differs from a plain open in that it
  // does not create a file that is absent.
  EXPECT_FALSE(OpenDiceRollFile(s, folder / "missing" / "x.rol"));
  EXPECT_NE(s.errors.LastErrorText.find("Dice Roll File Open"), std::string::npos);
  EXPECT_EQ(s.recorder.CurrentDiceRollFile, path);
  EXPECT_FALSE(StartPlayback(s, folder / "absent.rol"));
  EXPECT_FALSE(fs::exists(folder / "absent.rol"));
}

TEST_F(DiceRollFile, RecordNumbersFromOutsideAreCutToTheFile) {
  struct Case {
    const char* name;
    int32_t next;
    bool record;
    Bytes expected;  // the file after one roll of 6-6 (recording) or the roll read (playback)
    int32_t next_after;
  };
  // Positions below 1 become 1, and those beyond the three rolls become 4, the append position.
  // Playing from 1000 therefore ends at 4 without a roll, while recording there writes record 4
  // and moves to 5.
  const std::vector<Case> cases = {
      {"play from below the start", -5, false, {A}, 2},
      {"play from record 0", 0, false, {A}, 2},
      {"play far past the end", 1000, false, {}, 4},
      {"record far past the end appends", 1000, true, {A, B, C, 0xD8}, 5},
      {"record from a negative record", INT32_MIN, true, {0xD8, B, C}, 2},
  };
  for (const Case& c : cases) {
    const fs::path path = InUse({A, B, C}, c.next, 1);
    if (c.record) {
      s.dice.DieOne = s.dice.DieTwo = 6;
      AppendRecordedRoll(s);
      // Reopening writes out the roll that may still be buffered, so it has to come before the
      // file is read.
      ASSERT_TRUE(ReopenDiceRollFile(s));
      EXPECT_EQ(ReadBytes(path), c.expected) << c.name;
    } else {
      const PlaybackResult result = ReadPlaybackRoll(s);
      EXPECT_EQ(result, c.expected.empty() ? PlaybackResult::EndOfFile : PlaybackResult::Roll) << c.name;
      if (!c.expected.empty()) {
        EXPECT_EQ(EncodeRoll(s.dice.DieOne, s.dice.DieTwo), c.expected[0]) << c.name;
      }
    }
    EXPECT_EQ(s.recorder.NextRollRecord, c.next_after) << c.name;
  }
  InUse({A, B, C}, 2, 0);  // no mark set: the selection is the current record
  const RollRange one = SelectedRolls(s);
  EXPECT_EQ(one.from, 2);
  EXPECT_EQ(one.count(), 1);
  for (int32_t record : {0, 4, INT32_MIN, INT32_MAX})
    EXPECT_EQ(RollAt(s, record), std::nullopt) << record;
}

TEST_F(DiceRollFile, FailedRecordingTurnsTheRecorderOff) {
  // As a game file may name it: a file that cannot be opened.
  s.recorder.CurrentDiceRollFile = folder / "gone" / "lost.rol";
  s.recorder.DiceFileMode = recorder::kRecording;
  s.recorder.NextRollRecord = 1;
  // The fields were set without opening the file, so the open happens inside this call. Its
  // failure switches the mode off, so later rolls do not try the same file again.
  AppendRecordedRoll(s);
  EXPECT_EQ(s.recorder.DiceFileMode, recorder::kOff);
  EXPECT_TRUE(s.run.TableRedrawFlag);
  EXPECT_NE(s.errors.LastErrorText.find("Dice Roll File Record"), std::string::npos);

  s.recorder.DiceFileMode = recorder::kPlayback;
  // A playback that cannot open its file gives the same result as the end of the file; the error
  // text is what tells the two apart.
  EXPECT_EQ(ReadPlaybackRoll(s), PlaybackResult::EndOfFile);
  EXPECT_NE(s.errors.LastErrorText.find("Dice Roll File Playback"), std::string::npos);
}

TEST_F(DiceRollFile, ModeNeedsAFileAndCloseForgetsIt) {
  EXPECT_FALSE(SetDiceFileMode(s, recorder::kRecording));
  EXPECT_FALSE(SetDiceFileMode(s, 3));
  InUse(kSix, 3, 3);
  ASSERT_TRUE(SetDiceFileMode(s, recorder::kPlayback));
  EXPECT_TRUE(RecorderPlaying(s));
  ASSERT_TRUE(CloseDiceRollFile(s));
  EXPECT_TRUE(s.recorder.CurrentDiceRollFile.empty());
  EXPECT_EQ(s.recorder.DiceFileMode, recorder::kOff);
  // Without a file the position is 0, which differs from an open but empty file, where it is 1.
  EXPECT_EQ(s.recorder.NextRollRecord, 0);
  EXPECT_TRUE(ReopenDiceRollFile(s));  // nothing to do without a file
}

TEST_F(DiceRollFile, CopiedSessionReadsThroughItsOwnHandle) {
  InUse(kSix, 2, 2);
  s.recorder.DiceFileMode = recorder::kPlayback;
  Session copy = s;
  // Both sessions stand at record 2 and must each read B. If they shared one file position, the
  // second read would give C.
  ASSERT_EQ(ReadPlaybackRoll(copy), PlaybackResult::Roll);
  ASSERT_EQ(ReadPlaybackRoll(s), PlaybackResult::Roll);
  EXPECT_EQ(EncodeRoll(copy.dice.DieOne, copy.dice.DieTwo), B);
  EXPECT_EQ(EncodeRoll(s.dice.DieOne, s.dice.DieTwo), B);
}

}  // namespace
}  // namespace rs
