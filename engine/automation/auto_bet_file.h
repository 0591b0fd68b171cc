// The auto-bet file: one program as 256-byte records, a header record with the line count and one
// record per line ("Ravelstone AutoBets, Data Format 3.9"), and the conversion of the older layout
// of two text fields per record.
//
// A file comes from outside: its header, its length against the count, every kind, every number
// that must be whole and every text is checked while the lines are read into a copy, and the
// program changes only once the whole file was accepted. A damaged or foreign file is refused with
// the player's message and leaves the program as it was. Saving writes a temporary file beside the
// target and renames it over the target, so a failed save leaves the old file whole.
//
// Failures of file access are handed back in `ec` for the caller's error handler; a refused file
// shows its message and leaves `ec` clear.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>

#include "automation/lines.h"

namespace rs {

struct Session;

inline constexpr std::string_view kAutoBetHeader = "Ravelstone AutoBets, Data Format 3.9";
inline constexpr int32_t kAutoBetRecordBytes = 256;

enum class AutoBetLoadMode : uint8_t {
  Open,    // the program becomes the file's lines, none selected
  Silent,  // the same, but each line keeps the selection of the line it replaces (hot-keys, "active.tmp")
};

struct AutoBetLoad {
  int64_t LoadResult = 0;        // the length of the file read, in bytes; 0 when nothing was loaded
  std::filesystem::path loaded;  // the file read: after a conversion, the new ".bet" file
};

// Writes the program over path; with selectedOnly just the selected lines, in list order. Texts
// longer than their field are cut. A program of more than kMaxAutoBetLines lines is refused.
bool SaveAutoBetFile(const AutoBet& program, const std::filesystem::path& path, bool selectedOnly,
                     std::error_code& ec);

// Reads the program at path. A file of the older layout is converted first when the player agrees.
AutoBetLoad LoadAutoBetFile(Session& s, const std::filesystem::path& path, AutoBetLoadMode mode,
                            std::error_code& ec);

// "Paste From Auto-Bet File": the file's lines go in, selected, before line insertAt (1-based, cut
// to 1 .. count + 1); every old line is deselected. A paste that would make the program longer
// than kMaxAutoBetLines is refused with FileError::TooLarge and changes nothing.
AutoBetLoad PasteAutoBetFile(Session& s, const std::filesystem::path& path, int32_t insertAt,
                             std::error_code& ec);

// Rewrites a file of the older layout as a ".bet" file of the same root name and keeps the old one
// as ".bak"; the name of the new file, or none when the player declined to overwrite it or the old
// file could not be converted (ec says why; the old file is then where it was).
std::optional<std::filesystem::path> ConvertAutoBetFile(Session& s, const std::filesystem::path& path,
                                                        std::error_code& ec);

// "default.bet", saved with the default game: written only when the program has lines. True when
// the file was written; false with ec clear when there was nothing to write.
bool SaveDefaultAutoBetFile(const AutoBet& program, const std::filesystem::path& path, std::error_code& ec);

// The "active.tmp" snapshot of the program, written and read back silently around hot-key runs.
bool SaveActiveSnapshot(const AutoBet& program, const std::filesystem::path& path, std::error_code& ec);
int64_t LoadActiveSnapshot(Session& s, const std::filesystem::path& path, std::error_code& ec);
// At program exit; a snapshot that is not there is no error.
bool DeleteActiveSnapshot(const std::filesystem::path& path, std::error_code& ec);

}  // namespace rs
