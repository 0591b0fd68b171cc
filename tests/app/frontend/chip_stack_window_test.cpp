/*
 * Checks the window that picks which four chip-stacks are visible on the table, shows their values
 * and prints them. Each test builds its own session, opens the window on it, drives it through its
 * boxes and buttons or through SetVisibleStacks, and then reads the result back from the session's
 * table. An accepted choice changes stack numbers, names and drawn chips together, while a refused
 * one must leave the table as it was. Functions ending in _data supply the rows for the test of
 * the same name, which runs once for each row.
 */
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

#include "frontend/printing.h"
#include "frontend/qt_frontend.h"
#include "pdf_tools.h"
#include "platform/headless_frontend.h"
#include "session.h"
#include "table/chips.h"
#include "windows/chip_stack_window.h"

using rs::app::ChipStackWindow;

namespace {

// Members are built in the order they stand, so engineSide has to come before s, which is built
// from it. The window under test is handed the separate QtFrontend, yet its messages are read from
// engineSide, the frontend the session holds.
struct Table {
  rs::HeadlessFrontend engineSide;  // answers the window's messages
  rs::Session s{engineSide};
  rs::app::QtFrontend frontend{rs::Folders{}};
};

// Counts the drawn chips that belong to one bet index; a chip-stack's index is 100 plus its
// number, so stack 8 is counted with 108.
int ChipsOf(const rs::Session& s, int index) {
  return static_cast<int>(std::count_if(s.table.Chips.begin(), s.table.Chips.end(),
                                        [index](const rs::ChipRecord& c) { return c.BetIndex == index; }));
}

}  // namespace

class ChipStackWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Keys are judged one at a time against the text so far: 1 and 15 pass, then the 0 that would
  // make 150 is dropped. In the same way "-7a" loses its sign and its letter and keeps the 7.
  void slotBoxesTakeStackNumbersOnly_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("above 99 cannot be typed") << "150"
                                              << "15";
    QTest::newRow("no signs or letters") << "-7a"
                                         << "7";
  }
  void slotBoxesTakeStackNumbersOnly() {
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    Table t;
    ChipStackWindow window(t.s, t.frontend);
    QLineEdit* box = window.slotBox(1);
    box->clear();
    QTest::keyClicks(box, typed);
    QCOMPARE(box->text(), kept);
  }

  // Stack 8 is given 30 before the choice, so that bringing it into the second slot has chips to
  // draw.
  void choosingFourStacksNamesThemAndDrawsTheirChips() {
    Table t;
    t.s.table.BetAmount[108] = 30;
    ChipStackWindow window(t.s, t.frontend);
    QVERIFY(window.SetVisibleStacks({7, 8, 9, 10}));
    const std::array<std::string, 4> names = {"Chip-Stack # 7", "Chip-Stack # 8", "Chip-Stack # 9",
                                              "Chip-Stack # 10"};
    for (int k = 1; k <= 4; ++k) {
      // VisibleStack is indexed by slot and holds the bet index, so slot 1 holds 107 for stack 7.
      // BetName entries 101 to 104 also follow the slots: entry 101 now reads "Chip-Stack # 7".
      QCOMPARE(t.s.table.VisibleStack[static_cast<size_t>(k)], int16_t(106 + k));
      QCOMPARE(t.s.table.BetName[static_cast<size_t>(100 + k)], names[static_cast<size_t>(k - 1)]);
    }
    QVERIFY(ChipsOf(t.s, 108) > 0);
    // Stack 8 stands in slot 2, so its chips must lie within 40 of that slot's height and not
    // where some other slot would put them.
    for (const rs::ChipRecord& c : t.s.table.Chips)
      if (c.BetIndex == 108) QVERIFY(std::abs(c.y - rs::kStackSlotY[2]) < 40);
    QVERIFY(t.s.run.TableRedrawFlag);
  }

  void theChipsOfAStackLeaveWithItsSlot() {
    Table t;
    t.s.table.BetAmount[101] = 5;
    rs::DrawBetChips(t.s, 101);
    QVERIFY(ChipsOf(t.s, 101) > 0);
    ChipStackWindow window(t.s, t.frontend);
    // Stack 20 takes the first slot from stack 1, whose chips were drawn just before; 2, 3 and 4
    // stay where they are.
    QVERIFY(window.SetVisibleStacks({20, 2, 3, 4}));
    QCOMPARE(ChipsOf(t.s, 101), 0);
  }

  void aRefusedChoiceChangesNothing_data() {
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::newRow("the same stack twice") << 9 << 9;
    QTest::newRow("a number above 99") << 9 << 150;
    QTest::newRow("a negative number") << -1 << 9;
  }
  void aRefusedChoiceChangesNothing() {
    QFETCH(int, a);
    QFETCH(int, b);
    Table t;
    // These are copies taken before the window is made, so a change made by its constructor would
    // show up as well as one made by the refused call.
    const auto visible = t.s.table.VisibleStack;
    const auto names = t.s.table.BetName;
    ChipStackWindow window(t.s, t.frontend);
    QVERIFY(!window.SetVisibleStacks({a, 8, b, 10}));
    QVERIFY(t.s.table.VisibleStack == visible);
    QVERIFY(t.s.table.BetName == names);
  }

  void thePanelRefusesTwoEqualBoxesWithTheMessage() {
    Table t;
    const auto visible = t.s.table.VisibleStack;
    ChipStackWindow window(t.s, t.frontend);
    window.show();
    // A widget reports focus only while its window is active, so the focus check at the end
    // depends on this wait.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::mouseClick(window.findChild<QPushButton*>("setVisible"), Qt::LeftButton);
    QVERIFY(window.visiblePanel()->isVisible());
    QCOMPARE(window.slotBox(1)->text(), QString("1"));
    // The third box repeats the first. The focus must land on box 3, the later of the two equal
    // ones, with the panel still open for a correction.
    const char* typed[4] = {"5", "6", "5", "7"};
    for (int k = 1; k <= 4; ++k)
      window.slotBox(k)->setText(typed[k - 1]);
    QTest::mouseClick(window.findChild<QPushButton*>("visibleOk"), Qt::LeftButton);
    QCOMPARE(t.engineSide.messages.size(), size_t{1});
    QCOMPARE(t.engineSide.messages[0].text,
             std::string("Each Chip-Stack entry should be a different number."));
    QCOMPARE(t.engineSide.messages[0].title, std::string("Set Visible Chip-Stacks"));
    QVERIFY(window.visiblePanel()->isVisible());
    QVERIFY(window.slotBox(3)->hasFocus());
    QVERIFY(t.s.table.VisibleStack == visible);
  }

  void printsTheListToAPdf_data() {
    QTest::addColumn<bool>("listMode");
    QTest::newRow("grid") << false;
    QTest::newRow("list over several pages") << true;
  }
  void printsTheListToAPdf() {
    QFETCH(bool, listMode);
    Table t;
    // List mode sets the bits to 3 and must print values and names over several pages; the grid
    // uses 4 and must fit values without names on a single page.
    t.s.windows.StackOptionBits = static_cast<int16_t>(listMode ? 1 | 2 : 4);
    // The amount of stack 50 is kept at 100 plus its number, while its name is kept at the bare
    // number.
    t.s.table.BetAmount[150] = -250;
    t.s.autoBetRun.ChipStackName[50] = "Rainy day";
    ChipStackWindow window(t.s, t.frontend);
    QTemporaryDir folder;
    const QString path = folder.filePath("stacks.pdf");
    const rs::app::PrintResult result = window.PrintToPdfFile(path);
    QVERIFY2(result.printed, qPrintable(result.error));
    QFile pdf(path);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    QVERIFY(pdf.read(5) == "%PDF-");
    QVERIFY(!QFile::exists(path + ".tmp"));
    // The checks above need no outside tools, so they have already run when the rest is skipped.
    if (!rs::test::PdfToolsPresent()) QSKIP("the poppler tools are not installed");
    QVERIFY(rs::test::PdfFontsEmbedded(path));
    QCOMPARE(rs::test::PdfPages(path) > 1, listMode);
    const QString text = rs::test::PdfText(path);
    QVERIFY2(rs::test::HasPrinted(text, listMode ? "Chip-Stack values and names for untitled game at 0 rolls."
                                                 : "Chip-Stack values for untitled game at 0 rolls."),
             qPrintable(text));
    QVERIFY(text.contains("-250"));
    QCOMPARE(text.contains("Rainy day"), listMode);
  }

  void viewOptionsOutliveTheWindow() {
    Table t;
    t.s.windows.StackOptionBits = 1;
    t.s.windows.StackScrollPos = 40;
    {
      ChipStackWindow window(t.s, t.frontend);
      QCOMPARE(window.scrollBar()->value(), 40);
      window.show();
      window.scrollBar()->setValue(60);
      window.hide();
    }
    QCOMPARE(t.s.windows.StackScrollPos, int16_t(60));
    QCOMPARE(t.s.windows.StackOptionBits, int16_t(1));
  }
};

QTEST_MAIN(ChipStackWindowTest)
#include "chip_stack_window_test.moc"
