// What the tests that write files share: a fresh folder under the system's temporary folder,
// removed with everything in it (read-only entries too) when the test ends, and reading a file back.
#pragma once

#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "platform/records.h"

namespace rs {

struct TempFolder {
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "ravelstone-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) != nullptr) path = pattern;
  }
  ~TempFolder() {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ec);
    for (const auto& entry : fs::recursive_directory_iterator(path, ec))
      fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path, ec);
  }
  // A copy of `source` in the folder, under the same name.
  std::filesystem::path CopyIn(const std::filesystem::path& source) const {
    const std::filesystem::path copy = path / source.filename();
    std::filesystem::copy_file(source, copy);
    return copy;
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  std::filesystem::path path;
};

// The whole content of a file, which must exist.
inline std::vector<uint8_t> ReadBytes(const std::filesystem::path& file) {
  std::vector<uint8_t> bytes;
  std::error_code ec;
  EXPECT_TRUE(ReadWholeFile(file, 1 << 24, bytes, ec)) << file << ": " << ec.message();
  return bytes;
}

// A full disk for as long as it lives: this process may not write a file past `bytes`, so a save
// fails the way it does on a full disk, whoever runs the test (root ignores folder permissions).
struct FileSizeLimit {
  explicit FileSizeLimit(rlim_t bytes) {
    ::signal(SIGXFSZ, SIG_IGN);  // a write past the limit fails with EFBIG instead of ending the test
    ::getrlimit(RLIMIT_FSIZE, &old_);
    rlimit limited = old_;
    limited.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &old_); }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
};

}  // namespace rs
