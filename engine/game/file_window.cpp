/*
 * Carries out what the player asks of the file window: the window's caption selects a table row,
 * and the row says which names fit, how the file is checked and which operation runs.
 * OpenFileWindow fills a FileWindowUse from the remembered folder and name. PressFileWindowOk
 * completes the path, lets Carry check and run it, and then closes the window or keeps it open. An
 * operation reports through its Step and through ec, and a set ec counts as a failure whatever the
 * Step. LoadResult passes the length found by the check on to the overwrite question, so the check
 * has to run first.
 */
#include "game/file_window.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <system_error>
#include <utility>

#include "automation/auto_bet_editor.h"
#include "automation/auto_bet_file.h"
#include "automation/strategy_text.h"
#include "dice/dice_roll_file.h"
#include "game/game_file.h"
#include "game/text_exports.h"
#include "platform/errors.h"
#include "platform/file_operations.h"
#include "platform/help_topics.h"
#include "platform/number_format.h"
#include "platform/records.h"
#include "session.h"
#include "table/bet_messages.h"
#include "table/message.h"

namespace rs {

namespace {

namespace fs = std::filesystem;
namespace cap = file_caption;

constexpr std::string_view kAutoBetExtension = ".bet";

// How the existence check treats the chosen file.
enum class Check : uint8_t {
  None,      // the operation checks for itself
  Exists,    // a missing file is a failure
  MayBeNew,  // a missing file counts as an empty one
};

// The last four characters of the pattern double as the default extension, so the order of its
// parts matters: "*.log;*.bet" completes a bare name with .bet.
struct OperationRow {
  std::string_view caption;
  std::string_view pattern;
  Check check;
  FileOperation operation;
};

// The caption is the key, so captions must differ. The array size has to match the rows: a spare
// element would be value-initialised, and its empty caption would match a window without one.
constexpr std::array<OperationRow, 23> kOperations = {{
    {cap::kOpenGame, "*.crp", Check::None, FileOperation::OpenGame},
    {cap::kSaveGameAs, "*.crp", Check::MayBeNew, FileOperation::SaveGameAs},
    {cap::kDeleteGame, "*.crp", Check::Exists, FileOperation::DeleteGame},
    {cap::kOpenDiceRollFile, "*.rol", Check::MayBeNew, FileOperation::OpenDiceRollFile},
    {cap::kPasteDiceRollFile, "*.rol", Check::Exists, FileOperation::PasteDiceRollFile},
    {cap::kCopyToDiceRollFile, "*.rol", Check::MayBeNew, FileOperation::CopyToDiceRollFile},
    {cap::kCopyRollsToText, "*.txt", Check::MayBeNew, FileOperation::CopyRollsToText},
    {cap::kDeleteDiceRollFile, "*.rol", Check::Exists, FileOperation::DeleteDiceRollFile},
    {cap::kOpenAutoBet, "*.log;*.bet", Check::None, FileOperation::OpenAutoBet},
    {cap::kPasteAutoBet, "*.log;*.bet", Check::None, FileOperation::PasteAutoBet},
    {cap::kSaveAutoBetAs, "*.log;*.bet", Check::MayBeNew, FileOperation::SaveAutoBetAs},
    {cap::kCopyToAutoBet, "*.log;*.bet", Check::MayBeNew, FileOperation::CopyToAutoBet},
    {cap::kCopyAutoBetToText, "*.txt", Check::MayBeNew, FileOperation::CopyAutoBetToText},
    {cap::kDeleteAutoBet, "*.log;*.bet", Check::Exists, FileOperation::DeleteAutoBet},
    {cap::kOpenStrategyText, "*.txt", Check::Exists, FileOperation::OpenStrategyText},
    {cap::kSaveStrategyTextAs, "*.txt", Check::MayBeNew, FileOperation::SaveStrategyTextAs},
    {cap::kInsertWaveFile, "*.wav", Check::Exists, FileOperation::InsertWaveFile},
    {cap::kSelectHotKeyFile, "*.bet", Check::Exists, FileOperation::SelectHotKeyFile},
    {cap::kSchedulerGame, "*.crp", Check::Exists, FileOperation::SchedulerGame},
    {cap::kSchedulerDiceRoll, "*.rol", Check::Exists, FileOperation::SchedulerDiceRoll},
    {cap::kSchedulerAutoBet, "*.bet", Check::Exists, FileOperation::SchedulerAutoBet},
    {cap::kSchedulerSave, "*.crp", Check::Exists, FileOperation::SchedulerSave},
    {cap::kOpenSchedule, "*.scd", Check::None, FileOperation::OpenSchedule},
}};

// Compares captions exactly, letter case included. The pointer leads into the constant table and
// stays valid for the whole run.
const OperationRow* FindRow(std::string_view caption) {
  const auto row = std::find_if(kOperations.begin(), kOperations.end(),
                                [caption](const OperationRow& r) { return r.caption == caption; });
  return row == kOperations.end() ? nullptr : &*row;
}

// --- Names ---

std::string Lower(std::string_view text) {
  std::string out(text);
  // The lambda takes unsigned char because tolower is undefined for negative values, which a plain
  // char can hold for letters beyond ASCII.
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view end) {
  // The size test must stay in front: with a shorter text the subtraction would wrap round and
  // substr would throw.
  return text.size() >= end.size() && Lower(text.substr(text.size() - end.size())) == Lower(end);
}

std::string_view LastChars(std::string_view text, size_t n) {
  // A text shorter than n comes back whole. The result is a view into the caller's text, which
  // must outlive it.
  return text.substr(text.size() - std::min(n, text.size()));
}

std::string_view TrimBlanks(std::string_view text) {
  // Only spaces are trimmed, not tabs. A text of nothing but spaces gives an empty view, which
  // Carry refuses as a missing name.
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::string WithSeparator(std::string folder) {
  // An empty folder turns into "/", the root, so callers that mean another default must fill it in
  // first, as OpenFileWindow does.
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

int32_t HelpTopicOf(std::string_view extension, int32_t current) {
  if (extension == ".crp") return help_topic::kGameFiles;
  if (extension == ".rol") return help_topic::kDiceRollFiles;
  if (extension == ".log" || extension == ".bet") return help_topic::kAutoBetFiles;
  if (extension == ".txt") return help_topic::kGameFiles;
  if (extension == ".wav") return help_topic::kGameFiles;
  // An extension without a topic of its own, such as .scd, keeps the topic the window already had.
  return current;
}

// A wildcard match of the whole name, letters compared without regard to case.
bool Matches(std::string_view name, std::string_view wildcard) {
  if (wildcard.empty()) return name.empty();
  if (wildcard.front() == '*') {
    // The star is tried against every length, from nothing up to the whole rest of the name. For
    // "a.crp" and "*.crp", skip 0 fails on 'a' against '.', and skip 1 leaves ".crp" on both sides
    // and matches.
    for (size_t skip = 0; skip <= name.size(); ++skip)
      if (Matches(name.substr(skip), wildcard.substr(1))) return true;
    return false;
  }
  if (name.empty()) return false;
  const bool same = wildcard.front() == '?' || std::tolower(static_cast<unsigned char>(name.front())) ==
                                                   std::tolower(static_cast<unsigned char>(wildcard.front()));
  return same && Matches(name.substr(1), wildcard.substr(1));
}

bool MatchesPattern(std::string_view name, std::string_view pattern) {
  // Walks the parts between semicolons; one match is enough. In "*.log;*.bet" the first part ends
  // at 5 and the second runs from 6 to 11, after which start is 12, past the size, and the loop
  // ends.
  for (size_t start = 0; start <= pattern.size();) {
    const size_t end = std::min(pattern.find(';', start), pattern.size());
    if (Matches(name, TrimBlanks(pattern.substr(start, end - start)))) return true;
    start = end + 1;
  }
  return false;
}

// --- Messages ---

int16_t Ask(Session& s, std::string text, std::string_view title, int32_t helpId) {
  return ShowMessage(s, std::move(text), std::string(title), helpId, msg::kYesNoDefaultNo);
}

std::string Shown(const FileWindowUse& use) {
  return EscapeAmpersands(use.ChosenPath);
}

// True when there is nothing to overwrite or the player agreed to it.
bool MayReplace(Session& s, const FileWindowUse& use, std::string_view title, int32_t helpId,
                std::string_view lastLine = "Do you want to overwrite it?") {
  // LoadResult is the length CheckFile stored, so a missing file and a file of length 0 both pass
  // without a question, while one of 120 bytes asks.
  if (use.LoadResult == 0) return true;
  const std::string text = Shown(use) + kCR + "is already on file." + kCR + kCR + std::string(lastLine);
  return Ask(s, text, title, helpId) == msg::kAnswerYes;
}

bool AgreesToDelete(Session& s, const FileWindowUse& use, std::string_view title, int32_t helpId) {
  // Any answer other than Yes counts as a refusal.
  return Ask(s, std::string("Are you sure you want to delete:") + kCR + Shown(use), title, helpId) ==
         msg::kAnswerYes;
}

std::string_view ExtensionLine(std::string_view extension) {
  if (extension == ".crp") return "The extension used for Game file names is:  .crp";
  if (extension == ".rol") return "The extension used for Dice Roll file names is:  .rol";
  if (extension == ".bet") return "The extension used for Auto-bet file names is:  .bet";
  if (extension == ".wav") return "The extension used for sound file names is:  .wav";
  if (extension == ".txt") return "The extension used for text file names is:  .txt";
  return {};
}

void ShowFileNameError(Session& s, const FileWindowUse& use) {
  std::string text = std::string("File name error, file not found, or device error. ") + kCR + kCR +
                     "Check path and file name." + kCR + kCR +
                     "Up to 8 characters are allowed for the root file name, " +
                     "followed by a period and a 3 character extension. " +
                     "If you just enter the root name, the rest will be added for you. ";
  // The hint follows the pattern of the window, not the name typed. For patterns such as "*.scd"
  // there is no hint, and the notice ends with the general advice.
  const std::string_view line = ExtensionLine(use.PatternExtension);
  if (!line.empty()) text += std::string{kCR} + kCR + std::string(line);
  ShowMessage(s, std::move(text), "Error", s.msg.MsgHelpId, msg::kOkNotice);
}

// --- The existence check ---

bool IsMissing(const std::error_code& probe) {
  // Asked only after exists() has said no, so a clear code also means missing. not_a_directory
  // covers a path that runs through an ordinary file, as in "notes.txt/a.crp".
  return !probe || probe == std::errc::no_such_file_or_directory || probe == std::errc::not_a_directory;
}

// LoadResult <- the chosen file's length; a missing file is 0 when it may be new.
bool CheckFile(FileWindowUse& use, Check check, std::error_code& ec) {
  // Clears the length left by an earlier press of OK. With Check::None it stays 0 and the
  // operation has to find out for itself whether the file can be read.
  use.LoadResult = 0;
  if (check == Check::None) return true;
  use.NewFileAllowed = check == Check::MayBeNew;
  std::error_code probe;
  const fs::file_status status = fs::status(use.ChosenPath, probe);
  if (!fs::exists(status)) {
    if (IsMissing(probe) && use.NewFileAllowed) return true;
    // A clear probe must not be passed on as it is: PressFileWindowOk records an error only when
    // ec is set. Failures other than a missing file keep their own code.
    ec = IsMissing(probe) ? std::make_error_code(std::errc::no_such_file_or_directory) : probe;
    return false;
  }
  // status() follows symbolic links, so a link to a regular file passes, while a folder that
  // happens to be called "old.crp" is refused here.
  if (!fs::is_regular_file(status)) {
    ec = std::make_error_code(fs::is_directory(status) ? std::errc::is_a_directory
                                                       : std::errc::invalid_argument);
    return false;
  }
  // When file_size fails it returns the largest value of its type, so LoadResult has a meaning
  // only if ec is clear.
  use.LoadResult = static_cast<int64_t>(fs::file_size(use.ChosenPath, ec));
  return !ec;
}

// --- The operations ---

// After an operation: close with OK, stay open (a question answered No, a file refused with its
// own message), or stay open with the file-name error notice, the error already recorded.
enum class Step : uint8_t { Close, StayOpen, Failed };

// An operation whose failure the called code recorded itself.
Step DoneOrFailed(bool done) {
  return done ? Step::Close : Step::Failed;
}

Step OpenGame(Session& s, FileWindowUse& use, std::error_code& ec) {
  const int32_t result = LoadGame(s, use.ChosenPath, ec);
  // The loader's result code replaces the length here, since this row uses Check::None and no
  // length was taken.
  use.LoadResult = result;
  if (result == kGameLoaded) return Step::Close;
  // A file that could not be read is a failure like any other, not a partial success.
  if (result != kGameRefused && !ec) ec = std::make_error_code(std::errc::io_error);
  // With ec clear, a refusal just leaves the window open. With ec set, the same Step still leads
  // to the error notice, because PressFileWindowOk looks at ec first.
  return Step::StayOpen;
}

Step SaveGameAs(Session& s, FileWindowUse& use) {
  if (!MayReplace(s, use, "Save Game File As", help_topic::kGameFiles)) return Step::StayOpen;
  // No game is written in this step; it only makes the chosen path the current game file.
  s.game.CurrentGameFile = use.ChosenPath;
  return Step::Close;
}

// The delete operations keep the window open, so that several files go in one visit.
Step DeleteChosen(FileWindowUse& use, bool clearName, std::error_code& ec) {
  // The name is cleared only after a successful delete, so that a name that failed stays in the
  // box to be corrected.
  if (DeleteProgramFile(use.ChosenPath, ec) && clearName) use.nameText.clear();
  return Step::StayOpen;
}

Step DeleteGame(Session& s, FileWindowUse& use, std::error_code& ec) {
  if (!AgreesToDelete(s, use, "Delete Game File", help_topic::kGameFiles)) return Step::StayOpen;
  return DeleteChosen(use, true, ec);
}

Step OpenDiceRoll(Session& s, FileWindowUse& use, std::error_code& ec) {
  // A new name is an empty file of no rolls.
  if (!CreateFileIfMissing(use.ChosenPath, ec)) return Step::Failed;
  // A refusal (the player declined the conversion, or it failed) has told the player already.
  return OpenDiceRollFile(s, use.ChosenPath) ? Step::Close : Step::StayOpen;
}

Step PasteDiceRoll(Session& s, FileWindowUse& use) {
  // A file that fails this check keeps the window open without the file-name notice; only a paste
  // that fails after it counts as Failed.
  if (!CheckDiceRollFile(s, use.ChosenPath)) return Step::StayOpen;
  return DoneOrFailed(PasteRollsFromFile(s, use.ChosenPath));
}

// The existing file is not deleted first: the copy replaces it only when whole, so that a copy onto
// the file it reads from cannot lose the rolls (a copy onto the file in use is refused).
Step CopyToDiceRoll(Session& s, FileWindowUse& use) {
  if (!MayReplace(s, use, "Copy to Dice Roll File", help_topic::kDiceRollFiles,
                  "Do you want to copy over it?"))
    return Step::StayOpen;
  return DoneOrFailed(CopyRollsToFile(s, use.ChosenPath));
}

Step CopyRollsToText(Session& s, FileWindowUse& use, std::error_code& ec) {
  if (!MayReplace(s, use, "Copy Rolls To Text File", help_topic::kAutoBetFiles)) return Step::StayOpen;
  const RollTextOptions options{s.windows.PrintRollNumbers, s.windows.PrintDicePair};
  ExportRollsAsText(s, use.ChosenPath, options, ec);
  // Close is returned even when the export failed: ec is then set, and that alone keeps the window
  // open and brings up the notice.
  return Step::Close;
}

// The file in use is closed and forgotten first, so that it is never deleted while still open and
// in use; paths are compared as the file system resolves them, not as they were typed.
Step DeleteDiceRoll(Session& s, FileWindowUse& use, std::error_code& ec) {
  if (!AgreesToDelete(s, use, "Delete Dice Roll File", help_topic::kDiceRollFiles)) return Step::StayOpen;
  // A reference to the recorder's own path, which closing the file may change, so it must not be
  // relied on after CloseDiceRollFile.
  const fs::path& inUse = s.recorder.CurrentDiceRollFile;
  if (!inUse.empty() && SameFile(use.ChosenPath, inUse)) CloseDiceRollFile(s);
  return DeleteChosen(use, false, ec);
}

Step OpenAutoBet(Session& s, FileWindowUse& use, bool paste, std::error_code& ec) {
  LineEditor& editor = s.autoBetEditor;
  const AutoBetLoad load = paste ? PasteAutoBetFile(s, use.ChosenPath, editor.cursorLine, ec)
                                 : LoadAutoBetFile(s, use.ChosenPath, AutoBetLoadMode::Open, ec);
  use.LoadResult = load.LoadResult;
  if (load.LoadResult == 0) return Step::StayOpen;  // refused with the loader's message, or ec set
  if (paste) {
    editor.AutoBetsUnsaved = true;
  } else {
    // The current file is the one the loader reports, not ChosenPath.
    editor.CurrentAutoBetFile = load.loaded;
    editor.AutoBetsUnsaved = false;
    editor.cursorLine = 1;
    editor.topLine = 1;
  }
  editor.AutoBetsChanged = true;
  return Step::Close;
}

Step SaveAutoBet(Session& s, FileWindowUse& use, bool selectedOnly, std::error_code& ec) {
  // A name such as "old.log" fits the window's pattern and gets past ChooseFilePath unchanged, so
  // it has to be turned away here. Setting ec is what makes the notice appear.
  if (!EndsWithIgnoringCase(use.ChosenPath, kAutoBetExtension)) {
    ec = std::make_error_code(std::errc::invalid_argument);
    return Step::StayOpen;
  }
  const std::string_view title = selectedOnly ? "Copy to Auto-Bet File" : "Save Auto-Bet File As";
  if (!MayReplace(s, use, title, help_topic::kAutoBetFiles)) return Step::StayOpen;
  if (!SaveAutoBetFile(s.autoBet, use.ChosenPath, selectedOnly, ec)) return Step::StayOpen;
  // Copying just the selected lines is not a save of the program, so the current file and the
  // unsaved mark stay as they were.
  if (!selectedOnly) {
    s.autoBetEditor.CurrentAutoBetFile = use.ChosenPath;
    s.autoBetEditor.AutoBetsUnsaved = false;
  }
  return Step::Close;
}

Step CopyAutoBetToText(Session& s, FileWindowUse& use, std::error_code& ec) {
  if (!MayReplace(s, use, "Copy To Text File", help_topic::kAutoBetFiles)) return Step::StayOpen;
  ExportAutoBetLinesAsText(s.autoBet, use.ChosenPath, ec);
  return Step::Close;
}

Step DeleteAutoBet(Session& s, FileWindowUse& use, std::error_code& ec) {
  if (!AgreesToDelete(s, use, "Delete Auto-Bet File", help_topic::kAutoBetFiles)) return Step::StayOpen;
  const fs::path& inUse = s.autoBetEditor.CurrentAutoBetFile;
  // Settled before the delete, while the file is still there for the file system to resolve both
  // paths.
  const bool current = !inUse.empty() && SameFile(use.ChosenPath, inUse);
  DeleteChosen(use, true, ec);
  if (!ec && current) s.autoBetEditor.AutoBetsChanged = true;
  return Step::StayOpen;
}

// A strategy text becomes the program; it has no auto-bet file until one is saved.
Step OpenStrategyText(Session& s, FileWindowUse& use, std::error_code& ec) {
  std::string refusal;
  std::optional<AutoBet> program = LoadStrategyFile(s, use.ChosenPath, refusal, ec);
  if (!program) {
    // The refusal arrives with newlines, while the messages of this window break their lines with
    // kCR.
    std::replace(refusal.begin(), refusal.end(), '\n', kCR);
    // When ec is set, PressFileWindowOk shows its own notice, so showing the refusal as well would
    // give the player two messages for one failure.
    if (!ec && !refusal.empty())
      ShowMessage(s, refusal, "Unable to Open Auto-Bet File", help_topic::kAutoBetFiles, msg::kOkNotice);
    return Step::StayOpen;
  }
  // Cleared only once the text has been turned into a program, so a refused file leaves the
  // present auto-bets alone. It must come before the assignment, or it would wipe the new program.
  ClearAutoBets(s);
  s.autoBet = std::move(*program);
  NoteFlagNames(s);
  use.LoadResult = static_cast<int64_t>(fs::file_size(use.ChosenPath, ec));
  return Step::Close;
}

Step SaveStrategyTextAs(Session& s, FileWindowUse& use, std::error_code& ec) {
  if (const int32_t line = FirstLineTextCannotCarry(s.autoBet); line != 0) {
    ShowMessage(s,
                "Line " + std::to_string(line) + " cannot be written as strategy text." + kCR + kCR +
                    "Save the Auto-Bets as an Auto-Bet file (.bet) instead.",
                "Save Strategy Text File As", help_topic::kAutoBetFiles, msg::kOkNotice);
    return Step::StayOpen;
  }
  if (!MayReplace(s, use, "Save Strategy Text File As", help_topic::kAutoBetFiles)) return Step::StayOpen;
  const std::string text = WriteStrategyText(s.autoBet);
  // The span only points into text, which therefore has to live until ReplaceFile has returned.
  const std::span<const uint8_t> bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  if (!ReplaceFile(use.ChosenPath, bytes, ec)) return Step::StayOpen;
  return Step::Close;
}

Step Select(std::string& target, const FileWindowUse& use) {
  // The file is not opened; its path is just handed over to the box or cell that asked for it.
  target = use.ChosenPath;
  return Step::Close;
}

Step Run(Session& s, FileWindowUse& use, FileOperation operation, std::error_code& ec) {
  SchedulerFileCells& cells = s.files.SchedulerCells;
  // There is no default label, so a compiler that checks switches over enums can point out a new
  // operation that has no case here.
  switch (operation) {
    case FileOperation::OpenGame:
      return OpenGame(s, use, ec);
    case FileOperation::SaveGameAs:
      return SaveGameAs(s, use);
    case FileOperation::DeleteGame:
      return DeleteGame(s, use, ec);
    case FileOperation::OpenDiceRollFile:
      return OpenDiceRoll(s, use, ec);
    case FileOperation::PasteDiceRollFile:
      return PasteDiceRoll(s, use);
    case FileOperation::CopyToDiceRollFile:
      return CopyToDiceRoll(s, use);
    case FileOperation::CopyRollsToText:
      return CopyRollsToText(s, use, ec);
    case FileOperation::DeleteDiceRollFile:
      return DeleteDiceRoll(s, use, ec);
    case FileOperation::OpenAutoBet:
      return OpenAutoBet(s, use, false, ec);
    case FileOperation::PasteAutoBet:
      return OpenAutoBet(s, use, true, ec);
    case FileOperation::SaveAutoBetAs:
      return SaveAutoBet(s, use, false, ec);
    case FileOperation::CopyToAutoBet:
      return SaveAutoBet(s, use, true, ec);
    case FileOperation::CopyAutoBetToText:
      return CopyAutoBetToText(s, use, ec);
    case FileOperation::DeleteAutoBet:
      return DeleteAutoBet(s, use, ec);
    case FileOperation::OpenStrategyText:
      return OpenStrategyText(s, use, ec);
    case FileOperation::SaveStrategyTextAs:
      return SaveStrategyTextAs(s, use, ec);
    case FileOperation::InsertWaveFile:
      return Select(s.files.WaveFileBox, use);
    case FileOperation::SelectHotKeyFile:
      return Select(s.files.HotKeyFileBox, use);
    case FileOperation::SchedulerGame:
      return Select(cells.Game, use);
    case FileOperation::SchedulerDiceRoll:
      return Select(cells.DiceRoll, use);
    case FileOperation::SchedulerAutoBet:
      return Select(cells.AutoBet, use);
    case FileOperation::SchedulerSave:
      return Select(cells.Save, use);
    case FileOperation::OpenSchedule:
      return Select(s.files.ScheduleFileName, use);
    case FileOperation::None:
      break;
  }
  return Step::Close;
}

// The chosen path, its check and its operation; ec set is a failure still to be recorded.
Step Carry(Session& s, FileWindowUse& use, const OperationRow& row, std::error_code& ec) {
  // The test is on the typed text because ChosenPath is never blank by now: an empty name in
  // folder "/data/" with "*.crp" has already become "/data/.crp".
  if (TrimBlanks(use.nameText).empty()) {
    ec = std::make_error_code(std::errc::invalid_argument);  // no name to complete
    return Step::Failed;
  }
  if (!CheckFile(use, row.check, ec)) return Step::Failed;
  return Run(s, use, row.operation, ec);
}

}  // namespace

FileOperation OperationOfCaption(std::string_view caption) {
  const OperationRow* row = FindRow(caption);
  // A caption outside the table gives None. Pressing OK in such a window runs nothing and closes
  // it, leaving ChosenPath for the caller to use.
  return row ? row->operation : FileOperation::None;
}

std::string_view PatternOfCaption(std::string_view caption) {
  const OperationRow* row = FindRow(caption);
  // The view refers to string literals, so the caller may keep it.
  return row ? row->pattern : "*.*";
}

FileWindowUse OpenFileWindow(Session& s, std::string caption, std::string pattern) {
  FileWindowUse use;
  use.caption = std::move(caption);
  use.pattern = std::move(pattern);
  // Until a folder has been remembered, the window starts in the data folder. LastFileFolder needs
  // no separator added, since CloseFileWindow stores it with one.
  use.folder =
      s.files.LastFileFolder.empty() ? WithSeparator(s.folders.data.string()) : s.files.LastFileFolder;
  use.nameText = s.files.LastFileNameText;
  // Cancel is the answer from the start, so a window that goes away without a successful OK reads
  // as cancelled.
  use.answer = msg::kAnswerCancel;
  // Taken from use.pattern, as the pattern parameter has been moved from by now.
  use.PatternExtension = std::string(LastChars(use.pattern, 4));
  use.helpTopic = HelpTopicOf(use.PatternExtension, use.helpTopic);
  s.msg.MsgAnswer = msg::kAnswerCancel;
  return use;
}

std::string ChooseFilePath(std::string_view nameText, std::string_view shownFolder,
                           std::string_view pattern) {
  const std::string_view extension = LastChars(pattern, 4);
  std::string path(TrimBlanks(nameText));
  // A name relative to no folder means the folder the window shows, not the program's own.
  if (fs::path(path).is_relative()) path = WithSeparator(std::string(shownFolder)) + path;
  // "game1." needs only the three letters and becomes "game1.crp"; adding the whole extension
  // would double the dot.
  if (!path.empty() && path.back() == '.') path += LastChars(extension, 3);
  // The last four characters need only occur somewhere in the pattern, so each extension it lists
  // is accepted. With "*.crp", "game1" becomes "game1.crp", and "notes.txt" becomes
  // "notes.txt.crp".
  if (Lower(pattern).find(Lower(LastChars(path, 4))) == std::string::npos) path += extension;
  return path;
}

FileWindowResult PressFileWindowOk(Session& s, FileWindowUse& use) {
  use.ShownFolder = WithSeparator(use.folder);
  use.ChosenPath = ChooseFilePath(use.nameText, use.ShownFolder, use.pattern);
  use.PatternExtension = std::string(LastChars(use.pattern, 4));
  // Reset here because CheckFile returns before setting it when the row has Check::None.
  use.NewFileAllowed = false;
  const OperationRow* row = FindRow(use.caption);
  std::error_code ec;
  const Step step = row ? Carry(s, use, *row, ec) : Step::Close;
  // Recorded apart from the Step, since several operations return StayOpen or Close with ec set. A
  // Failed step with ec clear was recorded by the called code and must not be recorded twice.
  if (ec) RecordError(s.errors, ec.message(), ec.value(), kFileCommandPlace);
  if (ec || step == Step::Failed) {
    ShowFileNameError(s, use);
    return {use.answer, true};
  }
  if (step == Step::StayOpen) return {use.answer, true};
  // Has to be set before CloseFileWindow, which copies it into MsgAnswer. The false in the result
  // says that the window is no longer open.
  use.answer = msg::kAnswerOk;
  CloseFileWindow(s, use);
  return {use.answer, false};
}

std::vector<std::string> ListFolderFiles(const fs::path& folder, std::string_view pattern,
                                         std::error_code& ec) {
  std::vector<std::string> names;
  fs::directory_iterator it(folder, ec);
  // An error ends the loop and is left in ec; the names found up to then are still returned,
  // sorted.
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    // Each entry has its own error code, so one that cannot be examined is left out instead of
    // ending the listing.
    std::error_code probe;
    const std::string name = it->path().filename().string();
    if (it->is_regular_file(probe) && MatchesPattern(name, pattern)) names.push_back(name);
  }
  // Directory order is unspecified, hence the sort. It compares bytes, so "Zebra" comes before
  // "apple".
  std::sort(names.begin(), names.end());
  return names;
}

std::vector<std::string> ListSubfolders(const fs::path& folder, std::error_code& ec) {
  std::vector<std::string> names;
  fs::directory_iterator it(folder, ec);
  for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
    std::error_code probe;
    const std::string name = it->path().filename().string();
    // Folders whose names begin with a dot are not listed.
    if (!name.starts_with('.') && it->is_directory(probe)) names.push_back(name);
  }
  std::sort(names.begin(), names.end());
  return names;
}

int TopRowAfterTyping(const std::vector<std::string>& names, int topRow, std::string_view typed) {
  constexpr int kRowsBelow = 12;
  if (typed.empty()) return topRow;
  for (int row = 0; row < static_cast<int>(names.size()); ++row) {
    const std::string_view name = names[static_cast<size_t>(row)];
    const bool begins = name.size() >= typed.size() && Lower(name.substr(0, typed.size())) == Lower(typed);
    // Rows topRow to topRow + 12 count as already in view. With topRow 0, a sole match at row 12
    // leaves the list still, while one at row 13 becomes the top row.
    if (begins && (row < topRow || row > topRow + kRowsBelow)) topRow = row;
  }
  return topRow;
}

void FileWindowDriveFailed(Session& s, const std::error_code& ec) {
  // The window stays open, and its folder and answer are not touched.
  RecordError(s.errors, ec.message(), ec.value(), "Form File Drive Change");
  ShowMessage(s, "Drive Error.", "Error", s.msg.MsgHelpId, msg::kOk);
}

void CancelFileWindow(Session& s, FileWindowUse& use) {
  use.answer = msg::kAnswerCancel;
  CloseFileWindow(s, use);
}

void CloseFileWindow(Session& s, const FileWindowUse& use) {
  // The name is kept as typed, not as completed, and is remembered after a cancel as well as after
  // OK, so the next OpenFileWindow starts from the same text and folder.
  s.files.LastFileNameText = use.nameText;
  s.files.LastFileFolder = WithSeparator(use.folder);
  s.msg.MsgAnswer = use.answer;
}

}  // namespace rs
