// Text files made from the program's own data: the selected rolls of the dice roll file, and the
// selected auto-bet lines as the list shows them. Each line ends in a carriage return and a line
// feed ("\r\n"). The file is written beside its target and renamed over it when whole.
#pragma once

#include <filesystem>
#include <system_error>

#include "automation/lines.h"

namespace rs {

struct Session;

// The two print options of the dice roll window that also shape the text of rolls.
struct RollTextOptions {
  bool PrintRollNumbers = false;  // each line starts with the roll's count, from 1
  bool PrintDicePair = false;     // "(" DieOne "-" DieTwo ")" instead of a plain "-"
};

// One line per selected roll (the records between NextRollRecord and RollMark, cut to the file):
// the count, the dice or "-", the total, then "H" for a hard 4, 6, 8 or 10; every number with a
// blank before and after it (" 1 ( 2 - 2 ) 4 H").
bool ExportRollsAsText(Session& s, const std::filesystem::path& path, const RollTextOptions& options,
                       std::error_code& ec);

// The display text of every selected line, in list order.
bool ExportAutoBetLinesAsText(const AutoBet& program, const std::filesystem::path& path, std::error_code& ec);

}  // namespace rs
