/*
 * Drives the dice roll file window over real files in a temporary folder, then checks the bytes on
 * disk, the recorder's state and the printed pages. A file is opened through the window's own
 * command, with the modal file window answered by a callback set up beforehand. Rolls are then
 * entered with the combination buttons at the place the position box names.
 */
#include <QAction>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <fstream>
#include <iterator>
#include <vector>

#include "dice/dice_roll_file.h"
#include "dice/dice_roll_file_window.h"
#include "frontend/modal.h"
#include "frontend/printing.h"
#include "frontend/qt_frontend.h"
#include "platform/headless_frontend.h"
#include "session.h"
#include "windows/file_window.h"

using rs::app::DiceRollWindow;

namespace {

using Bytes = std::vector<uint8_t>;

// The folder is declared first so that it is removed last, after the session that points into it.
// The constructor body runs once the members exist, so it can set the session's data folder.
struct Game {
  Game() { s.folders.data = dir.path().toStdString(); }
  QTemporaryDir dir;
  rs::HeadlessFrontend engineSide;
  rs::Session s{engineSide};
  rs::app::QtFrontend frontend{rs::Folders{}};
};

// Binary mode and the stream buffer iterator keep every byte, including those that look like white
// space. A file that cannot be opened reads as empty.
Bytes ReadBack(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Opens (or makes) the file through the window's own Open command and its file window.
void OpenThroughFileWindow(DiceRollWindow& window, const QString& name) {
  // Has to be registered before the trigger below, which does not return until the modal window is
  // closed.
  rs::app::testing::WhenModal([name](QWidget* modal) {
    auto* files = qobject_cast<rs::app::FileWindow*>(modal);
    QVERIFY(files);
    files->nameBox()->setText(name);
    files->PressOk();
  });
  window.command("mnuOpen")->trigger();
}

}  // namespace

class DiceRollFileWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void aFileMadeAndEditedInTheWindowReadsBackByteForByte() {
    Game g;
    DiceRollWindow window(g.s, g.frontend);
    window.show();
    OpenThroughFileWindow(window, "hand.rol");
    const std::filesystem::path path = g.s.recorder.CurrentDiceRollFile;
    QCOMPARE(QString::fromStdString(path.filename().string()), QString("hand.rol"));
    // 1-1, 2-3, 6-6 entered by hand, then 3-4 inserted before the 2-3.
    window.combinationButton(0)->click();
    // The buttons run through the 21 combinations with the lower die first: 1-1 to 1-6 are 0 to 5,
    // 2-2 is 6, 2-3 is 7, 3-4 is 12, 5-6 is 19 and 6-6 is 20.
    window.combinationButton(7)->click();
    window.combinationButton(20)->click();
    QCOMPARE(window.countLabel()->text(), QString("3"));
    // Positions count from 1, so the 3-4 goes in ahead of the second roll, giving 1-1, 3-4, 2-3,
    // 6-6.
    window.positionBox()->setText("2");
    QTest::keyClick(window.positionBox(), Qt::Key_Return);
    window.combinationButton(12)->click();
    // Overwrite the last roll with 5-6.
    window.insertOptions()->button(1)->click();
    // The fourth roll is the 6-6, which becomes 5-6 without changing the count.
    window.positionBox()->setText("4");
    QTest::keyClick(window.positionBox(), Qt::Key_Return);
    window.combinationButton(19)->click();
    // Select the first two rolls with the keys and cut them, then paste them at the end.
    window.list()->setFocus();
    // Page Up goes to the first roll and Shift+Down extends the selection to the second, so the
    // cut takes 1-1 and 3-4.
    QTest::keyClick(window.list(), Qt::Key_PageUp);
    QTest::keyClick(window.list(), Qt::Key_Down, Qt::ShiftModifier);
    QCOMPARE(window.selectedLabel()->text(), QString("2"));
    // Paste is enabled or disabled in this call, so it is repeated after the cut, when there is
    // something to paste.
    window.UpdateEditMenu();
    QVERIFY(!window.command("mnuPaste")->isEnabled());
    window.command("mnuCut")->trigger();
    window.UpdateEditMenu();
    QVERIFY(window.command("mnuPaste")->isEnabled());
    // Only two rolls remain, so 99 lies past the end and the paste is appended: 2-3, 5-6, then
    // 1-1, 3-4.
    window.positionBox()->setText("99");
    QTest::keyClick(window.positionBox(), Qt::Key_Return);
    window.command("mnuPaste")->trigger();
    window.accept();
    const Bytes expected = {rs::EncodeRoll(2, 3), rs::EncodeRoll(5, 6), rs::EncodeRoll(1, 1),
                            rs::EncodeRoll(3, 4)};
    QCOMPARE(ReadBack(path), expected);
    QVERIFY(g.engineSide.messages.empty());
  }

  void theRecorderOptionsNeedAFile() {
    Game g;
    DiceRollWindow window(g.s, g.frontend);
    window.show();
    // With no file open, the choice is refused and the group goes back to button 0.
    window.recorderOptions()->button(1)->click();
    QVERIFY(window.recorderOptions()->button(0)->isChecked());
    QCOMPARE(g.engineSide.messages.back().title, std::string("Record Dice Rolls During Game Play"));
    OpenThroughFileWindow(window, "recorded.rol");
    window.recorderOptions()->button(1)->click();
    QCOMPARE(g.s.recorder.DiceFileMode, rs::recorder::kRecording);
    QVERIFY(g.s.run.TableRedrawFlag);
  }

  void theListingPrintsEveryRollUnderItsHeading() {
    Game g;
    DiceRollWindow window(g.s, g.frontend);
    window.show();
    OpenThroughFileWindow(window, "print.rol");
    // Thirty rolls go once through the 21 combinations and then repeat the first nine.
    for (int k = 0; k < 30; ++k)
      window.combinationButton(k % 21)->click();
    g.s.windows.PrintRollNumbers = true;
    g.s.windows.PrintFontSize = 20;
    const rs::app::PrintDocument doc =
        rs::app::BuildPrintDocument([&window](rs::app::PrintSheet& sheet) { window.BuildPrintout(sheet); });
    QVERIFY(!doc.pages.empty());
    int rolls = 0;
    for (const rs::app::PrintPage& page : doc.pages)
      for (const rs::app::PrintItem& item : page.items)
        if (const auto* text = std::get_if<rs::app::PrintText>(&item)) {
          // Counts only lines that open with a roll number, which is why PrintRollNumbers is on;
          // headings do not match.
          if (text->text.contains(QRegularExpression("^[0-9]+  -"))) ++rolls;
          QVERIFY(text->at.x() + 1 < doc.page.width());
        }
    QCOMPARE(rolls, 30);
    // The heading and the page number must be the first two items of the page, in that order;
    // std::get throws if either is not text.
    const auto& first = std::get<rs::app::PrintText>(doc.pages[0].items[0]);
    QVERIFY(first.text.startsWith("Ravelstone Dice Roll File: "));
    const auto& page = std::get<rs::app::PrintText>(doc.pages[0].items[1]);
    QCOMPARE(page.text, QString("Page  1"));
  }
};

QTEST_MAIN(DiceRollFileWindowTest)
#include "dice_roll_file_window_test.moc"
