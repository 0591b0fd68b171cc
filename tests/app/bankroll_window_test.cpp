// The bankroll window over the real table and frontend, as the program wires them: Hyper-Drive run
// and stopped from its button, the graph's commands and cursors, and the printed graphs.
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "automation/evaluate.h"
#include "automation/strategy_text.h"
#include "dice/generators.h"
#include "frontend/message_window.h"
#include "frontend/qt_frontend.h"
#include "main_window/main_window.h"
#include "main_window/qt_game_files.h"
#include "modal.h"
#include "pdf_tools.h"
#include "session.h"
#include "stats/bankroll_print.h"
#include "stats/bankroll_window.h"
#include "stats/graph_scale.h"
#include "table/catalogue_setup.h"
#include "table/message.h"

using namespace rs;
using namespace rs::app;
using rs::app::testing::WhenModal;

namespace {

namespace fs = std::filesystem;

// Declared in the order of the program's main(): the frontend outlives the session and the window.
struct Desk {
  QTemporaryDir data;
  QtFrontend frontend{Folders{}};
  Session s{frontend};
  std::unique_ptr<MainWindow> window;
  std::vector<PrintDocument> sent;  // documents the printer was given

  Desk() {
    s.folders.data = data.path().toStdString();
    frontend.SetSession(&s);
    Bankroll(s.table) = 1000;
    s.change.AtmNet = 1000;
    s.windows.MouseToButtons = false;
    RndSeedPB(s.dice, 20261221);
    window = std::make_unique<MainWindow>(s, frontend, std::make_unique<QtGameFiles>());
    frontend.SetTableDisplay(window.get());
    window->bankrollPrinter().SetSender([this](const PrintDocument& document) {
      sent.push_back(document);
      return PrintResult{true, "test", {}};
    });
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
  }

  // A shipped-style program: a pass line bet kept up at every roll.
  void Program(const char* text) {
    StrategyTextError error;
    const std::optional<AutoBet> program = ReadStrategyText(s, text, error);
    QVERIFY2(program, error.expected.c_str());
    s.autoBet = *program;
    AutoBetProgramChanged(s);
    s.run.AutoBetActive = true;
  }
  void RollCount(int32_t rolls) {
    s.autoPlay.AutoPlayRollCount = rolls;
    s.autoPlay.AutoPlayRollsLeft = rolls;
  }
  BankrollWindow& Open() { return window->ShowBankroll(); }
};

const char* const kPassLine = " Do this . . .\n Bet $ 10 on Pass Line\n";

// Presses OK on the next message window and keeps its text; `whileShown` looks at the windows behind it.
void AnswerNextMessage(QString* text, std::function<void()> whileShown = {}) {
  WhenModal([text, whileShown](QWidget* modal) {
    auto* message = qobject_cast<MessageWindow*>(modal);
    if (!message) return;
    if (whileShown) whileShown();
    *text = message->windowTitle();
    for (const QLabel* label : message->findChildren<QLabel*>())
      *text += "|" + label->text();
    modal->close();
  });
}

}  // namespace

class BankrollWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Hyper-Drive from the window's button plays to the Auto-Play roll count, says why it stopped
  // with the final figures already shown behind the message, and leaves the graph holding one
  // sample per roll; the button reads Start again.
  void hyperDriveStopsAtTheRollCount() {
    Desk t;
    t.Program(kPassLine);
    t.RollCount(300);
    BankrollWindow& w = t.Open();
    QString shown;
    QString rollsBehindTheMessage;
    AnswerNextMessage(&shown, [&] { rollsBehindTheMessage = w.figure("lblRolls")->text(); });
    QTest::mouseClick(w.hyperDriveButton(), Qt::LeftButton);
    QVERIFY(!t.s.run.HyperDriveRunning);
    QCOMPARE(t.s.stats.RollCount[0], 300);
    QCOMPARE(rollsBehindTheMessage.trimmed(), QStringLiteral("300"));
    QCOMPARE(t.s.history.HistoryCount, 300);
    QVERIFY2(shown.startsWith("Hyper-Drive Stopped"), qPrintable(shown));
    QVERIFY2(shown.contains("Stopped by roll count on Auto-Play screen."), qPrintable(shown));
    QCOMPARE(w.hyperDriveButton()->text(), QStringLiteral("Start Hyper-&Drive"));
    QCOMPARE(w.figure("lblRolls")->text().trimmed(), QStringLiteral("300"));
    QCOMPARE(w.figure("lblBankroll")->text(), QLocale(QLocale::English).toString(Bankroll(t.s.table)));
    QVERIFY(Bankroll(t.s.table) != 1000);  // the program's bets were played
  }

  // Pressed again while it runs, the button stops the run after the roll in progress, with no
  // stop message; the window kept painting while it ran.
  void theButtonStopsARun() {
    Desk t;
    t.RollCount(0);  // no count: only the roll limit or the player stops it
    BankrollWindow& w = t.Open();
    QPushButton* button = w.hyperDriveButton();
    QString captionWhileRunning;
    QTimer::singleShot(150, button, [button, &captionWhileRunning] {
      captionWhileRunning = button->text();
      button->click();
    });
    button->click();
    QCOMPARE(captionWhileRunning, QStringLiteral("Stop Hyper-&Drive"));
    QVERIFY(!t.s.run.HyperDriveRunning);
    QVERIFY(t.s.stats.RollCount[0] > 0);
    QVERIFY(t.s.stats.RollCount[0] < t.s.table.BankLimit);
    QVERIFY(t.s.run.StopMessage.empty());
    QCOMPARE(button->text(), QStringLiteral("Start Hyper-&Drive"));
  }

  // Closing while automatic play runs asks first; answered No, the window still closes during an
  // auto-bet run (it may be open over the steps window), but stays while Hyper-Drive goes on.
  void closingWhileBusyAsksFirst() {
    for (const bool hyperDrive : {false, true}) {
      Desk t;
      BankrollWindow& w = t.Open();
      t.s.run.AutoBetRunning = !hyperDrive;
      t.s.run.HyperDriveRunning = hyperDrive;
      t.s.run.KeepRolling = true;
      QString asked;
      AnswerNextMessage(&asked);  // closed: No
      w.close();
      QVERIFY2(asked.startsWith(hyperDrive ? "Hyper-Drive Active" : "Auto-Bet Active"), qPrintable(asked));
      QCOMPARE(w.isVisible(), hyperDrive);
      QVERIFY(t.s.run.KeepRolling);
      t.s.run.HyperDriveRunning = false;
      t.s.run.AutoBetRunning = false;
    }
  }

  // Zoom steps along the ladder and stops at its ends; scrolling moves the view one grid line.
  void zoomAndScroll() {
    Desk t;
    t.s.history.ScaleMode = 0;
    BankrollWindow& w = t.Open();
    QPushButton* in = w.findChild<QPushButton*>("cmdZoomIn");
    QPushButton* out = w.findChild<QPushButton*>("cmdZoomOut");
    for (const double expected : {0.4, 0.2, 0.1, 0.04, 0.02, 0.02}) {
      in->click();
      QCOMPARE(t.s.history.GraphScale, expected);
    }
    t.s.history.GraphScale = 40000;
    out->click();
    out->click();
    QCOMPARE(t.s.history.GraphScale, 100000.0);
    t.s.history.GraphScale = 2;
    const int32_t top = t.s.history.GraphTop;
    w.findChild<QPushButton*>("cmdScrollUp")->click();
    QCOMPARE(t.s.history.GraphTop, top + 100);
    w.findChild<QPushButton*>("cmdScrollDown")->click();
    w.findChild<QPushButton*>("cmdScrollDown")->click();
    QCOMPARE(t.s.history.GraphTop, top - 100);
    QCOMPARE(w.figure("lblRolls")->text().trimmed(), QStringLiteral("0"));
  }

  // The rolls-per-hour box is the statistics windows' own: Enter stores what was typed, 0 counts
  // as 1, the hours follow at once, and a value another window stored shows when the graph redraws.
  void theRollsPerHourBoxStoresAndTheHoursFollow() {
    Desk t;
    t.s.stats.RollCount[0] = 300;
    BankrollWindow& w = t.Open();
    QTRY_VERIFY(w.isActiveWindow());
    QCOMPARE(w.focusWidget()->objectName(), QStringLiteral("cmdZoomIn"));  // the box waits its turn
    auto* box = w.findChild<QLineEdit*>("rollsPerHour");
    QVERIFY(box);
    QCOMPARE(box->text(), QStringLiteral("120"));
    QCOMPARE(w.figure("lblHours")->text().trimmed(), QStringLiteral("2.50"));
    const struct {
      const char* typed;
      int32_t stored;
      const char* hours;
    } cases[] = {{"60", 60, "5.00"}, {"0", 1, "300.00"}, {"x7", 7, "42.86"}};
    for (const auto& c : cases) {
      box->setFocus();
      box->selectAll();
      QTest::keyClicks(box, c.typed);
      QTest::keyClick(box, Qt::Key_Return);
      QCOMPARE(t.s.stats.RollsPerHour, c.stored);
      QCOMPARE(box->text(), QString::number(c.stored));
      QCOMPARE(w.figure("lblHours")->text().trimmed(), QString::fromLatin1(c.hours));
    }
    QVERIFY(t.s.run.GameModified);
    w.findChild<QPushButton*>("cmdZoomIn")->setFocus();
    t.s.stats.RollsPerHour = 30;
    w.RedrawGraph(false);
    QCOMPARE(box->text(), QStringLiteral("30"));
  }

  // A scale stored below the ladder (a damaged game file) neither hangs the fitting loop nor
  // divides by a step of nothing: the graph falls back to a scale it can draw.
  void aStoredScaleBelowTheLadderIsDrawable() {
    Desk t;
    t.s.history.GraphScale = 0.001;
    t.s.history.ScaleMode = 1;
    t.s.history.PageHigh = 5000;
    t.s.history.PageLow = -5000;
    BankrollWindow& w = t.Open();
    w.RedrawGraph(true);
    QVERIFY(IsLadderScale(t.s.history.GraphScale));
    QVERIFY(t.s.history.PageHigh - t.s.history.PageLow <= t.s.history.GraphScale * 250);
  }

  // The cursors: a left press puts cursor 1, a right press cursor 2; the status line gives the
  // distance in rolls and, when both lie on samples, in dollars.
  void cursorsMeasure() {
    Desk t;
    t.Program(kPassLine);
    t.RollCount(100);
    BankrollWindow& w = t.Open();
    QString shown;
    AnswerNextMessage(&shown);
    w.hyperDriveButton()->click();
    w.command("mnuCursors")->trigger();
    QVERIFY(w.cursorBar(1)->isVisible());
    const QPoint plot = BankrollGraphFace::PlotOrigin();
    QTest::mousePress(w.face(), Qt::LeftButton, {}, plot + QPoint(10, 50));
    QTest::mouseRelease(w.face(), Qt::LeftButton, {}, plot + QPoint(10, 50));
    QTest::mousePress(w.face(), Qt::RightButton, {}, plot + QPoint(60, 50));
    QTest::mouseRelease(w.face(), Qt::RightButton, {}, plot + QPoint(60, 50));
    QCOMPARE(t.s.history.Cursor1, 10);
    QCOMPARE(t.s.history.Cursor2, 60);
    QCOMPARE(w.cursorBar(2)->value(), 60);
    auto* status = w.findChild<QLabel*>("lblCursorStatus");
    QVERIFY2(status->text().startsWith("Rolls:  50"), qPrintable(status->text()));
    QVERIFY(status->text().contains("Bankroll:  "));
    w.cursorBar(2)->setValue(200);  // beyond the last sample
    QCOMPARE(status->text(), QStringLiteral("Rolls:  190"));
  }

  // The moving average prompt forces its answer into 0..525.
  void theAverageLengthIsHeldInRange() {
    const struct {
      const char* typed;
      bool ok;
      int expected;
    } cases[] = {{"900", true, 525}, {"0", true, 0}, {"60", true, 60}};
    for (const auto& c : cases) {
      Desk t;
      BankrollWindow& w = t.Open();
      WhenModal([&c](QWidget* modal) {
        auto* box = modal->findChild<QLineEdit*>();
        if (!box) return;
        box->selectAll();
        QTest::keyClicks(box, c.typed);
        if (c.ok)
          QTest::keyClick(box, Qt::Key_Return);
        else
          modal->close();
      });
      w.command("mnuAverageLength")->trigger();
      QCOMPARE(t.s.history.AverageLength, c.expected);
      QVERIFY(w.findChild<QLabel*>("lblAverage")
                  ->text()
                  .contains(c.expected == 0 ? "All rolls" : QString::number(c.expected)));
    }
  }

  // Graphs gather on a printed page: the page goes to the printer when full or when the player
  // finishes it; the first graph of a page carries the heading.
  void graphsGatherOnAPrintedPage() {
    Desk t;
    BankrollWindow& w = t.Open();
    QAction* print = w.command("mnuPrint");
    QString asked;
    AnswerNextMessage(&asked);  // "Would you like to finish printing now?": closed, so No
    print->trigger();
    QVERIFY(t.s.history.GraphsPerPage >= 1);
    if (t.s.history.GraphsPerPage > 1) {
      QVERIFY2(asked.contains("graphs will fit on a page."), qPrintable(asked));
      QVERIFY(t.sent.empty());
      QCOMPARE(t.s.history.GraphsOnPage, 1);
    }
    t.window->close();  // exit sends what is on the page
    QCOMPARE(t.sent.size(), size_t{1});
    QCOMPARE(t.s.history.GraphsOnPage, 0);
    const fs::path pdf = fs::path(t.data.path().toStdString()) / "graph.pdf";
    QVERIFY(PrintToPdf(pdf, "Bankroll Graph", t.sent.front()).printed);
    if (!rs::test::PdfToolsPresent()) QSKIP("the PDF tools are not installed");
    const QString text = rs::test::PdfText(QString::fromStdString(pdf.string()));
    QVERIFY(rs::test::HasPrinted(text, "Ravelstone"));
    QVERIFY(rs::test::HasPrinted(text, "Game File: untitled"));
    QVERIFY(rs::test::HasPrinted(text, "ROLLS"));
  }

  // With auto-print on, every page the graph fills during Hyper-Drive is printed before the next
  // page starts, and the pages go to the printer once the run has ended.
  void autoPrintPrintsEveryFullPage() {
    Desk t;
    t.s.history.AutoPrint = true;
    t.s.history.GraphsPerPage = 1;
    t.RollCount(2 * kPageSamples);
    BankrollWindow& w = t.Open();
    QString shown;
    AnswerNextMessage(&shown);
    w.hyperDriveButton()->click();
    QCOMPARE(t.s.stats.RollCount[0], 2 * kPageSamples);
    QCOMPARE(t.s.history.LastPrintedRoll, 2 * kPageSamples);
    QCOMPARE(t.sent.size(), size_t{1});
    QCOMPARE(t.sent.front().pages.size(), size_t{2});
  }
};

QTEST_MAIN(BankrollWindowTest)
#include "bankroll_window_test.moc"
