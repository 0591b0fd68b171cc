/*
 * Runs a caller's drawing function on a Qt printer, either one picked in the print dialog or one
 * set to write a PDF. Both routes go through Paint, which opens and ends the painter, and both
 * report through a PrintResult. PrintDocument chooses the route, hands over to PrintToPdf when no
 * printer is listed, and shows the outcome in a message box. PrintToPdf shows nothing itself.
 */
#include "platform/printing.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <system_error>

namespace rs::app {
namespace {

// False when the painter cannot start on the printer, in which case paint is not called at all, or
// when it does not end properly.
bool Paint(QPrinter& printer, const PrintPainter& paint) {
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  paint(painter, printer);
  return painter.end();
}

}  // namespace

PrintResult PrintToPdf(const std::filesystem::path& path, const QString& title, const PrintPainter& paint) {
  PrintResult result;
  std::filesystem::path temp = path;
  // Appended, not substituted: list.pdf is first written as list.pdf.tmp in the same folder, so
  // the rename below stays within one folder.
  temp += ".tmp";
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(QString::fromStdString(temp.string()));
  printer.setDocName(title);
  if (!Paint(printer, paint)) {
    std::error_code ignored;
    std::filesystem::remove(temp, ignored);
    result.error =
        QObject::tr("The PDF file %1 could not be written.").arg(QString::fromStdString(path.string()));
    return result;
  }
  std::error_code ec;
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    result.error =
        QObject::tr("The PDF file %1 could not be written.").arg(QString::fromStdString(path.string()));
    return result;
  }
  result.printed = true;
  result.where = QString::fromStdString(path.string());
  return result;
}

PrintResult PrintDocument(QWidget* parent, const std::filesystem::path& dataFolder, const QString& fileStem,
                          const QString& title, const PrintPainter& paint) {
  PrintResult result;
  if (!QPrinterInfo::availablePrinters().isEmpty()) {
    QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    printer.setDocName(title);
    QPrintDialog dialog(&printer, parent);
    // Cancel leaves printed false and error empty, so no message box follows.
    if (dialog.exec() != QDialog::Accepted) return result;
    result.printed = Paint(printer, paint);
    // Filled in before the error text, which quotes it.
    result.where = printer.printerName();
    if (!result.printed)
      result.error = QObject::tr("The printer %1 could not print the list.").arg(result.where);
  } else {
    const QString start = QString::fromStdString((dataFolder / (fileStem.toStdString() + ".pdf")).string());
    const QString chosen =
        QFileDialog::getSaveFileName(parent, QObject::tr("No printer found: save the list as a PDF file"),
                                     start, QObject::tr("PDF files (*.pdf)"));
    if (chosen.isEmpty()) return result;
    result = PrintToPdf(chosen.toStdString(), title, paint);
  }
  if (result.printed && result.where.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
    QMessageBox::information(
        parent, title, QObject::tr("No printer was found, so the list was saved as\n%1").arg(result.where));
  else if (!result.error.isEmpty())
    QMessageBox::warning(parent, title, result.error);
  return result;
}

}  // namespace rs::app
