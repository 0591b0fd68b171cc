#include "stats/statistics_windows.h"

#include <QApplication>

#include "dice/roll_frequency_window.h"
#include "stats/bet_results_window.h"
#include "stats/bet_trend_window.h"
#include "stats/roll_table_window.h"
#include "stats/summary_window.h"

namespace rs::app {
namespace {

// The hourglass while the window loads, then the window until it is closed.
template <class Window>
void ShowModal(rs::Session& s, QtFrontend& frontend, QWidget* opener) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  Window window(s, frontend, opener);
  QApplication::restoreOverrideCursor();
  window.exec();
}

}  // namespace

void ShowRollTable(rs::Session& s, QtFrontend& frontend, QWidget* opener) {
  ShowModal<RollTableWindow>(s, frontend, opener);
}

void ShowSummary(rs::Session& s, QtFrontend& frontend, QWidget* opener) {
  ShowModal<SummaryWindow>(s, frontend, opener);
}

void ShowBetResults(rs::Session& s, QtFrontend& frontend, QWidget* opener) {
  ShowModal<BetResultsWindow>(s, frontend, opener);
}

void ShowRollFrequency(rs::Session& s, QtFrontend& frontend, QWidget* opener) {
  ShowModal<RollFrequencyWindow>(s, frontend, opener);
}

void ShowBetTrendModal(rs::Session& s, QtFrontend& frontend, QWidget* opener) {
  ShowModal<BetTrendWindow>(s, frontend, opener);
}

void ShowBetTrend(rs::Session& s, QtFrontend& frontend, QWidget* opener) {
  auto* window = opener != nullptr ? opener->findChild<BetTrendWindow*>() : nullptr;
  if (window == nullptr) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    window = new BetTrendWindow(s, frontend, opener);
    window->setAttribute(Qt::WA_DeleteOnClose);
    QApplication::restoreOverrideCursor();
  }
  window->Refresh();
  window->show();
  window->raise();
  window->activateWindow();
}

}  // namespace rs::app
