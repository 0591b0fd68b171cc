// The file window without its controls: every file choice of the program goes through it. The
// caller sets a caption and a pattern; the caption alone decides what OK does (load, save, copy,
// delete, or hand the chosen path to the calling window). The window's answer is OK (1) when the
// operation was done or the path chosen, Cancel (2) otherwise, and reaches the caller in MsgAnswer
// when the window closes. The auto-bet operations keep the auto-bet editor's record in the session
// up to date (its file, AutoBetsChanged, AutoBetsUnsaved); the roll text follows the dice roll
// window's print options.
//
// Paths keep the case they were typed in, since the file system tells "Game.crp" from "game.crp".
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "table/message.h"

namespace rs {

struct Session;

// The captions, the operation each one selects.
namespace file_caption {
inline constexpr std::string_view kOpenGame = "Open Ravelstone Game File";
inline constexpr std::string_view kSaveGameAs = "Save Ravelstone Game File As";
inline constexpr std::string_view kDeleteGame = "Delete Ravelstone Game File";
inline constexpr std::string_view kOpenDiceRollFile = "Open Dice Roll File  or  Enter Name For A New File";
inline constexpr std::string_view kPasteDiceRollFile = "Paste From Dice Roll File";
inline constexpr std::string_view kCopyToDiceRollFile = "Copy To Dice Roll File";
inline constexpr std::string_view kCopyRollsToText = "Copy Rolls To Text File";
inline constexpr std::string_view kDeleteDiceRollFile = "Delete Dice Roll File";
inline constexpr std::string_view kOpenAutoBet = "Open Auto-Bet File";
inline constexpr std::string_view kPasteAutoBet = "Paste From Auto-Bet File";
inline constexpr std::string_view kSaveAutoBetAs = "Save Auto-Bet File As";
inline constexpr std::string_view kCopyToAutoBet = "Copy To Auto-Bet File";
inline constexpr std::string_view kCopyAutoBetToText = "Copy To Text File";
inline constexpr std::string_view kDeleteAutoBet = "Delete Auto-Bet File";
inline constexpr std::string_view kOpenStrategyText = "Open Strategy Text File";
inline constexpr std::string_view kSaveStrategyTextAs = "Save Strategy Text File As";
inline constexpr std::string_view kInsertWaveFile = "Insert Wave File";
inline constexpr std::string_view kSelectHotKeyFile = "Select Auto-Bet File for Hot-Key";
inline constexpr std::string_view kSchedulerGame = "Select Game File for Scheduler";
inline constexpr std::string_view kSchedulerDiceRoll = "Select Dice Roll File for Scheduler";
inline constexpr std::string_view kSchedulerAutoBet = "Select Auto-Bet File for Scheduler";
inline constexpr std::string_view kSchedulerSave = "Select Save File for Scheduler";
inline constexpr std::string_view kOpenSchedule = "Open Game Schedule File";
}  // namespace file_caption

enum class FileOperation : uint8_t {
  OpenGame,
  SaveGameAs,
  DeleteGame,
  OpenDiceRollFile,
  PasteDiceRollFile,
  CopyToDiceRollFile,
  CopyRollsToText,
  DeleteDiceRollFile,
  OpenAutoBet,
  PasteAutoBet,
  SaveAutoBetAs,
  CopyToAutoBet,
  CopyAutoBetToText,
  DeleteAutoBet,
  OpenStrategyText,  // an auto-bet program kept as strategy text, as the simulator reads it
  SaveStrategyTextAs,
  InsertWaveFile,
  SelectHotKeyFile,
  SchedulerGame,
  SchedulerDiceRoll,
  SchedulerAutoBet,
  SchedulerSave,
  OpenSchedule,
  None,  // a caption of no operation: OK just closes the window
};

FileOperation OperationOfCaption(std::string_view caption);
// The file list's pattern the callers use with the caption ("*.crp", "*.log;*.bet"); "*.*" for none.
std::string_view PatternOfCaption(std::string_view caption);

// One use of the window, from opening to closing.
struct FileWindowUse {
  std::string caption;
  std::string pattern;   // of the file list
  std::string folder;    // the folder list's folder
  std::string nameText;  // the name box
  int32_t helpTopic = 0;
  int16_t answer = msg::kAnswerCancel;

  // Built by each press of OK.
  std::string ChosenPath;
  std::string PatternExtension;  // the pattern's last four characters (".crp", ".bet")
  std::string ShownFolder;       // the folder, ending in "/"
  bool NewFileAllowed = false;   // a missing file counts as an empty new one
  int64_t LoadResult = 0;        // the chosen file's length, or what a load reported
};

// What the caller reads after OK: the answer, and whether the window is still open.
struct FileWindowResult {
  int16_t answer = msg::kAnswerCancel;
  bool staysOpen = true;
};

// The window opens in LastFileFolder (the data folder the first time) with LastFileNameText in the
// name box, the answer Cancel, and the help topic of the pattern's extension.
FileWindowUse OpenFileWindow(Session& s, std::string caption, std::string pattern);

// ChosenPath from the name box: blanks trimmed, a name without a folder put into shownFolder, then
// completed with the pattern's extension: "abc." and "abc" become "abc.crp", "abc.txt" becomes
// "abc.txt.crp"; with "*.log;*.bet" a ".log" or ".bet" name stays (extensions compared without
// regard to case).
std::string ChooseFilePath(std::string_view nameText, std::string_view shownFolder, std::string_view pattern);

// The OK command: the chosen path, then the caption's operation. Questions answered No, a file its
// loader refused and any failure (shown in the file-name error notice) keep the window open; when
// it closes, CloseFileWindow has run.
FileWindowResult PressFileWindowOk(Session& s, FileWindowUse& use);

// The file list: the names of the files in folder that match one of the pattern's ";"-separated
// wildcards ("*" any run of characters, "?" one character; letter case ignored, as for the
// extension of a typed name), sorted.
std::vector<std::string> ListFolderFiles(const std::filesystem::path& folder, std::string_view pattern,
                                         std::error_code& ec);

// The folder list: the folders inside folder, sorted; hidden ones (a name beginning with ".") are
// left out, as the platform's file managers do.
std::vector<std::string> ListSubfolders(const std::filesystem::path& folder, std::error_code& ec);

// Typing in the name box: every listed file whose name begins with the typed text (letter case
// ignored), in list order, is scrolled to the top row when it lies above the top row or more than
// 12 rows below it. Rows count from 0; the new top row.
int TopRowAfterTyping(const std::vector<std::string>& names, int topRow, std::string_view typed);

// A place (the platform's drive) or folder that cannot be shown: the error recorded with the place
// "Form File Drive Change" and "Drive Error." told; the window goes back to the folder it showed.
void FileWindowDriveFailed(Session& s, const std::error_code& ec);

// Cancel and the system close command: the answer Cancel, and the window closes.
void CancelFileWindow(Session& s, FileWindowUse& use);

// Remembers the folder and the name text for the next opening and leaves the window's answer in
// MsgAnswer, where questions asked inside the window left theirs.
void CloseFileWindow(Session& s, const FileWindowUse& use);

}  // namespace rs
