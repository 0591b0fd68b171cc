/*
 * Turns the command-line option, the environment and the executable's path into the two folders,
 * first gathering the sources, then choosing from them, and creating the data folder only in a
 * separate last step.
 */
#include "game/folders.h"

#include <cstdlib>

namespace rs {

namespace fs = std::filesystem;

namespace {

// A variable set to nothing counts as unset, so the next source gets its turn.
std::optional<std::string> Environment(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr || *value == '\0') return std::nullopt;
  return std::string(value);
}

bool Given(const std::optional<std::string>& value) {
  return value.has_value() && !value->empty();
}

fs::path DataFolder(const FolderSources& sources) {
  if (Given(sources.dataDirOption)) return *sources.dataDirOption;
  if (Given(sources.ravelstoneHome)) return *sources.ravelstoneHome;
  // The XDG rules ignore a relative XDG_DATA_HOME.
  if (Given(sources.xdgDataHome) && fs::path(*sources.xdgDataHome).is_absolute())
    return fs::path(*sources.xdgDataHome) / "ravelstone";
  if (Given(sources.home)) return fs::path(*sources.home) / ".local" / "share" / "ravelstone";
  // Relative, so the data folder then depends on the working directory.
  return fs::path(".ravelstone");
}

fs::path AssetsFolder(const FolderSources& sources) {
  if (!sources.executable.empty()) {
    std::error_code ec;
    // Two steps up from the program: "/usr/bin/x" gives "/usr/share/ravelstone". A bare "x" gives
    // the relative "share/ravelstone".
    const fs::path installed = sources.executable.parent_path().parent_path() / "share" / "ravelstone";
    // With ec passed, a folder that cannot be examined counts as absent instead of throwing.
    if (fs::is_directory(installed, ec)) return installed;
  }
  return fs::path(RAVELSTONE_SOURCE_ASSETS);
}

}  // namespace

FolderSources FolderSourcesFromEnvironment(std::optional<std::string> dataDirOption,
                                           const fs::path& executable) {
  FolderSources sources;
  sources.dataDirOption = std::move(dataDirOption);
  sources.ravelstoneHome = Environment("RAVELSTONE_HOME");
  sources.xdgDataHome = Environment("XDG_DATA_HOME");
  sources.home = Environment("HOME");
  sources.executable = executable;
  return sources;
}

Folders ResolveFolders(const FolderSources& sources) {
  Folders folders;
  folders.assets = AssetsFolder(sources);
  folders.data = DataFolder(sources);
  return folders;
}

bool EnsureDataFolder(const Folders& folders, std::error_code& ec) {
  ec.clear();
  fs::create_directories(folders.data, ec);
  // The result of create_directories is also false when the folder already exists, so ec alone
  // decides success.
  return !ec;
}

}  // namespace rs
