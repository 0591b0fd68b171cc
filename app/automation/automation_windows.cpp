/*
 * Opens each automation window over the main one and blocks in exec() until it closes. The
 * Auto-Bet and Auto-Play functions then update the session and repaint.
 */
#include "automation/automation_windows.h"

#include <QGuiApplication>
#include <QWidget>

#include "automation/auto_bet_editor.h"
#include "automation/auto_bet_window.h"
#include "automation/auto_play_window.h"
#include "automation/hot_keys_window.h"
#include "frontend/window_placement.h"
#include "main_window/table_commands.h"
#include "session.h"

namespace rs::app {

// Centres the window when the main one is wider: widths 1000 and 400 give an offset of 300.
// Otherwise the top left corners meet, and OnScreen has the last word.
void PlaceOverMainWindow(QWidget* window, const QWidget* main) {
  // Shown first, as the modal window it will be: only a shown window's layout has settled its size.
  window->setWindowModality(Qt::ApplicationModal);
  window->show();
  window->adjustSize();
  const QRect outer = main->frameGeometry();
  QPoint at = outer.topLeft();
  if (outer.width() > window->width())
    at = outer.topLeft() +
         QPoint((outer.width() - window->width()) / 2, (outer.height() - window->height()) / 2);
  window->move(OnScreen(*window, *main, at));
}

void ShowAutoBetEditor(rs::Session& s, QWidget* main) {
  {
    // The inner scope destroys the window before the follow-up work runs.
    AutoBetWindow window(s, main);
    PlaceOverMainWindow(&window, main);
    window.exec();
  }
  rs::AfterAutoBetWindow(s);
  FullRepaint(s);
}

void ShowAutoPlayWindow(rs::Session& s, QWidget* main) {
  {
    AutoPlayWindow window(s, main);
    PlaceOverMainWindow(&window, main);
    window.exec();
  }
  // Set on every close, since the window has no cancel.
  s.run.GameModified = true;
  FullRepaint(s);
}

void ShowHotKeysWindow(rs::Session& s, QWidget* main) {
  HotKeysWindow window(s, main);
  PlaceOverMainWindow(&window, main);
  window.exec();
}

}  // namespace rs::app
