// The chip-stack window: the player's named chip stacks, four slots visible on the table's rack.
#pragma once

#include <QDialog>

namespace rs {
struct Session;
}

namespace rs::app {

class QtFrontend;

class ChipStackWindow : public QDialog {
  Q_OBJECT

 public:
  ChipStackWindow(rs::Session& session, QtFrontend& frontend, QWidget* parent = nullptr);

 private:
  rs::Session& session_;
  QtFrontend& frontend_;
};

}  // namespace rs::app
