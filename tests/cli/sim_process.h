// Runs the built ravelstone-sim with arguments and hands back its exit status and both outputs, for
// the tests of every subcommand.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "temp_folder.h"

namespace rs::cli_test {

struct SimOutput {
  int exitCode = -1;
  std::string out;
  std::string err;
};

inline std::string ShellQuoted(const std::string& arg) {
  std::string quoted = "'";
  for (const char c : arg) {
    if (c == '\'')
      quoted += "'\\''";
    else
      quoted += c;
  }
  return quoted + "'";
}

inline std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Stdin is empty and both outputs are files, so the program sees no terminal. A launcher, such as
// mpirun with its options, starts the program when one is given.
inline SimOutput RunSim(const std::vector<std::string>& args, const std::vector<std::string>& launcher = {}) {
  TempFolder folder;
  std::string command;
  for (const std::string& word : launcher)
    command += ShellQuoted(word) + " ";
  command += ShellQuoted(RAVELSTONE_SIM);
  for (const std::string& arg : args)
    command += " " + ShellQuoted(arg);
  const std::filesystem::path out = folder.path / "out.txt";
  const std::filesystem::path err = folder.path / "err.txt";
  command += " </dev/null >" + ShellQuoted(out.string()) + " 2>" + ShellQuoted(err.string());
  const int status = std::system(command.c_str());
  SimOutput result;
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  result.out = ReadText(out);
  result.err = ReadText(err);
  return result;
}

inline void WriteText(const std::filesystem::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

// A dice roll file of the given rolls, one byte each: the second die times 32 plus the first times 4.
inline std::string WriteDiceFile(const std::filesystem::path& file,
                                 std::initializer_list<std::pair<int, int>> rolls) {
  std::string bytes;
  for (const auto& [one, two] : rolls)
    bytes += static_cast<char>(two * 32 + one * 4);
  WriteText(file, bytes);
  return file.string();
}

// A file of the source tree's fixtures.
inline std::string Fixture(const std::string& relative) {
  return (std::filesystem::path(RAVELSTONE_SOURCE_DIR) / "tests/fixtures" / relative).string();
}

}  // namespace rs::cli_test
