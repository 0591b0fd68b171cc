// Each statistics window opened on the game of played_game.h, and each printed report as a PDF.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <functional>

#include "dice/roll_frequency_window.h"
#include "frontend/palette.h"
#include "pdf_tools.h"
#include "played_game.h"
#include "stats/bet_results_window.h"
#include "stats/bet_trend_window.h"
#include "stats/roll_table_window.h"
#include "stats/rolls_per_hour_box.h"
#include "stats/statistics_reports.h"
#include "stats/summary_window.h"

using namespace rs::app;

namespace {

// The same instant as the date at the end of kTitle: hour 15 with 5 minutes and 9 seconds prints
// as 3:05:09 PM. The two must be changed together, because the reports take their time from this
// argument and the tests compare it as text.
const rs::CivilTime kPrintedAt{2026, 3, 7, 15, 5, 9};
constexpr const char* kTitle = "Ravelstone: untitled game at 7 rolls.  07-Mar-26, 3:05:09 PM";

// Each test builds its own, so figures changed in one never reach another. The member order
// matters: s is a reference into played, which has to be constructed first.
struct Game {
  rs::test::PlayedGame played{std::filesystem::path(RAVELSTONE_FIXTURES) / "cli/seven_rolls.rol"};
  rs::Session& s = played.s;
};

// Reads the text colour from the label's own palette, so a test can compare it with PaletteColour.
QColor ColourOf(const QLabel* label) {
  return label->palette().color(QPalette::WindowText);
}

// The report as a PDF; its text, after checking that it has the pages asked for and embeds its fonts.
QString PrintedText(const PrintBuilder& build, int pages = 1) {
  QTemporaryDir folder;
  const QString path = folder.filePath("report.pdf");
  const PrintResult result = PrintToPdf(path.toStdString(), "Report", build);
  // Empty text stands for two cases, a failed print and absent PDF tools. ExpectPrinted tells them
  // apart by asking for the tools again.
  if (!result.printed || !rs::test::PdfToolsPresent()) return {};
  // These words match no expected line, so a wrong page count or an unembedded font fails in
  // ExpectPrinted, which shows them in its message.
  if (rs::test::PdfPages(path) != pages || !rs::test::PdfFontsEmbedded(path))
    return QStringLiteral("bad PDF");
  return rs::test::PdfText(path);
}

// QSKIP and QVERIFY2 return from this helper, not from the test that called it. Each test
// therefore calls it as its last statement; checks placed after it would still run.
void ExpectPrinted(const QString& text, const QStringList& lines) {
  if (!rs::test::PdfToolsPresent()) QSKIP("the poppler tools are not installed");
  for (const QString& line : lines)
    QVERIFY2(rs::test::HasPrinted(text, line), qPrintable(line + "\n" + text));
}

}  // namespace

class StatisticsWindowsTest : public QObject {
  Q_OBJECT

 private slots:
  void theRollTableShowsTheShares() {
    Game g;
    RollTableWindow window(g.s);
    window.show();
    QCOMPARE(window.totalRolls()->text(), QString("Total rolls:   7"));
    // Two sevens in 7 rolls are 28.57 percent, which fits under 30. The printed axis below marks
    // the quarters of this scale: 7.5, 15, 22.5 and 30.
    QCOMPARE(window.table().scale, 30.0);
    QCOMPARE(window.table().rows[2].timesRolled, std::string("2"));
    ExpectPrinted(PrintedText([&](PrintSheet& sheet) { WriteRollTableReport(sheet, g.s, kPrintedAt); }),
                  {kTitle, "Total rolls: 7", "7.5 15 22.5 30", "PERCENT # of times # of rolls",
                   "probable actual rolled since last", "appeared"});
  }

  void theSummaryShowsTheGameAndFollowsItsRollsPerHour() {
    Game g;
    SummaryWindow window(g.s);
    window.show();
    QCOMPARE(window.value("rolls")->text(), QString("7"));
    // 7 rolls at 120 an hour are 0.058 hours, shown rounded and without a leading zero.
    QCOMPARE(window.value("hours")->text(), QString(".06"));
    QCOMPARE(window.value("average")->text(), QString("118"));
    QCOMPARE(ColourOf(window.value("average")), PaletteColour(9));
    // 6 bets won and 5 lost leave a net of 1 in 11 decisions, 9.09 percent.
    QCOMPARE(window.value("countShare")->text(), QString("9.09%"));
    QCOMPARE(window.value("amountNet")->text(), QString("10"));
    QCOMPARE(window.value("amountNetCaption")->text(), QString("Net win:"));
    QCOMPARE(window.value("hand3")->text(), QString("7"));
    QCOMPARE(window.value("compValue")->text(), QString("$0.75"));

    RollsPerHourBox* box = window.rollsPerHourBox();
    box->setFocus();
    // With the old rate selected, the typed digit replaces it instead of being added to it.
    box->selectAll();
    QTest::keyClicks(box, "0");
    QTest::keyClick(box, Qt::Key_Return);
    // A rate of 0 would leave the hours without a divisor; Return turns it into 1, so 7 rolls make
    // 7 hours.
    QCOMPARE(box->text(), QString("1"));
    QCOMPARE(g.s.stats.RollsPerHour, 1);
    QCOMPARE(window.value("hours")->text(), QString("7"));
    // Comps on bet-hours follow the hours at once: $75 / 11 a bet over 7 hours, at 30%.
    g.s.stats.CompBasis = 2;
    // The basis was changed behind the window's back, and Return recalculates even though the box
    // still holds the same number.
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(window.value("compValue")->text(), QString("$14.32"));

    // Activation shows the game as it is now.
    g.s.stats.BetsWon += 10;
    // Sent by hand, so the refresh does not depend on the desktop really giving the window focus.
    // The 6 bets won become 16.
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&window, &activate);
    QCOMPARE(window.value("countWon")->text(), QString("16"));
  }

  void theSummaryPrintsItsSections() {
    Game g;
    ExpectPrinted(
        PrintedText([&](PrintSheet& sheet) { WriteSummaryReport(sheet, g.s, kPrintedAt); }),
        {"Ravelstone", "Game File: untitled 7 rolls @ 120 rolls/hr = .06 sim hrs", "07-Mar-26, 3:05:09 PM",
         "Total comp value: $0.75", "Bankroll: Hands:", "High: 130 # of rolls (current Hand): 0",
         "Average: 118", "Net win: 1 9.09%", "Net win: 10 13.33%", "Total Misses: 2"});
  }

  void theBetTrendShowsTheStreaks() {
    Game g;
    BetTrendWindow window(g.s);
    window.show();
    const auto& columns = window.panel()->columns();
    // The panel's second column starts at bet 31, so a bet's row there is its number less 31.
    QCOMPARE(columns[1][rs::bet::kPassLine - 31].streakText, std::string("-2"));
    g.s.stats.WinLossStreak[rs::bet::kHard8] = 4;
    QEvent activate(QEvent::WindowActivate);
    QCoreApplication::sendEvent(&window, &activate);
    QCOMPARE(window.panel()->columns()[1][rs::bet::kHard8 - 31].streakText, std::string("4"));
    ExpectPrinted(
        PrintedText([&](PrintSheet& sheet) { WriteBetTrendReport(sheet, g.s, kPrintedAt); }),
        {kTitle, "Recent Won / Lost trend for bets actually made (losses shown as negative numbers).",
         "Lay 4 0 Place 4 0 Craps 0", "Pass Line -2", "Field -2", "Hard 8 4"});
  }

  void theBetResultsFollowTheChoiceAndRememberIt() {
    Game g;
    {
      BetResultsWindow window(g.s);
      window.show();
      QCOMPARE(window.cell(1, 0)->text(), QString("0"));
      // With no bet selected, the button only leaves a message, which the scripted frontend
      // records.
      window.printButton()->click();
      QCOMPARE(g.played.fe.messages.back().text,
               std::string("You need to select one or more bets to print."));
      QCOMPARE(g.played.fe.messages.back().title, std::string("Print Bet Results"));
      // List rows count from 0 and bets from 1.
      window.list()->item(rs::bet::kPassLine - 1)->setSelected(true);
      window.list()->item(rs::bet::kField - 1)->setSelected(true);
      QCOMPARE(window.cell(1, 0)->text(), QString("11"));
      QCOMPARE(window.cell(2, 4)->text(), QString("13.33 %"));
      QCOMPARE(window.cell(7, 3)->text(), QString("-2"));
      // The colour follows the sign: the streak of -2 takes entry 12, and the net of 6 won less 5
      // lost, +1, takes entry 1.
      QCOMPARE(ColourOf(window.cell(7, 3)), PaletteColour(12));
      QCOMPARE(ColourOf(window.cell(1, 3)), PaletteColour(1));
      QCOMPARE(window.value("currentWagered")->text(), QString("15"));
      QCOMPARE(window.value("hours")->text(), QString(".06"));
      window.phantomChoice()->setChecked(true);
      QCOMPARE(window.cell(2, 1)->text(), QString("7"));
      window.close();
    }
    // The first window is already destroyed, so the selection and the phantom choice must have
    // outlived it.
    BetResultsWindow again(g.s);
    QVERIFY(again.list()->item(rs::bet::kField - 1)->isSelected());
    QVERIFY(!again.list()->item(rs::bet::kDontPass - 1)->isSelected());
    QVERIFY(again.phantomChoice()->isChecked());
    QCOMPARE(again.cell(2, 1)->text(), QString("7"));
    again.SelectAll();
    QCOMPARE(again.Choice().selected[rs::bet::kHop55], true);
  }

  void theBetResultsPrintTheChosenBets() {
    Game g;
    rs::BetResultsChoice choice;
    // The choice is indexed by the bet number itself, without the list's shift by one.
    choice.selected[rs::bet::kPassLine] = choice.selected[rs::bet::kField] = true;
    ExpectPrinted(
        PrintedText([&](PrintSheet& sheet) { WriteBetResultsReport(sheet, g.s, choice, kPrintedAt); }),
        {kTitle, "Combined results of actual decided wagers for these 2 bets:", "Pass Line, Field",
         "Current $ amount wagered: 15 Total rolls: 7", "Rolls / hour: 120", "Sim hours: .06", "Net",
         "Decided Won Lost Amount Percent", "Number of decisions 11 6 5 1 9.09 %"});
  }

  void theRollFrequencyShowsTheChosenOutcomeAndRemembersIt() {
    Game g;
    {
      RollFrequencyWindow window(g.s);
      window.show();
      QCOMPARE(window.list()->currentRow(), 0);
      QCOMPARE(window.value(0)->text(), QString("7"));
      QCOMPARE(window.value(1)->text(), QString("0"));
      // Row 5 is the number 7: 2 of 7 rolls are 28.57 percent, 6 of the 36 dice combinations give
      // the expected 16.67, and 7 / 2 is one every 3.50 rolls.
      window.list()->setCurrentRow(5);
      QCOMPARE(window.value(1)->text(), QString("2"));
      QCOMPARE(window.value(3)->text(), QString("28.57"));
      QCOMPARE(window.value(4)->text(), QString("16.67"));
      QCOMPARE(window.value(5)->text(), QString("3.50"));
      window.list()->setCurrentRow(19);
      window.close();
    }
    RollFrequencyWindow again(g.s);
    QCOMPARE(again.list()->currentRow(), 19);
    QCOMPARE(again.value(1)->text(), QString("4"));
    // The outcome is passed as an argument, so the report is on row 5 although the window stands
    // on row 19.
    ExpectPrinted(
        PrintedText([&](PrintSheet& sheet) { WriteRollFrequencyReport(sheet, g.s, 5, kPrintedAt); }),
        {kTitle, "Roll Frequencies for Number 7", "Total # of Rolls: 7", "# of times Rolled: 2",
         "Percentage expected: 16.67", "Average # of Rolls to achieve: 3.50", "1 1 26 51 76", "6 1", "200+"});
  }
};

// Supplies main() with a QApplication, which the widgets need, and runs the private slots as
// tests.
QTEST_MAIN(StatisticsWindowsTest)
#include "statistics_windows_test.moc"
