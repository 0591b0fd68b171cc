// A fresh desktop game for window tests: a main window over a session whose data folder is a
// temporary one, with the commands of its menus at hand.
#pragma once

#include <QAction>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>
#include <memory>

#include "frontend/qt_frontend.h"
#include "main_window/main_window.h"
#include "main_window/qt_game_files.h"
#include "platform/headless_frontend.h"
#include "session.h"
#include "table/catalogue_setup.h"

namespace rs::app::testing {

struct TableGame {
  QTemporaryDir data;
  HeadlessFrontend headless;
  Session s{headless};
  QtFrontend qt{Folders{}};
  std::unique_ptr<MainWindow> window;

  TableGame() {
    s.folders.data = data.path().toStdString();
    Bankroll(s.table) = 1000;
    auto files = std::make_unique<QtGameFiles>();
    QtGameFiles& owned = *files;
    window = std::make_unique<MainWindow>(s, qt, std::move(files));
    owned.SetParent(window.get());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
  }

  std::filesystem::path Data(const char* name) const { return s.folders.data / name; }
  void Run(const char* command) {
    QAction* a = window->command(command);
    QVERIFY2(a, command);
    a->trigger();
  }
};

}  // namespace rs::app::testing
