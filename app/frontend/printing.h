// The one print layer: every printed report of the game goes through it.
//
// How a report prints:
//  1. It writes its pages into a PrintSheet, in twips (1440 to the inch) from the top left of the
//     printable area, the way the system drove its printer: SetFont and SetColour (a palette number),
//     Print (the text at the current position, then the start of the next line) or PrintInline (the
//     position stays after the text), TextAt with an alignment, Line, Box, NewPage; TextWidth and
//     TextHeight measure in the printer's font, width() and height() give the page.
//  2. PrintReport(parent, session, job, build) calls build with a fresh sheet and sends the pages to
//     the printer after the print dialog or, when there is none, to a PDF file the player names. A print
//     that fails shows "An error has occurred which prevents printing." and leaves no partial file.
//     Tests call PrintToPdf with the same build function, or read the pages from BuildPrintDocument.
//  A report that gathers several prints on one page (the bankroll graph) keeps a sheet from
//  NewPrintSheet and sends its document with SendToPrinter when the page is done.
// The pages are data: the painter draws them scaled to the device, shrunk when the paper is smaller.
#pragma once

#include <QLineF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "platform/number_format.h"

class QWidget;

namespace rs {
struct Session;
}

namespace rs::app {

inline constexpr double kTwipsPerInch = 1440;

struct PrintFont {
  double points = 10;
  bool bold = false;
};

enum class PrintAlign : uint8_t { Left, Right, Centre };

// A text whose left edge, right edge or centre is at x, with its top at y.
struct PrintText {
  QPointF at;
  QString text;
  PrintFont font;
  int colour = 0;
  PrintAlign align = PrintAlign::Left;
};

struct PrintLine {
  QLineF line;
  int colour = 0;
  bool dotted = false;
};

struct PrintBox {
  QRectF rect;
  int colour = 0;
  bool filled = false;  // else only the outline
};

using PrintItem = std::variant<PrintText, PrintLine, PrintBox>;

struct PrintPage {
  std::vector<PrintItem> items;
};

struct PrintDocument {
  QSizeF page;  // the printable area the pages were laid out for, in twips
  std::vector<PrintPage> pages;
};

class PrintSheet {
 public:
  // A sheet in Arial 10, black, at the top left of its first page.
  explicit PrintSheet(QSizeF pageTwips);

  double width() const { return document_.page.width(); }
  double height() const { return document_.page.height(); }

  double CurrentX() const { return x_; }
  double CurrentY() const { return y_; }
  void MoveTo(double x, double y);
  void SetFont(double points, bool bold = false);
  const PrintFont& font() const { return font_; }
  void SetColour(int paletteColour) { colour_ = paletteColour; }
  int colour() const { return colour_; }

  double TextWidth(const QString& text) const;
  // The height of one line of the current font.
  double TextHeight() const;

  // Writes text at the current position in the current font and colour, then moves to the start
  // (x 0) of the next line.
  void Print(const QString& text = {});
  // Writes text at the current position and leaves the position just after it.
  void PrintInline(const QString& text);
  // Writes text placed at (x, top); the current position does not move.
  void TextAt(double x, double top, const QString& text, PrintAlign align = PrintAlign::Left);

  void Line(QPointF from, QPointF to, bool dotted = false);
  void Box(const QRectF& rect, bool filled = false);
  // Ends the page; the position goes back to the top left.
  void NewPage();

  const PrintDocument& document() const { return document_; }

 private:
  void Add(PrintItem item);

  PrintDocument document_;
  PrintFont font_;
  int colour_ = 0;
  double x_ = 0;
  double y_ = 0;
};

using PrintBuilder = std::function<void(PrintSheet& sheet)>;

// What a report is called and where its failures are told.
struct PrintJob {
  QString title;           // the document's name and the notices' title
  QString fileStem;        // the PDF file offered when there is no printer, without ".pdf"
  int32_t helpTopic = 0;   // of the error notice
  std::string errorPlace;  // recorded in the last-error text when printing fails
};

struct PrintResult {
  bool printed = false;
  QString where;  // the printer's name or the PDF file written
  QString error;  // why nothing was printed; empty when the player cancelled
};

// The local date and time, for the reports' headings.
rs::CivilTime LocalNow();

// A blank sheet of the default printer's paper (of the PDF page when there is no printer).
PrintSheet NewPrintSheet();

// The pages build writes on a new sheet.
PrintDocument BuildPrintDocument(const PrintBuilder& build);

// Writes the pages to a PDF file at path, through a temporary file beside it.
PrintResult PrintToPdf(const std::filesystem::path& path, const QString& title,
                       const PrintDocument& document);
PrintResult PrintToPdf(const std::filesystem::path& path, const QString& title, const PrintBuilder& build);

// Sends the pages to the printer or a PDF file; the player is told where a PDF went, and a failure
// shows the error notice and records errorPlace in the last-error text.
PrintResult SendToPrinter(QWidget* parent, rs::Session& s, const PrintJob& job,
                          const PrintDocument& document);
PrintResult PrintReport(QWidget* parent, rs::Session& s, const PrintJob& job, const PrintBuilder& build);

}  // namespace rs::app
