// Where the program finds its files: read-only assets (help, sounds, example strategies) from the
// install's share folder or the source tree, and the player's own files ("default.crp",
// "default.bet", "active.tmp", "copyfile.rll", "HotKeys.dta") in a writable data folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace rs {

struct Folders {
  std::filesystem::path assets;
  std::filesystem::path data;
};

// What decides the folders, gathered by the program's entry point.
struct FolderSources {
  std::optional<std::string> dataDirOption;   // --data-dir
  std::optional<std::string> ravelstoneHome;  // RAVELSTONE_HOME
  std::optional<std::string> xdgDataHome;     // XDG_DATA_HOME
  std::optional<std::string> home;            // HOME
  std::filesystem::path executable;           // the running program, to find an installed share folder
};

// The sources as this process sees them: the environment and the given executable path.
FolderSources FolderSourcesFromEnvironment(std::optional<std::string> dataDirOption,
                                           const std::filesystem::path& executable);

// --data-dir, else RAVELSTONE_HOME, else $XDG_DATA_HOME/ravelstone, else ~/.local/share/ravelstone;
// assets from <prefix>/share/ravelstone beside an installed program, else the source tree's assets/.
Folders ResolveFolders(const FolderSources& sources);

// Creates the data folder on first use; false with ec set when it cannot be made.
bool EnsureDataFolder(const Folders& folders, std::error_code& ec);

}  // namespace rs
