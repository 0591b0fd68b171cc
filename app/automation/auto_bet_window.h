// The Auto-Bet window "frmAutoBet": the builders above, the list of logged lines below, the flags
// and labels in use beside it, the auto-bet box, Check and Return, and the File, Edit and Options
// menus. Every rule is the engine's; the window shows the session's program and forwards input.
#pragma once

#include <QDialog>
#include <functional>
#include <optional>
#include <string_view>

#include "automation/line_list.h"
#include "automation/lines.h"
#include "frontend/printing.h"

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QPushButton;
class QScrollBar;

namespace rs {
struct Session;
}

namespace rs::app {

class LineBuilders;
class LoggedBetsView;

class AutoBetWindow : public QDialog {
  Q_OBJECT

 public:
  AutoBetWindow(rs::Session& session, QWidget* parent = nullptr);

  LineBuilders* builders() const { return builders_; }
  LoggedBetsView* list() const { return list_; }
  QCheckBox* autoBetBox() const { return autoBetBox_; }
  QListWidget* flagsList() const { return flags_; }
  QListWidget* labelsList() const { return labels_; }
  QLabel* fileLabel() const { return file_; }
  // The menu command with this object name ("mnuCheck", "mnuFind", ...), for the tests.
  QAction* command(const char* name) const;

  // The Return command: true when the window closed.
  bool Return();
  // Save: to the program's file, else through the file window; true when written.
  bool Save();
  // The printed program, as data.
  PrintDocument Printout() const;
  // The text the Find box asks for; the tests set it instead of typing.
  std::optional<QString> findAnswer;

 protected:
  void reject() override;
  void showEvent(QShowEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void BuildMenus(QMenuBar* bar);
  void BuildFileMenu(QMenu* menu);
  void BuildEditMenu(QMenu* menu);
  void BuildOptionsMenu(QMenu* menu);
  QAction* Add(QMenu* menu, const char* name, const QString& text, std::function<void()> run);
  int16_t FileWindow(std::string_view caption);
  // Before New and Open: the save question; false when the command must not go on.
  bool MaySetProgramAside();
  void OpenProgram(std::string_view caption);
  void Print();
  void Logged(const rs::AutoBetLine& line);
  void CancelPlacing();
  void Refresh();
  void RefreshNames();
  void SyncMenus();
  void EditCommand(const std::function<void(QLineEdit*)>& onBox, const std::function<void()>& onList);
  void Find(rs::FindDirection direction, bool ask);
  void LoadBack(int line);

  rs::Session& s_;
  LineBuilders* builders_ = nullptr;
  LoggedBetsView* list_ = nullptr;
  QScrollBar* scroll_ = nullptr;
  QCheckBox* autoBetBox_ = nullptr;
  QListWidget* flags_ = nullptr;
  QListWidget* labels_ = nullptr;
  QLabel* file_ = nullptr;
  QAction* showSteps_ = nullptr;
  QAction* showMessages_ = nullptr;
  QAction* lineNumbers_ = nullptr;
};

}  // namespace rs::app
