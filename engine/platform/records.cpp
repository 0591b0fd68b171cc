/*
 * Moves binary data between memory and disk in layers, from single values up to whole files
 * replaced in one step. RecordWriter and RecordReader turn values into little-endian bytes and
 * back without touching a file. RandomAccessFile transfers bytes at explicit offsets; BufferedFile
 * keeps one page over it for access byte by byte, and AtomicFileWriter writes through it to a
 * temporary file that Commit renames over the target. Failures come back as a plain result with
 * the reason in an error_code, and errno is zeroed before stdio calls so that a stale value is not
 * reported.
 */
#include "platform/records.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <random>
#include <utility>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace rs {

namespace {

class FileErrorCategoryImpl final : public std::error_category {
 public:
  const char* name() const noexcept override { return "record"; }
  std::string message(int value) const override {
    switch (static_cast<FileError>(value)) {
      case FileError::ShortFile:
        return "Input past end of file";
      case FileError::BadValue:
        return "Value out of limits in file";
      case FileError::TooLarge:
        return "File too large";
      case FileError::SameFile:
        return "Source and target are the same file";
      case FileError::NotRegularFile:
        return "Not a regular file";
    }
    // Reached only by a number outside the enum, since an error_code can carry any int.
    return "Unknown file error";
  }
};

// Must be called before anything else can change errno. A call that failed without setting it
// still has to yield an error, so 0 becomes io_error.
std::error_code SystemError() {
  return errno != 0 ? std::error_code(errno, std::generic_category())
                    : std::make_error_code(std::errc::io_error);
}

const char* ModeText(RandomAccessFile::Mode mode) {
  switch (mode) {
    case RandomAccessFile::Mode::Read:
      return "rb";
    case RandomAccessFile::Mode::Update:
      return "r+b";
    case RandomAccessFile::Mode::CreateNew:
      // The x makes creation exclusive: the open fails when the name already exists, which
      // CreateTemp and CreateFileIfMissing rely on.
      return "wbx";
    case RandomAccessFile::Mode::Replace:
      return "wb";
  }
  return "rb";
}

constexpr int kTempNameAttempts = 100;

std::string RandomEnding() {
  static constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
  // Each thread seeds a generator of its own, so no lock is needed.
  thread_local std::mt19937_64 draw{std::random_device{}()};
  std::string ending(8, ' ');
  for (char& c : ending)
    c = kLetters[draw() % kLetters.size()];
  return ending;
}

}  // namespace

// Error categories are compared by address, so every code must refer to this one object.
const std::error_category& FileErrorCategory() {
  static const FileErrorCategoryImpl category;
  return category;
}

std::error_code make_error_code(FileError e) {
  return {static_cast<int>(e), FileErrorCategory()};
}

// --- RecordWriter / RecordReader ---

void RecordWriter::Unsigned(uint64_t v, int size) {
  // Lowest byte first whatever the machine's own order: 0x1234 with size 2 is stored as 34 12.
  for (int i = 0; i < size; ++i)
    bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// The bit pattern is stored, not a converted value, so the reader gets back exactly the same
// number.
void RecordWriter::Float(float v) {
  Unsigned(std::bit_cast<uint32_t>(v), 4);
}

void RecordWriter::Double(double v) {
  Unsigned(std::bit_cast<uint64_t>(v), 8);
}

// The field always takes exactly width bytes: with width 4, "ab" is stored with two blanks after
// it and "abcdef" as "abcd".
void RecordWriter::Text(std::string_view text, size_t width) {
  const std::string_view kept = text.substr(0, width);
  bytes_.insert(bytes_.end(), kept.begin(), kept.end());
  bytes_.insert(bytes_.end(), width - kept.size(), static_cast<uint8_t>(' '));
}

// Checks that count bytes are left but does not move the offset; the caller does that. A failure
// sticks: once ok_ is false each later Take refuses too, so a run of reads can be checked once at
// its end.
bool RecordReader::Take(size_t count) {
  if (!ok_ || count > remaining()) {
    ok_ = false;
    return false;
  }
  return true;
}

uint64_t RecordReader::Unsigned(int size) {
  if (!Take(static_cast<size_t>(size))) return 0;
  uint64_t v = 0;
  for (int i = 0; i < size; ++i)
    v |= static_cast<uint64_t>(bytes_[offset_ + i]) << (8 * i);
  offset_ += static_cast<size_t>(size);
  return v;
}

float RecordReader::Float() {
  return std::bit_cast<float>(static_cast<uint32_t>(Unsigned(4)));
}

double RecordReader::Double() {
  return std::bit_cast<double>(Unsigned(8));
}

// Blanks at the end are taken as padding, so those that belonged to the original text do not
// survive a round trip.
std::string RecordReader::Text(size_t width) {
  if (!Take(width)) return {};
  std::string text(bytes_.begin() + static_cast<std::ptrdiff_t>(offset_),
                   bytes_.begin() + static_cast<std::ptrdiff_t>(offset_ + width));
  offset_ += width;
  // In a field of blanks alone nothing is found, and npos + 1 wraps to 0, which erases the whole
  // text.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

void RecordReader::Skip(size_t count) {
  if (Take(count)) offset_ += count;
}

// The end itself is a valid position, from which any read of one byte or more fails. Seeking never
// clears an earlier failure.
void RecordReader::Seek(size_t offset) {
  if (offset > bytes_.size()) {
    ok_ = false;
    return;
  }
  offset_ = offset;
}

// --- RandomAccessFile ---

RandomAccessFile::~RandomAccessFile() {
  std::error_code ec;
  Close(ec);
}

// The source is left with no handle, so the two destructors do not close the same file twice.
RandomAccessFile::RandomAccessFile(RandomAccessFile&& other) noexcept
    : file_(std::exchange(other.file_, nullptr)), writable_(std::exchange(other.writable_, false)) {}

RandomAccessFile& RandomAccessFile::operator=(RandomAccessFile&& other) noexcept {
  if (this != &other) {
    std::error_code ec;
    // The file held so far is closed first, or its handle would leak.
    Close(ec);
    file_ = std::exchange(other.file_, nullptr);
    writable_ = std::exchange(other.writable_, false);
  }
  return *this;
}

namespace {

#if defined(__unix__) || defined(__APPLE__)
// An existing file opened without waiting for a pipe's other end, and kept only when regular.
std::FILE* OpenRegular(const std::filesystem::path& path, const char* mode, bool write) {
  // O_NONBLOCK is wanted only for the open itself and is cleared again below with F_SETFL;
  // O_CLOEXEC keeps the descriptor out of programs started later.
  const int fd = ::open(path.c_str(), (write ? O_RDWR : O_RDONLY) | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat info = {};
  std::FILE* file = nullptr;
  int why = 0;  // stays 0 for a folder, a pipe or a device
  if (::fstat(fd, &info) != 0)
    why = errno;
  else if (S_ISREG(info.st_mode) && (::fcntl(fd, F_SETFL, 0) != 0 || (file = ::fdopen(fd, mode)) == nullptr))
    why = errno;
  // From here the stream owns the descriptor, and fclose will close it.
  if (file != nullptr) return file;
  ::close(fd);
  // Set after the close, which may change errno itself. Open reads the 0 as "not a regular file".
  errno = why;
  return nullptr;
}
#else
std::FILE* OpenRegular(const std::filesystem::path& path, const char* mode, bool) {
  return std::fopen(path.c_str(), mode);
}
#endif

// Modes that need an existing file go through the regular-file check; those that create one go
// straight to fopen.
std::FILE* OpenInMode(const std::filesystem::path& path, RandomAccessFile::Mode mode) {
  switch (mode) {
    case RandomAccessFile::Mode::Read:
      return OpenRegular(path, "rb", false);
    case RandomAccessFile::Mode::Update:
      return OpenRegular(path, "r+b", true);
    case RandomAccessFile::Mode::CreateNew:
    case RandomAccessFile::Mode::Replace:
      break;
  }
  return std::fopen(path.c_str(), ModeText(mode));
}

}  // namespace

// Whatever was open before is closed first. Update falls back to reading alone when writing is
// refused, so success does not promise that WriteAt will work: writable_ tells.
bool RandomAccessFile::Open(const std::filesystem::path& path, Mode mode, std::error_code& ec) {
  Close(ec);
  errno = 0;
  file_ = OpenInMode(path, mode);
  writable_ = mode != Mode::Read;
  // Only a refusal of permission or a read-only file system leads to the second try; a missing
  // file, for one, stays an error.
  if (file_ == nullptr && mode == Mode::Update && (errno == EACCES || errno == EROFS || errno == EPERM)) {
    errno = 0;
    file_ = OpenInMode(path, Mode::Read);
    writable_ = false;
  }
  if (file_ == nullptr) {
    // errno 0 after a failed open: the file was there but is not a regular file.
    ec = errno == 0 ? make_error_code(FileError::NotRegularFile) : SystemError();
    writable_ = false;
    return false;
  }
  // Callers move whole chunks or buffer pages themselves; a second buffer would only cost a copy.
  std::setvbuf(file_, nullptr, _IONBF, 0);
  ec.clear();
  return true;
}

// Closing a closed file succeeds. The handle is dropped even when fclose fails, because the stream
// may not be used again after that call.
bool RandomAccessFile::Close(std::error_code& ec) {
  ec.clear();
  if (file_ == nullptr) return true;
  errno = 0;
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  writable_ = false;
  if (!closed) ec = SystemError();
  return closed;
}

bool RandomAccessFile::Seek(int64_t offset, std::error_code& ec) {
  if (file_ == nullptr) {
    ec = std::make_error_code(std::errc::bad_file_descriptor);
    return false;
  }
  if (offset < 0) {
    ec = std::make_error_code(std::errc::invalid_argument);
    return false;
  }
  errno = 0;
  if (std::fseek(file_, static_cast<long>(offset), SEEK_SET) != 0) {
    ec = SystemError();
    return false;
  }
  return true;
}

// Reads all of out or fails; a partial read is not handed over as success. Each call seeks for
// itself, so no caller depends on the position left by another.
bool RandomAccessFile::ReadAt(int64_t offset, std::span<uint8_t> out, std::error_code& ec) {
  ec.clear();
  if (out.empty()) return true;
  if (!Seek(offset, ec)) return false;
  errno = 0;
  if (std::fread(out.data(), 1, out.size(), file_) == out.size()) return true;
  // A short count without a stream error means the file ended early. The flags are cleared
  // afterwards so that this failure does not colour later calls.
  ec = std::ferror(file_) ? SystemError() : make_error_code(FileError::ShortFile);
  std::clearerr(file_);
  return false;
}

bool RandomAccessFile::WriteAt(int64_t offset, std::span<const uint8_t> bytes, std::error_code& ec) {
  ec.clear();
  // Close resets writable_, so this one test also catches a closed file; the code then tells the
  // two cases apart.
  if (!writable_) {
    ec = std::make_error_code(file_ == nullptr ? std::errc::bad_file_descriptor
                                               : std::errc::permission_denied);
    return false;
  }
  if (bytes.empty()) return true;
  if (!Seek(offset, ec)) return false;
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) == bytes.size()) return true;
  ec = SystemError();
  std::clearerr(file_);
  return false;
}

// Leaves the position at the end, which is harmless because ReadAt and WriteAt seek first. A
// result of 0 is also an empty file's size, so callers must look at ec.
int64_t RandomAccessFile::Size(std::error_code& ec) {
  ec.clear();
  if (file_ == nullptr) {
    ec = std::make_error_code(std::errc::bad_file_descriptor);
    return 0;
  }
  errno = 0;
  if (std::fseek(file_, 0, SEEK_END) != 0) {
    ec = SystemError();
    return 0;
  }
  const long size = std::ftell(file_);
  if (size < 0) {
    ec = SystemError();
    return 0;
  }
  return size;
}

// fflush hands the stream's bytes to the system; fsync then asks the system to bring them to the
// storage device. Where fsync is not compiled in, only the first step happens.
bool RandomAccessFile::Sync(std::error_code& ec) {
  ec.clear();
  if (file_ == nullptr) {
    ec = std::make_error_code(std::errc::bad_file_descriptor);
    return false;
  }
  errno = 0;
  if (std::fflush(file_) != 0) {
    ec = SystemError();
    return false;
  }
#if defined(__unix__) || defined(__APPLE__)
  if (::fsync(::fileno(file_)) != 0) {
    ec = SystemError();
    return false;
  }
#endif
  return true;
}

// --- BufferedFile ---

BufferedFile::~BufferedFile() {
  std::error_code ec;
  Flush(ec);
}

BufferedFile::BufferedFile(BufferedFile&& other) noexcept
    : file_(std::move(other.file_)),
      size_(other.size_),
      pageStart_(other.pageStart_),
      pageCount_(other.pageCount_),
      dirtyFrom_(other.dirtyFrom_),
      dirtyTo_(other.dirtyTo_),
      page_(other.page_) {
  // Without this the source would keep a dirty range for a file it no longer holds.
  other.Reset();
}

BufferedFile& BufferedFile::operator=(BufferedFile&& other) noexcept {
  if (this != &other) {
    std::error_code ec;
    // Must come before file_ is replaced, as the pending bytes belong to the old file.
    Flush(ec);
    file_ = std::move(other.file_);
    size_ = other.size_;
    pageStart_ = other.pageStart_;
    pageCount_ = other.pageCount_;
    dirtyFrom_ = other.dirtyFrom_;
    dirtyTo_ = other.dirtyTo_;
    page_ = other.page_;
    other.Reset();
  }
  return *this;
}

void BufferedFile::Reset() {
  size_ = 0;
  pageStart_ = 0;
  pageCount_ = 0;
  dirtyFrom_ = 0;
  dirtyTo_ = 0;
}

bool BufferedFile::Open(const std::filesystem::path& path, std::error_code& ec) {
  // If the previous file's pending bytes cannot be written, the new file is not opened and the
  // caller learns of the loss.
  if (!Close(ec)) return false;
  if (!file_.Open(path, RandomAccessFile::Mode::Update, ec)) return false;
  const int64_t size = file_.Size(ec);
  if (ec) {
    std::error_code ignored;
    file_.Close(ignored);
    return false;
  }
  size_ = size;
  return true;
}

// Writes the dirty range as one piece. After a failure the range is kept, so the same bytes can be
// tried again.
bool BufferedFile::Flush(std::error_code& ec) {
  ec.clear();
  if (dirtyTo_ <= dirtyFrom_) return true;
  const std::span<const uint8_t> dirty(page_.data() + dirtyFrom_, static_cast<size_t>(dirtyTo_ - dirtyFrom_));
  if (!file_.WriteAt(pageStart_ + dirtyFrom_, dirty, ec)) return false;
  dirtyFrom_ = dirtyTo_ = 0;
  return true;
}

// The file is closed and the state reset even when the flush fails, and the flush error, being the
// first, is the one reported.
bool BufferedFile::Close(std::error_code& ec) {
  const bool flushed = Flush(ec);
  std::error_code closeError;
  const bool closed = file_.Close(closeError);
  if (flushed && !closed) ec = closeError;
  Reset();
  return flushed && closed;
}

bool BufferedFile::Load(int64_t offset, std::error_code& ec) {
  // The page is about to be overwritten, so its changes go out first. This also brings the file on
  // disk up to size_, on which the read below relies.
  if (!Flush(ec)) return false;
  // Pages start at multiples of kPageSize: with a size of 4096, offset 5000 would load the page at
  // 4096. The last page holds only what the file has left, and none at all when offset is the end
  // of the file on a page boundary.
  pageStart_ = offset - offset % kPageSize;
  pageCount_ = static_cast<int32_t>(std::min<int64_t>(kPageSize, size_ - pageStart_));
  if (file_.ReadAt(pageStart_, std::span(page_.data(), static_cast<size_t>(pageCount_)), ec)) return true;
  // A failed read may have left part of the page filled, so none of it counts as content.
  pageCount_ = 0;
  return false;
}

bool BufferedFile::ReadByte(int64_t offset, uint8_t& byte, std::error_code& ec) {
  ec.clear();
  // Outside the file the result is false with ec clear, which lets a caller tell the end of the
  // data from a read error.
  if (offset < 0 || offset >= size_) return false;
  if (!InPage(offset) && !Load(offset, ec)) return false;
  byte = page_[static_cast<size_t>(offset - pageStart_)];
  return true;
}

bool BufferedFile::WriteByte(int64_t offset, uint8_t byte, std::error_code& ec) {
  ec.clear();
  if (!file_.Writable()) {
    ec = std::make_error_code(IsOpen() ? std::errc::permission_denied : std::errc::bad_file_descriptor);
    return false;
  }
  // Writing at size_ appends one byte; anything further would leave a gap with undefined content,
  // so it is refused.
  if (offset < 0 || offset > size_) {
    ec = std::make_error_code(std::errc::invalid_argument);
    return false;
  }
  // The page takes the byte when it holds it or the byte extends the page's content in place.
  const bool extendsPage = offset == pageStart_ + pageCount_ && pageCount_ < kPageSize;
  if (!InPage(offset) && !extendsPage && !Load(offset, ec)) return false;
  const auto index = static_cast<int32_t>(offset - pageStart_);
  page_[static_cast<size_t>(index)] = byte;
  pageCount_ = std::max(pageCount_, index + 1);
  size_ = std::max(size_, offset + 1);
  // One range covers all changes: bytes written at 3 and then at 10 make it 3 to 11, end excluded.
  // The untouched bytes between them are valid page content, so writing them back changes nothing.
  if (dirtyTo_ <= dirtyFrom_) {
    dirtyFrom_ = index;
    dirtyTo_ = index + 1;
  } else {
    dirtyFrom_ = std::min(dirtyFrom_, index);
    dirtyTo_ = std::max(dirtyTo_, index + 1);
  }
  return true;
}

// --- AtomicFileWriter ---

AtomicFileWriter::~AtomicFileWriter() {
  Discard();
}

// Removes the temporary file of an unfinished save; after a successful Commit temp_ is empty and
// nothing is removed.
void AtomicFileWriter::Discard() {
  std::error_code ignored;
  file_.Close(ignored);
  if (!temp_.empty()) std::filesystem::remove(temp_, ignored);
  temp_.clear();
}

bool AtomicFileWriter::CreateTemp(const std::filesystem::path& temp, std::error_code& ec) {
  // A name given by the caller is used as it stands, and a file already there is emptied.
  if (!temp.empty()) {
    if (!file_.Open(temp, RandomAccessFile::Mode::Replace, ec)) return false;
    temp_ = temp;
    return true;
  }
  // A hidden name that no file list pattern of the program matches. The ending is drawn at random,
  // so that the temporary files of saves killed part-way never use up the names.
  const std::string base = "." + target_.filename().string() + ".tmp";
  for (int i = 0; i < kTempNameAttempts; ++i) {
    // The candidate lies in the target's own folder because a rename cannot cross file systems.
    const std::filesystem::path candidate = target_.parent_path() / (base + RandomEnding());
    if (file_.Open(candidate, RandomAccessFile::Mode::CreateNew, ec)) {
      temp_ = candidate;
      return true;
    }
    // Only a name already taken is worth another draw; any other error would come back each time.
    if (ec != std::errc::file_exists) return false;
  }
  return false;
}

bool AtomicFileWriter::Open(const std::filesystem::path& target, std::error_code& ec,
                            const std::filesystem::path& temp) {
  Discard();
  written_ = 0;
  target_ = target;
  std::error_code probe;  // a target that does not exist yet is no error
  // For a symbolic link the file it leads to becomes the target; otherwise the rename in Commit
  // would replace the link itself.
  if (std::filesystem::is_symlink(std::filesystem::symlink_status(target, probe))) {
    target_ = std::filesystem::weakly_canonical(target, ec);
    if (ec) return false;
  }
  const std::filesystem::file_status old = std::filesystem::status(target_, probe);
  // A target that is there but is no regular file (a folder, a pipe, a device such as /dev/null) is
  // never replaced by one: renaming over it would take the device away.
  if (std::filesystem::exists(old) && !CheckRegularFile(target_, ec)) return false;
  if (!CreateTemp(temp, ec)) return false;
  // The rename puts a new file in the old one's place, so the old permissions are copied over
  // before anything is written.
  if (std::filesystem::exists(old))
    std::filesystem::permissions(temp_, old.permissions(), std::filesystem::perm_options::replace, ec);
  if (!ec) return true;
  Discard();
  return false;
}

// Appends after the bytes written so far; written_ moves only on success.
bool AtomicFileWriter::Write(std::span<const uint8_t> bytes, std::error_code& ec) {
  if (!file_.WriteAt(written_, bytes, ec)) return false;
  written_ += static_cast<int64_t>(bytes.size());
  return true;
}

bool AtomicFileWriter::Commit(std::error_code& ec) {
  // The order matters: the content is synced and the file closed before the rename, so the
  // target's name does not pass to a file whose writing failed.
  const bool ok = file_.Sync(ec) && file_.Close(ec);
  if (ok) std::filesystem::rename(temp_, target_, ec);
  if (ok && !ec) {
    // The temporary name no longer exists, so Discard must not try to remove it.
    temp_.clear();
    return true;
  }
  Discard();
  return false;
}

// --- Whole files ---

bool CheckRegularFile(const std::filesystem::path& path, std::error_code& ec) {
  const std::filesystem::file_status status = std::filesystem::status(path, ec);
  if (ec) return false;
  if (std::filesystem::is_regular_file(status)) return true;
  ec = std::filesystem::is_directory(status) ? std::make_error_code(std::errc::is_a_directory)
                                             : make_error_code(FileError::NotRegularFile);
  return false;
}

bool ReadWholeFile(const std::filesystem::path& path, size_t maxBytes, std::vector<uint8_t>& bytes,
                   std::error_code& ec) {
  RandomAccessFile file;
  if (!file.Open(path, RandomAccessFile::Mode::Read, ec)) return false;
  const int64_t size = file.Size(ec);
  if (ec) return false;
  // Checked before resize, so an oversized file costs no memory.
  if (static_cast<uint64_t>(size) > maxBytes) {
    ec = make_error_code(FileError::TooLarge);
    return false;
  }
  bytes.resize(static_cast<size_t>(size));
  return file.ReadAt(0, bytes, ec) && file.Close(ec);
}

// If a step before the rename fails, the target keeps its old content and the writer's destructor
// removes the temporary file.
bool ReplaceFile(const std::filesystem::path& target, std::span<const uint8_t> bytes, std::error_code& ec) {
  AtomicFileWriter writer;
  return writer.Open(target, ec) && writer.Write(bytes, ec) && writer.Commit(ec);
}

// Creation and the test for existence are one step, so a file made by another program in the
// meantime is not emptied. A name already taken counts as success.
bool CreateFileIfMissing(const std::filesystem::path& path, std::error_code& ec) {
  RandomAccessFile file;
  if (file.Open(path, RandomAccessFile::Mode::CreateNew, ec)) return file.Close(ec);
  if (ec != std::errc::file_exists) return false;
  ec.clear();
  return true;
}

}  // namespace rs
