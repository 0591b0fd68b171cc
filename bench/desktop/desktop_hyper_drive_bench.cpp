// Rolls per second of Hyper-Drive started from the desktop's bankroll window (offscreen, the real
// frontend pumping its events), against ravelstone-sim run --threads 1 on the same strategy and
// roll count, measured in one run on the same machine.
//
//   desktop_hyper_drive_bench SIMULATOR STRATEGY [ROLLS]
#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "automation/auto_play_options.h"
#include "automation/evaluate.h"
#include "automation/strategy_text.h"
#include "frontend/qt_frontend.h"
#include "game/startup.h"
#include "main_window/main_window.h"
#include "main_window/qt_game_files.h"
#include "session.h"
#include "stats/bankroll_window.h"

namespace {

// The desktop's run: the time from the button press to the stop message.
std::optional<double> DesktopRollsPerSecond(const QString& strategy, int rolls) {
  // A fresh data folder, deleted with its contents on return, so the session starts without data
  // from earlier runs.
  QTemporaryDir data;
  rs::Folders folders;
  folders.data = data.path().toStdString();
  rs::app::QtFrontend frontend(folders);
  rs::Session s(frontend);
  s.folders = folders;
  // The frontend and the session need each other, so the session is handed over once both exist
  // and before StartProgram.
  frontend.SetSession(&s);
  rs::StartProgram(s);
  std::string refusal;
  std::error_code ec;
  std::optional<rs::AutoBet> program = rs::LoadStrategyFile(s, strategy.toStdString(), refusal, ec);
  if (!program) {
    std::fprintf(stderr, "%s: %s\n", qPrintable(strategy),
                 refusal.empty() ? ec.message().c_str() : refusal.c_str());
    return std::nullopt;
  }
  s.autoBet = *program;
  rs::AutoBetProgramChanged(s);
  s.run.AutoBetActive = true;
  rs::SetAutoPlayRollCount(s, rolls);
  s.autoPlay.AutoPlayRollsLeft = s.autoPlay.AutoPlayRollCount;
  s.windows.MouseToButtons = false;

  rs::app::MainWindow window(s, frontend, std::make_unique<rs::app::QtGameFiles>());
  frontend.SetTableDisplay(&window);
  window.show();
  rs::app::BankrollWindow& bankroll = window.ShowBankroll();
  QElapsedTimer clock;
  double seconds = 0;
  QTimer stopMessage;
  // The click below does not return until the run is over, and a modal message would hold it up
  // for good. This handler runs from the event loop, ignores ticks without a modal window, takes
  // the time when one appears and closes it so the click can return.
  QObject::connect(&stopMessage, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    seconds = clock.nsecsElapsed() / 1e9;
    modal->close();
  });
  stopMessage.start(0);
  clock.start();
  bankroll.hyperDriveButton()->click();
  // No modal window was seen, so the clock is read as the click returns.
  if (seconds == 0) seconds = clock.nsecsElapsed() / 1e9;
  const int played = s.stats.RollCount[0];
  window.hide();
  // Divides the rolls really played, so a run that ended early still gives a rate: 500000 rolls in
  // 0.25 seconds are 2000000 per second.
  return played / seconds;
}

// The simulator's own figure: "N rolls at R rolls per second on 1 thread".
std::optional<double> SimulatorRollsPerSecond(const QString& simulator, const QString& strategy, int rolls) {
  QProcess run;
  run.start(simulator,
            {"run", "--threads", "1", "--quiet", "--rolls", QString::number(rolls), "--bets", strategy});
  // Waits up to ten minutes; a simulator that cannot start also ends here, with no result.
  if (!run.waitForFinished(600000)) return std::nullopt;
  const QString out = QString::fromUtf8(run.readAllStandardOutput());
  // The figure may carry thousands separators, so 1,234,567 is matched whole and loses its commas
  // before conversion.
  const QRegularExpressionMatch m = QRegularExpression(R"(at ([\d,]+) rolls per second)").match(out);
  if (!m.hasMatch()) return std::nullopt;
  return m.captured(1).remove(',').toDouble();
}

}  // namespace

int main(int argc, char** argv) {
  // Qt picks its platform when QApplication is built, so this must be set first.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  const QStringList args = QApplication::arguments();
  if (args.size() < 3) {
    std::fprintf(stderr, "usage: %s SIMULATOR STRATEGY [ROLLS]\n", argv[0]);
    return 2;
  }
  const int rolls = args.size() > 3 ? args[3].toInt() : 2000000;
  // One after the other, so the two runs do not compete for the processor.
  const std::optional<double> desktop = DesktopRollsPerSecond(args[2], rolls);
  const std::optional<double> simulator = SimulatorRollsPerSecond(args[1], args[2], rolls);
  if (!desktop || !simulator) {
    std::fprintf(stderr, "a run failed\n");
    return 1;
  }
  std::printf("strategy %s, %d rolls\n", qPrintable(args[2]), rolls);
  std::printf("desktop Hyper-Drive:       %12.0f rolls per second\n", *desktop);
  std::printf("ravelstone-sim --threads 1: %11.0f rolls per second\n", *simulator);
  std::printf("ratio desktop / simulator: %.2f\n", *desktop / *simulator);
  return 0;
}
