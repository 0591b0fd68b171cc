// The game scheduler window over the table, from a fresh start of the program: its grid filled
// through its own buttons and pick lists, a schedule run and stopped, lines that cannot start
// reported in their rows without touching the game, and the same schedule giving the same rows
// in the window and in `ravelstone-sim schedule`.
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>
#include <vector>

#include "automation/codes.h"
#include "automation/strategy_text.h"
#include "dice/dice_roll_file.h"
#include "frontend/file_window_driver.h"
#include "frontend/qt_frontend.h"
#include "game/game_file.h"
#include "game/startup.h"
#include "main_window/main_window.h"
#include "main_window/qt_game_files.h"
#include "platform/headless_frontend.h"
#include "session.h"
#include "table/catalogue_setup.h"
#include "windows/scheduler_window.h"

using namespace rs;
using namespace rs::app;
using rs::app::testing::WhenFileWindow;

namespace {

namespace fs = std::filesystem;

constexpr int kStoppedColumn = 5;
constexpr int kRollsColumn = 3;
// The lines grid's cells after the seed.
constexpr int kSaveCell = 4;
constexpr int kDiceRollCell = 5;
constexpr int kBankrollCell = 6;

std::vector<uint8_t> Bytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void WriteText(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary) << text;
}

// The program as main() starts it, over an empty data folder: the defaults of a first start.
struct FreshTable {
  QTemporaryDir data;
  QtFrontend frontend{Folders{}};
  Session s{frontend};
  std::unique_ptr<MainWindow> window;

  FreshTable() {
    s.folders.data = data.path().toStdString();
    frontend.SetSession(&s);
    StartProgram(s);
    auto files = std::make_unique<QtGameFiles>();
    QtGameFiles& owned = *files;
    window = std::make_unique<MainWindow>(s, frontend, std::move(files));
    owned.SetParent(window.get());
    frontend.SetTableDisplay(window.get());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
  }

  fs::path Data(const std::string& name) const { return s.folders.data / name; }

  // Options > Game Scheduler, as the player opens it.
  SchedulerWindow* OpenScheduler() {
    window->command("mnuScheduler")->trigger();
    auto* scheduler = window->findChild<SchedulerWindow*>();
    if (scheduler && !QTest::qWaitForWindowExposed(scheduler)) return nullptr;
    return scheduler;
  }

  // A game file with this bankroll and table minimum, written by the engine beside the table's.
  void WriteGame(const std::string& name, int32_t bankroll, int32_t tableMinimum) const {
    HeadlessFrontend fe;
    Session game(fe);
    game.folders.data = s.folders.data;
    Bankroll(game.table) = bankroll;
    game.change.AtmNet = bankroll;
    game.table.TableMinimum = tableMinimum;
    std::error_code ec;
    QVERIFY2(SaveGame(game, Data(name), ec), ec.message().c_str());
  }

  // The game as it stands, as its file would hold it.
  std::vector<uint8_t> GameBytes() {
    std::error_code ec;
    if (!SaveGame(s, Data("snapshot.crp"), ec)) return {};
    return Bytes(Data("snapshot.crp"));
  }
};

QString Cell(QTableWidget* grid, int row, int column) {
  const QTableWidgetItem* item = grid->item(row, column);
  return item ? item->text() : QString();
}

void SetCell(QTableWidget* grid, int row, int column, const QString& text) {
  grid->item(row, column)->setText(text);
}

void PressButton(SchedulerWindow* w, const QString& caption) {
  for (QPushButton* b : w->findChildren<QPushButton*>())
    if (b->text() == caption) return QTest::mouseClick(b, Qt::LeftButton);
  QFAIL(qPrintable("no button " + caption));
}

// Opens the cell's pick list with its button and clicks the entry once the list is up.
void Pick(SchedulerWindow* w, const QString& button, const QString& entry) {
  auto* poll = new QTimer;
  poll->setInterval(0);
  QObject::connect(poll, &QTimer::timeout, [poll, entry] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    poll->stop();
    poll->deleteLater();
    for (QAction* action : menu->actions())
      if (action->text() == entry) {
        menu->setActiveAction(action);
        QTest::keyClick(menu, Qt::Key_Return);
        return;
      }
    menu->close();
    qWarning("no pick list entry %s", qPrintable(entry));
  });
  poll->start();
  PressButton(w, button);
}

QString Fixture(const char* name) {
  return QStringLiteral(RAVELSTONE_FIXTURES "/") + QLatin1String(name);
}

}  // namespace

class SchedulerWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // The grid filled as the player fills it, a line that cannot start in the middle: its row says
  // why, and the lines after it play on the game the earlier ones left.
  void aScheduleRunsItsLinesAndReportsTheOneThatCannotStart() {
    FreshTable t;
    t.WriteGame("thousand.crp", 1000, 5);
    SchedulerWindow* w = t.OpenScheduler();
    QVERIFY(w);
    QTableWidget* lines = w->linesGrid();
    QCOMPARE(lines->rowCount(), 1);
    QCOMPARE(Cell(lines, 0, 0), QStringLiteral("Use current configuration"));
    QCOMPARE(Cell(lines, 0, 1), QStringLiteral("None"));

    WhenFileWindow("thousand.crp");
    Pick(w, "&Game...", "Select Game File");
    QCOMPARE(Cell(lines, 0, 0), QString::fromStdString(t.Data("thousand.crp").string()));
    SetCell(lines, 0, 1, Fixture("cli/pass_line.txt"));
    SetCell(lines, 0, 2, "40");
    SetCell(lines, 0, 3, "7");
    PressButton(w, "&Add Line");
    SetCell(lines, 1, 0, QString::fromStdString(t.Data("gone.crp").string()));
    PressButton(w, "&Add Line");
    Pick(w, "A&uto-Bets...", "Use current configuration");
    SetCell(lines, 2, 2, "25");
    QCOMPARE(lines->rowCount(), 3);

    QTest::mouseClick(w->runButton(), Qt::LeftButton);
    QVERIFY(!w->running());
    QCOMPARE(w->runButton()->text(), QStringLiteral("&Run Schedule"));
    QTableWidget* results = w->resultsGrid();
    QCOMPARE(results->rowCount(), 3);
    QCOMPARE(Cell(results, 0, kRollsColumn), QStringLiteral("40"));
    QCOMPARE(Cell(results, 0, kStoppedColumn), QStringLiteral("Stopped by roll count on Auto-Play screen."));
    QVERIFY(Cell(results, 1, kStoppedColumn).contains("No game file"));
    QVERIFY(Cell(results, 1, kStoppedColumn).contains("gone.crp"));
    QVERIFY(Cell(results, 1, 0).isEmpty());
    // The third line plays on from the first one's game, with its program: 40 + 25 rolls.
    QCOMPARE(Cell(results, 2, kRollsColumn), QStringLiteral("65"));
    QCOMPARE(t.s.stats.RollCount[0], 65);
    QCOMPARE(t.s.table.TableMinimum, 5);
    QVERIFY(!t.s.autoBet.lines.empty());
    QVERIFY(!t.s.run.HyperDriveRunning);
  }

  // The Save, Dice Roll and Bankroll cells filled through their pick lists: the first line plays
  // the dice roll file from a typed bankroll and saves its game over an older file, the second
  // carries that line's bankroll into a new game and plays on the generator again.
  void theSaveDiceRollAndBankrollCellsArePlayed() {
    FreshTable t;
    t.WriteGame("thousand.crp", 1000, 5);
    t.WriteGame("saved.crp", 10, 5);  // only an existing file can be picked; the run replaces it
    const uint8_t rolls[] = {EncodeRoll(3, 4), EncodeRoll(2, 2), EncodeRoll(6, 5), EncodeRoll(2, 5)};
    WriteText(t.Data("four.rol"), std::string(std::begin(rolls), std::end(rolls)));
    SchedulerWindow* w = t.OpenScheduler();
    QVERIFY(w);
    QTableWidget* lines = w->linesGrid();
    QCOMPARE(Cell(lines, 0, kSaveCell), QStringLiteral("None"));
    QCOMPARE(Cell(lines, 0, kDiceRollCell), QStringLiteral("Use current configuration"));
    QCOMPARE(Cell(lines, 0, kBankrollCell), QStringLiteral("Use current configuration"));

    WhenFileWindow("thousand.crp");
    Pick(w, "&Game...", "Select Game File");
    SetCell(lines, 0, 1, Fixture("cli/pass_line.txt"));
    SetCell(lines, 0, 2, "0");
    WhenFileWindow("saved.crp");
    Pick(w, "Sa&ve...", "Select Save File");
    QCOMPARE(Cell(lines, 0, kSaveCell), QString::fromStdString(t.Data("saved.crp").string()));
    WhenFileWindow("four.rol");
    Pick(w, "&Dice Roll...", "Select Dice Roll File");
    QCOMPARE(Cell(lines, 0, kDiceRollCell), QString::fromStdString(t.Data("four.rol").string()));
    Pick(w, "&Bankroll...", "Set Bankroll");
    QVERIFY(Cell(lines, 0, kBankrollCell).isEmpty());
    auto* editor = lines->viewport()->findChild<QLineEdit*>();
    QVERIFY2(editor && editor->isVisible(), "the emptied cell is open for typing");
    QTest::keyClicks(editor, "2500");
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();  // the editor commits its text once the key has been handled
    QCOMPARE(Cell(lines, 0, kBankrollCell), QStringLiteral("2500"));
    PressButton(w, "&Add Line");
    SetCell(lines, 1, 2, "20");
    SetCell(lines, 1, 3, "9");
    Pick(w, "&Bankroll...", "Carry forward from last game");
    QCOMPARE(Cell(lines, 1, kBankrollCell), QStringLiteral("Carry forward from last game"));

    QTest::mouseClick(w->runButton(), Qt::LeftButton);
    QTableWidget* results = w->resultsGrid();
    const auto number = [&](int row, int column) { return Cell(results, row, column).remove(',').toInt(); };
    QCOMPARE(Cell(results, 0, kStoppedColumn),
             QStringLiteral("Stopped due to end of Dice Roll File reached."));
    QCOMPARE(number(0, kRollsColumn), 4);
    QVERIFY(number(0, 0) >= 2500 && number(0, 2) <= 2500);
    QVERIFY(std::abs(number(0, 1) - 2500) < 100);
    // A new game from the first line's end: its own 20 rolls, its high and low round that start.
    QCOMPARE(number(1, kRollsColumn), 20);
    QCOMPARE(Cell(results, 1, kStoppedColumn), QStringLiteral("Stopped by roll count on Auto-Play screen."));
    QVERIFY(number(1, 0) >= number(0, 1) && number(1, 2) <= number(0, 1));
    QVERIFY(t.s.recorder.CurrentDiceRollFile.empty());

    HeadlessFrontend fe;
    Session saved(fe);
    saved.folders.data = t.s.folders.data;
    std::error_code ec;
    QCOMPARE(LoadGame(saved, t.Data("saved.crp"), ec), kGameLoaded);
    QCOMPARE(Bankroll(saved.table), number(0, 1));
    QCOMPARE(saved.stats.RollCount[0], 4);
  }

  // Stop ends the line in play after its roll and the schedule with it.
  void stopEndsTheScheduleAfterTheRollInPlay() {
    FreshTable t;
    SchedulerWindow* w = t.OpenScheduler();
    QVERIFY(w);
    SetCell(w->linesGrid(), 0, 2, "0");  // the game's own stops only: a long run
    PressButton(w, "&Add Line");
    QString captionWhileRunning;
    QTimer stopper;
    stopper.setInterval(20);
    QObject::connect(&stopper, &QTimer::timeout, [&] {
      if (!t.s.run.HyperDriveRunning || t.s.stats.RollCount[0] < 100) return;
      stopper.stop();
      captionWhileRunning = w->runButton()->text();
      QTest::mouseClick(w->runButton(), Qt::LeftButton);
    });
    stopper.start();
    QTest::mouseClick(w->runButton(), Qt::LeftButton);
    QCOMPARE(captionWhileRunning, QStringLiteral("&Stop Hyper-Drive"));
    QVERIFY(!w->running());
    QCOMPARE(w->runButton()->text(), QStringLiteral("&Run Schedule"));
    const int rolls = t.s.stats.RollCount[0];
    QVERIFY(rolls >= 100 && rolls < t.s.table.BankLimit);
    QCOMPARE(Cell(w->resultsGrid(), 0, kRollsColumn).remove(','), QString::number(rolls));
    QVERIFY(Cell(w->resultsGrid(), 1, kRollsColumn).isEmpty());  // the second line never started
    QVERIFY(Cell(w->resultsGrid(), 1, kStoppedColumn).isEmpty());
  }

  // Each line names something that cannot be played: its row says why, the schedule goes on to
  // the next line, and the game on the table is the same to the byte.
  void linesThatCannotStartLeaveTheGameAsItWas() {
    FreshTable t;
    t.WriteGame("good.crp", 700, 25);
    WriteText(t.Data("damaged.crp"), std::string(600, 'x'));
    AutoBet asking;
    AutoBetLine question;
    question.kind = line_kind::kAction;
    question.code = action::kYesNoQuestion;
    question.text = "Go on?";
    asking.lines.push_back(question);
    WriteText(t.Data("asks.txt"), WriteStrategyText(asking));
    WriteText(t.Data("damaged.bet"), std::string(300, 'x'));
    const std::vector<uint8_t> before = t.GameBytes();
    QVERIFY(!before.empty());

    SchedulerWindow* w = t.OpenScheduler();
    QVERIFY(w);
    const struct {
      const char* game;
      const char* autoBet;
      const char* says;
    } cases[] = {
        {"missing.crp", "None", "No game file"},
        {"damaged.crp", "None", "not a true Ravelstone game file"},
        {"good.crp", "missing.bet", "No auto-bet file"},
        {"good.crp", "damaged.bet", "damaged.bet"},
        {"good.crp", "asks.txt", "Yes/No questions"},
    };
    QTableWidget* lines = w->linesGrid();
    lines->setRowCount(0);
    for (const auto& c : cases) {
      PressButton(w, "&Add Line");
      const int row = lines->rowCount() - 1;
      SetCell(lines, row, 0, c.game);
      SetCell(lines, row, 1, c.autoBet);
      SetCell(lines, row, 2, "10");
    }
    QTest::mouseClick(w->runButton(), Qt::LeftButton);
    for (int row = 0; row < lines->rowCount(); ++row) {
      const QString why = Cell(w->resultsGrid(), row, kStoppedColumn);
      QVERIFY2(why.contains(cases[row].says), qPrintable(QString::number(row) + ": " + why));
      QVERIFY(Cell(w->resultsGrid(), row, kRollsColumn).isEmpty());
    }
    QCOMPARE(t.GameBytes(), before);
    QCOMPARE(t.s.stats.RollCount[0], 0);
  }

  // A schedule of two games opened from its file plays the same dice and money in the window as
  // in the simulator: every figure of each row is the same.
  void theWindowAndTheSimulatorGiveTheSameRows() {
    FreshTable t;
    t.WriteGame("thousand.crp", 1000, 5);
    t.WriteGame("fivehundred.crp", 500, 10);
    fs::copy_file(Fixture("cli/pass_line.bet").toStdString(), t.Data("pass_line.bet"));
    WriteText(t.Data("plan.csv"),
              "game,auto-bets,rolls,seed\n"
              "thousand.crp, " +
                  Fixture("cli/pass_line.txt").toStdString() +
                  ", 150, 11\n"
                  "fivehundred.crp, pass_line.bet, 90, 12\n");

    SchedulerWindow* w = t.OpenScheduler();
    QVERIFY(w);
    WhenFileWindow("plan.csv");
    PressButton(w, "&Open Schedule...");
    QCOMPARE(w->linesGrid()->rowCount(), 2);
    QTest::mouseClick(w->runButton(), Qt::LeftButton);

    const fs::path json = t.Data("sim.json");
    const std::string command = std::string(RAVELSTONE_SIM) + " schedule --quiet --json '" +
                                t.Data("plan.csv").string() + "' > '" + json.string() + "'";
    QCOMPARE(std::system(command.c_str()), 0);
    std::ifstream in(json);
    const nlohmann::json lines = nlohmann::json::parse(in)["lines"];
    QCOMPARE(static_cast<int>(lines.size()), 2);
    const auto number = [&](int row, int column) {
      return Cell(w->resultsGrid(), row, column).remove(',').toDouble();
    };
    for (int row = 0; row < 2; ++row) {
      const nlohmann::json& line = lines[static_cast<size_t>(row)];
      QVERIFY(line["started"].get<bool>());
      QCOMPARE(number(row, 0), line["bankroll"]["high"].get<double>());
      QCOMPARE(number(row, 1), line["bankroll"]["end"].get<double>());
      QCOMPARE(number(row, 2), line["bankroll"]["low"].get<double>());
      QCOMPARE(number(row, kRollsColumn), line["rolls"].get<double>());
      QCOMPARE(Cell(w->resultsGrid(), row, kStoppedColumn),
               QString::fromStdString(line["stop_message"].get<std::string>()).replace('\r', ' '));
    }
    QVERIFY(number(0, 1) != 1000 && number(1, 1) != 500);  // both games had bets decided
  }
};

QTEST_MAIN(SchedulerWindowTest)
#include "scheduler_window_test.moc"
