// The program's own copy, rename and delete of whole files, each reporting failure in ec.
//
// A copy is written beside its target under a temporary name and renamed over it only when
// whole, so that copying onto an existing file never loses it part-way and a copy whose source is
// also its target is refused before anything is touched.
#pragma once

#include <filesystem>
#include <system_error>

namespace rs {

// Copies the file at from to to, replacing to when it exists; a copy of a file onto itself is
// refused with FileError::SameFile.
bool CopyProgramFile(const std::filesystem::path& from, const std::filesystem::path& to, std::error_code& ec);

// Gives the file at from the name to; an existing file of that name is not replaced (file_exists).
bool RenameProgramFile(const std::filesystem::path& from, const std::filesystem::path& to,
                       std::error_code& ec);

// Deletes the file at path; a missing file (no_such_file_or_directory) and a folder
// (is_a_directory) are refused.
bool DeleteProgramFile(const std::filesystem::path& path, std::error_code& ec);

// The same file, however the two paths spell it (".." steps, symbolic links, a missing file
// compared by its normalised name).
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b);

}  // namespace rs
