/*
 * Makes temporary folders, each owned by one object that deletes it when destroyed. A registry
 * shared by the whole process lists the folders that exist, so that one call can remove them all.
 */
#include "scratch_folder.h"

#include <stdlib.h>

#include <cerrno>
#include <mutex>
#include <set>
#include <string>
#include <utility>

namespace rs::cli {
namespace {

namespace fs = std::filesystem;

struct Registry {
  std::mutex lock;
  std::set<fs::path> folders;
};

Registry& Folders() {
  static Registry registry;
  return registry;
}

}  // namespace

ScratchFolder ScratchFolder::Make(std::error_code& ec) {
  ScratchFolder folder;
  std::string pattern = (fs::temp_directory_path(ec) / "ravelstone-sim-XXXXXX").string();
  if (ec) return folder;
  Registry& registry = Folders();
  // Held across both creating and registering the folder, so that RemoveEveryScratchFolder cannot
  // run in between and miss it.
  const std::lock_guard guard(registry.lock);
  if (::mkdtemp(pattern.data()) == nullptr) {
    ec = std::error_code(errno, std::generic_category());
    return folder;
  }
  folder.path_ = pattern;
  registry.folders.insert(folder.path_);
  return folder;
}

// The source is left with an empty path, so its destructor removes nothing.
ScratchFolder::ScratchFolder(ScratchFolder&& other) noexcept : path_(std::exchange(other.path_, {})) {}

ScratchFolder& ScratchFolder::operator=(ScratchFolder&& other) noexcept {
  if (this != &other) {
    Remove();
    path_ = std::exchange(other.path_, {});
  }
  return *this;
}

ScratchFolder::~ScratchFolder() {
  Remove();
}

// Does nothing for an empty path. The folder stays registered until its deletion has been tried.
void ScratchFolder::Remove() {
  if (path_.empty()) return;
  std::error_code ignored;
  fs::remove_all(path_, ignored);
  Registry& registry = Folders();
  const std::lock_guard guard(registry.lock);
  registry.folders.erase(path_);
  path_.clear();
}

void RemoveEveryScratchFolder() {
  Registry& registry = Folders();
  const std::lock_guard guard(registry.lock);
  std::error_code ignored;
  for (const fs::path& folder : registry.folders)
    fs::remove_all(folder, ignored);
  registry.folders.clear();
}

}  // namespace rs::cli
