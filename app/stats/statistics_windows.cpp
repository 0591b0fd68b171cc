/*
 * Opens the statistics windows in two ways. A modal one is a local of ShowModal and is gone when
 * that returns, so each opening builds a new window from the session. The bet trend beside the
 * table is allocated as a child of its opener, which is how a later call finds it again.
 */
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
void ShowModal(rs::Session& s, QWidget* opener) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  Window window(s, opener);
  // Restored before exec, which returns only once the window is closed; the hourglass would
  // otherwise stay all that time.
  QApplication::restoreOverrideCursor();
  window.exec();
}

}  // namespace

void ShowRollTable(rs::Session& s, QWidget* opener) {
  ShowModal<RollTableWindow>(s, opener);
}

void ShowSummary(rs::Session& s, QWidget* opener) {
  ShowModal<SummaryWindow>(s, opener);
}

void ShowBetResults(rs::Session& s, QWidget* opener) {
  ShowModal<BetResultsWindow>(s, opener);
}

void ShowRollFrequency(rs::Session& s, QWidget* opener) {
  ShowModal<RollFrequencyWindow>(s, opener);
}

void ShowBetTrendModal(rs::Session& s, QWidget* opener) {
  ShowModal<BetTrendWindow>(s, opener);
}

void ShowBetTrend(rs::Session& s, QWidget* opener) {
  // Without an opener there is nothing to search, and each call makes a new window.
  auto* window = opener != nullptr ? opener->findChild<BetTrendWindow*>() : nullptr;
  if (window == nullptr) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    window = new BetTrendWindow(s, opener);
    window->setAttribute(Qt::WA_DeleteOnClose);
    QApplication::restoreOverrideCursor();
  }
  window->Refresh();
  window->show();
  window->raise();
  window->activateWindow();
}

}  // namespace rs::app
