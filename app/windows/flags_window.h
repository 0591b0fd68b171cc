// The flags window "frmFlags": the auto-bet flags with their values, set by hand and printed. It
// keeps no copy of the flags: every row is read from and written to the session's flags.
#pragma once

#include <QDialog>

#include "frontend/printing.h"

class QListWidget;
class QPushButton;

namespace rs {
struct Session;
}

namespace rs::app {

class FlagsWindow : public QDialog {
  Q_OBJECT

 public:
  FlagsWindow(rs::Session& session, QWidget* parent = nullptr);

  QListWidget* list() const { return list_; }
  // The set buttons by their index: 0 True, 1 False, 2 toggle.
  QPushButton* setButton(int index) const { return set_[static_cast<size_t>(index)]; }
  QPushButton* selectAllButton() const { return selectAll_; }
  // The printed list, as the print command lays it out.
  void WritePrintout(PrintSheet& sheet) const;

 private:
  void Fill();
  void Set(int index);
  void Print();

  rs::Session& s_;
  QListWidget* list_ = nullptr;
  std::array<QPushButton*, 3> set_{};
  QPushButton* selectAll_ = nullptr;
};

}  // namespace rs::app
