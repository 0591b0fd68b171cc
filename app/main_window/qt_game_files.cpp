#include "main_window/qt_game_files.h"

#include <QFileDialog>

#include "session.h"

namespace rs::app {

// The game file's writer has not reached this branch yet: saving reports that it cannot be done,
// so that no flow counts an unwritten game as saved.
bool QtGameFiles::Save(rs::Session&, const std::filesystem::path&, std::error_code& ec) {
  ec = std::make_error_code(std::errc::function_not_supported);
  return false;
}

std::optional<std::filesystem::path> QtGameFiles::ChooseSaveAs(rs::Session& s) {
  const QString name =
      QFileDialog::getSaveFileName(parent_, QStringLiteral("Save Ravelstone Game File As"),
                                   QString::fromStdString(s.folders.data.string()), QStringLiteral("*.crp"));
  if (name.isEmpty()) return std::nullopt;
  return std::filesystem::path(name.toStdString());
}

}  // namespace rs::app
