#include "main_window/qt_game_files.h"

#include <QApplication>
#include <string>

#include "game/file_window.h"
#include "game/game_file.h"
#include "session.h"
#include "table/message.h"
#include "windows/file_window.h"

namespace rs::app {

bool QtGameFiles::Save(rs::Session& s, const std::filesystem::path& path, std::error_code& ec) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool saved = SaveGame(s, path, ec);
  QApplication::restoreOverrideCursor();
  return saved;
}

std::optional<std::filesystem::path> QtGameFiles::ChooseSaveAs(rs::Session& s) {
  // The window names the game after its choice; the game takes the name only once it is written
  // there, so that a failed save leaves the caption on the file that holds the game.
  const std::string named = s.game.CurrentGameFile;
  if (ShowFileWindow(s, parent_, rs::file_caption::kSaveGameAs) != rs::msg::kAnswerOk) return std::nullopt;
  std::filesystem::path chosen = s.game.CurrentGameFile;
  s.game.CurrentGameFile = named;
  return chosen;
}

bool QtGameFiles::SaveAutoBetsAs(rs::Session& s) {
  return ShowFileWindow(s, parent_, rs::file_caption::kSaveAutoBetAs) == rs::msg::kAnswerOk;
}

bool QtGameFiles::OpenGame(rs::Session& s) {
  return ShowFileWindow(s, parent_, rs::file_caption::kOpenGame) == rs::msg::kAnswerOk;
}

}  // namespace rs::app
