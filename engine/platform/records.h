// Fixed-record files: little-endian fields, random access to bytes, and replacing a file so that a
// failure part-way never destroys the old one.
#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace rs {

// Failures found in a file's content rather than reported by the system.
enum class FileError {
  ShortFile = 1,   // the file ends before the bytes asked for
  BadValue,        // a value outside its limits
  TooLarge,        // more than the format or the caller allows
  SameFile,        // source and target are one file
  NotRegularFile,  // a folder, a pipe or a device where a file was wanted
};

const std::error_category& FileErrorCategory();
std::error_code make_error_code(FileError e);

}  // namespace rs

template <>
struct std::is_error_code_enum<rs::FileError> : std::true_type {};

namespace rs {

// Appends little-endian fields to a record. 16-bit booleans are -1 for true and 0 for false; text
// fields are cut or padded with blanks to their width.
class RecordWriter {
 public:
  void Byte(uint8_t v) { bytes_.push_back(v); }
  void Int16(int16_t v) { Unsigned(static_cast<uint16_t>(v), 2); }
  void Int32(int32_t v) { Unsigned(static_cast<uint32_t>(v), 4); }
  void Float(float v);
  void Double(double v);
  void Bool16(bool v) { Int16(v ? -1 : 0); }
  void Text(std::string_view text, size_t width);
  void Bytes(std::span<const uint8_t> bytes) { bytes_.insert(bytes_.end(), bytes.begin(), bytes.end()); }

  const std::vector<uint8_t>& bytes() const { return bytes_; }

 private:
  void Unsigned(uint64_t v, int size);

  std::vector<uint8_t> bytes_;
};

// Reads little-endian fields from a record. A field that runs past the end reads as zero (or empty
// text) and leaves the reader failed for good, so a caller reads a whole record and checks once.
class RecordReader {
 public:
  explicit RecordReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  uint8_t Byte() { return static_cast<uint8_t>(Unsigned(1)); }
  int16_t Int16() { return static_cast<int16_t>(Unsigned(2)); }
  int32_t Int32() { return static_cast<int32_t>(Unsigned(4)); }
  float Float();
  double Double();
  bool Bool16() { return Int16() != 0; }
  std::string Text(size_t width);  // trailing blanks removed
  void Skip(size_t count);
  void Seek(size_t offset);

  size_t offset() const { return offset_; }
  size_t remaining() const { return bytes_.size() - offset_; }
  bool ok() const { return ok_; }

 private:
  bool Take(size_t count);
  uint64_t Unsigned(int size);

  std::span<const uint8_t> bytes_;
  size_t offset_ = 0;
  bool ok_ = true;
};

// A file read and written at any offset, with no buffering of its own.
class RandomAccessFile {
 public:
  enum class Mode {
    Read,
    Update,     // read and write; read only when the file may not be written
    CreateNew,  // write a file that must not exist yet
    Replace,    // write a new, empty file over whatever is there
  };

  RandomAccessFile() = default;
  ~RandomAccessFile();
  RandomAccessFile(RandomAccessFile&& other) noexcept;
  RandomAccessFile& operator=(RandomAccessFile&& other) noexcept;
  RandomAccessFile(const RandomAccessFile&) = delete;
  RandomAccessFile& operator=(const RandomAccessFile&) = delete;

  // Read and Update refuse what is not a regular file (FileError::NotRegularFile) without waiting
  // for a pipe's writer.
  bool Open(const std::filesystem::path& path, Mode mode, std::error_code& ec);
  bool Close(std::error_code& ec);  // the file is closed even when this reports an error
  bool IsOpen() const { return file_ != nullptr; }
  bool Writable() const { return writable_; }

  // Exactly out.size() bytes from offset, else FileError::ShortFile or the system's error.
  bool ReadAt(int64_t offset, std::span<uint8_t> out, std::error_code& ec);
  bool WriteAt(int64_t offset, std::span<const uint8_t> bytes, std::error_code& ec);
  int64_t Size(std::error_code& ec);
  // Everything written is on the disk, not only handed to the system.
  bool Sync(std::error_code& ec);

 private:
  bool Seek(int64_t offset, std::error_code& ec);

  std::FILE* file_ = nullptr;
  bool writable_ = false;
};

// A file read and written a byte at a time through one buffered page, so that neighbouring bytes
// cost no system call. Written bytes reach the file at Flush, when the page moves, and at Close.
class BufferedFile {
 public:
  static constexpr int32_t kPageSize = 4096;

  BufferedFile() = default;
  ~BufferedFile();  // flushes what it can
  BufferedFile(BufferedFile&& other) noexcept;
  BufferedFile& operator=(BufferedFile&& other) noexcept;
  BufferedFile(const BufferedFile&) = delete;
  BufferedFile& operator=(const BufferedFile&) = delete;

  // An existing file, opened as RandomAccessFile::Mode::Update.
  bool Open(const std::filesystem::path& path, std::error_code& ec);
  bool Flush(std::error_code& ec);
  bool Close(std::error_code& ec);  // flushes; the file is closed either way
  bool IsOpen() const { return file_.IsOpen(); }
  int64_t size() const { return size_; }  // bytes not yet flushed included

  // False past the end (ec stays clear) or on a read error (ec set).
  bool ReadByte(int64_t offset, uint8_t& byte, std::error_code& ec);
  // At most one past the end, where the byte extends the file.
  bool WriteByte(int64_t offset, uint8_t byte, std::error_code& ec);

 private:
  bool InPage(int64_t offset) const { return offset >= pageStart_ && offset < pageStart_ + pageCount_; }
  bool Load(int64_t offset, std::error_code& ec);
  void Reset();

  RandomAccessFile file_;
  int64_t size_ = 0;
  int64_t pageStart_ = 0;
  int32_t pageCount_ = 0;  // bytes of the page that hold file content
  int32_t dirtyFrom_ = 0;  // written bytes not yet in the file: [dirtyFrom_, dirtyTo_)
  int32_t dirtyTo_ = 0;
  std::array<uint8_t, kPageSize> page_{};
};

// Writes a file under a temporary name beside its target and renames it over the target only
// once every byte is on the disk; until then, and after any failure, the target is untouched. A
// target that is no regular file (a folder, a pipe, a device) is refused at Open.
class AtomicFileWriter {
 public:
  AtomicFileWriter() = default;
  ~AtomicFileWriter();  // an uncommitted temporary file is removed
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  // The temporary file gets a fresh name beside the target, or the name `temp` when one is given
  // (a file of that name is replaced). A target reached through a symbolic link is replaced where
  // the link points, and the new file takes the old one's permissions.
  bool Open(const std::filesystem::path& target, std::error_code& ec, const std::filesystem::path& temp = {});
  bool Write(std::span<const uint8_t> bytes, std::error_code& ec);
  bool Commit(std::error_code& ec);

 private:
  bool CreateTemp(const std::filesystem::path& temp, std::error_code& ec);
  void Discard();

  std::filesystem::path target_;
  std::filesystem::path temp_;
  RandomAccessFile file_;
  int64_t written_ = 0;
};

// False, with ec saying why, when path is missing, a folder, a pipe or a device: for callers that
// hand a path to something that would open it without looking (a copy, a stream).
bool CheckRegularFile(const std::filesystem::path& path, std::error_code& ec);

// The whole file in one step; a file longer than maxBytes is refused with FileError::TooLarge.
bool ReadWholeFile(const std::filesystem::path& path, size_t maxBytes, std::vector<uint8_t>& bytes,
                   std::error_code& ec);
bool ReplaceFile(const std::filesystem::path& target, std::span<const uint8_t> bytes, std::error_code& ec);
// An empty file at path unless one is there already.
bool CreateFileIfMissing(const std::filesystem::path& path, std::error_code& ec);

}  // namespace rs
