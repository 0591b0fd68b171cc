// The main window's openers of the automation windows: each window modal over the table, placed
// over it, and the table brought up to date afterwards.
#pragma once

class QWidget;

namespace rs {
struct Session;
}

namespace rs::app {

// Shows a secondary window centred over the main window when that is wider, else at its top-left.
void PlaceOverMainWindow(QWidget* window, const QWidget* main);

// Options > Auto-Bet: the Auto-Bet window, then the offer of the initializing run.
void ShowAutoBetEditor(rs::Session& s, QWidget* main);
// Options > Auto-Play.
void ShowAutoPlayWindow(rs::Session& s, QWidget* main);
// Options > Hot-Keys.
void ShowHotKeysWindow(rs::Session& s, QWidget* main);

}  // namespace rs::app
