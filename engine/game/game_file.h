// The game file (".crp"): the whole game, its settings included, as fixed 256-byte little-endian
// records, and "default.crp" in the data folder that carries the game from one run to the next.
//
// Saving writes a temporary file beside the target and renames it over the target, so a failed
// save leaves the previous file whole and the game still marked as changed. Loading reads the
// whole file into a copy of the records it touches, checks every count, index and setting, and
// commits only when the file was read through and accepted; a refused or unreadable file leaves
// the current game exactly as it was.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <system_error>

namespace rs {

struct Session;

inline constexpr std::string_view kGameFileHeader = "Ravelstone Game File, Data Format 4.2";
// Files of the program's earlier name are read the same way.
inline constexpr std::string_view kGameFileHeaderKestrova = "Kestrova Game File, Data Format 4.2";
inline constexpr int32_t kGameRecordBytes = 256;

// Where a failed load or a failed step of the file window is recorded in the last-error text.
inline constexpr std::string_view kFileCommandPlace = "Form File Command OK";

// What LoadGame reports.
inline constexpr int32_t kGameLoaded = 1;
// Foreign, damaged or truncated. The notice is shown when the file window asked for the load; at
// start-up and for the scheduler the refusal is silent.
inline constexpr int32_t kGameRefused = 0;
inline constexpr int32_t kGameReadFailed = -1;  // the file could not be read; ec says why

// Writes the whole game to path. On success the caption and CurrentGameFile follow the file and
// GameModified is cleared; on failure (false, ec set) the old file and GameModified stay as they were.
bool SaveGame(Session& s, const std::filesystem::path& path, std::error_code& ec);

// Reads the game at path: kGameLoaded, kGameRefused or kGameReadFailed. Anything but kGameLoaded
// leaves the current game unchanged.
int32_t LoadGame(Session& s, const std::filesystem::path& path, std::error_code& ec);

// "default.crp" in the data folder, written at exit and read at start.
std::filesystem::path DefaultGameFile(const Session& s);

// True when path names the data folder's "default.crp" (the name compared without regard to case).
// The default game keeps the window where it is and leaves the caption plain.
bool IsDefaultGameFile(const Session& s, const std::filesystem::path& path);

}  // namespace rs
