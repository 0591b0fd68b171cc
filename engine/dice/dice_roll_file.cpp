/*
 * Plays back, records and edits a file of dice rolls that holds one byte per roll. Records count
 * from 1, so record k is the byte at offset k - 1, and NextRollRecord may stand one past the last
 * roll, where a write extends the file. Single rolls go through the buffered file kept open in the
 * recorder; block edits flush it, stream the kept and new stretches into a replacement file, and
 * open that again. Failing steps leave their error in the session and return false. Files that
 * fail the layout check can be converted in place before they are opened.
 */
#include "dice/dice_roll_file.h"

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/errors.h"
#include "platform/help_topics.h"
#include "platform/number_format.h"
#include "platform/records.h"
#include "session.h"
#include "table/bet_messages.h"
#include "table/message.h"

namespace rs {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kEndOfFileStop = "Stopped due to end of Dice Roll File reached.";
constexpr std::string_view kOutOfLimitsStop = "Stopped due to Dice Roll File value out of limits.";
constexpr std::string_view kConvertTitle = "Unable to Open Dice Roll File";
constexpr int16_t kConvertFlags = 518;  // Yes and No, icon 2
// Only this many bytes at the start of a file are examined to tell its layout.
constexpr int64_t kCheckedBytes = 100;
constexpr int32_t kOldRecordBytes = 4;
static_assert(kRollChunkBytes % kOldRecordBytes == 0, "a chunk of an older file holds whole records");

// Places named in the last-error text.
constexpr std::string_view kPlaybackPlace = "Dice Roll File Playback";
constexpr std::string_view kRecordPlace = "Dice Roll File Record";
constexpr std::string_view kOpenPlace = "Dice Roll File Open";
constexpr std::string_view kReadPlace = "Dice Roll File Read";
constexpr std::string_view kEditPlace = "Dice Roll File Edit";
constexpr std::string_view kCopyPlace = "Dice Roll File Copy";
constexpr std::string_view kConvertPlace = "Dice Roll File Convert";

// Records the error and gives false, so that a failing step reads `return step || Failed(...)`.
bool Failed(Session& s, const std::error_code& ec, std::string_view place) {
  RecordError(s.errors, ec.message(), ec.value(), place);
  return false;
}

int16_t Ask(Session& s, std::string text, std::string_view title, int16_t flags) {
  return ShowMessage(s, std::move(text), std::string(title), help_topic::kDiceRollFiles, flags);
}

// The table shows the recorder's state, so every switch repaints it.
void SwitchMode(Session& s, int16_t mode) {
  s.recorder.DiceFileMode = mode;
  s.run.TableRedrawFlag = true;
}

// Ends automatic rolling and leaves the cause and its text for display; the recorder's mode is not
// touched here.
void StopRolling(Session& s, StopCause cause, std::string_view why) {
  s.run.KeepRolling = false;
  SetStop(s.run, cause, std::string(why));
}

bool DieInLimits(int die) {
  return die >= 1 && die <= 6;
}

bool RollInLimits(uint8_t roll) {
  return DieInLimits(DecodeDieOne(roll)) && DieInLimits(DecodeDieTwo(roll));
}

// The cast cannot lose anything, because OpenChecked refuses a file longer than kMaxRolls and the
// writes test the same limit.
int32_t RollCount(const Recorder& r) {
  return static_cast<int32_t>(r.open.file.size());
}

// Takes 64 bits so that callers can add two counts and test the sum without overflow.
bool FitsRecords(int64_t rolls, std::error_code& ec) {
  if (rolls <= kMaxRolls) return true;
  ec = FileError::TooLarge;
  return false;
}

// A file that is too long is closed again. The error of that close is ignored so that ec still
// says TooLarge.
bool OpenChecked(BufferedFile& file, const fs::path& path, std::error_code& ec) {
  if (!file.Open(path, ec)) return false;
  if (FitsRecords(file.size(), ec)) return true;
  std::error_code ignored;
  file.Close(ignored);
  return false;
}

// The file in use is opened when first needed: after a game names it, or in a copied session.
bool EnsureOpen(Recorder& r, std::error_code& ec) {
  ec.clear();
  if (r.open.file.IsOpen()) return true;
  if (r.CurrentDiceRollFile.empty()) {
    ec = std::make_error_code(std::errc::no_such_file_or_directory);
    return false;
  }
  return OpenChecked(r.open.file, r.CurrentDiceRollFile, ec);
}

// Compares the files themselves, so two spellings of one path match. A path that does not exist
// makes the comparison fail, which counts as not in use.
bool IsFileInUse(const Recorder& r, const fs::path& path) {
  std::error_code ec;
  return !r.CurrentDiceRollFile.empty() && fs::equivalent(path, r.CurrentDiceRollFile, ec);
}

// The upper limit is one past the last roll, the place for appending; an empty file therefore
// gives 1.
int32_t ClampRecord(int32_t record, int32_t rolls) {
  return std::clamp(record, 1, rolls + 1);
}

// A mark below 1 has not been set and takes the next record's place. LastRollRecord may be 0,
// meaning no roll has been used yet.
void ClampPositions(Recorder& r) {
  const int32_t rolls = RollCount(r);
  r.NextRollRecord = ClampRecord(r.NextRollRecord, rolls);
  if (r.RollMark < 1) r.RollMark = r.NextRollRecord;
  r.RollMark = ClampRecord(r.RollMark, rolls);
  r.LastRollRecord = std::clamp(r.LastRollRecord, 0, rolls);
}

// Positions already cut to the file.
RollRange Selection(const Recorder& r) {
  // Both ends are inclusive, and the upper one stops at the last roll because a position may stand
  // one past it. With 5 rolls, next 3 and mark 6, the range is 3..5; with both at 6 it is 6..5,
  // which holds nothing.
  return {std::min(r.NextRollRecord, r.RollMark),
          std::min(std::max(r.NextRollRecord, r.RollMark), RollCount(r))};
}

// The mark moves along with the next record, so playing or recording a roll drops any wider
// selection.
void Advance(Recorder& r) {
  r.LastRollRecord = r.NextRollRecord;
  ++r.NextRollRecord;
  r.RollMark = r.NextRollRecord;
}

// At one past the last roll there is no byte to read. The caller tells that end from a real
// failure by whether ec is set.
bool ReadNext(Recorder& r, uint8_t& roll, std::error_code& ec) {
  if (!EnsureOpen(r, ec)) return false;
  r.NextRollRecord = ClampRecord(r.NextRollRecord, RollCount(r));
  return r.open.file.ReadByte(r.NextRollRecord - 1, roll, ec);
}

// Overwrites the roll at the next record, or extends the file by one when that record is just past
// the end.
bool WriteNext(Recorder& r, uint8_t roll, std::error_code& ec) {
  if (!EnsureOpen(r, ec)) return false;
  r.NextRollRecord = ClampRecord(r.NextRollRecord, RollCount(r));
  // Writing record n needs a file of at least n rolls, so the record number itself is tested
  // against the limit.
  return FitsRecords(r.NextRollRecord, ec) && r.open.file.WriteByte(r.NextRollRecord - 1, roll, ec);
}

// The file in use open, everything written on the disk, and the positions cut to the file.
bool PrepareEdit(Recorder& r, std::error_code& ec) {
  // The flush matters because StreamPieces reads the file through its own handle and would miss
  // rolls still in the buffer.
  if (!EnsureOpen(r, ec) || !r.open.file.Flush(ec)) return false;
  ClampPositions(r);
  return true;
}

// One stretch of a file being written: bytes of the file in use, of another file, or a fill.
struct Piece {
  // InUse and Other, 0 and 1, also index the sources array in StreamPieces, so their order must
  // stay. Fill has no source and must be tested before indexing.
  enum Source : uint8_t { InUse, Other, Fill };
  Source source;
  int64_t offset;  // in the source file
  int64_t count;
  uint8_t fill = 0;
};

// A negative count becomes 0, so a caller may ask for the rest of the file after a stretch that
// reaches beyond its end.
Piece Kept(int64_t offset, int64_t count) {
  return {Piece::InUse, offset, std::max<int64_t>(count, 0)};
}
Piece FromOther(int64_t count) {
  return {Piece::Other, 0, count};
}
Piece Filled(int64_t count, uint8_t roll) {
  return {Piece::Fill, 0, count, roll};
}

// Writes the pieces, in order, into a file that replaces target only when whole. The sources are
// read as they were before the write, so target may be one of them.
bool StreamPieces(const fs::path& target, const fs::path& inUse, const fs::path& other,
                  std::span<const Piece> pieces, std::error_code& ec) {
  RandomAccessFile sources[2];
  for (const Piece& p : pieces) {
    // Each source is opened once, and only if a piece takes bytes from it, so an empty path may be
    // passed for a source no piece uses.
    if (p.source == Piece::Fill || p.count == 0 || sources[p.source].IsOpen()) continue;
    const fs::path& path = p.source == Piece::InUse ? inUse : other;
    if (!sources[p.source].Open(path, RandomAccessFile::Mode::Read, ec)) return false;
  }
  AtomicFileWriter out;
  if (!out.Open(target, ec)) return false;
  // The copy goes through one buffer, so memory use does not grow with the length of the file.
  std::vector<uint8_t> chunk(kRollChunkBytes);
  for (const Piece& p : pieces) {
    for (int64_t done = 0; done < p.count;) {
      const auto n = static_cast<size_t>(std::min<int64_t>(kRollChunkBytes, p.count - done));
      const std::span<uint8_t> part(chunk.data(), n);
      if (p.source == Piece::Fill)
        std::fill(part.begin(), part.end(), p.fill);
      else if (!sources[p.source].ReadAt(p.offset + done, part, ec))
        return false;
      if (!out.Write(part, ec)) return false;
      done += static_cast<int64_t>(n);
    }
  }
  return out.Commit(ec);
}

// The file in use rewritten from the pieces and opened again, since the new file replaced it.
bool RewriteInUse(Recorder& r, const fs::path& other, std::span<const Piece> pieces, std::error_code& ec) {
  // If this fails the replacement was not completed, and the recorder's count and positions stay
  // as they were.
  if (!StreamPieces(r.CurrentDiceRollFile, r.CurrentDiceRollFile, other, pieces, ec)) return false;
  if (!OpenChecked(r.open.file, r.CurrentDiceRollFile, ec)) return false;
  r.FileRollCount = RollCount(r);
  // The file may have become shorter, so the positions are cut to its new length.
  ClampPositions(r);
  return true;
}

// The inserted piece goes in front of NextRollRecord.
bool InsertAtNext(Recorder& r, const Piece& inserted, const fs::path& other, std::error_code& ec) {
  // Needs NextRollRecord already cut to the file. With 5 rolls, next 3 and 2 rolls to insert, it
  // keeps 2, adds 2 and keeps the 3 from offset 2, giving 7. NextRollRecord does not move and then
  // names the first inserted roll.
  const int64_t before = r.NextRollRecord - 1;
  const Piece pieces[] = {Kept(0, before), inserted, Kept(before, RollCount(r) - before)};
  return RewriteInUse(r, other, pieces, ec);
}

// The number of rolls the file at path holds, which must still fit the file in use.
bool RollsToInsert(const Recorder& r, const fs::path& path, int64_t& rolls, std::error_code& ec) {
  // One byte is one roll, so the size is the count. On failure the value is meaningless, and ec is
  // tested before it is used.
  rolls = static_cast<int64_t>(fs::file_size(path, ec));
  return !ec && FitsRecords(RollCount(r) + rolls, ec);
}

// The result says whether the check could be made; the answer itself is in current.
bool HasCurrentLayout(const fs::path& path, bool& current, std::error_code& ec) {
  RandomAccessFile file;
  if (!file.Open(path, RandomAccessFile::Mode::Read, ec)) return false;
  const int64_t size = file.Size(ec);
  if (ec) return false;
  std::array<uint8_t, kCheckedBytes> head{};
  const std::span<uint8_t> examined(head.data(), static_cast<size_t>(std::min(size, kCheckedBytes)));
  if (!file.ReadAt(0, examined, ec)) return false;
  // A byte of the current layout has its two lowest bits clear. A byte of 3 gives 3 & 3 = 3 and
  // fails the file, while 4 gives 0 and passes. An empty file passes too, which lets a newly
  // created one be opened.
  current = std::all_of(examined.begin(), examined.end(), [](uint8_t b) { return (b & 3) == 0; });
  return file.Close(ec);
}

// The result always differs from path: "a.dat" gives "a.bak", and "a.bak" gives "a.bak.bak".
fs::path CompanionPath(const fs::path& path) {
  fs::path bak = path;
  bak.replace_extension(".bak");
  if (bak == path) bak += ".bak";
  return bak;
}

// One byte per older record (DieTwo, then DieOne, as 16-bit values); false at a die outside 1..6.
bool ConvertRecords(std::span<const uint8_t> records, std::span<uint8_t> rolls) {
  RecordReader in(records);
  for (uint8_t& roll : rolls) {
    const int16_t dieTwo = in.Int16();
    const int16_t dieOne = in.Int16();
    if (!DieInLimits(dieOne) || !DieInLimits(dieTwo)) return false;
    roll = EncodeRoll(dieOne, dieTwo);
  }
  return in.ok();
}

// Four bytes become one, so 400 bytes give 100 rolls. One bad die abandons the whole conversion
// before the commit, leaving the file at path as it was.
bool ConvertOldLayout(const fs::path& path, std::error_code& ec) {
  RandomAccessFile in;
  if (!in.Open(path, RandomAccessFile::Mode::Read, ec)) return false;
  const int64_t size = in.Size(ec);
  if (ec) return false;
  // Older records are all four bytes long, so a remainder means the file is cut short or something
  // else.
  if (size % kOldRecordBytes != 0) {
    ec = FileError::ShortFile;
    return false;
  }
  AtomicFileWriter out;
  if (!out.Open(path, ec, CompanionPath(path))) return false;
  std::vector<uint8_t> records(kRollChunkBytes);
  std::vector<uint8_t> rolls(kRollChunkBytes / kOldRecordBytes);
  for (int64_t done = 0; done < size;) {
    const auto n = static_cast<size_t>(std::min<int64_t>(kRollChunkBytes, size - done));
    const std::span<uint8_t> chunk = std::span(records).first(n);
    const std::span<uint8_t> converted = std::span(rolls).first(n / kOldRecordBytes);
    if (!in.ReadAt(done, chunk, ec)) return false;
    if (!ConvertRecords(chunk, converted)) {
      ec = FileError::BadValue;
      return false;
    }
    if (!out.Write(converted, ec)) return false;
    done += static_cast<int64_t>(n);
  }
  // The source is closed first because the commit puts the new file at the very path it was read
  // from.
  return in.Close(ec) && out.Commit(ec);
}

}  // namespace

// --- Recording and playback ---

bool RecorderPlaying(const Session& s) {
  return RecorderPlaying(s.recorder);
}

bool RecorderRecording(const Session& s) {
  return RecorderRecording(s.recorder);
}

// The dice and the position change only when a usable roll was read. After a value out of limits
// NextRollRecord still names the bad record, so it can be looked up.
PlaybackResult ReadPlaybackRoll(Session& s) {
  std::error_code ec;
  uint8_t roll = 0;
  if (!ReadNext(s.recorder, roll, ec)) {
    // A plain end of file leaves ec clear and records no error; rolling stops with the same cause
    // either way.
    if (ec) Failed(s, ec, kPlaybackPlace);
    StopRolling(s, StopCause::DiceFileEnd, kEndOfFileStop);
    return PlaybackResult::EndOfFile;
  }
  if (!CheckPlaybackRoll(s, roll)) {
    StopRolling(s, StopCause::DiceOutOfLimits, kOutOfLimitsStop);
    return PlaybackResult::OutOfLimits;
  }
  s.dice.DieOne = static_cast<int16_t>(DecodeDieOne(roll));
  s.dice.DieTwo = static_cast<int16_t>(DecodeDieTwo(roll));
  Advance(s.recorder);
  return PlaybackResult::Roll;
}

// Despite the name it writes at NextRollRecord, so after a rewind it replaces existing rolls one
// by one. A failed write turns the recorder off but does not stop the rolling.
void AppendRecordedRoll(Session& s) {
  std::error_code ec;
  if (WriteNext(s.recorder, EncodeRoll(s.dice.DieOne, s.dice.DieTwo), ec)) {
    Advance(s.recorder);
    return;
  }
  Failed(s, ec, kRecordPlace);
  SwitchMode(s, recorder::kOff);
}

void StopRecorder(Session& s) {
  s.run.KeepRolling = false;
  OfferRewind(s);
}

void OfferRewind(Session& s) {
  Recorder& r = s.recorder;
  std::error_code ec;
  if (!r.open.file.Flush(ec)) Failed(s, ec, kRecordPlace);
  // The mode is read here, before SwitchMode changes it below.
  std::string text = r.DiceFileMode == recorder::kPlayback ? "Playback stopped." : "Recording stopped.";
  text += kCR;
  text += "Rewind for playback?";
  const bool rewind = Ask(s, std::move(text), "Dice Roll File", msg::kYesNoDefaultYes) == msg::kAnswerYes;
  // Playback needs a file; without one a Yes has nothing to rewind.
  if (rewind && !r.CurrentDiceRollFile.empty()) {
    SwitchMode(s, recorder::kPlayback);
    // Both positions go to 1 so that playback starts at the first roll with no wider selection.
    r.NextRollRecord = 1;
    r.RollMark = 1;
  } else {
    SwitchMode(s, recorder::kOff);
  }
}

bool CheckPlaybackRoll(Session& s, uint8_t roll) {
  if (RollInLimits(roll)) return true;
  // The recorder is already off while the message is shown.
  SwitchMode(s, recorder::kOff);
  Ask(s,
      std::string("A dice roll value has been found to be out of limits. ") + kCR + kCR +
          "Playback of this Dice Roll File has ceased so that you can check the file or continue without it.",
      "Dice Roll File Error", msg::kOkNotice);
  return false;
}

// --- The file in use ---

bool OpenDiceRollFile(Session& s, const fs::path& path) {
  Recorder& r = s.recorder;
  std::error_code ec;
  // Written rolls first, so that the check sees them when path is the file in use.
  if (!r.open.file.Flush(ec) || !CreateFileIfMissing(path, ec)) return Failed(s, ec, kOpenPlace);
  // This may ask the user and convert the file in place. If it is refused, the file that was in
  // use stays in use.
  if (!CheckDiceRollFile(s, path)) return false;
  // Opened apart from the recorder, so that a failure leaves the previous file and its positions
  // alone.
  BufferedFile file;
  if (!OpenChecked(file, path, ec)) return Failed(s, ec, kOpenPlace);
  r.open.file = std::move(file);
  r.CurrentDiceRollFile = path;
  r.FileRollCount = RollCount(r);
  RewindDiceRollFile(s);
  return true;
}

// Opening rewinds to record 1, so recording into an existing file starts over its first roll
// rather than at its end.
bool StartRecording(Session& s, const fs::path& path) {
  return OpenDiceRollFile(s, path) && SetDiceFileMode(s, recorder::kRecording);
}

bool StartPlayback(Session& s, const fs::path& path) {
  std::error_code ec;
  // Tested first because OpenDiceRollFile would create a missing file and playback would then
  // start on an empty one.
  if (!fs::exists(path, ec))
    return Failed(s, ec ? ec : std::make_error_code(std::errc::no_such_file_or_directory), kOpenPlace);
  return OpenDiceRollFile(s, path) && SetDiceFileMode(s, recorder::kPlayback);
}

// Off is accepted with or without a file; recording and playback need one named. The range test
// relies on kOff being the lowest mode and kPlayback the highest.
bool SetDiceFileMode(Session& s, int16_t mode) {
  if (mode < recorder::kOff || mode > recorder::kPlayback) return false;
  if (mode != recorder::kOff && s.recorder.CurrentDiceRollFile.empty()) return false;
  SwitchMode(s, mode);
  return true;
}

void RewindDiceRollFile(Session& s) {
  s.recorder.NextRollRecord = 1;
  s.recorder.LastRollRecord = 0;
  s.recorder.RollMark = 1;
  s.run.TableRedrawFlag = true;  // the table shows the next record
}

// The recorder is reset even when the close fails, and the failure is still reported. Positions of
// 0 mean that no file is in use, whereas an open file starts at 1.
bool CloseDiceRollFile(Session& s) {
  Recorder& r = s.recorder;
  std::error_code ec;
  const bool closed = r.open.file.Close(ec);
  r.CurrentDiceRollFile.clear();
  r.NextRollRecord = 0;
  r.LastRollRecord = 0;
  r.RollMark = 0;
  r.FileRollCount = 0;
  SwitchMode(s, recorder::kOff);
  return closed || Failed(s, ec, kOpenPlace);
}

// Needed after the file was replaced on the disk: the count is taken again and the positions are
// cut to it. Without a file in use there is nothing to do, and that counts as success.
bool ReopenDiceRollFile(Session& s) {
  Recorder& r = s.recorder;
  if (r.CurrentDiceRollFile.empty()) return true;
  std::error_code ec;
  if (!r.open.file.Close(ec) || !OpenChecked(r.open.file, r.CurrentDiceRollFile, ec))
    return Failed(s, ec, kOpenPlace);
  r.FileRollCount = RollCount(r);
  ClampPositions(r);
  return true;
}

RollRange SelectedRolls(Session& s) {
  std::error_code ec;
  if (!EnsureOpen(s.recorder, ec)) {
    // Having no file in use is an ordinary state, so it gives an empty range without recording an
    // error.
    if (!s.recorder.CurrentDiceRollFile.empty()) Failed(s, ec, kReadPlace);
    return {};
  }
  ClampPositions(s.recorder);
  return Selection(s.recorder);
}

std::optional<uint8_t> RollAt(Session& s, int32_t record) {
  std::error_code ec;
  uint8_t roll = 0;
  if (EnsureOpen(s.recorder, ec) && s.recorder.open.file.ReadByte(int64_t{record} - 1, roll, ec)) return roll;
  if (ec && !s.recorder.CurrentDiceRollFile.empty()) Failed(s, ec, kReadPlace);
  return std::nullopt;
}

// --- Block operations ---

bool CopyRollsToFile(Session& s, const fs::path& path) {
  Recorder& r = s.recorder;
  std::error_code ec;
  if (!PrepareEdit(r, ec)) return Failed(s, ec, kCopyPlace);
  // Writing the selection over the file in use would lose the rolls outside it.
  if (IsFileInUse(r, path)) return Failed(s, FileError::SameFile, kCopyPlace);
  const RollRange selected = Selection(r);
  // An empty selection still writes the target, which then holds no rolls.
  const Piece pieces[] = {Kept(selected.from - 1, selected.count())};
  return StreamPieces(path, r.CurrentDiceRollFile, {}, pieces, ec) || Failed(s, ec, kCopyPlace);
}

bool OpenRollGap(Session& s, int32_t n) {
  Recorder& r = s.recorder;
  std::error_code ec;
  // The count is widened before the addition, since a large n could overflow 32 bits. A negative n
  // counts as 0.
  if (!PrepareEdit(r, ec) || !FitsRecords(int64_t{RollCount(r)} + std::max(n, 0), ec))
    return Failed(s, ec, kEditPlace);
  // The gap is filled with zero bytes in front of the next record, and NextRollRecord then names
  // its first one.
  return n <= 0 || InsertAtNext(r, Filled(n, 0), {}, ec) || Failed(s, ec, kEditPlace);
}

// Overwrites from record start with the first rolls of the other file, at most n, and extends the
// file if they reach past its end. With 5 rolls, start 4 and 3 rolls to write, it keeps 3, adds 3
// and keeps none, giving 6.
bool WriteRollsAt(Session& s, const fs::path& path, int32_t start, int32_t n) {
  Recorder& r = s.recorder;
  std::error_code ec;
  if (!PrepareEdit(r, ec)) return Failed(s, ec, kEditPlace);
  const auto available = static_cast<int64_t>(fs::file_size(path, ec));
  const int32_t rolls = RollCount(r);
  const int64_t first = ClampRecord(start, rolls) - 1;
  const int64_t count = std::clamp<int64_t>(n, 0, available);
  if (ec || !FitsRecords(first + count, ec)) return Failed(s, ec, kEditPlace);
  if (count == 0) return true;
  const Piece pieces[] = {Kept(0, first), FromOther(count), Kept(first + count, rolls - first - count)};
  return RewriteInUse(r, path, pieces, ec) || Failed(s, ec, kEditPlace);
}

bool PasteRollsFromFile(Session& s, const fs::path& path) {
  Recorder& r = s.recorder;
  std::error_code ec;
  int64_t rolls = 0;
  if (!PrepareEdit(r, ec) || !RollsToInsert(r, path, rolls, ec)) return Failed(s, ec, kEditPlace);
  // An empty source is a success and leaves the file unwritten.
  return rolls == 0 || InsertAtNext(r, FromOther(rolls), path, ec) || Failed(s, ec, kEditPlace);
}

bool DeleteSelectedRolls(Session& s) {
  Recorder& r = s.recorder;
  std::error_code ec;
  if (!PrepareEdit(r, ec)) return Failed(s, ec, kEditPlace);
  const RollRange selected = Selection(r);
  if (selected.count() == 0) return true;
  // With 5 rolls and 2..4 selected, this keeps one roll from offset 0 and one from offset 4. The
  // inclusive upper end is also the offset of the first roll after the selection.
  const Piece pieces[] = {Kept(0, selected.from - 1), Kept(selected.to, RollCount(r) - selected.to)};
  if (!RewriteInUse(r, {}, pieces, ec)) return Failed(s, ec, kEditPlace);
  // Joining the mark to the next record shrinks the selection, so the old mark cannot span rolls
  // that moved up.
  r.RollMark = r.NextRollRecord;
  return true;
}

bool EnterRoll(Session& s, int16_t dieOne, int16_t dieTwo, bool insert) {
  Recorder& r = s.recorder;
  std::error_code ec;
  // Tested before the file is touched, so a bad die changes nothing.
  if (!DieInLimits(dieOne) || !DieInLimits(dieTwo)) return Failed(s, FileError::BadValue, kEditPlace);
  if (!PrepareEdit(r, ec)) return Failed(s, ec, kEditPlace);
  const uint8_t roll = EncodeRoll(dieOne, dieTwo);
  // Inserting past the last roll is the same as writing there, so that case avoids rewriting the
  // whole file. The plain write is flushed at once, as a rewrite also puts the roll on the disk.
  const bool written =
      insert && r.NextRollRecord <= RollCount(r)
          ? FitsRecords(int64_t{RollCount(r)} + 1, ec) && InsertAtNext(r, Filled(1, roll), {}, ec)
          : WriteNext(r, roll, ec) && r.open.file.Flush(ec);
  if (!written) return Failed(s, ec, kEditPlace);
  // WriteNext may have lengthened the file without updating this count.
  r.FileRollCount = RollCount(r);
  ++r.NextRollRecord;
  r.RollMark = r.NextRollRecord;
  return true;
}

fs::path RollClipboardPath(const fs::path& folder) {
  return folder / kRollClipboardName;
}

bool CopyRollsToClipboard(Session& s, const fs::path& folder) {
  return CopyRollsToFile(s, RollClipboardPath(folder));
}

bool CutRollsToClipboard(Session& s, const fs::path& folder) {
  // Rolls are deleted only after the copy succeeded, so a failed copy loses nothing.
  return CopyRollsToClipboard(s, folder) && DeleteSelectedRolls(s);
}

bool PasteClipboardRolls(Session& s, const fs::path& folder) {
  return PasteRollsFromFile(s, RollClipboardPath(folder));
}

// --- Older files ---

bool CheckDiceRollFile(Session& s, const fs::path& path) {
  std::error_code ec;
  bool current = false;
  // The check reads the file from the disk, so buffered rolls must be written first in case path
  // is the file in use.
  if (!s.recorder.open.file.Flush(ec) || !HasCurrentLayout(path, current, ec))
    return Failed(s, ec, kOpenPlace);
  if (current) return true;
  const std::string shown = EscapeAmpersands(path.string());
  const std::string question =
      shown + kCR +
      "is either from an earlier version, has been corrupted, or is not a true Ravelstone dice roll file." +
      kCR + kCR +
      "If you answer yes here, an attempt will be made to convert it to the new format.  Depending on the "
      "file "
      "size, this may take a few moments.";
  // Declining returns false without recording an error, and the file stays unconverted.
  if (Ask(s, question, kConvertTitle, kConvertFlags) != msg::kAnswerYes) return false;
  if (ConvertDiceRollFile(s, path)) return true;
  Ask(s,
      std::string("Sorry ...") + kCR + kCR + shown + kCR +
          "has either been corrupted, or is not a true Ravelstone dice roll file.",
      kConvertTitle, msg::kOkNotice);
  return false;
}

bool ConvertDiceRollFile(Session& s, const fs::path& path) {
  std::error_code ec;
  const bool inUse = IsFileInUse(s.recorder, path);
  if (!s.recorder.open.file.Flush(ec) || !ConvertOldLayout(path, ec)) return Failed(s, ec, kConvertPlace);
  // The open file still belongs to the content before the conversion, so its handle, count and
  // positions must be renewed.
  return !inUse || ReopenDiceRollFile(s);
}

}  // namespace rs
