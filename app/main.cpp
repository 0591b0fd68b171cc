// The desktop table: folders, the session and its frontend, the main window, and start-up as the
// player sees it.
#include <QAction>
#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>
#include <cstdio>
#include <functional>
#include <memory>

#include "frontend/qt_frontend.h"
#include "game/folders.h"
#include "game/startup.h"
#include "main_window/main_window.h"
#include "main_window/qt_game_files.h"
#include "play/roll_engine.h"
#include "session.h"

namespace {

// Saves a picture of the window once start-up has settled, then ends the program.
void ScheduleScreenshot(rs::app::MainWindow& window, const QString& file) {
  QTimer::singleShot(0, &window, [&window, file] {
    QApplication::processEvents();
    const bool saved = window.grab().save(file, "PNG");
    std::fprintf(saved ? stdout : stderr, "%s %s\n",
                 saved ? "screenshot saved:" : "screenshot failed:", file.toLocal8Bit().constData());
    QApplication::exit(saved ? 0 : 1);
  });
}

// The window a menu command opened: the modal one, else a window shown beside the table.
QWidget* OpenedWindow(const QWidget& table) {
  if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) return modal;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w != &table && w->isVisible() && w->inherits("QDialog")) return w;
  return nullptr;
}

// Runs the menu command once start-up has settled and saves a picture of the window it opens,
// then ends the program.
void ScheduleWindowScreenshot(rs::app::MainWindow& window, const QString& command, const QString& file) {
  QTimer::singleShot(0, &window, [&window, command, file] {
    QAction* action = window.command(command.toLatin1().constData());
    if (!action) {
      std::fprintf(stderr, "no menu command %s\n", command.toLocal8Bit().constData());
      QApplication::exit(2);
      return;
    }
    // A modal window is caught from the event loop it runs, a modeless one once it is shown.
    auto* poll = new QTimer(&window);
    poll->setInterval(50);
    QObject::connect(poll, &QTimer::timeout, [&window, poll, file] {
      QWidget* opened = OpenedWindow(window);
      if (!opened) return;
      poll->stop();
      QApplication::processEvents();
      const bool saved = opened->grab().save(file, "PNG");
      std::fprintf(saved ? stdout : stderr, "%s %s\n",
                   saved ? "screenshot saved:" : "screenshot failed:", file.toLocal8Bit().constData());
      QApplication::exit(saved ? 0 : 1);
    });
    poll->start();
    action->trigger();
  });
}

// Runs `then` once the window is on screen: under a window manager only then is its place known,
// and the about window is centred over it.
void WhenOnScreen(QWidget& window, std::function<void()> then) {
  auto* poll = new QTimer(&window);
  poll->setInterval(10);
  QObject::connect(poll, &QTimer::timeout, &window, [&window, poll, then = std::move(then)] {
    if (window.windowHandle() == nullptr || !window.windowHandle()->isExposed()) return;
    poll->stop();
    poll->deleteLater();
    then();
  });
  poll->start();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Ravelstone"));
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Ravelstone, a casino craps table"));
  parser.addHelpOption();
  const QCommandLineOption dataDir(
      QStringLiteral("data-dir"), QStringLiteral("The folder for your own files."), QStringLiteral("folder"));
  const QCommandLineOption screenshot(QStringLiteral("screenshot"),
                                      QStringLiteral("Save a picture of the table after start-up and exit."),
                                      QStringLiteral("file"));
  const QCommandLineOption open(
      QStringLiteral("open"),
      QStringLiteral("With --screenshot: run this menu command (for example mnuAutoBet) and "
                     "save a picture of the window it opens instead of the table."),
      QStringLiteral("command"));
  parser.addOption(dataDir);
  parser.addOption(screenshot);
  parser.addOption(open);
  parser.process(app);

  std::optional<std::string> dataDirOption;
  if (parser.isSet(dataDir)) dataDirOption = parser.value(dataDir).toStdString();
  const rs::Folders folders = rs::ResolveFolders(
      rs::FolderSourcesFromEnvironment(dataDirOption, QApplication::applicationFilePath().toStdString()));
  rs::app::QtFrontend frontend(folders);
  rs::Session session(frontend);
  session.folders = folders;
  frontend.SetSession(&session);
  // The game of the last run comes back with its settings; a missing or refused file leaves the defaults.
  const rs::StartupOutcome started = rs::StartProgram(session);
  if (started.unableToContinue) {
    QMessageBox::critical(nullptr, QString::fromLatin1(rs::kUnableToContinueTitle),
                          QString::fromStdString(started.message).replace(QChar('\r'), QChar('\n')));
    return 1;
  }

  auto files = std::make_unique<rs::app::QtGameFiles>();
  rs::app::QtGameFiles& fileWindows = *files;
  rs::app::MainWindow window(session, frontend, std::move(files));
  fileWindows.SetParent(&window);
  frontend.SetTableDisplay(&window);
  window.RequestRepaint();
  if (session.windows.MainWindowState == rs::kWindowMaximised)
    window.showMaximized();
  else
    window.show();
  if (parser.isSet(screenshot)) {
    if (parser.isSet(open))
      ScheduleWindowScreenshot(window, parser.value(open), parser.value(screenshot));
    else
      ScheduleScreenshot(window, parser.value(screenshot));
    return QApplication::exec();
  }
  // As start-up has it: the table, the about window, then the come-out call.
  WhenOnScreen(window, [&session, &window] {
    window.ShowAbout();
    rs::PlayComingOutCall(session);
  });
  return QApplication::exec();
}
