/*
 * Writes selected rolls or auto-bet lines to a text file through one shared scheme. Lines collect
 * in a pending string, which goes to the AtomicFileWriter when it is long enough and once more at
 * the end. Commit comes last, so a failure on the way returns before the target is replaced.
 */
#include "game/text_exports.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "dice/dice_roll_file.h"
#include "platform/number_format.h"
#include "platform/records.h"
#include "session.h"

namespace rs {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kLineEnd = "\r\n";
// Lines are handed to the file in pieces about this long.
constexpr size_t kFlushBytes = 32 * 1024;

// Adds the blank after the number; the one in front is part of what StrNumber returns.
void AppendNumber(std::string& line, int value) {
  line += StrNumber(value);
  line += ' ';
}

// Pairs of ones and sixes are left out, since 2 and 12 can be rolled in no other way.
bool IsHardWay(int dieOne, int dieTwo) {
  return dieOne == dieTwo && dieOne > 1 && dieOne < 6;
}

// With both options off, a pair of threes gives "- 6 H"; a four and a two give "- 6 " with the
// closing blank kept.
void AppendRollLine(std::string& text, int32_t count, uint8_t roll, const RollTextOptions& options) {
  const int dieOne = DecodeDieOne(roll);
  const int dieTwo = DecodeDieTwo(roll);
  if (options.PrintRollNumbers) AppendNumber(text, count);
  if (options.PrintDicePair) {
    text += '(';
    AppendNumber(text, dieOne);
    text += '-';
    AppendNumber(text, dieTwo);
    text += ')';
  } else {
    text += '-';
  }
  AppendNumber(text, dieOne + dieTwo);
  if (IsHardWay(dieOne, dieTwo)) text += 'H';
  text += kLineEnd;
}

// Pending text is dropped only after a successful write. Empty text is allowed, as when nothing is
// selected.
bool WritePending(AtomicFileWriter& out, std::string& pending, std::error_code& ec) {
  const std::span bytes(reinterpret_cast<const uint8_t*>(pending.data()), pending.size());
  if (!out.Write(bytes, ec)) return false;
  pending.clear();
  return true;
}

}  // namespace

bool ExportRollsAsText(Session& s, const fs::path& path, const RollTextOptions& options,
                       std::error_code& ec) {
  ec.clear();
  const RollRange range = SelectedRolls(s);
  AtomicFileWriter out;
  if (!out.Open(path, ec)) return false;
  std::string pending;
  for (int32_t record = range.from; record <= range.to; ++record) {
    const std::optional<uint8_t> roll = RollAt(s, record);
    if (!roll) {
      ec = FileError::ShortFile;
      return false;
    }
    // Counts from the start of the selection, not of the file: records 11 to 13 are numbered 1 to
    // 3.
    AppendRollLine(pending, record - range.from + 1, *roll, options);
    if (pending.size() >= kFlushBytes && !WritePending(out, pending, ec)) return false;
  }
  return WritePending(out, pending, ec) && out.Commit(ec);
}

bool ExportAutoBetLinesAsText(const AutoBet& program, const fs::path& path, std::error_code& ec) {
  ec.clear();
  AtomicFileWriter out;
  if (!out.Open(path, ec)) return false;
  std::string pending;
  for (const AutoBetLine& line : program.lines) {
    if (!line.selected) continue;
    pending += line.display;
    pending += kLineEnd;
    if (pending.size() >= kFlushBytes && !WritePending(out, pending, ec)) return false;
  }
  return WritePending(out, pending, ec) && out.Commit(ec);
}

}  // namespace rs
