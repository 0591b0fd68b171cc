// The first line of a printed report: what was printed, for which game, after how many rolls and when.
#pragma once

#include <string>
#include <string_view>

#include "platform/number_format.h"
#include "session.h"

namespace rs {

// The game's file, or "untitled game" for a game that has none.
std::string ReportGameName(const Session& s);

// what + the game + " at " + rolls + " rolls.  " + the medium date + ", " + the time, as in
// "Ravelstone: untitled game at 12 rolls.  07-Mar-26, 3:05:09 PM".
std::string ReportHeading(std::string_view what, const Session& s, const CivilTime& now);

// The heading most reports print first: "Ravelstone: " + the rest of ReportHeading.
std::string ReportTitleLine(const Session& s, const CivilTime& now);

}  // namespace rs
