// The game files as the desktop table reaches them: every name is chosen in the program's own file
// window.
#pragma once

#include "main_window/game_flows.h"

class QWidget;

namespace rs::app {

class QtGameFiles : public GameFiles {
 public:
  explicit QtGameFiles(QWidget* parent = nullptr) : parent_(parent) {}
  void SetParent(QWidget* parent) { parent_ = parent; }

  bool Save(rs::Session& s, const std::filesystem::path& path, std::error_code& ec) override;
  std::optional<std::filesystem::path> ChooseSaveAs(rs::Session& s) override;
  bool SaveAutoBetsAs(rs::Session& s) override;
  bool OpenGame(rs::Session& s) override;

 private:
  QWidget* parent_;
};

}  // namespace rs::app
