// Printed lists go to the system's printer when there is one, else into a PDF file. A PDF is
// written beside its target and renamed over it, so a failed print never leaves half a file.
#pragma once

#include <QString>
#include <filesystem>
#include <functional>

class QPainter;
class QPrinter;
class QWidget;

namespace rs::app {

// Draws the document on the printer's pages (the painter starts on the first page).
using PrintPainter = std::function<void(QPainter& painter, QPrinter& printer)>;

struct PrintResult {
  bool printed = false;
  QString where;  // the printer's name or the PDF file written
  QString error;  // why nothing was printed; empty when the player cancelled
};

// Writes the document to a PDF file at path.
PrintResult PrintToPdf(const std::filesystem::path& path, const QString& title, const PrintPainter& paint);

// The printer when one exists (after the print dialog), else a PDF whose place the player is asked
// for, starting in the data folder; the player is told where the document went or why it did not.
PrintResult PrintDocument(QWidget* parent, const std::filesystem::path& dataFolder, const QString& fileStem,
                          const QString& title, const PrintPainter& paint);

}  // namespace rs::app
