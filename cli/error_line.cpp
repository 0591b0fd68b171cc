/*
 * Flattens a message to one line and prints it on stderr behind the program's name and the
 * command, if any.
 */
#include "error_line.h"

#include <cstdio>

namespace rs::cli {

std::string OneLine(std::string_view text) {
  std::string line;
  bool breakPending = false;
  for (const char c : text) {
    if (c == '\r' || c == '\n') {
      // Stays false while the line is empty, so leading breaks add nothing and back() below has a
      // character to read.
      breakPending = !line.empty();
      continue;
    }
    if (breakPending && line.back() != ' ' && c != ' ') line += ' ';
    breakPending = false;
    line += c;
  }
  return line;
}

void PrintError(std::string_view command, std::string_view message) {
  std::fprintf(stderr, "ravelstone-sim%s%.*s: %s\n", command.empty() ? "" : " ",
               static_cast<int>(command.size()), command.data(), OneLine(message).c_str());
}

}  // namespace rs::cli
