// The dice roll file: one byte per roll, recorded during play or played back instead of the
// generator, and the block edits of the dice roll window.
//
// A dice roll file comes from outside: every record number the recorder holds is cut to the file
// before use (1 .. rolls + 1, the append position last). Recording and a roll written over by hand
// change one byte in place; every other edit writes the new content to a temporary file beside
// the old one, which it replaces only when whole. Every operation that can fail returns false and
// records the last-error text.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

#include "dice/recorder_state.h"

namespace rs {

struct Session;

// The byte of a roll: DieTwo in bits 5-7, DieOne in bits 2-4, bits 0-1 clear.
constexpr uint8_t EncodeRoll(int dieOne, int dieTwo) {
  return static_cast<uint8_t>(((dieTwo & 7) << 5) | ((dieOne & 7) << 2));
}
constexpr int DecodeDieOne(uint8_t roll) {
  return (roll & 0x1C) / 4;
}
constexpr int DecodeDieTwo(uint8_t roll) {
  return (roll & 0xE0) / 32;
}

inline constexpr int32_t kRollChunkBytes = 30000;    // block moves go through a buffer this long
inline constexpr int32_t kMaxRolls = INT32_MAX - 1;  // so that the append position is a record number
inline constexpr std::string_view kRollClipboardName = "copyfile.rll";

// --- Recording and playback (the roll engine) ---

enum class PlaybackResult { Roll, EndOfFile, OutOfLimits };

// Asked on every roll, so the recorder's own forms are inline.
inline bool RecorderPlaying(const Recorder& r) {
  return r.DiceFileMode == recorder::kPlayback;
}
inline bool RecorderRecording(const Recorder& r) {
  return r.DiceFileMode == recorder::kRecording;
}
bool RecorderPlaying(const Session& s);
bool RecorderRecording(const Session& s);
// On EndOfFile and OutOfLimits no roll is made and automatic rolling stops with its stop text;
// a file that cannot be read counts as ended, its error recorded.
PlaybackResult ReadPlaybackRoll(Session& s);  // sets s.dice.DieOne and s.dice.DieTwo on Roll
// A failed write turns the recorder off.
void AppendRecordedRoll(Session& s);  // records s.dice.DieOne / DieTwo
// Stops automatic rolling, writes what is buffered and offers the rewind.
void StopRecorder(Session& s);
void OfferRewind(Session& s);  // the question asked when playback reached the end
// False, with the recorder turned off and the "Dice Roll File Error" notice shown, when a die of
// the roll is out of limits.
bool CheckPlaybackRoll(Session& s, uint8_t roll);

// --- The file in use ---

// Makes the file at path (an empty new one when none is there) the file in use at record 1,
// after CheckDiceRollFile; a refused file leaves the file in use as it was. The mode is kept.
bool OpenDiceRollFile(Session& s, const std::filesystem::path& path);
// OpenDiceRollFile, then the recorder mode.
bool StartRecording(Session& s, const std::filesystem::path& path);
bool StartPlayback(Session& s, const std::filesystem::path& path);
// The recorder option (recorder::kOff .. kPlayback); recording and playback need a file in use.
bool SetDiceFileMode(Session& s, int16_t mode);
// Back to record 1 with no roll played (a file kept across a new game).
void RewindDiceRollFile(Session& s);
// Writes what is buffered, closes the file and forgets it; the recorder is off.
bool CloseDiceRollFile(Session& s);
// Closes and reopens the file in use, so that everything written is on disk, and reads
// FileRollCount from its length; nothing when no file is in use.
bool ReopenDiceRollFile(Session& s);

// Records from..to (count 0 when to < from).
struct RollRange {
  int32_t from = 1;
  int32_t to = 0;
  int32_t count() const { return to >= from ? to - from + 1 : 0; }
};

// The records between NextRollRecord and RollMark, cut to the file; a RollMark of 0 (none set)
// counts as NextRollRecord.
RollRange SelectedRolls(Session& s);
// The byte of one record; none past the end or without a file.
std::optional<uint8_t> RollAt(Session& s, int32_t record);

// --- Block operations of the dice roll window ---

// Writes the selected rolls, in order, to a new file at path; copying onto the file in use is
// refused.
bool CopyRollsToFile(Session& s, const std::filesystem::path& path);
// Moves the rolls from NextRollRecord on n records later; the n records between read as 0 (out of
// limits) until written.
bool OpenRollGap(Session& s, int32_t n);
// The first n rolls of the file at path over records start .. start + n - 1 (n cut to that file).
bool WriteRollsAt(Session& s, const std::filesystem::path& path, int32_t start, int32_t n);
// The whole file at path inserted at NextRollRecord, which stays on the first inserted roll: the
// gap and the write above in one step, so that a failure leaves no gap. The file in use may be
// pasted into itself.
bool PasteRollsFromFile(Session& s, const std::filesystem::path& path);
// Removes the selection; NextRollRecord keeps its number within the shorter file and RollMark
// joins it.
bool DeleteSelectedRolls(Session& s);
// A roll entered by hand at NextRollRecord, inserted or written over the roll there (appended at
// the append position either way); the position moves past it.
bool EnterRoll(Session& s, int16_t dieOne, int16_t dieTwo, bool insert);

// The clipboard of copied and cut rolls, "copyfile.rll" in the given folder.
std::filesystem::path RollClipboardPath(const std::filesystem::path& folder);
bool CopyRollsToClipboard(Session& s, const std::filesystem::path& folder);
// Copy, then Delete; nothing is deleted when the copy failed.
bool CutRollsToClipboard(Session& s, const std::filesystem::path& folder);
bool PasteClipboardRolls(Session& s, const std::filesystem::path& folder);

// --- Older files ---

// Accepts a file whose first 100 bytes all have bits 0-1 clear; otherwise asks whether to convert
// it from the older four-bytes-per-roll layout and accepts it when the conversion succeeds.
bool CheckDiceRollFile(Session& s, const std::filesystem::path& path);
// Rewrites an older file (two 16-bit dice per roll) as one byte per roll through a companion
// ".bak" file that replaces it when whole; a die outside 1..6 fails and leaves the file as it was.
bool ConvertDiceRollFile(Session& s, const std::filesystem::path& path);

}  // namespace rs
