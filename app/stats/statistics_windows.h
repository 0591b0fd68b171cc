// Opening the statistics windows: from the main window's Statistics menu, and from the windows that
// offer them on the way (the bankroll and steps windows). Each shows the game as it is when it opens.
#pragma once

class QWidget;

namespace rs {
struct Session;
}

namespace rs::app {

// Modal: the caller goes on when the window is closed.
void ShowRollTable(rs::Session& s, QWidget* opener);
void ShowSummary(rs::Session& s, QWidget* opener);
void ShowBetResults(rs::Session& s, QWidget* opener);
void ShowRollFrequency(rs::Session& s, QWidget* opener);
void ShowBetTrendModal(rs::Session& s, QWidget* opener);

// The main window's bet trend stays open beside the table: one window, brought to the front and
// shown afresh when it is opened again.
void ShowBetTrend(rs::Session& s, QWidget* opener);

}  // namespace rs::app
