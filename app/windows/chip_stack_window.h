// The chip-stack window: the values of all 100 chip stacks as a grid or a scrolling list, the
// choice of the four stacks shown in the table's slots, and the printed list.
#pragma once

#include <QDialog>
#include <QWidget>
#include <array>

#include "frontend/printing.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;
class QScrollBar;

namespace rs {
struct Session;
}

namespace rs::app {

class QtFrontend;

// How the stacks are laid out, on screen and on paper.
struct StackListStyle {
  bool listMode = false;
  bool gridLines = false;
  bool showZero = false;
};

// The list or grid itself, painted from the session's stack values.
class StackListView : public QWidget {
  Q_OBJECT

 public:
  StackListView(rs::Session& session, QWidget* parent);
  void SetStyle(const StackListStyle& style);
  void SetFirstLine(int first);
  int lineHeight() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  rs::Session& session_;
  StackListStyle style_;
  int first_ = 0;
};

class ChipStackWindow : public QDialog {
  Q_OBJECT

 public:
  ChipStackWindow(rs::Session& session, QtFrontend& frontend, QWidget* parent = nullptr);

  // The panel's OK: the four stack numbers for slots 1..4. Refused (false) when a number lies
  // outside 0..99 or two are the same; then nothing changes.
  bool SetVisibleStacks(const std::array<int, 4>& numbers);
  // The printed list as a PDF file, as the print command writes it when there is no printer.
  PrintResult PrintToPdfFile(const QString& path);

  QLineEdit* slotBox(int slot) const { return boxes_[static_cast<size_t>(slot - 1)]; }
  QGroupBox* visiblePanel() const { return panel_; }
  StackListView* view() const { return view_; }
  QScrollBar* scrollBar() const { return scroll_; }

 protected:
  void hideEvent(QHideEvent* event) override;

 private:
  void BuildControls();
  void RestoreView();
  void SaveView();
  void ApplyStyle();
  void OpenVisiblePanel();
  void AcceptVisiblePanel();
  void Print();
  void WritePrintout(PrintSheet& sheet) const;
  StackListStyle CurrentStyle() const;

  rs::Session& session_;
  QtFrontend& frontend_;
  StackListView* view_ = nullptr;
  QScrollBar* scroll_ = nullptr;
  QRadioButton* gridMode_ = nullptr;
  QRadioButton* listMode_ = nullptr;
  QCheckBox* gridLines_ = nullptr;
  QCheckBox* showZero_ = nullptr;
  QGroupBox* panel_ = nullptr;
  std::array<QLineEdit*, 4> boxes_{};
};

}  // namespace rs::app
