/*
 * Copies, renames and deletes single files, checking what stands at the paths before changing
 * anything. Copy and rename first require a regular source file and then ask SameFile about the
 * target; delete looks at its path alone. Refusals go through Refuse, which sets ec and returns
 * false in one step.
 */
#include "platform/file_operations.h"

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/records.h"

namespace rs {

namespace fs = std::filesystem;

namespace {

constexpr int64_t kCopyChunkBytes = 64 * 1024;

bool Refuse(std::error_code& ec, std::error_code why) {
  ec = why;
  return false;
}

// A regular file (followed through links) at path, else ec says what is there instead.
bool IsRegularFile(const fs::path& path, std::error_code& ec) {
  std::error_code probe;
  const fs::file_status status = fs::status(path, probe);
  // The probe's own error is preferred when there is one, as it says more than a plain missing
  // file.
  if (!fs::exists(status))
    return Refuse(ec, probe ? probe : std::make_error_code(std::errc::no_such_file_or_directory));
  if (fs::is_directory(status)) return Refuse(ec, std::make_error_code(std::errc::is_a_directory));
  if (!fs::is_regular_file(status)) return Refuse(ec, std::make_error_code(std::errc::invalid_argument));
  return true;
}

}  // namespace

bool SameFile(const fs::path& a, const fs::path& b) {
  std::error_code ec;
  // This asks the file system and needs files that exist. When it can't confirm a match, the
  // normalised absolute names are compared instead, and a name that can't be resolved counts as
  // different.
  if (fs::equivalent(a, b, ec)) return true;
  std::error_code ecA, ecB;
  const fs::path left = fs::weakly_canonical(fs::absolute(a, ecA), ecA);
  const fs::path right = fs::weakly_canonical(fs::absolute(b, ecB), ecB);
  return !ecA && !ecB && left == right;
}

bool CopyProgramFile(const fs::path& from, const fs::path& to, std::error_code& ec) {
  ec.clear();
  if (!IsRegularFile(from, ec)) return false;
  if (SameFile(from, to)) return Refuse(ec, FileError::SameFile);
  RandomAccessFile in;
  if (!in.Open(from, RandomAccessFile::Mode::Read, ec)) return false;
  const int64_t size = in.Size(ec);
  if (ec) return false;
  AtomicFileWriter out;
  if (!out.Open(to, ec)) return false;
  // No larger than the file needs. A file of 150000 bytes goes in parts of 65536, 65536 and 18928;
  // an empty one skips the loop and is still committed.
  std::vector<uint8_t> chunk(static_cast<size_t>(std::min(size, kCopyChunkBytes)));
  for (int64_t done = 0; done < size;) {
    const auto n = static_cast<size_t>(std::min(kCopyChunkBytes, size - done));
    const std::span<uint8_t> part(chunk.data(), n);
    if (!in.ReadAt(done, part, ec) || !out.Write(part, ec)) return false;
    done += static_cast<int64_t>(n);
  }
  // The target is replaced last, after the source has closed without error.
  return in.Close(ec) && out.Commit(ec);
}

bool RenameProgramFile(const fs::path& from, const fs::path& to, std::error_code& ec) {
  ec.clear();
  if (!IsRegularFile(from, ec)) return false;
  if (SameFile(from, to)) return true;
  std::error_code probe;
  // Looks at the name without following a link, so even a link to a missing file counts as taken.
  // Without this check the rename could replace an existing file.
  if (fs::exists(fs::symlink_status(to, probe)))
    return Refuse(ec, std::make_error_code(std::errc::file_exists));
  fs::rename(from, to, ec);
  return !ec;
}

bool DeleteProgramFile(const fs::path& path, std::error_code& ec) {
  ec.clear();
  std::error_code probe;
  // Here too a link is judged as itself: a broken link can be deleted, and deleting a link leaves
  // its target alone.
  const fs::file_status status = fs::symlink_status(path, probe);
  if (!fs::exists(status))
    return Refuse(ec, probe ? probe : std::make_error_code(std::errc::no_such_file_or_directory));
  if (fs::is_directory(status)) return Refuse(ec, std::make_error_code(std::errc::is_a_directory));
  fs::remove(path, ec);
  return !ec;
}

}  // namespace rs
