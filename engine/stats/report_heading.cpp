/*
 * Builds the text lines that head printed reports, reading the session without changing it. The
 * title line is the general heading with a fixed prefix, and the heading takes its game name from
 * the one function that covers a game with no file. Both the heading and the rolls-and-hours line
 * read entry 0 of RollCount, so they show the same total.
 */
#include "stats/report_heading.h"

#include "dice/dice_roll_file.h"
#include "stats/shown_figures.h"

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

ReportFiles ReportFileLines(const Session& s) {
  ReportFiles files;
  const std::string& game = s.game.CurrentGameFile;
  files.game = "Game File:  " + (game.empty() ? std::string("untitled") : game);
  if (s.run.AutoBetActive) {
    const std::string program = s.autoBetEditor.CurrentAutoBetFile.string();
    files.autoBet = "Auto-Bet File:  " + (program.empty() ? std::string("untitled") : program);
  }
  // Playback is tested first and picks the suffix, so it wins if both states hold; with neither,
  // diceRoll stays empty.
  const bool playing = RecorderPlaying(s);
  if (playing || RecorderRecording(s))
    files.diceRoll = "Dice Roll File:  " + s.recorder.CurrentDiceRollFile.string() +
                     (playing ? "  < playback >" : "  < recording >");
  return files;
}

std::string RollsAndHoursLine(const Session& s) {
  return std::to_string(s.stats.RollCount[0]) + " rolls @ " + std::to_string(s.stats.RollsPerHour) +
         " rolls/hr = " + FormatNumber(HoursPlayed(s.stats), "#,#.00;-#;0") + " sim hrs";
}

}  // namespace rs
