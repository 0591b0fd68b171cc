/*
 * Checks the reading and writing of binary records and files, from single little-endian fields up
 * to whole-file replacement on disk. The field tests work on bytes in memory, pairing a writer
 * with a reader. The file tests set up a temporary folder, act through one of the file types or
 * functions, then judge the outcome by reading the disk back rather than by trusting the return
 * value alone. Much of the setup goes through ReplaceFile, so a break there shows up in many tests
 * at once. Several tests depend on scopes: an object's destructor must have run before the folder
 * is looked at.
 */
#include "platform/records.h"
#include "temp_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace rs {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

// A failed ASSERT in a helper leaves just the helper, so the calling test is marked failed but
// runs on.
void WriteAll(const fs::path& path, const Bytes& bytes) {
  std::error_code ec;
  ASSERT_TRUE(ReplaceFile(path, bytes, ec)) << ec.message();
}

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  // A directory iterator gives entries in no particular order; sorting makes the result comparable
  // with a fixed list.
  std::sort(names.begin(), names.end());
  return names;
}

// The expected bytes are written out by hand, so a mistake shared by writer and reader cannot hide
// here. For example -2 is 0xFFFE in 16 bits and lands as FE FF, and -2.5 is 0xC004000000000000 as
// a double, so its 04 C0 comes last.
TEST(Records, WriterLaysOutLittleEndianFields) {
  struct Case {
    const char* name;
    std::function<void(RecordWriter&)> write;
    Bytes expected;
  };
  const std::vector<Case> cases = {
      {"byte", [](RecordWriter& w) { w.Byte(0xAB); }, {0xAB}},
      {"int16", [](RecordWriter& w) { w.Int16(-2); }, {0xFE, 0xFF}},
      {"int32", [](RecordWriter& w) { w.Int32(0x01020304); }, {0x04, 0x03, 0x02, 0x01}},
      {"negative int32", [](RecordWriter& w) { w.Int32(-1); }, {0xFF, 0xFF, 0xFF, 0xFF}},
      {"float", [](RecordWriter& w) { w.Float(1.0f); }, {0x00, 0x00, 0x80, 0x3F}},
      {"double", [](RecordWriter& w) { w.Double(-2.5); }, {0, 0, 0, 0, 0, 0, 0x04, 0xC0}},
      {"true", [](RecordWriter& w) { w.Bool16(true); }, {0xFF, 0xFF}},
      {"false", [](RecordWriter& w) { w.Bool16(false); }, {0x00, 0x00}},
      {"text padded", [](RecordWriter& w) { w.Text("ab", 4); }, {'a', 'b', ' ', ' '}},
      {"text cut", [](RecordWriter& w) { w.Text("abcdef", 3); }, {'a', 'b', 'c'}},
  };
  for (const Case& c : cases) {
    // A new writer for each case keeps earlier bytes out of the comparison.
    RecordWriter w;
    c.write(w);
    EXPECT_EQ(w.bytes(), c.expected) << c.name;
  }
}

TEST(Records, ReaderReadsBackWhatTheWriterWrote) {
  RecordWriter w;
  w.Int16(-12345);
  w.Int32(-123456789);
  w.Float(0.25f);
  w.Double(1e300);
  w.Bool16(true);
  w.Text("  name", 10);
  w.Byte(7);
  // Fields carry no tags, so the reads below must follow the order and text widths of the writes.
  // The sizes add up to 2 + 4 + 4 + 8 + 2 + 10 + 1 = 31 bytes, and nothing remaining at the end
  // shows both sides agree on them.
  RecordReader r(w.bytes());
  EXPECT_EQ(r.Int16(), -12345);
  EXPECT_EQ(r.Int32(), -123456789);
  EXPECT_EQ(r.Float(), 0.25f);
  EXPECT_EQ(r.Double(), 1e300);
  EXPECT_TRUE(r.Bool16());
  EXPECT_EQ(r.Text(10), "  name");  // only trailing blanks go
  EXPECT_EQ(r.Byte(), 7);
  EXPECT_TRUE(r.ok());
  EXPECT_EQ(r.remaining(), 0u);
}

TEST(Records, ReaderFailsForGoodPastTheEnd) {
  const Bytes bytes = {1, 2, 3};
  RecordReader r(bytes);
  // Four bytes are wanted and three are there: the result is zero, not a number built from a part.
  EXPECT_EQ(r.Int32(), 0);
  EXPECT_FALSE(r.ok());
  EXPECT_EQ(r.Byte(), 0);  // the bytes left are not read after a failure
  EXPECT_EQ(r.Text(2), "");

  RecordReader seek(bytes);
  // Position 4 lies beyond the end of three bytes, so the seek itself already counts as a failure.
  seek.Seek(4);
  EXPECT_FALSE(seek.ok());
  RecordReader partial(bytes);
  EXPECT_EQ(partial.Int16(), 0x0201);
  EXPECT_FALSE(partial.Bool16());  // one byte left
  EXPECT_FALSE(partial.ok());
}

TEST(Records, RandomAccessReportsAShortRead) {
  TempFolder t;
  const fs::path file = t.path / "f.bin";
  WriteAll(file, {1, 2, 3, 4});
  RandomAccessFile f;
  std::error_code ec;
  ASSERT_TRUE(f.Open(file, RandomAccessFile::Mode::Update, ec));
  // Offset 4 is the end of the four-byte file, so this write makes it grow to 6.
  EXPECT_TRUE(f.WriteAt(4, Bytes{5, 6}, ec));
  EXPECT_EQ(f.Size(ec), 6);
  Bytes out(4);
  EXPECT_TRUE(f.ReadAt(2, out, ec));
  EXPECT_EQ(out, (Bytes{3, 4, 5, 6}));
  // Four bytes from offset 3 would need offsets 3 to 6, but the last one is 5.
  EXPECT_FALSE(f.ReadAt(3, out, ec));
  EXPECT_EQ(ec, FileError::ShortFile);
  EXPECT_FALSE(f.ReadAt(-1, out, ec));

  RandomAccessFile missing;
  EXPECT_FALSE(missing.Open(t.path / "none.bin", RandomAccessFile::Mode::Read, ec));
  EXPECT_EQ(ec, std::errc::no_such_file_or_directory);
  EXPECT_FALSE(missing.WriteAt(0, Bytes{1}, ec));
}

TEST(Records, BufferedFileWritesBehindAcrossPages) {
  TempFolder t;
  const fs::path file = t.path / "b.bin";
  WriteAll(file, {});
  // Two full pages and a partial third, so both full pages and a short last page must reach the
  // disk.
  constexpr int kLength = 2 * BufferedFile::kPageSize + 100;
  std::error_code ec;
  {
    BufferedFile f;
    ASSERT_TRUE(f.Open(file, ec));
    // Each write lands exactly at the current size, which is how the file grows. Since 251 is
    // prime, the pattern does not line up with a page size that is no multiple of it, and swapped
    // pages would show.
    for (int i = 0; i < kLength; ++i)
      ASSERT_TRUE(f.WriteByte(i, static_cast<uint8_t>(i % 251), ec)) << i;
    EXPECT_EQ(f.size(), kLength);
    // Back into an earlier page, then read across a page boundary.
    ASSERT_TRUE(f.WriteByte(10, 0xEE, ec));
    uint8_t byte = 0;
    for (int i : {10, BufferedFile::kPageSize - 1, BufferedFile::kPageSize, kLength - 1}) {
      ASSERT_TRUE(f.ReadByte(i, byte, ec));
      EXPECT_EQ(byte, i == 10 ? 0xEE : i % 251) << i;
    }
    // Reading at the end returns false with no error set, so callers must look at the code to tell
    // the end of the file from a fault.
    EXPECT_FALSE(f.ReadByte(kLength, byte, ec));
    EXPECT_FALSE(ec);
    EXPECT_FALSE(f.WriteByte(kLength + 1, 1, ec));  // no holes
    EXPECT_EQ(ec, std::errc::invalid_argument);
    ASSERT_TRUE(f.Close(ec));
  }
  // Compared after Close, when the buffered pages must have been written out.
  Bytes expected(kLength);
  for (int i = 0; i < kLength; ++i)
    expected[i] = static_cast<uint8_t>(i % 251);
  expected[10] = 0xEE;
  EXPECT_EQ(ReadBytes(file), expected);
}

TEST(Records, BufferedFileFlushesWhenDestroyed) {
  TempFolder t;
  const fs::path file = t.path / "d.bin";
  WriteAll(file, {1, 2});
  {
    BufferedFile f;
    std::error_code ec;
    ASSERT_TRUE(f.Open(file, ec));
    ASSERT_TRUE(f.WriteByte(2, 3, ec));
    // The byte at offset 2 may still be just in the buffer, so the move has to carry it along. The
    // moved-from object must be closed, or two objects would own one file at the end of the scope.
    BufferedFile moved = std::move(f);
    EXPECT_FALSE(f.IsOpen());
    EXPECT_EQ(moved.size(), 3);
  }
  EXPECT_EQ(ReadBytes(file), (Bytes{1, 2, 3}));
}

TEST(Records, ReplaceFileSwapsInTheWholeNewFile) {
  TempFolder t;
  const fs::path file = t.path / "game.crp";
  WriteAll(file, {1, 2, 3});
  // Mode 0640 is set explicitly so that the replacement has to copy it from the old file; a new
  // file's default mode depends on the umask.
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  WriteAll(file, {9, 8});
  EXPECT_EQ(ReadBytes(file), (Bytes{9, 8}));
  EXPECT_EQ(fs::status(file).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(Names(t.path), std::vector<std::string>{"game.crp"});  // no temporary file left
}

TEST(Records, UncommittedWriteLeavesTheTargetUntouched) {
  TempFolder t;
  const fs::path file = t.path / "keep.bin";
  WriteAll(file, {1, 2, 3});
  {
    AtomicFileWriter w;
    std::error_code ec;
    ASSERT_TRUE(w.Open(file, ec));
    ASSERT_TRUE(w.Write(Bytes{7}, ec));
    // The target and the temporary file beside it. Staying in the same folder keeps both on one
    // file system, which a rename needs.
    EXPECT_EQ(Names(t.path).size(), 2u);
  }
  // The scope ended without a commit, so the destructor had to drop the temporary file and leave
  // the target alone.
  EXPECT_EQ(ReadBytes(file), (Bytes{1, 2, 3}));
  EXPECT_EQ(Names(t.path), std::vector<std::string>{"keep.bin"});
}

// A save killed part-way leaves its temporary file; however many there are, the next save still
// finds a name of its own.
TEST(Records, TemporaryFilesOfKilledSavesNeverBlockASave) {
  TempFolder t;
  const fs::path file = t.path / "game.crp";
  WriteAll(file, {1});
  for (int i = 0; i < 150; ++i)  // the names sequential numbering would take
    WriteAll(t.path / (".game.crp.tmp" + std::to_string(i)), {0});
  for (int killed = 0; killed < 3; ++killed) {
    const pid_t child = ::fork();
    if (child == 0) {
      AtomicFileWriter w;
      std::error_code ec;
      w.Open(file, ec);
      ::_exit(0);  // killed: no destructor removes the temporary file
    }
    // Waiting makes sure the child has created its file before the folder is counted.
    int status = 0;
    ::waitpid(child, &status, 0);
  }
  // 150 planted files, 3 left by the children and game.crp itself.
  EXPECT_EQ(Names(t.path).size(), 154u);
  std::error_code ec;
  EXPECT_TRUE(ReplaceFile(file, Bytes{2, 2}, ec)) << ec.message();
  EXPECT_EQ(ReadBytes(file), (Bytes{2, 2}));
}

// A pipe, a device or a folder is no file to read: refused at once, without waiting for a writer.
TEST(Records, WhatIsNoRegularFileIsNotRead) {
  TempFolder t;
  const fs::path pipe = t.path / "pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // Opening a pipe for reading normally blocks until a writer comes, and /dev/zero never ends, so
  // a missing check would hang or read up to the limit.
  for (const fs::path& path : {pipe, fs::path("/dev/zero"), t.path}) {
    SCOPED_TRACE(path);
    for (const RandomAccessFile::Mode mode : {RandomAccessFile::Mode::Read, RandomAccessFile::Mode::Update}) {
      RandomAccessFile file;
      std::error_code ec;
      EXPECT_FALSE(file.Open(path, mode, ec));
      // A folder opened for writing is refused by the system itself.
      if (path != t.path || mode == RandomAccessFile::Mode::Read) {
        EXPECT_EQ(ec, FileError::NotRegularFile);
      }
    }
    Bytes bytes;
    std::error_code ec;
    EXPECT_FALSE(ReadWholeFile(path, 1 << 20, bytes, ec));
    EXPECT_FALSE(CheckRegularFile(path, ec));
  }
}

TEST(Records, ReplacingThroughALinkKeepsTheLink) {
  TempFolder t;
  const fs::path real = t.path / "real.bin";
  const fs::path link = t.path / "link.bin";
  WriteAll(real, {1});
  fs::create_symlink(real, link);
  // A rename onto the link's own path would replace the link with a plain file and leave real.bin
  // old, so the link has to be followed first.
  WriteAll(link, {2, 2});
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(ReadBytes(real), (Bytes{2, 2}));
}

TEST(Records, ReplaceInAFolderThatMayNotBeWrittenKeepsTheOldFile) {
  TempFolder t;
  const fs::path folder = t.path / "locked";
  fs::create_directory(folder);
  const fs::path file = folder / "old.bin";
  WriteAll(file, {1, 2, 3});
  // Existing files can still be read, but no new entry can be created, which stops the temporary
  // file.
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  // Root ignores these permission bits, so the refusal could not be provoked.
  if (::access(folder.c_str(), W_OK) == 0) GTEST_SKIP() << "this user may write any folder";
  std::error_code ec;
  EXPECT_FALSE(ReplaceFile(file, Bytes{4}, ec));
  EXPECT_TRUE(ec);
  EXPECT_EQ(ReadBytes(file), (Bytes{1, 2, 3}));
}

TEST(Records, ReplaceOnAFullDiskKeepsTheOldFileAndLeavesNoTemporary) {
  TempFolder t;
  const fs::path file = t.path / "old.bin";
  WriteAll(file, {1, 2, 3});
  std::error_code ec;
  {
    FileSizeLimit fullDisk(8);
    // 64 bytes against a limit of 8, so the write breaks off part-way rather than at the open.
    EXPECT_FALSE(ReplaceFile(file, Bytes(64, 7), ec));
  }
  EXPECT_TRUE(ec);
  EXPECT_EQ(ReadBytes(file), (Bytes{1, 2, 3}));
  EXPECT_EQ(std::distance(fs::directory_iterator(t.path), fs::directory_iterator()), 1);
}

// Run as root, a rename over /dev/null would put a plain file where the device was.
TEST(Records, ReplaceNeverPutsAFileOverAPipeOrAFolder) {
  TempFolder t;
  const fs::path pipe = t.path / "pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const fs::path folder = t.path / "folder";
  fs::create_directory(folder);
  // Each kind of target has its own error, so the caller can tell them apart.
  for (const auto& [target, refusal] : {std::pair{pipe, make_error_code(FileError::NotRegularFile)},
                                        std::pair{folder, std::make_error_code(std::errc::is_a_directory)}}) {
    std::error_code ec;
    EXPECT_FALSE(ReplaceFile(target, Bytes{1}, ec)) << target;
    EXPECT_EQ(ec, refusal) << target;
  }
  EXPECT_TRUE(fs::is_fifo(pipe));
  EXPECT_TRUE(fs::is_directory(folder));
  EXPECT_EQ(Names(t.path), (std::vector<std::string>{"folder", "pipe"}));  // no temporary file left
}

TEST(Records, WholeFileReadsRefuseWhatIsTooLong) {
  TempFolder t;
  const fs::path file = t.path / "w.bin";
  WriteAll(file, {1, 2, 3});
  Bytes bytes;
  std::error_code ec;
  // The limit is inclusive: three bytes are refused at 2 and accepted at 3.
  EXPECT_FALSE(ReadWholeFile(file, 2, bytes, ec));
  EXPECT_EQ(ec, FileError::TooLarge);
  EXPECT_TRUE(ReadWholeFile(file, 3, bytes, ec));
  EXPECT_EQ(bytes, (Bytes{1, 2, 3}));
}

TEST(Records, CreateFileIfMissingKeepsAnExistingFile) {
  TempFolder t;
  const fs::path file = t.path / "c.bin";
  std::error_code ec;
  ASSERT_TRUE(CreateFileIfMissing(file, ec));
  EXPECT_EQ(fs::file_size(file), 0u);
  WriteAll(file, {5});
  // The second call must succeed without emptying the file.
  ASSERT_TRUE(CreateFileIfMissing(file, ec));
  EXPECT_EQ(ReadBytes(file), (Bytes{5}));
  // The parent folder does not exist, and the call fails instead of creating it.
  EXPECT_FALSE(CreateFileIfMissing(t.path / "no" / "c.bin", ec));
}

}  // namespace
}  // namespace rs
