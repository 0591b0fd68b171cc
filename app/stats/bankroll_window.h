// The bankroll window "frmBankroll": the page's bankroll graph with its scale, zoom, scroll, grid,
// fill styles, colour schemes and two measuring cursors, the information panel, printing, and the
// Hyper-Drive start and stop button. The main window shows it modelessly; other windows may show it
// modally without the Hyper-Drive button.
#pragma once

#include <QDialog>
#include <QWidget>

#include "platform/frontend.h"

class QAction;
class QActionGroup;
class QLabel;
class QPushButton;
class QScrollBar;

namespace rs {
struct Session;
}

namespace rs::app {

class BankrollPrinter;
class RollsPerHourBox;

// The face of the window: value labels, the plot, the cursor boxes and the roll strips.
class BankrollGraphFace : public QWidget {
  Q_OBJECT

 public:
  BankrollGraphFace(rs::Session& session, QWidget* parent);
  // The plot's top left corner on the face.
  static QPoint PlotOrigin();

 signals:
  void cursorMoved(int cursor, int position);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void PlaceCursorAt(QPoint at, Qt::MouseButtons buttons);

  rs::Session& s_;
};

class BankrollWindow : public QDialog {
  Q_OBJECT

 public:
  BankrollWindow(rs::Session& session, BankrollPrinter& printer, bool hyperDriveButton, QWidget* parent);
  ~BankrollWindow() override;

  // The graph and panel from the session: the scale rules first, recentred when asked.
  void RedrawGraph(bool recentre);
  // The live figures of a Hyper-Drive run, and the graph grown to its latest sample.
  void ShowFigures(const rs::HyperDriveFigures& figures);
  // The Hyper-Drive button's caption follows the run.
  void HyperDriveChanged(bool running);

  // The controls and commands, for the tests.
  QPushButton* hyperDriveButton() const { return hyperDrive_; }
  BankrollGraphFace* face() const { return face_; }
  QScrollBar* cursorBar(int cursor) const { return cursor == 1 ? cursor1_ : cursor2_; }
  QLabel* figure(const char* name) const;
  QAction* command(const char* name) const;

 protected:
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildMenus();
  void BuildPanel();
  QAction* Command(QMenu* menu, const char* name, const QString& text, std::function<void()> run);
  QAction* Check(QMenu* menu, const char* name, const QString& text, bool on, std::function<void(bool)> run);
  void Choice(QMenu* menu, const char* name, const QStringList& texts, int current,
              std::function<void(int)> run);
  void ShowPanel();
  void ShowCursorControls();
  void CursorBarMoved(int cursor, int position);
  void StartOrStopHyperDrive();
  void OpenHelp();

  rs::Session& s_;
  BankrollPrinter& printer_;
  BankrollGraphFace* face_ = nullptr;
  QPushButton* hyperDrive_ = nullptr;
  QScrollBar* cursor1_ = nullptr;
  QScrollBar* cursor2_ = nullptr;
  QLabel* cursorStatus_ = nullptr;
  QLabel* averageCaption_ = nullptr;
  QLabel* rolls_ = nullptr;
  QLabel* hours_ = nullptr;
  RollsPerHourBox* rollsPerHour_ = nullptr;
  QLabel* high_ = nullptr;
  QLabel* low_ = nullptr;
  QLabel* bankroll_ = nullptr;
  bool openingCaption_ = true;  // the average caption as the window opens
};

}  // namespace rs::app
