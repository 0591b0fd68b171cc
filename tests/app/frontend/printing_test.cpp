/*
 * Checks a page sheet first by its own position and item list, then through the PDF made from it.
 * One drawing routine, TwoPages, feeds the PDF tests, so those differ only in the state of the
 * target folder. Success is read back from the finished file with outside tools; the failure tests
 * look at the returned result and at what is left on disk.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <filesystem>

#include "frontend/printing.h"
#include "pdf_tools.h"

using rs::app::PrintAlign;
using rs::app::PrintSheet;

namespace {

// Two pages: a heading and a right-aligned figure in colour, a rule, a box, and a second page.
void TwoPages(PrintSheet& sheet) {
  sheet.Print("Ravelstone: untitled game at 12 rolls.  07-Mar-26, 3:05:09 PM");
  sheet.Print();
  sheet.SetColour(9);
  sheet.TextAt(4000, sheet.CurrentY(), "1,234", PrintAlign::Right);
  sheet.SetColour(0);
  sheet.Line({0, 1000}, {4000, 1000});
  sheet.Box(QRectF(0, 1200, 4000, 400));
  sheet.NewPage();
  sheet.SetFont(15, true);
  sheet.Print("Second page");
}

}  // namespace

class PrintingTest : public QObject {
  Q_OBJECT

 private slots:
  void theSheetKeepsThePositionAsThePrinterDid() {
    PrintSheet sheet(QSizeF(12000, 15000));
    sheet.PrintInline("Total rolls:   ");
    const double after = sheet.CurrentX();
    QVERIFY(after > 0);
    QCOMPARE(after, sheet.TextWidth("Total rolls:   "));
    // Print ends the line, so x returns to 0 and y moves down one text height, while "12" itself
    // starts where the inline text stopped.
    sheet.Print("12");
    QCOMPARE(sheet.CurrentX(), 0.0);
    QCOMPARE(sheet.CurrentY(), sheet.TextHeight());
    // Ten points are 200 twips: a line of Arial 10 is a little taller.
    QVERIFY(sheet.TextHeight() > 200 && sheet.TextHeight() < 300);
    const auto& items = sheet.document().pages[0].items;
    // Two calls leave two items even though they share a line; std::get throws if the second is
    // not text.
    QCOMPARE(items.size(), size_t{2});
    QCOMPARE(std::get<rs::app::PrintText>(items[1]).at, QPointF(after, 0));
  }

  void aReportBecomesAPdfWithItsPagesFontsAndText() {
    QTemporaryDir folder;
    const QString path = folder.filePath("report.pdf");
    const rs::app::PrintResult result = rs::app::PrintToPdf(path.toStdString(), "Report", TwoPages);
    QVERIFY2(result.printed, qPrintable(result.error));
    QCOMPARE(result.where, path);
    QVERIFY(!QFile::exists(path + ".tmp"));
    // The skip stands after the checks that need no tools, so those still count on a machine
    // without poppler.
    if (!rs::test::PdfToolsPresent()) QSKIP("the poppler tools are not installed");
    QCOMPARE(rs::test::PdfPages(path), 2);
    QVERIFY(rs::test::PdfFontsEmbedded(path));
    const QString text = rs::test::PdfText(path);
    // The heading has two blanks before its date, which the extract may space differently;
    // HasPrinted evens out both sides.
    QVERIFY2(rs::test::HasPrinted(text, "Ravelstone: untitled game at 12 rolls.  07-Mar-26, 3:05:09 PM"),
             qPrintable(text));
    QVERIFY(text.contains("1,234"));
    QVERIFY(text.contains("Second page"));
  }

  void aFailedWriteKeepsThePreviousFileAndLeavesNoPart() {
    QTemporaryDir folder;
    const QString path = folder.filePath("report.pdf");
    QFile previous(path);
    QVERIFY(previous.open(QIODevice::WriteOnly));
    previous.write("previous report");
    previous.close();
    // The temporary file cannot be made: a folder has its name.
    QVERIFY(QDir(folder.path()).mkdir("report.pdf.tmp"));
    const rs::app::PrintResult result = rs::app::PrintToPdf(path.toStdString(), "Report", TwoPages);
    QVERIFY(!result.printed);
    QVERIFY(result.error.contains("could not be written"));
    // Opening by name again reads whatever file now stands at the path, so a replaced report would
    // show as different bytes.
    QVERIFY(previous.open(QIODevice::ReadOnly));
    QCOMPARE(previous.readAll(), QByteArray("previous report"));
  }

  void aFolderThatIsMissingGivesAnErrorAndNoFile() {
    QTemporaryDir folder;
    // The subfolder is never created, so neither the report nor its temporary file has a place to
    // go.
    const QString path = folder.filePath("missing/report.pdf");
    const rs::app::PrintResult result = rs::app::PrintToPdf(path.toStdString(), "Report", TwoPages);
    QVERIFY(!result.printed);
    QVERIFY(!QFile::exists(path));
    QVERIFY(!QFile::exists(path + ".tmp"));
  }
};

QTEST_MAIN(PrintingTest)
#include "printing_test.moc"
