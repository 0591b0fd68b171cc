/*
 * Carries out the Auto-Bet window's commands on the session: clearing, saving, options, returning
 * and what follows the closing. AutoBetsUnsaved decides whether the save question is asked, while
 * AutoBetsChanged decides whether a snapshot is written and the initializing run offered.
 * ReturnFromAutoBets has to come before AfterAutoBetWindow, because the latter clears
 * AutoBetsChanged, which the former reads.
 */
#include "automation/auto_bet_editor.h"

#include <system_error>

#include "automation/auto_bet_file.h"
#include "automation/check.h"
#include "automation/codes.h"
#include "automation/evaluate.h"
#include "automation/program.h"
#include "platform/errors.h"
#include "platform/help_topics.h"
#include "platform/names.h"
#include "session.h"
#include "table/bet_messages.h"
#include "table/message.h"

namespace rs {
namespace {

constexpr int16_t kSaveQuestionFlags =
    (msg::kYes | msg::kNo | msg::kCancel | msg::kIcon3) + msg::kDefaultButtonUnit;
constexpr std::string_view kActiveSnapshot = "active.tmp";
constexpr std::string_view kReturnPlace = "Form Auto-Bet Return";
constexpr std::string_view kSavePlace = "Form Auto-Bet Menu Save";

// The lines of a message, each after the first on a line of its own.
std::string JoinLines(std::initializer_list<std::string_view> lines) {
  std::string out;
  bool first = true;
  for (const std::string_view line : lines) {
    // The break goes before each line but the first, so an empty string in the list shows as a
    // blank line.
    if (!first) out += kCR;
    out += line;
    first = false;
  }
  return out;
}

}  // namespace

std::vector<std::string> LabelNames(const AutoBet& program) {
  std::vector<std::string> names;
  for (const AutoBetLine& l : program.lines)
    if (l.kind == line_kind::kLabel) names.push_back(l.text);
  return names;
}

void NoteFlagNames(Session& s) {
  AddFlagNames(s.autoBet, s.autoBetRun.flags);
}

void ClearAutoBets(Session& s) {
  s.autoBet.lines.clear();
  s.autoBetRun.flags.clear();
  LineEditor& e = s.autoBetEditor;
  e.cursorLine = 1;
  e.anchorLine = 0;
  e.topLine = 1;
  e.lastFound = 0;
  e.CurrentAutoBetFile.clear();
  e.AutoBetsUnsaved = false;
  // Marked changed so that the next Return writes the empty program over the old snapshot;
  // AfterAutoBetWindow asks nothing while there are no lines.
  e.AutoBetsChanged = true;
  AutoBetProgramChanged(s);
}

bool IsDefaultAutoBetFile(const std::filesystem::path& file) {
  return SameName(file.filename().string(), "default.bet");
}

bool SaveAutoBetsTo(Session& s, const std::filesystem::path& path) {
  std::error_code ec;
  if (!SaveAutoBetFile(s.autoBet, path, false, ec)) {
    RecordError(s.errors, ec.message(), ec.value(), kSavePlace);
    ShowMessage(s,
                "The Auto-Bets could not be saved to" + std::string(1, kCR) + path.string() + kCR +
                    ec.message() + ".",
                "Save Auto-Bets", help_topic::kAutoBetFiles, msg::kOk);
    return false;
  }
  // Reached only after a successful write, so a failed save keeps the earlier file name and the
  // unsaved mark.
  s.autoBetEditor.CurrentAutoBetFile = path;
  s.autoBetEditor.AutoBetsUnsaved = false;
  return true;
}

int16_t AskToSaveAutoBets(Session& s) {
  // With nothing unsaved the answer is No, and no box is shown.
  if (!s.autoBetEditor.AutoBetsUnsaved) return msg::kAnswerNo;
  return ShowMessage(
      s, JoinLines({"Your current logged bets have not been saved.", "", "Do you want to save them now?"}),
      "Save Auto-Bets?", help_topic::kAutoBetFiles, kSaveQuestionFlags);
}

void SetShowSteps(Session& s, bool on) {
  s.autoBetRun.ShowSteps = on;
  s.run.GameModified = true;
}

bool AutoBetMessagesShown(const Session& s) {
  return (s.table.MessageFlags & category::kAutoBet) != 0;
}

void SetAutoBetMessagesShown(Session& s, bool on) {
  int16_t& flags = s.table.MessageFlags;
  // The operators work in int, hence the cast back. With the value 8, flags of 3 become 11 when
  // switched on and 3 again when switched off.
  flags = static_cast<int16_t>(on ? (flags | category::kAutoBet) : (flags & ~category::kAutoBet));
  s.run.GameModified = true;
}

void SetLineNumbersShown(Session& s, bool on) {
  s.windows.AutoBetLineNumbers = on;
  s.run.GameModified = true;
}

void SetAutoBetActive(Session& s, bool on) {
  s.run.AutoBetActive = on;
  s.autoBetEditor.AutoBetsChanged = true;
}

bool ReturnFromAutoBets(Session& s) {
  // A local copy, written back only once ConfirmReturn agrees, and only when it differs, because
  // SetAutoBetActive marks the program changed even for an equal value.
  bool box = s.run.AutoBetActive;
  if (!ConfirmReturn(s, s.autoBet, s.autoBetEditor, box)) return false;
  if (box != s.run.AutoBetActive) SetAutoBetActive(s, box);
  if (s.autoBetEditor.AutoBetsChanged && !s.folders.data.empty()) {
    std::error_code ec;
    // A failed snapshot is recorded but does not keep the window open. AutoBetsChanged stays set
    // for AfterAutoBetWindow.
    if (!SaveActiveSnapshot(s.autoBet, s.folders.data / kActiveSnapshot, ec))
      RecordError(s.errors, ec.message(), ec.value(), kReturnPlace);
  }
  return true;
}

void AfterAutoBetWindow(Session& s) {
  LineEditor& e = s.autoBetEditor;
  if (e.AutoBetsChanged && s.run.AutoBetActive && !s.autoBet.lines.empty()) {
    const std::string question =
        JoinLines({"Your Auto-Bets have changed, been edited, or the",
                   "Auto-Bet Check Box has been checked/re-checked.", "",
                   "Auto-Betting will begin now (BEFORE the dice roll)",
                   "in order to check and set any initial conditions.",
                   "However, you can bypass initializing if you wish",
                   "and begin/resume AFTER the dice roll.", "", "Would you like to bypass initializing?"});
    // The question is about bypassing, so No is the answer that starts the run.
    if (ShowMessage(s, question, "Auto-Bet", help_topic::kAutoBetting, msg::kYesNoDefaultYes) ==
        msg::kAnswerNo)
      RunInitializingAutoBet(s);
  }
  if (e.AutoBetsChanged) s.run.GameModified = true;
  // Cleared last, after both tests above have read it; a change marked during the initializing run
  // is forgotten with the rest.
  e.AutoBetsChanged = false;
}

std::string AutoBetLineNotice(const Session& s) {
  if (!s.run.AutoBetRunning) return {};
  return "Auto-Bet line #" + std::to_string(s.autoBetRun.AutoBetLineNumber);
}

}  // namespace rs
