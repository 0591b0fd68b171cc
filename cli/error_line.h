// Every error of the simulator is one line on stderr, which scripts and logs take as one record: the
// engine's messages, written for a window, have their line breaks joined.
#pragma once

#include <string>
#include <string_view>

namespace rs::cli {

// The lines of `text` (separated by CR, LF or both, blank ones dropped) joined by one blank.
std::string OneLine(std::string_view text);

// "ravelstone-sim <command>: <message>" on one line of stderr; "ravelstone-sim: <message>" without
// a command.
void PrintError(std::string_view command, std::string_view message);

}  // namespace rs::cli
