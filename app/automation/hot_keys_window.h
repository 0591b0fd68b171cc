// The Hot-Keys window "frmHotKeys": the list of Ctrl + key bindings to auto-bet files, the three
// inputs of a new binding, the editing commands and the printed list. The window edits a copy of
// the bindings; OK writes them to "HotKeys.dta" and makes them the table's.
#pragma once

#include <QDialog>
#include <functional>
#include <string>

#include "automation/hot_keys.h"
#include "frontend/printing.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QStackedWidget;
class QWidget;

namespace rs {
struct Session;
}

namespace rs::app {

class HotKeyListView;

class HotKeysWindow : public QDialog {
  Q_OBJECT

 public:
  HotKeysWindow(rs::Session& session, QWidget* parent = nullptr);

  // The browse button: the chosen auto-bet file, or nothing when cancelled.
  std::function<std::string()> chooseFile;

  QComboBox* keyList() const { return key_; }
  QLineEdit* fileBox() const { return file_; }
  QLineEdit* descriptionBox() const { return description_; }
  QPushButton* addButton() const { return add_; }
  HotKeyListView* list() const { return list_; }
  const rs::HotKeys& edited() const { return keys_; }
  QAction* command(const char* name) const;

  // OK: the bindings saved and taken over; false, with the window open, when the file could not be
  // written (the old file is then still whole).
  bool Ok();
  // The printed list, as data.
  PrintDocument Printout() const;

 private:
  void BuildMenus(QWidget* bar);
  void Add();
  void Filled(int row);
  void Refresh();
  void EditCommand(const std::function<void(QLineEdit*)>& onBox, const std::function<void()>& onList);
  void Print();

  rs::Session& s_;
  rs::HotKeys keys_;
  QComboBox* key_ = nullptr;
  QLineEdit* file_ = nullptr;
  QLineEdit* description_ = nullptr;
  QPushButton* add_ = nullptr;
  QStackedWidget* pages_ = nullptr;
  QWidget* inputs_ = nullptr;
  QWidget* placingHint_ = nullptr;
  HotKeyListView* list_ = nullptr;
  QScrollBar* scroll_ = nullptr;
};

}  // namespace rs::app
