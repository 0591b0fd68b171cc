// What a printed report's PDF holds, read with the poppler tools: its pages, whether every font is
// embedded, and its text. A test skips these checks when the tools are not installed.
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace rs::test {

inline bool PdfToolsPresent() {
  return !QString(RAVELSTONE_PDFINFO).isEmpty() && !QString(RAVELSTONE_PDFFONTS).isEmpty() &&
         !QString(RAVELSTONE_PDFTOTEXT).isEmpty();
}

inline QString RunTool(const QString& tool, const QStringList& arguments) {
  QProcess process;
  process.start(tool, arguments);
  if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
  return QString::fromUtf8(process.readAllStandardOutput());
}

// The page count pdfinfo reports, or -1 when it cannot read the file.
inline int PdfPages(const QString& path) {
  const QString info = RunTool(RAVELSTONE_PDFINFO, {path});
  for (const QString& line : info.split('\n'))
    if (line.startsWith("Pages:")) return line.mid(6).trimmed().toInt();
  return -1;
}

// True when the PDF uses at least one font and every font is embedded ("emb" column of pdffonts).
inline bool PdfFontsEmbedded(const QString& path) {
  const QStringList lines = RunTool(RAVELSTONE_PDFFONTS, {path}).split('\n', Qt::SkipEmptyParts);
  if (lines.size() < 3) return false;
  const int column = static_cast<int>(lines[0].indexOf("emb"));
  for (qsizetype k = 2; k < lines.size(); ++k)
    if (lines[k].mid(column, 3) != "yes") return false;
  return true;
}

// The text of the PDF in its printed layout, pages separated by form feeds.
inline QString PdfText(const QString& path) {
  return RunTool(RAVELSTONE_PDFTOTEXT, {"-layout", path, "-"});
}

// True when the text holds expected; runs of blanks count as one, as the extract writes them.
inline bool HasPrinted(const QString& pdfText, const QString& expected) {
  return pdfText.simplified().contains(expected.simplified());
}

}  // namespace rs::test
