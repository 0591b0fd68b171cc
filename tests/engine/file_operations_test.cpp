/*
 * Checks copying, renaming, deleting and comparing files on real files in a temporary folder. Each
 * refusal is tested for its error code and for what it must leave untouched, and several tests end
 * by listing the folder, so a stray or missing file shows up as well.
 */
#include "platform/file_operations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/records.h"
#include "temp_folder.h"

namespace rs {
namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

class FileOperations : public ::testing::Test {
 protected:
  // The local `ec` hides the member, so preparing a file cannot alter the error code a test is
  // about to check.
  fs::path Write(const std::string& name, const Bytes& bytes) {
    const fs::path path = temp.path / name;
    std::error_code ec;
    EXPECT_TRUE(ReplaceFile(path, bytes, ec)) << ec.message();
    return path;
  }
  // Sorted because a directory is listed in no particular order.
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(temp.path))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  TempFolder temp;
  std::error_code ec;
};

TEST_F(FileOperations, CopyReplacesTheTargetAndNeverItsOwnSource) {
  // The bytes run through all 256 values before repeating, and the size is far above that of the
  // old two-byte target, so a cut or misplaced block would show.
  Bytes big(200000);
  for (size_t i = 0; i < big.size(); ++i)
    big[i] = static_cast<uint8_t>(i * 7);
  const fs::path source = Write("source.rol", big);
  const fs::path target = Write("target.rol", {9, 9});
  ASSERT_TRUE(CopyProgramFile(source, target, ec)) << ec.message();
  EXPECT_EQ(ReadBytes(target), big);
  ASSERT_TRUE(CopyProgramFile(source, temp.path / "new.rol", ec)) << ec.message();
  EXPECT_EQ(ReadBytes(temp.path / "new.rol"), big);

  fs::create_directory(temp.path / "sub");
  // The same file under another spelling. Opening it for writing first would empty the source, so
  // its bytes are checked afterwards.
  EXPECT_FALSE(CopyProgramFile(source, temp.path / "sub" / ".." / "source.rol", ec));
  EXPECT_EQ(ec, make_error_code(FileError::SameFile));
  EXPECT_EQ(ReadBytes(source), big);

  EXPECT_FALSE(CopyProgramFile(temp.path / "absent.rol", target, ec));
  EXPECT_EQ(ec, std::errc::no_such_file_or_directory);
  EXPECT_FALSE(CopyProgramFile(temp.path / "sub", target, ec));
  EXPECT_EQ(ec, std::errc::is_a_directory);
  EXPECT_EQ(ReadBytes(target), big);
  EXPECT_EQ(Names(), (std::vector<std::string>{"new.rol", "source.rol", "sub", "target.rol"}));
}

TEST_F(FileOperations, RenameNeverReplacesAnotherFile) {
  const fs::path from = Write("game.bak", {1});
  const fs::path taken = Write("game.crp", {2});
  EXPECT_FALSE(RenameProgramFile(from, taken, ec));
  EXPECT_EQ(ec, std::errc::file_exists);
  EXPECT_EQ(ReadBytes(taken), Bytes{2});
  ASSERT_TRUE(RenameProgramFile(from, temp.path / "other.crp", ec)) << ec.message();
  EXPECT_EQ(Names(), (std::vector<std::string>{"game.crp", "other.crp"}));
  // The rename before this moved the source away, so its old name is gone.
  EXPECT_FALSE(RenameProgramFile(from, temp.path / "again.crp", ec));
  EXPECT_EQ(ec, std::errc::no_such_file_or_directory);
}

TEST_F(FileOperations, DeleteRemovesFilesOnly) {
  const fs::path file = Write("old.crp", {1});
  fs::create_directory(temp.path / "folder.crp");
  EXPECT_FALSE(DeleteProgramFile(temp.path / "folder.crp", ec));
  EXPECT_EQ(ec, std::errc::is_a_directory);
  EXPECT_FALSE(DeleteProgramFile(temp.path / "absent.crp", ec));
  EXPECT_EQ(ec, std::errc::no_such_file_or_directory);
  ASSERT_TRUE(DeleteProgramFile(file, ec)) << ec.message();
  EXPECT_EQ(Names(), std::vector<std::string>{"folder.crp"});
}

TEST_F(FileOperations, SameFileHoweverItIsSpelled) {
  const fs::path file = Write("rolls.rol", {1});
  fs::create_directory(temp.path / "sub");
  fs::create_symlink(file, temp.path / "sub" / "link.rol");
  EXPECT_TRUE(SameFile(file, temp.path / "sub" / ".." / "rolls.rol"));
  EXPECT_TRUE(SameFile(file, temp.path / "sub" / "link.rol"));
  // Neither path exists, so there is no file to compare and the spelling has to decide once the
  // "." is removed.
  EXPECT_TRUE(SameFile(temp.path / "gone.rol", temp.path / "." / "gone.rol"));
  // Expects a file system that tells upper from lower case.
  EXPECT_FALSE(SameFile(file, temp.path / "ROLLS.rol"));
  EXPECT_FALSE(SameFile(file, temp.path / "sub"));
}

}  // namespace
}  // namespace rs
