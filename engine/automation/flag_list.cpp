/*
 * Builds the text rows for the auto-bet flags, for the window and for print, and writes new states
 * into the flags picked by row. Both kinds of list take their rows from FlagRowText, so a flag
 * reads the same in each.
 */
#include "automation/flag_list.h"

#include "session.h"
#include "stats/report_heading.h"

namespace rs {

std::string FlagRowText(const AutoBetFlag& flag) {
  return flag.name + (FlagIsTrue(flag.FlagState) ? " - True" : " - False");
}

void SetFlags(std::vector<AutoBetFlag>& flags, std::span<const int> selectedRows, FlagSetting setting) {
  for (const int row : selectedRows) {
    if (row < 0 || row >= static_cast<int>(flags.size())) continue;
    AutoBetFlag& flag = flags[static_cast<size_t>(row)];
    // Rows are handled one after another, so a row given twice under Toggle flips twice. A flag in
    // state 11 that is set to True goes back to state 1.
    const bool on =
        setting == FlagSetting::True || (setting == FlagSetting::Toggle && !FlagIsTrue(flag.FlagState));
    flag.FlagState = on ? flag_state::kTurnedTrue : flag_state::kFalse;
  }
}

std::vector<std::string> FlagPrintLines(const Session& s, const CivilTime& now) {
  const std::string file = s.autoBetEditor.CurrentAutoBetFile.empty()
                               ? std::string("untitled")
                               : s.autoBetEditor.CurrentAutoBetFile.string();
  std::vector<std::string> lines = {ReportTitleLine(s, now), "", "Flag values for Auto-Bet file: " + file,
                                    std::string(43, '_')};
  for (const AutoBetFlag& flag : s.autoBetRun.flags)
    lines.push_back(FlagRowText(flag));
  return lines;
}

}  // namespace rs
