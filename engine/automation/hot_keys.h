// Hot-keys: Ctrl + a digit or letter bound to an auto-bet file, the list of bindings kept in
// "HotKeys.dta", and the editing operations of the Hot-Keys window's list.
//
// "HotKeys.dta" holds records of 256 bytes of which the first 201 are used: the key byte, the file
// (100 characters) and the description (100 characters), padded with blanks. Record 1 is a header
// whose description holds the entry count as text; the entries follow in list order. The file comes
// from outside, so the reader checks the count against the file's length and every key before it
// changes anything.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace rs {

struct Errors;
struct Session;

inline constexpr std::string_view kHotKeyFileName = "HotKeys.dta";
inline constexpr std::string_view kHotKeyFileTitle = "Ravelstone Hot-Key File";
// The keys in the order of the window's key list.
inline constexpr std::string_view kHotKeyChars = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
inline constexpr size_t kHotKeyTextWidth = 100;  // file and description
inline constexpr int32_t kHotKeyRecordBytes = 256;
inline constexpr int32_t kHotKeyUsedBytes = 1 + 2 * kHotKeyTextWidth;
// Far more than 36 keys will ever need; a longer file is refused unread.
inline constexpr size_t kMaxHotKeyFileBytes = size_t{1} << 24;
inline constexpr int32_t kHotKeyPageRows = 19;  // rows the window's list shows

struct HotKeyEntry {
  char key = '0';  // '0'..'9' or 'A'..'Z'
  std::string file;
  std::string description;
  bool selected = false;  // not stored in the file
};

// The window's list and its editing state. Rows are numbered from 1; entries[0] is row 1, and
// row count + 1 is the empty row below the list (an insertion point that appends).
struct HotKeys {
  std::vector<HotKeyEntry> entries;  // hotKeyCount is entries.size()
  std::vector<HotKeyEntry> clipboard;
  int32_t cursor = 1;                  // cursor line and insertion point
  int32_t lastClicked = 1;             // where a Shift+click range starts
  std::optional<HotKeyEntry> pending;  // an Add confirmed and waiting for its row
};

bool IsHotKey(char key);

// --- The file ---

// Reads the list from path; a missing file leaves the list as it is. A damaged file is refused:
// the error is recorded as a start-up error and the list stays as it was.
bool LoadHotKeys(Errors& errors, HotKeys& keys, const std::filesystem::path& path);
// Writes the whole list through a temporary file, so that a failed save keeps the old file.
bool SaveHotKeys(Errors& errors, const HotKeys& keys, const std::filesystem::path& path);
// The file's bytes, as SaveHotKeys writes them.
std::vector<uint8_t> HotKeyFileBytes(const HotKeys& keys);

// --- Using a key ---

// The first entry bound to key (a lower-case letter counts as its capital), or none.
const HotKeyEntry* FindHotKey(const HotKeys& keys, char key);
// The bound file could not be opened: records the error and tells the player.
void ReportHotKeyFileMissing(Session& s, const std::error_code& ec);

// --- The window's list ---

// " Ctrl " and the key of item index (0..35) of the key list.
std::string HotKeyListItem(int index);
// The key list item of key, or -1.
int HotKeyListIndex(char key);
// "Ctrl " + key, as rows, the clipboard and the printout start.
std::string HotKeyLabel(char key);

// Add: refuses an empty file name with a message; otherwise the entry waits in keys.pending for
// the next click in the list. Texts longer than their field are cut to it.
bool ConfirmHotKeyInputs(Session& s, HotKeys& keys, char key, std::string_view file,
                         std::string_view description);

enum class ListClick { Select, Toggle, Range };  // click, Ctrl+click, Shift+click

// A click on row (Space and Enter click the cursor line). With an entry pending, it is inserted
// before row, not selected; otherwise the selection changes. The row becomes the cursor line.
void ClickHotKeyList(HotKeys& keys, int32_t row, ListClick click);

enum class CursorMove { Up, Down, PageUp, PageDown, Home, End };
void MoveHotKeyCursor(HotKeys& keys, CursorMove move);

// Copy and Cut put the selected entries in keys.clipboard and return the system clipboard's text;
// with nothing selected they change nothing and return an empty text.
std::string CopyHotKeys(HotKeys& keys);
std::string CutHotKeys(HotKeys& keys);
// Inserts the clipboard at the cursor line; the pasted entries are the selection.
void PasteHotKeys(HotKeys& keys);
void DeleteHotKeys(HotKeys& keys);

}  // namespace rs
