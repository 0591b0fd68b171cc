/*
 * Keeps the list of hot-key bindings: reads and writes its file of fixed-size records, finds the
 * entry for a key and carries out the edits of the list window. Loading parses into a separate
 * vector and replaces the list only when the whole file has passed. The editing functions share
 * the cursor, lastClicked, pending and clipboard fields of HotKeys. Adding takes two steps:
 * ConfirmHotKeyInputs fills pending, and the next ClickHotKeyList inserts it. Edits change memory
 * only; SaveHotKeys writes the list out.
 */
#include "automation/hot_keys.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <span>

#include "platform/errors.h"
#include "platform/help_topics.h"
#include "platform/records.h"
#include "session.h"
#include "table/message.h"

namespace rs {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kTitle = "Hot-Key";
constexpr std::string_view kNoFileText = "Please enter an Auto-Bet filename to define this Hot-Key.";
constexpr std::string_view kFileMissingText =
    "The Auto-Bet file defined for that Hot-Key was not found in the specified location.\r\r"
    "Please check the filename and/or location and make corrections on the Hot-Key screen.";

// Places named in the last-error text. The list is read during start-up, whose errors carry its
// place; the save is the OK command of the window.
constexpr std::string_view kLoadPlace = "Sub Main";
constexpr std::string_view kSavePlace = "Form Hot-Keys OK";
constexpr std::string_view kKeyDownPlace = "PictureCrapTable KeyDown";

// The unused tail of every record but the last, which the file ends before.
constexpr std::array<uint8_t, kHotKeyRecordBytes - kHotKeyUsedBytes> kRecordTail{};

// The result is false in every case, so a caller can record the error and leave in one return
// statement. Refuse works the same way for errors found while parsing.
bool Failed(Errors& errors, const std::error_code& ec, std::string_view place) {
  RecordError(errors, ec.message(), ec.value(), place);
  return false;
}

bool Refuse(std::error_code& ec, FileError why) {
  ec = why;
  return false;
}

int32_t RowCount(const HotKeys& keys) {
  return static_cast<int32_t>(keys.entries.size());
}

// Row count + 1 is allowed because the empty row below the list is an insertion point; an empty
// list gives row 1.
int32_t ClampRow(const HotKeys& keys, int32_t row) {
  return std::clamp(row, 1, RowCount(keys) + 1);
}

// The count as the header writes it: decimal digits after leading blanks.
bool ParseCount(std::string_view text, size_t& count, std::error_code& ec) {
  // For text of blanks alone find_first_not_of gives npos, which min turns into the full length.
  // The view is then empty, and from_chars fails into BadValue below.
  text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
  const auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), count);
  if (err == std::errc::result_out_of_range) return Refuse(ec, FileError::TooLarge);
  // The digits must run to the end of the text: "12x" is refused, not read as 12.
  if (err != std::errc() || end != text.data() + text.size()) return Refuse(ec, FileError::BadValue);
  return true;
}

// The span may reach on to the end of the file; the reader takes just the first 201 bytes. A
// lower-case key is refused, since IsHotKey accepts capitals only.
bool ReadEntry(std::span<const uint8_t> record, HotKeyEntry& entry, std::error_code& ec) {
  RecordReader r(record);
  entry.key = static_cast<char>(r.Byte());
  entry.file = r.Text(kHotKeyTextWidth);
  entry.description = r.Text(kHotKeyTextWidth);
  if (!r.ok()) return Refuse(ec, FileError::ShortFile);
  return IsHotKey(entry.key) || Refuse(ec, FileError::BadValue);
}

// The count is checked against the bytes present before entries is resized, so a false count
// cannot cause a huge allocation. The header has already read 201 bytes by then, so the
// subtraction cannot wrap. A file of 457 bytes may claim (457 - 201) / 256 = 1 entry. After a
// failure entries may be partly filled and must be dropped.
bool ParseHotKeyFile(std::span<const uint8_t> bytes, std::vector<HotKeyEntry>& entries, std::error_code& ec) {
  RecordReader header(bytes);
  header.Skip(1 + kHotKeyTextWidth);  // the key byte and the title mean nothing to the reader
  const std::string countText = header.Text(kHotKeyTextWidth);
  if (!header.ok()) return Refuse(ec, FileError::ShortFile);
  size_t count = 0;
  if (!ParseCount(countText, count, ec)) return false;
  // The last record may end after its used bytes.
  if (count > (bytes.size() - kHotKeyUsedBytes) / kHotKeyRecordBytes) return Refuse(ec, FileError::ShortFile);
  entries.resize(count);
  for (size_t i = 0; i < count; ++i)
    if (!ReadEntry(bytes.subspan((i + 1) * kHotKeyRecordBytes), entries[i], ec)) return false;
  return true;
}

void WriteRecord(RecordWriter& w, char key, std::string_view file, std::string_view description) {
  w.Bytes(kRecordTail);  // the tail of the record before; HotKeyFileBytes drops the first one
  w.Byte(static_cast<uint8_t>(key));
  w.Text(file, kHotKeyTextWidth);
  w.Text(description, kHotKeyTextWidth);
}

// What the file would give back: cut to the field, without a split character, trailing blanks off.
std::string FitField(std::string_view text) {
  if (text.size() > kHotKeyTextWidth) {
    // Steps back while the first byte cut off is a UTF-8 continuation byte. For a two-byte
    // character at offsets 99 and 100, n goes from 100 to 99 and the whole character is left out.
    size_t n = kHotKeyTextWidth;
    while (n > 0 && (static_cast<uint8_t>(text[n]) & 0xC0) == 0x80)
      --n;
    text = text.substr(0, n);
  }
  // Text of blanks alone gives npos + 1 = 0 and so an empty string, which ConfirmHotKeyInputs
  // relies on to refuse a blank file name.
  return std::string(text.substr(0, text.find_last_not_of(' ') + 1));
}

// Needs a filled pending and a row already clamped; row count + 1 inserts at the end. Pending is
// emptied so that the next click selects again.
void InsertPending(HotKeys& keys, int32_t row) {
  HotKeyEntry entry = std::move(*keys.pending);
  keys.pending.reset();
  entry.selected = false;
  keys.entries.insert(keys.entries.begin() + (row - 1), std::move(entry));
}

void Select(HotKeys& keys, int32_t row, ListClick click) {
  const int32_t count = RowCount(keys);
  switch (click) {
    case ListClick::Select:  // below the list: nothing stays selected
      for (int32_t i = 0; i < count; ++i)
        keys.entries[i].selected = i == row - 1;
      break;
    case ListClick::Toggle:
      if (row <= count) keys.entries[row - 1].selected = !keys.entries[row - 1].selected;
      break;
    // Adds to the selection without clearing it. The end is cut to the list because either row may
    // be the empty one: with 4 entries, lastClicked 2 and a click on row 5, rows 2 to 4 are
    // selected.
    case ListClick::Range: {
      const int32_t last = std::min(std::max(row, keys.lastClicked), count);
      for (int32_t i = std::min(row, keys.lastClicked); i <= last; ++i)
        keys.entries[i - 1].selected = true;
      break;
    }
  }
}

}  // namespace

bool IsHotKey(char key) {
  return (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z');
}

// A missing file counts as success, so a first start without bindings records no error. After a
// successful load the cursor and lastClicked return to row 1, as their old rows belonged to the
// replaced list.
bool LoadHotKeys(Errors& errors, HotKeys& keys, const fs::path& path) {
  std::vector<uint8_t> bytes;
  std::error_code ec;
  if (!ReadWholeFile(path, kMaxHotKeyFileBytes, bytes, ec))
    return ec == std::errc::no_such_file_or_directory || Failed(errors, ec, kLoadPlace);
  std::vector<HotKeyEntry> entries;
  if (!ParseHotKeyFile(bytes, entries, ec)) return Failed(errors, ec, kLoadPlace);
  keys.entries = std::move(entries);
  keys.cursor = keys.lastClicked = 1;
  return true;
}

std::vector<uint8_t> HotKeyFileBytes(const HotKeys& keys) {
  RecordWriter w;
  WriteRecord(w, ' ', kHotKeyFileTitle, " " + std::to_string(keys.entries.size()));
  for (const HotKeyEntry& e : keys.entries)
    WriteRecord(w, e.key, e.file, e.description);
  // With one entry, two records make 512 bytes, less the 55 of the leading tail: 457, the shortest
  // file the reader accepts for a count of 1.
  return {w.bytes().begin() + kRecordTail.size(), w.bytes().end()};
}

bool SaveHotKeys(Errors& errors, const HotKeys& keys, const fs::path& path) {
  const std::vector<uint8_t> bytes = HotKeyFileBytes(keys);
  AtomicFileWriter out;
  std::error_code ec;
  // The chain stops at the first step that fails, so ec holds that step's error and Commit runs
  // only after a complete write.
  if (out.Open(path, ec) && out.Write(bytes, ec) && out.Commit(ec)) return true;
  return Failed(errors, ec, kSavePlace);
}

// Nothing keeps two entries from sharing a key; the one higher in the list wins. The pointer leads
// into entries and is good only until the list changes.
const HotKeyEntry* FindHotKey(const HotKeys& keys, char key) {
  if (key >= 'a' && key <= 'z') key = static_cast<char>(key - 'a' + 'A');
  const auto it = std::find_if(keys.entries.begin(), keys.entries.end(),
                               [key](const HotKeyEntry& e) { return e.key == key; });
  return it == keys.entries.end() ? nullptr : &*it;
}

void ReportHotKeyFileMissing(Session& s, const std::error_code& ec) {
  RecordError(s.errors, ec.message(), ec.value(), kKeyDownPlace);
  ShowMessage(s, std::string(kFileMissingText), std::string(kTitle), help_topic::kHotKeys, msg::kOk);
}

std::string HotKeyListItem(int index) {
  if (index < 0 || index >= static_cast<int>(kHotKeyChars.size())) return {};
  return " " + HotKeyLabel(kHotKeyChars[static_cast<size_t>(index)]);
}

int HotKeyListIndex(char key) {
  const size_t at = IsHotKey(key) ? kHotKeyChars.find(key) : std::string_view::npos;
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

std::string HotKeyLabel(char key) {
  return std::string("Ctrl ") + key;
}

bool ConfirmHotKeyInputs(Session& s, HotKeys& keys, char key, std::string_view file,
                         std::string_view description) {
  // A key outside the list is refused without a message. On either refusal an entry already
  // pending stays; on success it is replaced.
  if (!IsHotKey(key)) return false;
  std::string fitted = FitField(file);
  if (fitted.empty()) {
    ShowMessage(s, std::string(kNoFileText), std::string(kTitle), help_topic::kHotKeys, msg::kOk);
    return false;
  }
  keys.pending = HotKeyEntry{key, std::move(fitted), FitField(description), false};
  return true;
}

// With an entry pending the kind of click does not matter. Afterwards row is the inserted entry
// itself, and lastClicked moves there too, so the next Shift+click starts from it.
void ClickHotKeyList(HotKeys& keys, int32_t row, ListClick click) {
  row = ClampRow(keys, row);
  if (keys.pending)
    InsertPending(keys, row);
  else
    Select(keys, row, click);
  keys.cursor = keys.lastClicked = row;
}

// Leaves lastClicked alone, so a Shift+click after moving the cursor still extends from the last
// clicked row.
void MoveHotKeyCursor(HotKeys& keys, CursorMove move) {
  switch (move) {
    case CursorMove::Up:
      keys.cursor = ClampRow(keys, keys.cursor - 1);
      break;
    case CursorMove::Down:
      keys.cursor = ClampRow(keys, keys.cursor + 1);
      break;
    case CursorMove::PageUp:
      keys.cursor = ClampRow(keys, keys.cursor - kHotKeyPageRows);
      break;
    case CursorMove::PageDown:
      keys.cursor = ClampRow(keys, keys.cursor + kHotKeyPageRows);
      break;
    case CursorMove::Home:
      keys.cursor = 1;
      break;
    case CursorMove::End:
      keys.cursor = RowCount(keys) + 1;
      break;
  }
}

std::string CopyHotKeys(HotKeys& keys) {
  std::vector<HotKeyEntry> copied;
  std::string text;
  for (const HotKeyEntry& e : keys.entries) {
    if (!e.selected) continue;
    copied.push_back(e);
    text += HotKeyLabel(e.key) + "   " + e.file + "   " + e.description + "\r\n";
  }
  // An empty selection must not wipe what was copied earlier.
  if (!copied.empty()) keys.clipboard = std::move(copied);
  return text;
}

std::string CutHotKeys(HotKeys& keys) {
  // Copying comes first, since deleting removes the entries it reads.
  std::string text = CopyHotKeys(keys);
  DeleteHotKeys(keys);
  return text;
}

// The cursor ends on the first pasted entry. With an empty clipboard nothing is inserted, but the
// old selection is still cleared.
void PasteHotKeys(HotKeys& keys) {
  for (HotKeyEntry& e : keys.entries)
    e.selected = false;
  keys.cursor = ClampRow(keys, keys.cursor);
  const auto at = keys.entries.insert(keys.entries.begin() + (keys.cursor - 1), keys.clipboard.begin(),
                                      keys.clipboard.end());
  std::for_each(at, at + static_cast<std::ptrdiff_t>(keys.clipboard.size()),
                [](HotKeyEntry& e) { e.selected = true; });
}

// The cursor keeps its row number, not its entry: with 6 entries and the cursor on row 7, deleting
// 2 brings it to row 5. lastClicked is clamped as well, because the next Shift+click uses it as a
// row.
void DeleteHotKeys(HotKeys& keys) {
  std::erase_if(keys.entries, [](const HotKeyEntry& e) { return e.selected; });
  keys.cursor = ClampRow(keys, keys.cursor);
  keys.lastClicked = ClampRow(keys, keys.lastClicked);
}

}  // namespace rs
