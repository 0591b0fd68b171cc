#include "stats/report_heading.h"

namespace rs {

std::string ReportGameName(const Session& s) {
  return s.game.CurrentGameFile.empty() ? std::string("untitled game") : s.game.CurrentGameFile;
}

std::string ReportHeading(std::string_view what, const Session& s, const CivilTime& now) {
  std::string line(what);
  line += ReportGameName(s);
  line += " at ";
  line += std::to_string(s.stats.RollCount[0]);
  line += " rolls.  ";
  line += FormatPrintedAt(now);
  return line;
}

std::string ReportTitleLine(const Session& s, const CivilTime& now) {
  return ReportHeading("Ravelstone: ", s, now);
}

}  // namespace rs
