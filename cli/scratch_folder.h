// The private folders of a run under the system's temporary folder: removed with everything in them
// when the run is done, and also by the signal that ends the program at once, so that no way out
// leaves the recording so far or the copies of the player's files behind.
#pragma once

#include <filesystem>
#include <system_error>

namespace rs::cli {

class ScratchFolder {
 public:
  ScratchFolder() = default;
  ScratchFolder(ScratchFolder&& other) noexcept;
  ScratchFolder& operator=(ScratchFolder&& other) noexcept;
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  ~ScratchFolder();

  // A new empty folder; on failure path() is empty and ec says why.
  static ScratchFolder Make(std::error_code& ec);

  const std::filesystem::path& path() const { return path_; }

 private:
  void Remove();

  std::filesystem::path path_;
};

// Removes every scratch folder that still exists; for the last moments of the program.
void RemoveEveryScratchFolder();

}  // namespace rs::cli
