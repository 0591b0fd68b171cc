// What every reader's fuzz target shares: the input written as a file in a private folder, and a
// fresh game whose data folder is that folder, so nothing outside it is read back or written.
#pragma once

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/headless_frontend.h"
#include "session.h"

namespace rs::fuzz {

inline const std::filesystem::path& Folder() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "ravelstone-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) ::abort();
    return std::filesystem::path(pattern);
  }();
  return folder;
}

// Leftovers of the last input (a converted file, a ".bak") would change what the next one reads.
inline std::filesystem::path WriteInput(const uint8_t* data, size_t size, const char* name) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(Folder(), ec))
    std::filesystem::remove_all(entry.path(), ec);
  const std::filesystem::path path = Folder() / name;
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return path;
}

struct Game {
  HeadlessFrontend frontend;
  Session session{frontend};
  Game() {
    session.folders.data = Folder();
    session.folders.assets = Folder();
  }
};

}  // namespace rs::fuzz
