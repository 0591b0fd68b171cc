// The Game menu's flows around the game file: the save question, New, Save, Save As and Exit. A
// save that fails is never counted as done: the player is told and asked before anything is lost.
#pragma once

#include <filesystem>
#include <optional>
#include <system_error>

namespace rs {
struct Session;
}

namespace rs::app {

// Where games are written, and the name chosen for Save As; the window supplies the real ones.
class GameFiles {
 public:
  virtual ~GameFiles() = default;
  virtual bool Save(rs::Session& s, const std::filesystem::path& path, std::error_code& ec) = 0;
  // The name for "Save Ravelstone Game File As"; none when the player cancelled.
  virtual std::optional<std::filesystem::path> ChooseSaveAs(rs::Session& s) = 0;
  // "Save Auto-Bet File As": the program saved under a name the player chooses; false when the
  // player cancelled.
  virtual bool SaveAutoBetsAs(rs::Session& s) = 0;
  // "Open Ravelstone Game File": a game chosen and loaded; false when the player cancelled.
  virtual bool OpenGame(rs::Session& s) = 0;
};

// "Save Auto-Bets?" while the program differs from its file, then "Save Game?" while the game is
// modified. False when the command must not go on: the player cancelled, or chose to save and the
// save failed.
bool SavePrompts(rs::Session& s, GameFiles& files);

// The Save command (Save As when untitled) and Save As. True when the game was written.
bool SaveGameCommand(rs::Session& s, GameFiles& files);
bool SaveGameAsCommand(rs::Session& s, GameFiles& files);

// Open: the save questions, then the game the player chooses. True when a game was loaded.
bool OpenGameCommand(rs::Session& s, GameFiles& files);

// New: the save question, the new game, then what to keep of the dice roll file and the auto-bets.
void NewGameCommand(rs::Session& s, GameFiles& files);

// Exit: the save question, then the game and settings written to "default.crp" and the temporary
// files removed. False when the program must keep running (cancelled, or a failed save the player
// did not accept).
bool ExitCommand(rs::Session& s, GameFiles& files);

// The main window's caption for the window's state.
std::string WindowCaption(const rs::Session& s, bool minimised);

}  // namespace rs::app
