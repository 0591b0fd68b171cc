// What the tests that write files share: a fresh folder under the system's temporary folder,
// removed with everything in it (read-only entries too) when the test ends, and reading a file back.
#pragma once

#include <stdlib.h>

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

}  // namespace rs
