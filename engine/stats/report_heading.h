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

// The files of the game as the summary and bankroll graph reports list them; a line that does not
// apply is empty.
struct ReportFiles {
  std::string game;      // "Game File:  " + the game's file or "untitled"
  std::string autoBet;   // "Auto-Bet File:  " + the program's file or "untitled", while auto-betting is on
  std::string diceRoll;  // "Dice Roll File:  " + the file + "  < playback >" or "  < recording >"
};

ReportFiles ReportFileLines(const Session& s);

// rolls + " rolls @ " + RollsPerHour + " rolls/hr = " + the hours with "#,#.00;-#;0" + " sim hrs".
std::string RollsAndHoursLine(const Session& s);

}  // namespace rs
