/*
 * Reads and writes Auto-Bet programs as files of fixed-size records, a header with the line count
 * and then one record per line. Opening, pasting and restoring a snapshot all go through Load,
 * which checks maker and version, decodes into a separate list and lets Commit alone change the
 * session's program, so a refused file leaves it as it was. Files in the older layout are first
 * rewritten by ConvertAutoBetFile and then loaded from the result. Refused turns damage into a
 * message and clears ec; other failures reach the caller in ec.
 */
#include "automation/auto_bet_file.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <iterator>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "automation/builders.h"
#include "automation/codes.h"
#include "platform/help_topics.h"
#include "platform/number_format.h"
#include "platform/number_parse.h"
#include "platform/records.h"
#include "session.h"
#include "table/bet_messages.h"
#include "table/message.h"

namespace rs {

namespace {

namespace fs = std::filesystem;

// Field widths and places of a record.
constexpr size_t kDisplayBytes = 128;
constexpr size_t kTextBytes = 80;
constexpr size_t kFillerBytes = 22;
// Display, kind, code and text come before it: 128 + 2 + 4 + 80 = 214.
constexpr size_t kCountOffset = 214;  // the header's count sits where a line has its amount
constexpr size_t kOldTextBytes = 128;
// Only a header with exactly this number is read directly: a lower one leads to conversion, a
// higher one is turned away with a message.
constexpr double kFormatVersion = 3.9;

constexpr std::string_view kCurrentMaker = "Ravelstone AutoBets";
constexpr std::string_view kEarlierMaker = "Kestrova AutoBets";

constexpr std::string_view kUnableTitle = "Unable to Open Auto-Bet File";
constexpr std::string_view kOverwriteTitle = "Save Auto-Bet File As";
constexpr int16_t kConvertFlags = 4614;  // Yes and No, icon 2, Yes the default

// How the lines read join the program.
struct Placement {
  // When set, insertAt (from 1) is used and mode is not; when clear, the whole program is replaced
  // and only mode matters.
  bool paste = false;
  AutoBetLoadMode mode = AutoBetLoadMode::Open;
  int32_t insertAt = 1;
};

bool KnownKind(int16_t kind) {
  return IsStartCondition(kind) || IsStartAction(kind) || kind == line_kind::kCondition ||
         kind == line_kind::kAction || kind == line_kind::kLabel || kind == line_kind::kComment;
}

std::optional<int32_t> LineCount(double count) {
  // The range test is negated so that NaN fails it too. 0 is a valid count, while -1 and 2.5 give
  // none.
  if (!(count >= 0 && count <= kMaxAutoBetLines) || count != std::trunc(count)) return std::nullopt;
  return static_cast<int32_t>(count);
}

// Codes are stored as float32 but must be whole numbers of the 32-bit range.
bool WholeCode(float value, int32_t& code) {
  // The upper bound is strict because float32 cannot hold 2147483647: the nearest value is
  // 2147483648, and casting that to int32 is undefined.
  if (!(value >= -2147483648.0f && value < 2147483648.0f) || value != std::trunc(value)) return false;
  code = static_cast<int32_t>(value);
  return true;
}

// An amount beyond the float32 range would be written as an infinity the reader refuses.
float ToFloat(double value) {
  // A NaN would pass through the clamp unchanged, and DecodeLine refuses any amount that is not
  // finite.
  if (std::isnan(value)) return 0;
  return static_cast<float>(std::clamp(value, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
}

void Pad(RecordWriter& w, size_t zeros) {
  for (size_t i = 0; i < zeros; ++i)
    w.Byte(0);
}

void WriteHeader(RecordWriter& w, int32_t count) {
  w.Text(kAutoBetHeader, kDisplayBytes);
  // The zeros bring the header to the full size of a record, so that the line records start at a
  // multiple of that size.
  Pad(w, kCountOffset - kDisplayBytes);
  w.Float(static_cast<float>(count));
  Pad(w, kAutoBetRecordBytes - kCountOffset - 4);
}

// Order and widths must match DecodeLine exactly, as the file has no field marks. The fields add
// up to 128 + 2 + 4 + 80 + 4 + 4 + 2 + 2 + 4 + 2 + 2 + 22 = 256 bytes.
void WriteLine(RecordWriter& w, const AutoBetLine& line) {
  w.Text(line.display, kDisplayBytes);
  w.Int16(line.kind);
  w.Int32(line.code);
  w.Text(line.text, kTextBytes);
  w.Float(ToFloat(line.amount));
  w.Float(static_cast<float>(line.source));
  w.Int16(line.sourceNumber);
  w.Int16(0);
  w.Float(static_cast<float>(line.target));
  w.Int16(line.targetNumber);
  w.Int16(0);
  w.Text({}, kFillerBytes);
}

bool DecodeLine(RecordReader& r, AutoBetLine& line) {
  line.display = r.Text(kDisplayBytes);
  line.kind = r.Int16();
  line.code = r.Int32();
  line.text = r.Text(kTextBytes);
  const float amount = r.Float();
  const float source = r.Float();
  line.sourceNumber = r.Int16();
  r.Skip(2);
  const float target = r.Float();
  line.targetNumber = r.Int16();
  r.Skip(2 + kFillerBytes);
  line.amount = amount;
  // WholeCode also fills in source and target, so the line is complete only when this is true.
  // LineNumbersValid comes last because it needs both.
  return r.ok() && KnownKind(line.kind) && std::isfinite(amount) && WholeCode(source, line.source) &&
         WholeCode(target, line.target) && LineNumbersValid(line);
}

// --- The older layout: two texts per record, numbers as decimal text in fixed columns ---

std::string_view TrimBlanks(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string TrimRight(std::string_view text) {
  const size_t last = text.find_last_not_of(' ');
  return std::string(last == std::string_view::npos ? std::string_view{} : text.substr(0, last + 1));
}

// Columns first..last, 1-based; columns past the end of the trimmed text are blanks.
std::string_view Columns(std::string_view text, size_t first, size_t last) {
  if (first > text.size()) return {};
  return text.substr(first - 1, last - first + 1);
}

// A blank column reads as 0; anything but blanks around one decimal number is damage.
std::optional<double> ColumnNumber(std::string_view column) {
  const std::string_view number = TrimBlanks(column);
  // One leading sign is skipped here; a sign further on, a second point or an exponent such as
  // "1e5" is refused in the loop.
  size_t pos = !number.empty() && (number[0] == '-' || number[0] == '+') ? 1 : 0;
  bool digit = false, point = false;
  for (; pos < number.size(); ++pos) {
    if (number[pos] >= '0' && number[pos] <= '9') {
      digit = true;
    } else if (number[pos] == '.' && !point) {
      point = true;
    } else {
      return std::nullopt;
    }
  }
  // "-" and "." get through the loop without a digit and are refused here, while an empty column
  // goes on.
  if (!digit && !number.empty()) return std::nullopt;
  return ValueOfText(number);
}

template <typename Int>
bool WholeColumn(std::string_view column, Int& out) {
  const std::optional<double> value = ColumnNumber(column);
  // The range is tested before the cast, since casting a double that does not fit is undefined. A
  // column of "40000" fails for a 16-bit field and passes for a 32-bit one.
  if (!value || *value != std::trunc(*value) || *value < std::numeric_limits<Int>::min() ||
      *value > std::numeric_limits<Int>::max())
    return false;
  out = static_cast<Int>(*value);
  return true;
}

bool AmountColumn(std::string_view column, double& amount) {
  const std::optional<double> value = ColumnNumber(column);
  if (value) amount = *value;
  return value.has_value();
}

// Bet positions were numbered differently in the older layout.
int32_t Renumbered(int32_t position) {
  // 37 to 40 become 52 to 55, 41 and 42 become 50 and 51, and 50 to 57 become 56 to 63. The
  // mapping must be applied once only: 41 becomes 50, and a second pass would make that 56.
  if (position >= 37 && position <= 40) return position + 15;
  if (position == 41 || position == 42) return position + 9;
  if (position >= 50 && position <= 57) return position + 6;
  return position;
}

// A condition has its source in columns 3 to 6 and its code after the text, in 89 to 92; an action
// has its code first and its source behind the amount. Both end at column 99, so DecodeOldLine can
// read the target from 100 on for either.
bool DecodeConditionColumns(std::string_view c, AutoBetLine& line) {
  line.text = TrimRight(Columns(c, 9, 88));
  return WholeColumn(Columns(c, 3, 6), line.source) && WholeColumn(Columns(c, 7, 8), line.sourceNumber) &&
         WholeColumn(Columns(c, 89, 92), line.code) && AmountColumn(Columns(c, 93, 99), line.amount);
}

bool DecodeActionColumns(std::string_view c, AutoBetLine& line) {
  return WholeColumn(Columns(c, 3, 6), line.code) && AmountColumn(Columns(c, 87, 93), line.amount) &&
         WholeColumn(Columns(c, 94, 97), line.source) && WholeColumn(Columns(c, 98, 99), line.sourceNumber);
}

bool DecodeOldLine(RecordReader& r, AutoBetLine& line) {
  const std::string first = r.Text(kOldTextBytes);
  const std::string columns = r.Text(kOldTextBytes);
  // The byte 1 parts the display text from the parameter. Without it, mark is npos and the substr
  // below takes the whole text.
  const size_t mark = first.find('\x01');
  const bool hasParameter = mark != std::string::npos;
  line.display = TrimRight(std::string_view(first).substr(0, mark));
  line.text = hasParameter ? first.substr(mark + 1) : std::string();
  if (!r.ok() || !WholeColumn(Columns(columns, 1, 2), line.kind) || !KnownKind(line.kind)) return false;
  // An action keeps the parameter found after the mark if there was one. A condition's text is set
  // later, from its own columns.
  if (line.kind == line_kind::kLabel || (line.kind == line_kind::kAction && !hasParameter))
    line.text = TrimRight(Columns(columns, 7, 86));
  // The other kinds are complete here; their number columns are not read.
  if (line.kind != line_kind::kCondition && line.kind != line_kind::kAction) return true;
  const bool fields = line.kind == line_kind::kCondition ? DecodeConditionColumns(columns, line)
                                                         : DecodeActionColumns(columns, line);
  if (!fields || !WholeColumn(Columns(columns, 100, 103), line.target) ||
      !WholeColumn(Columns(columns, 104, 105), line.targetNumber))
    return false;
  // Converted before LineNumbersValid, so that the check sees the numbers the program will hold.
  line.source = Renumbered(line.source);
  line.target = Renumbered(line.target);
  return LineNumbersValid(line);
}

// --- Reading ---

struct OpenedFile {
  RandomAccessFile file;
  int64_t size = 0;
  std::array<uint8_t, kAutoBetRecordBytes> header{};
};

bool OpenRecords(const fs::path& path, OpenedFile& f, std::error_code& ec) {
  if (!f.file.Open(path, RandomAccessFile::Mode::Read, ec)) return false;
  f.size = f.file.Size(ec);
  return !ec && f.file.ReadAt(0, f.header, ec);
}

std::string HeaderText(const OpenedFile& f) {
  return RecordReader(f.header).Text(kDisplayBytes);
}

bool KnownHeader(std::string_view header) {
  return header.starts_with(kCurrentMaker) || header.starts_with(kEarlierMaker);
}

// The number formed by the last four characters of the header.
double FormatVersion(std::string_view header) {
  // The min guards a short header: with 3 characters, 3 - 4 would wrap to a huge offset and substr
  // would throw.
  return ValueOfText(header.substr(header.size() - std::min<size_t>(4, header.size())));
}

// The n line records after the header; the file must hold them all.
bool ReadBody(OpenedFile& f, int32_t n, std::vector<uint8_t>& body, std::error_code& ec) {
  // The header counts as a record, so 10 lines need 11 records. The test comes before the body is
  // allocated, and a longer file is accepted with its extra bytes ignored.
  if (f.size < static_cast<int64_t>(n + 1) * kAutoBetRecordBytes) {
    ec = FileError::ShortFile;
    return false;
  }
  body.resize(static_cast<size_t>(n) * kAutoBetRecordBytes);
  return f.file.ReadAt(kAutoBetRecordBytes, body, ec);
}

// Both layouts share this loop. One reader runs through the whole body with no seek between lines,
// so decode must consume exactly one record per successful call.
template <typename Decode>
bool ReadLines(OpenedFile& f, std::optional<int32_t> n, Decode decode, std::vector<AutoBetLine>& lines,
               std::error_code& ec) {
  std::vector<uint8_t> body;
  // No value means that the count itself was damaged; LineCount has already held a valid one to
  // kMaxAutoBetLines.
  if (!n) {
    ec = FileError::BadValue;
    return false;
  }
  if (!ReadBody(f, *n, body, ec)) return false;
  RecordReader r(body);
  lines.resize(static_cast<size_t>(*n));
  for (AutoBetLine& line : lines) {
    if (!decode(r, line)) {
      ec = FileError::BadValue;
      return false;
    }
  }
  return true;
}

bool ReadCurrentLines(OpenedFile& f, std::vector<AutoBetLine>& lines, std::error_code& ec) {
  RecordReader r(f.header);
  r.Seek(kCountOffset);
  return ReadLines(f, LineCount(r.Float()), DecodeLine, lines, ec);
}

bool ReadOldLines(OpenedFile& f, std::vector<AutoBetLine>& lines, std::error_code& ec) {
  RecordReader r(f.header);
  // The older header keeps its count as decimal text in the second half of the record, not as a
  // float at kCountOffset.
  r.Seek(kOldTextBytes);
  int32_t count = -1;
  const bool whole = WholeColumn(r.Text(kOldTextBytes), count);
  return ReadLines(f, whole ? LineCount(count) : std::nullopt, DecodeOldLine, lines, ec);
}

// --- Joining the program ---

bool Commit(AutoBet& program, std::vector<AutoBetLine> lines, const Placement& place, std::error_code& ec) {
  if (!place.paste) {
    // Silent carries the selection over by position: if only the second of three lines was
    // selected, only the second of five loaded lines will be. In other modes the loaded lines
    // start unselected.
    const bool keep = place.mode == AutoBetLoadMode::Silent;
    for (size_t i = 0; i < lines.size(); ++i)
      lines[i].selected = keep && i < program.lines.size() && program.lines[i].selected;
    program.lines = std::move(lines);
    return true;
  }
  // Tested before anything is touched, so a paste that does not fit leaves both the lines and
  // their selection as they were.
  if (program.lines.size() + lines.size() > static_cast<size_t>(kMaxAutoBetLines)) {
    ec = FileError::TooLarge;
    return false;
  }
  // The old selection is dropped so that the pasted lines end up as the only selected ones.
  for (AutoBetLine& line : program.lines)
    line.selected = false;
  for (AutoBetLine& line : lines)
    line.selected = true;
  // Positions outside the list are pulled to its ends. With 5 lines, insertAt 1 puts the new ones
  // first, and 9 gives offset 8, cut to 5, which appends them.
  const auto at = static_cast<std::ptrdiff_t>(
      std::clamp<int64_t>(place.insertAt - 1, 0, static_cast<int64_t>(program.lines.size())));
  program.lines.insert(program.lines.begin() + at, std::make_move_iterator(lines.begin()),
                       std::make_move_iterator(lines.end()));
  return true;
}

// --- Messages ---

std::string Shown(const fs::path& path) {
  return EscapeAmpersands(path.string());
}

int16_t Ask(Session& s, std::string text, std::string_view title, int16_t flags) {
  return ShowMessage(s, std::move(text), std::string(title), help_topic::kAutoBetFiles, flags);
}

// A damaged or foreign file is the player's problem, told in a message; other failures go back to
// the caller's error handler in ec.
AutoBetLoad Refused(Session& s, const fs::path& path, std::error_code& ec) {
  // An ec without an error leaves here too. That is the case when the player declines the
  // overwrite during a conversion, so no message about damage appears.
  if (ec.category() != FileErrorCategory()) return {};
  ec.clear();
  Ask(s, Shown(path) + kCR + "has either been corrupted or is not a true " + "Ravelstone Auto-Bet file.",
      kUnableTitle, msg::kOkNotice);
  return {};
}

// Declared ahead because Load and LoadConverted call each other.
AutoBetLoad Load(Session& s, const fs::path& path, const Placement& place, bool mayConvert,
                 std::error_code& ec);

AutoBetLoad LoadConverted(Session& s, const fs::path& path, const Placement& place, std::error_code& ec) {
  const std::string question =
      Shown(path) + kCR + "was created using an earlier file format." + kCR + kCR +
      "If you answer yes here, it will be converted to a newer format with a \".bet\" extension, and a "
      "copy of the older " +
      "file will be saved with a \".bak\" extension.";
  if (Ask(s, question, kUnableTitle, kConvertFlags) != msg::kAnswerYes) return {};
  const std::optional<fs::path> converted = ConvertAutoBetFile(s, path, ec);
  if (!converted) return Refused(s, path, ec);
  // Conversion is not allowed a second time, which ends the recursion: if the new file still had
  // an old version, Load would refuse it as damaged.
  return Load(s, *converted, place, false, ec);
}

AutoBetLoad Load(Session& s, const fs::path& path, const Placement& place, bool mayConvert,
                 std::error_code& ec) {
  ec.clear();
  OpenedFile f;
  if (!OpenRecords(path, f, ec)) return Refused(s, path, ec);
  const std::string header = HeaderText(f);
  const double version = FormatVersion(header);
  // The maker is checked before the version is acted on, so a foreign file never leads to the
  // offer to convert.
  if (!KnownHeader(header) || (version < kFormatVersion && !mayConvert)) {
    ec = FileError::BadValue;
    return Refused(s, path, ec);
  }
  if (version > kFormatVersion) {
    Ask(s, Shown(path) + kCR + "requires Ravelstone version " + PlainNumber(version) + " or later to run.",
        kUnableTitle, msg::kOkNotice);
    return {};
  }
  if (version < kFormatVersion) return LoadConverted(s, path, place, ec);
  std::vector<AutoBetLine> lines;
  if (!ReadCurrentLines(f, lines, ec)) return Refused(s, path, ec);
  // A program grown too large is no damage to the file, so it bypasses Refused and the caller
  // finds TooLarge in ec.
  if (!Commit(s.autoBet, std::move(lines), place, ec)) return {};
  return {f.size, path};
}

// The path with its last four characters replaced by the given extension.
fs::path WithExtension(const std::string& name, std::string_view extension) {
  // Expects a dot and three characters at the end: "plan.old" gives "plan.bet". The name must have
  // at least four characters, or the subtraction wraps; ConvertAutoBetFile checks that first.
  return name.substr(0, name.size() - 4) + std::string(extension);
}

}  // namespace

bool SaveAutoBetFile(const AutoBet& program, const fs::path& path, bool selectedOnly, std::error_code& ec) {
  ec.clear();
  const auto kept = [selectedOnly](const AutoBetLine& line) { return !selectedOnly || line.selected; };
  // Counted beforehand with the same test as the writing loop, because the header comes first and
  // its count must equal the number of records that follow.
  const auto count = std::count_if(program.lines.begin(), program.lines.end(), kept);
  if (count > kMaxAutoBetLines) {
    ec = FileError::TooLarge;
    return false;
  }
  RecordWriter w;
  WriteHeader(w, static_cast<int32_t>(count));
  for (const AutoBetLine& line : program.lines)
    if (kept(line)) WriteLine(w, line);
  // The file is built completely in memory before the path is touched.
  return ReplaceFile(path, w.bytes(), ec);
}

AutoBetLoad LoadAutoBetFile(Session& s, const fs::path& path, AutoBetLoadMode mode, std::error_code& ec) {
  return Load(s, path, Placement{false, mode, 1}, true, ec);
}

AutoBetLoad PasteAutoBetFile(Session& s, const fs::path& path, int32_t insertAt, std::error_code& ec) {
  return Load(s, path, Placement{true, AutoBetLoadMode::Open, insertAt}, true, ec);
}

std::optional<fs::path> ConvertAutoBetFile(Session& s, const fs::path& path, std::error_code& ec) {
  ec.clear();
  const std::string name = path.string();
  if (name.size() < 4) {
    ec = FileError::BadValue;
    return std::nullopt;
  }
  const fs::path target = WithExtension(name, ".bet");
  const fs::path backup = WithExtension(name, ".bak");
  // A missing target leaves ec clear, so an error here means that the file system could not tell.
  const bool exists = fs::exists(target, ec);
  if (ec) return std::nullopt;
  // Any answer but Yes returns nothing with ec clear, which sets a refusal apart from a failure. A
  // file already named ".bet" is its own target, so the question comes up for it as well.
  if (exists &&
      Ask(s, Shown(target) + kCR + "is already on file." + kCR + kCR + "Do you want to overwrite it?",
          kOverwriteTitle, msg::kYesNoDefaultNo) != msg::kAnswerYes)
    return std::nullopt;
  OpenedFile f;
  AutoBet converted;
  if (!OpenRecords(path, f, ec)) return std::nullopt;
  const std::string header = HeaderText(f);
  if (!KnownHeader(header) || FormatVersion(header) >= kFormatVersion) {
    ec = FileError::BadValue;
    return std::nullopt;
  }
  // Every line is decoded before any file is moved, so damage leaves the disk as it was. The file
  // is closed first because Windows may refuse to rename one that is open.
  if (!ReadOldLines(f, converted.lines, ec) || !f.file.Close(ec)) return std::nullopt;
  // The old file steps aside first, so that an old-layout file named ".bet" is not lost, and comes
  // back when the new file cannot be written.
  fs::rename(path, backup, ec);
  if (ec) return std::nullopt;
  if (!SaveAutoBetFile(converted, target, false, ec)) {
    // The error of renaming back goes to a separate code, so that ec still tells why the save
    // failed.
    std::error_code ignored;
    fs::rename(backup, path, ignored);
    return std::nullopt;
  }
  return target;
}

bool SaveDefaultAutoBetFile(const AutoBet& program, const fs::path& path, std::error_code& ec) {
  ec.clear();
  // An empty program gives false with ec clear and leaves an existing file alone, so the caller
  // must look at ec to recognize a failure.
  return !program.lines.empty() && SaveAutoBetFile(program, path, false, ec);
}

bool SaveActiveSnapshot(const AutoBet& program, const fs::path& path, std::error_code& ec) {
  // Unlike the default file, an empty program is written too, replacing the lines of an earlier
  // snapshot.
  return SaveAutoBetFile(program, path, false, ec);
}

int64_t LoadActiveSnapshot(Session& s, const fs::path& path, std::error_code& ec) {
  // Silent concerns the selection only; a damaged snapshot still brings up the message from
  // Refused.
  return LoadAutoBetFile(s, path, AutoBetLoadMode::Silent, ec).LoadResult;
}

bool DeleteActiveSnapshot(const fs::path& path, std::error_code& ec) {
  // Removing a file that does not exist is no error, so the result is true then as well.
  fs::remove(path, ec);
  return !ec;
}

}  // namespace rs
