#include "main_window/qt_game_files.h"

#include <QApplication>
#include <QFileDialog>

#include "game/game_file.h"
#include "session.h"

namespace rs::app {

bool QtGameFiles::Save(rs::Session& s, const std::filesystem::path& path, std::error_code& ec) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool saved = SaveGame(s, path, ec);
  QApplication::restoreOverrideCursor();
  return saved;
}

std::optional<std::filesystem::path> QtGameFiles::ChooseSaveAs(rs::Session& s) {
  const QString name =
      QFileDialog::getSaveFileName(parent_, QStringLiteral("Save Ravelstone Game File As"),
                                   QString::fromStdString(s.folders.data.string()), QStringLiteral("*.crp"));
  if (name.isEmpty()) return std::nullopt;
  return std::filesystem::path(name.toStdString());
}

std::optional<std::filesystem::path> QtGameFiles::ChooseAutoBetSaveAs(rs::Session& s) {
  const QString name =
      QFileDialog::getSaveFileName(parent_, QStringLiteral("Save Auto-Bet File As"),
                                   QString::fromStdString(s.folders.data.string()), QStringLiteral("*.bet"));
  if (name.isEmpty()) return std::nullopt;
  std::filesystem::path path = name.toStdString();
  if (path.extension() != ".bet") path += ".bet";  // only the current layout is written
  return path;
}

}  // namespace rs::app
