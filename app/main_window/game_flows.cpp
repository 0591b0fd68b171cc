/*
 * Runs the save, open, new and exit commands of a game, asking about unsaved work first. The two
 * save prompts return true when the command may go on and false when the player cancels or a
 * needed save does not happen; && chains them, so the first false ends the command before a game
 * is opened, reset or closed. The questions of a new game come afterwards and settle only what it
 * keeps.
 */
#include "main_window/game_flows.h"

#include <cctype>
#include <string>

#include "automation/auto_bet_editor.h"
#include "automation/auto_bet_file.h"
#include "automation/evaluate.h"
#include "dice/dice_roll_file.h"
#include "game/game_file.h"
#include "game/new_game.h"
#include "game/startup.h"
#include "main_window/table_commands.h"
#include "platform/help_topics.h"
#include "play/roll_engine.h"
#include "session.h"
#include "table/bet_messages.h"
#include "table/message.h"

namespace rs::app {
namespace {

// Yes, No and Cancel with the question icon, Yes the default.
constexpr int16_t kSaveQuestionFlags = msg::kYesNoDefaultYes + msg::kCancel;
constexpr const char* kSavePlace = "Crap Table menu Save";

// An empty string gives a blank line: {"A", "", "B"} becomes A, two separators, B. At the very
// start it adds nothing, because a separator is put in only once there is text.
std::string Lines(std::initializer_list<const char*> lines) {
  std::string text;
  for (const char* line : lines) {
    if (!text.empty()) text += kCR;
    text += line;
  }
  return text;
}

std::string FailureText(const std::filesystem::path& path, const std::error_code& ec) {
  return "The game could not be saved to" + std::string(1, kCR) + path.string() + std::string(1, kCR) +
         ec.message() + ".";
}

// Writes the game; a failure is recorded and told, and the game stays marked as changed.
bool WriteGame(rs::Session& s, GameFiles& files, const std::filesystem::path& path) {
  std::error_code ec;
  if (files.Save(s, path, ec)) return true;
  RecordError(s.errors, ec.message(), ec.value(), kSavePlace);
  ShowMessage(s, FailureText(path, ec), "Save Game", help_topic::kGameFiles, msg::kOk);
  return false;
}

// Asks only when a file is named but the recorder neither records nor plays. Yes rewinds the file
// for the new game; any other answer closes it.
void KeepDiceRollFile(rs::Session& s) {
  if (s.recorder.CurrentDiceRollFile.empty() || RecorderRecording(s) || RecorderPlaying(s)) return;
  const std::string text =
      "Although the dice roll recorder is turned off, would you like to keep the same Dice Roll File open?";
  if (ShowMessage(s, text, "Dice Roll File Present", help_topic::kDiceRollFiles, msg::kYesNoDefaultYes) ==
      msg::kAnswerYes)
    RewindDiceRollFile(s);
  else
    CloseDiceRollFile(s);
}

// With no lines there is nothing to ask. Any answer but Yes clears the list, even when it was
// never saved.
void KeepAutoBets(rs::Session& s) {
  if (s.autoBet.lines.empty()) return;
  const std::string listed = s.autoBetEditor.AutoBetsUnsaved
                                 ? Lines({"Although you didn't save your Auto-Bets",
                                          "to disk, they're still listed on the", "Auto-Bet screen."})
                                 : Lines({"Your Auto-Bets are still listed on", "the Auto-Bet screen."});
  const std::string text = listed + kCR + kCR + Lines({"Would you like to keep them with", "your new game?"});
  if (ShowMessage(s, text, "Auto-Bets Present", help_topic::kGameFiles, msg::kYesNoDefaultYes) ==
      msg::kAnswerYes) {
    // The kept program starts the new game as after the Auto-Bet window: initializing.
    if (s.run.AutoBetActive) RunInitializingAutoBet(s);
    return;
  }
  ClearAutoBets(s);
}

// Nothing is asked when the Auto-Bets are saved, or when the list is empty and the file is the
// default one; an emptied list under another file still leads to the question. No lets the command
// go on with the changes unsaved.
bool AutoBetSavePrompt(rs::Session& s, GameFiles& files) {
  const LineEditor& editor = s.autoBetEditor;
  if (!editor.AutoBetsUnsaved) return true;
  const bool defaultFile = IsDefaultAutoBetFile(editor.CurrentAutoBetFile);
  if (defaultFile && s.autoBet.lines.empty()) return true;
  const std::string text =
      Lines({"Your current logged Auto-Bets", "have not been saved.", "", "Do you want to save them now?"});
  const int16_t answer =
      ShowMessage(s, text, "Save Auto-Bets?", help_topic::kAutoBetFiles, kSaveQuestionFlags);
  if (answer == msg::kAnswerCancel) return false;
  if (answer != msg::kAnswerYes) return true;
  // A named file other than the default is written without a file choice, and its result decides
  // whether the command goes on.
  if (!editor.CurrentAutoBetFile.empty() && !defaultFile) return SaveAutoBetsTo(s, editor.CurrentAutoBetFile);
  // A cancelled file choice leaves the program unsaved but lets the command go on.
  files.SaveAutoBetsAs(s);
  return true;
}

bool GameSavePrompt(rs::Session& s, GameFiles& files) {
  if (!s.run.GameModified) return true;
  const std::string text =
      Lines({"Your current game has not been saved.", "", "Do you want to save it now?"});
  const int16_t answer = ShowMessage(s, text, "Save Game?", help_topic::kGameFiles, kSaveQuestionFlags);
  if (answer == msg::kAnswerCancel) return false;
  if (answer != msg::kAnswerYes) return true;
  // Unlike with the Auto-Bets, a cancelled file choice stops the command here, because
  // SaveGameAsCommand then returns false.
  return s.game.CurrentGameFile.empty() ? SaveGameAsCommand(s, files)
                                        : WriteGame(s, files, s.game.CurrentGameFile);
}

}  // namespace

bool SavePrompts(rs::Session& s, GameFiles& files) {
  return AutoBetSavePrompt(s, files) && GameSavePrompt(s, files);
}

bool SaveGameCommand(rs::Session& s, GameFiles& files) {
  // Handed over before any question, since SaveGameAsCommand asks about the Auto-Bets itself.
  if (s.game.CurrentGameFile.empty()) return SaveGameAsCommand(s, files);
  return AutoBetSavePrompt(s, files) && WriteGame(s, files, s.game.CurrentGameFile);
}

bool SaveGameAsCommand(rs::Session& s, GameFiles& files) {
  if (!AutoBetSavePrompt(s, files)) return false;
  const std::optional<std::filesystem::path> path = files.ChooseSaveAs(s);
  return path && WriteGame(s, files, *path);
}

bool OpenGameCommand(rs::Session& s, GameFiles& files) {
  return SavePrompts(s, files) && files.OpenGame(s);
}

void NewGameCommand(rs::Session& s, GameFiles& files) {
  if (!SavePrompts(s, files)) return;
  NewGame(s);
  FullRepaint(s);
  // The new game has already begun, so these questions offer no Cancel. The come-out call waits
  // until both are settled.
  KeepDiceRollFile(s);
  KeepAutoBets(s);
  PlayComingOutCall(s);
}

// EndProgram makes the last save. If that fails, the error is recorded and the player decides,
// with No as the default; the scratch files are removed here only once the answer is Yes, so a
// player who stays keeps them.
bool ExitCommand(rs::Session& s, GameFiles& files) {
  if (!SavePrompts(s, files)) return false;
  const ExitOutcome exit = EndProgram(s);
  if (exit.saved) return true;
  RecordError(s.errors, exit.error.message(), exit.error.value(), kSavePlace);
  const std::string text =
      FailureText(DefaultGameFile(s), exit.error) + kCR + kCR + "Do you want to exit anyway?";
  if (ShowMessage(s, text, "Save Game", help_topic::kGameFiles, msg::kYesNoDefaultNo) != msg::kAnswerYes)
    return false;
  RemoveScratchFiles(s);
  return true;
}

// Being minimised wins over the file name: the name appears only while the window is not
// minimised, and Hyper-Drive is mentioned only while it is.
std::string WindowCaption(const rs::Session& s, bool minimised) {
  if (minimised) return s.run.HyperDriveRunning ? "Ravelstone Hyper-Drive Active" : "Ravelstone";
  if (s.game.CurrentGameFile.empty()) return "Ravelstone";
  return "Ravelstone (" + s.game.CurrentGameFile + ")";
}

}  // namespace rs::app
