/*
 * Checks where the program finds its data and asset folders and that the data folder can be made.
 * The sources are passed in as plain values, so the order of precedence is tested without touching
 * the real environment. Assets and creation depend on the disk and use a temporary folder.
 */
#include "game/folders.h"

#include <gtest/gtest.h>

#include <fstream>

#include "temp_folder.h"

namespace rs {
namespace {

namespace fs = std::filesystem;

using Text = std::optional<std::string>;

// An empty optional means the setting is absent, while "" is a setting given as empty; the table
// below expects both to be passed over for the data folder.
FolderSources Sources(Text option, Text ravelstoneHome, Text xdg, Text home, fs::path executable = {}) {
  FolderSources sources;
  sources.dataDirOption = std::move(option);
  sources.ravelstoneHome = std::move(ravelstoneHome);
  sources.xdgDataHome = std::move(xdg);
  sources.home = std::move(home);
  sources.executable = std::move(executable);
  return sources;
}

TEST(FoldersTest, DataFolderFollowsOptionThenEnvironment) {
  const struct {
    const char* name;
    FolderSources sources;
    fs::path expected;
  } cases[] = {
      {"option first", Sources("/opt/d", "/r", "/x", "/h"), "/opt/d"},
      {"RAVELSTONE_HOME next", Sources({}, "/r", "/x", "/h"), "/r"},
      {"XDG_DATA_HOME next", Sources({}, {}, "/x", "/h"), "/x/ravelstone"},
      {"relative XDG_DATA_HOME ignored", Sources({}, {}, "rel", "/h"), "/h/.local/share/ravelstone"},
      {"empty option ignored", Sources("", {}, {}, "/h"), "/h/.local/share/ravelstone"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ResolveFolders(c.sources).data, c.expected) << c.name;
}

TEST(FoldersTest, AssetsComeFromAnInstalledShareFolderElseTheSources) {
  TempFolder prefix;
  fs::create_directories(prefix.path / "bin");
  const fs::path program = prefix.path / "bin" / "ravelstone";
  EXPECT_EQ(ResolveFolders(Sources({}, {}, {}, "/h", program)).assets,
            fs::path(RAVELSTONE_SOURCE_DIR) / "assets");
  // The same call now gives another answer: once "share/ravelstone" exists beside the program's
  // "bin" folder, it is preferred to the source tree.
  fs::create_directories(prefix.path / "share" / "ravelstone");
  EXPECT_EQ(ResolveFolders(Sources({}, {}, {}, "/h", program)).assets, prefix.path / "share" / "ravelstone");
}

TEST(FoldersTest, DataFolderIsCreatedOnFirstUse) {
  TempFolder root;
  Folders folders;
  folders.data = root.path / "a" / "b";
  std::error_code ec;
  EXPECT_TRUE(EnsureDataFolder(folders, ec));
  EXPECT_TRUE(fs::is_directory(folders.data));
  fs::remove_all(folders.data);
  // A file in the folder's place cannot be turned into a folder, so the call must fail and set the
  // error.
  std::ofstream(folders.data) << "a file where the folder should be";
  EXPECT_FALSE(EnsureDataFolder(folders, ec));
  EXPECT_TRUE(ec);
}

}  // namespace
}  // namespace rs
