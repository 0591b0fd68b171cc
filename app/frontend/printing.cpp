/*
 * Records a report as a list of drawing items and later replays them on a printer or into a PDF
 * file. PrintSheet adds each item to its last page with the font and colour of that moment, and no
 * page is painted until Paint runs. Measuring and drawing both take their font from FontOf, so
 * positions worked out while building hold on paper. PrintReport builds the document and gives it
 * to SendToPrinter, which paints to a printer or, if there is none, asks for a file name and uses
 * PrintToPdf. The outcome travels back in a PrintResult.
 */
#include "frontend/printing.h"

#include <QApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <algorithm>
#include <cmath>
#include <system_error>

#include "frontend/palette.h"
#include "platform/errors.h"
#include "session.h"
#include "table/message.h"

namespace rs::app {
namespace {

constexpr double kTwipsPerPoint = 20;
constexpr double kLineWidth = 8;  // twips: a thin printed rule
constexpr int kPrinterErrorNumber = 482;
constexpr const char* kFontFamily = "Arial";  // fontconfig gives its metric twin where Arial is missing

// Fonts are sized in twips so that measuring and drawing agree whatever the device.
QFont FontOf(const PrintFont& f) {
  QFont font(QString::fromLatin1(kFontFamily));
  // One font pixel stands for one twip, which the painter's scale later turns into device dots: 10
  // points become 200. The size is kept at 1 or more because Qt refuses a pixel size of 0.
  font.setPixelSize(std::max(1, static_cast<int>(std::lround(f.points * kTwipsPerPoint))));
  font.setBold(f.bold);
  // Hinting fits glyphs to a device's dots and could change their widths, so that measured and
  // drawn text would differ.
  font.setHintingPreference(QFont::PreferNoHinting);
  return font;
}

// Measures the printable area without the margins, because the painter's origin is its top left
// corner. An area 8 inches wide gives 11520 twips.
QSizeF PaperOf(QPrinter& printer) {
  const QRectF area = printer.pageLayout().paintRect(QPageLayout::Inch);
  return {area.width() * kTwipsPerInch, area.height() * kTwipsPerInch};
}

QPen PenOf(int colour, bool dotted) {
  QPen pen(PaletteColour(colour), kLineWidth);
  pen.setStyle(dotted ? Qt::DotLine : Qt::SolidLine);
  // A flat cap stops at the end points; Qt's default square cap would add half the pen width, 4
  // twips, at both ends.
  pen.setCapStyle(Qt::FlatCap);
  return pen;
}

void Draw(QPainter& p, const PrintText& t) {
  const QFont font = FontOf(t.font);
  const QFontMetricsF metrics(font);
  // For a text 300 twips wide at x 1000, left becomes 700 when aligned right and 850 when centred.
  double left = t.at.x();
  if (t.align == PrintAlign::Right) left -= metrics.horizontalAdvance(t.text);
  if (t.align == PrintAlign::Centre) left -= metrics.horizontalAdvance(t.text) / 2;
  p.setFont(font);
  p.setPen(PaletteColour(t.colour));
  // drawText places the baseline, while the item holds the top of the text, so the ascent is
  // added.
  p.drawText(QPointF(left, t.at.y() + metrics.ascent()), t.text);
}

void Draw(QPainter& p, const PrintLine& l) {
  p.setPen(PenOf(l.colour, l.dotted));
  p.drawLine(l.line);
}

void Draw(QPainter& p, const PrintBox& b) {
  // A fill covers exactly the rectangle. An outline is centred on the edge and reaches 4 twips
  // outside it.
  if (b.filled) {
    p.fillRect(b.rect, PaletteColour(b.colour));
    return;
  }
  p.setPen(PenOf(b.colour, false));
  p.setBrush(Qt::NoBrush);
  p.drawRect(b.rect);
}

// Draws every page, in twips scaled to the device and shrunk to fit a smaller paper.
bool Paint(QPrinter& printer, const PrintDocument& document) {
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  const QSizeF paper = PaperOf(printer);
  // The tighter direction decides, and 1.0 keeps a larger paper from enlarging the page. A page of
  // 12000 by 15000 on paper of 10800 by 15000 gives 0.9. The inner max avoids a division by zero
  // for an empty page size.
  const double fit = std::min({1.0, paper.width() / std::max(1.0, document.page.width()),
                               paper.height() / std::max(1.0, document.page.height())});
  // Dots per twip times the fit: at 1200 dots to the inch and a fit of 0.9 this is 0.75.
  const double scale = printer.resolution() / kTwipsPerInch * fit;
  for (size_t n = 0; n < document.pages.size(); ++n) {
    // begin has already opened the first page, so newPage is called from the second one on.
    if (n > 0 && !printer.newPage()) return false;
    // Saved and restored around the page, or the scales would multiply from page to page.
    painter.save();
    painter.scale(scale, scale);
    for (const PrintItem& item : document.pages[n].items)
      std::visit([&](const auto& i) { Draw(painter, i); }, item);
    painter.restore();
  }
  return painter.end();
}

QString CouldNotWrite(const std::filesystem::path& path) {
  return QObject::tr("The PDF file %1 could not be written.").arg(QString::fromStdString(path.string()));
}

// The detailed reason goes into the error record, while the player sees the general notice.
void TellFailure(rs::Session& s, const PrintJob& job, const QString& why) {
  RecordError(s.errors, why.toStdString(), kPrinterErrorNumber, job.errorPlace);
  ShowMessage(s, "An error has occurred which prevents printing.", "Error", job.helpTopic, msg::kOkNotice);
}

}  // namespace

PrintSheet::PrintSheet(QSizeF pageTwips) {
  document_.page = pageTwips;
  // Add writes to the last page, so there must be one from the start.
  document_.pages.emplace_back();
}

void PrintSheet::MoveTo(double x, double y) {
  x_ = x;
  y_ = y;
}

void PrintSheet::SetFont(double points, bool bold) {
  font_.points = points;
  font_.bold = bold;
}

double PrintSheet::TextWidth(const QString& text) const {
  return QFontMetricsF(FontOf(font_)).horizontalAdvance(text);
}

double PrintSheet::TextHeight() const {
  return QFontMetricsF(FontOf(font_)).height();
}

void PrintSheet::Print(const QString& text) {
  // Empty text adds no item but still moves down one line. Nothing here checks the bottom of the
  // page: the report must compare CurrentY with height() and call NewPage itself.
  if (!text.isEmpty()) TextAt(x_, y_, text);
  x_ = 0;
  y_ += TextHeight();
}

void PrintSheet::PrintInline(const QString& text) {
  TextAt(x_, y_, text);
  x_ += TextWidth(text);
}

void PrintSheet::TextAt(double x, double top, const QString& text, PrintAlign align) {
  Add(PrintText{QPointF(x, top), text, font_, colour_, align});
}

void PrintSheet::Line(QPointF from, QPointF to, bool dotted) {
  Add(PrintLine{QLineF(from, to), colour_, dotted});
}

void PrintSheet::Box(const QRectF& rect, bool filled) {
  Add(PrintBox{rect, colour_, filled});
}

// Font and colour carry over to the new page; only the position starts again.
void PrintSheet::NewPage() {
  document_.pages.emplace_back();
  x_ = 0;
  y_ = 0;
}

void PrintSheet::Add(PrintItem item) {
  document_.pages.back().items.push_back(std::move(item));
}

rs::CivilTime LocalNow() {
  // Read once, so that date and time belong together even around midnight.
  const QDateTime now = QDateTime::currentDateTime();
  return {now.date().year(), now.date().month(),  now.date().day(),
          now.time().hour(), now.time().minute(), now.time().second()};
}

PrintSheet NewPrintSheet() {
  // The printer object is made just to be measured. If the player later picks another one with
  // smaller paper, Paint shrinks the pages.
  if (!QPrinterInfo::availablePrinters().isEmpty()) {
    QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    return PrintSheet(PaperOf(printer));
  }
  QPrinter pdf(QPrinter::HighResolution);
  pdf.setOutputFormat(QPrinter::PdfFormat);
  return PrintSheet(PaperOf(pdf));
}

PrintDocument BuildPrintDocument(const PrintBuilder& build) {
  PrintSheet sheet = NewPrintSheet();
  build(sheet);
  return sheet.document();
}

PrintResult PrintToPdf(const std::filesystem::path& path, const QString& title,
                       const PrintDocument& document) {
  PrintResult result;
  std::filesystem::path temp = path;
  // Appends to the whole name, so report.pdf is written as report.pdf.tmp. Being in the same
  // folder, it can be renamed into place without copying, and an earlier file at path stays
  // untouched until then.
  temp += ".tmp";
  bool painted = false;
  {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(temp.string()));
    printer.setDocName(title);
    painted = Paint(printer, document);
  }  // the printer closes its file here
  std::error_code ec;
  if (painted) std::filesystem::rename(temp, path, ec);
  // Covers both a failed paint and a failed rename. The result of the removal is ignored, as there
  // may be no temporary file to remove.
  if (!painted || ec) {
    std::filesystem::remove(temp, ec);
    result.error = CouldNotWrite(path);
    return result;
  }
  result.printed = true;
  result.where = QString::fromStdString(path.string());
  return result;
}

PrintResult PrintToPdf(const std::filesystem::path& path, const QString& title, const PrintBuilder& build) {
  return PrintToPdf(path, title, BuildPrintDocument(build));
}

PrintResult SendToPrinter(QWidget* parent, rs::Session& s, const PrintJob& job,
                          const PrintDocument& document) {
  PrintResult result;
  if (!QPrinterInfo::availablePrinters().isEmpty()) {
    QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
    printer.setDocName(job.title);
    QPrintDialog dialog(&printer, parent);
    // Cancelling returns printed false with an empty error, which tells it apart from a failure.
    if (dialog.exec() != QDialog::Accepted) return result;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    result.printed = Paint(printer, document);
    QApplication::restoreOverrideCursor();
    // Read after the dialog, where the player may have chosen a printer other than the default.
    result.where = printer.printerName();
    if (!result.printed) {
      result.error = QObject::tr("The printer %1 could not print the report.").arg(result.where);
      TellFailure(s, job, result.error);
    }
    return result;
  }
  const QString start =
      QString::fromStdString((s.folders.data / (job.fileStem.toStdString() + ".pdf")).string());
  const QString chosen =
      QFileDialog::getSaveFileName(parent, QObject::tr("No printer found: save the report as a PDF file"),
                                   start, QObject::tr("PDF files (*.pdf)"));
  if (chosen.isEmpty()) return result;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The wait cursor is on only around the writing, and is off again before a notice opens.
  result = PrintToPdf(chosen.toStdString(), job.title, document);
  QApplication::restoreOverrideCursor();
  if (result.printed)
    ShowMessage(s, "No printer was found, so the report was saved as\r" + result.where.toStdString(),
                job.title.toStdString(), job.helpTopic, msg::kOk);
  else
    TellFailure(s, job, result.error);
  return result;
}

PrintResult PrintReport(QWidget* parent, rs::Session& s, const PrintJob& job, const PrintBuilder& build) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Built before the print dialog opens, so the pages are laid out for the default printer's
  // paper.
  const PrintDocument document = BuildPrintDocument(build);
  QApplication::restoreOverrideCursor();
  return SendToPrinter(parent, s, job, document);
}

}  // namespace rs::app
