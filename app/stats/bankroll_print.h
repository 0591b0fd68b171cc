// The bankroll graph on paper. Several graphs gather on one printed page; a page is sent when it
// holds GraphsPerPage graphs or the player finishes it. During Hyper-Drive nothing may wait for the
// player, so full pages are kept and sent together once it ends.
#pragma once

#include <QString>
#include <functional>
#include <optional>

#include "frontend/printing.h"

class QWidget;

namespace rs {
struct Session;
}

namespace rs::app {

// Appends the current graph to the sheet at its current position, as the printed page lays it out.
void LayOutBankrollGraph(PrintSheet& sheet, rs::Session& s, bool firstOnPage, const rs::CivilTime& now);

class BankrollPrinter {
 public:
  // Sends a finished document; the default goes to the printer or a PDF file the player names.
  using Sender = std::function<PrintResult(const PrintDocument& document)>;
  // Hides the "Preparing output for printer." notice once the graph is on the sheet.
  using NoticeCloser = std::function<void()>;

  BankrollPrinter(rs::Session& session, QWidget* parent, NoticeCloser closeNotice);

  void SetSender(Sender send) { send_ = std::move(send); }

  // The current graph onto the printed page; a full page is ended.
  void PrintGraph();
  // The window's print command: the graph, then the offer to finish a page that is not yet full.
  void PrintCommand();
  // A page the graph filled while auto-print is on, printed before the next roll starts a page.
  void PrintFilledPage();
  // When play stops: with auto-print on, the last graph and the unfinished page are offered.
  void OfferPendingPrints();
  // At exit: whatever is on the printed pages is sent.
  void EndDocument();
  bool hasPendingPages() const { return sheet_.has_value(); }

 private:
  void FinishPage();
  void SendDocument();

  rs::Session& s_;
  QWidget* parent_;
  NoticeCloser closeNotice_;
  Sender send_;
  std::optional<PrintSheet> sheet_;
};

}  // namespace rs::app
