// The about window: the version, an OK button and five chips bouncing in a picture. Ctrl+Alt+E
// shows the last error text, for a player reporting a fault.
#pragma once

#include <QDialog>
#include <QTimer>
#include <array>

class QKeyEvent;
class QLabel;
class QPushButton;

namespace rs {
struct Session;
}

namespace rs::app {

class Sprites;

// One bouncing chip: its centre and its velocity, each component +10 or -10 pixels a tick.
struct BouncingChip {
  int x = 0, y = 0;
  int vx = 10, vy = 10;
};

// One tick: every chip moves, and a chip past an edge (11 pixels in from it) turns back.
void MoveBouncingChips(std::array<BouncingChip, 5>& chips, int width, int height);

// Ctrl + Alt + E, here and on the table: the last recorded error in a "Last Error" box, when
// there is one.
bool IsLastErrorKey(const QKeyEvent* event);
void ShowLastError(QWidget* parent, const rs::Session& s);

class AboutWindow : public QDialog {
  Q_OBJECT

 public:
  AboutWindow(const rs::Session& session, Sprites& sprites, QWidget* parent = nullptr);

  const std::array<BouncingChip, 5>& chips() const { return chips_; }
  QString versionText() const;

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Tick();
  void StartChips();

  const rs::Session& session_;
  Sprites& sprites_;
  QLabel* version_ = nullptr;
  QPushButton* ok_ = nullptr;
  QWidget* picture_ = nullptr;
  QTimer timer_;
  std::array<BouncingChip, 5> chips_{};
};

}  // namespace rs::app
