// The file window "frmFile": every file choice of the desktop table goes through it. The caption
// alone decides what OK does; the engine carries out the operation and the window only shows the
// places, folders and files and forwards the name typed or clicked.
#pragma once

#include <QDialog>
#include <string_view>
#include <system_error>

#include "game/file_window.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;

namespace rs {
struct Session;
}

namespace rs::app {

// Shows the file window for caption modally over parent, with the caption's own pattern unless one
// is given, and returns its answer (msg::kAnswerOk when the operation was done or the path chosen,
// msg::kAnswerCancel otherwise), which is also left in MsgAnswer.
int16_t ShowFileWindow(rs::Session& s, QWidget* parent, std::string_view caption,
                       std::string_view pattern = {});

class FileWindow : public QDialog {
  Q_OBJECT

 public:
  FileWindow(rs::Session& session, std::string_view caption, std::string_view pattern, QWidget* parent);

  // The controls, for the tests.
  QComboBox* placeList() const { return places_; }
  QListWidget* folderList() const { return folders_; }
  QListWidget* fileList() const { return files_; }
  QLineEdit* nameBox() const { return name_; }
  QString shownFolder() const;

  // The OK command, as the button and a double-click on a file run it.
  void PressOk();
  // Shows folder in the folder and file lists; false, with ec set and nothing changed, when it
  // cannot be read.
  bool ShowFolder(const QString& folder, std::error_code& ec);

 protected:
  void reject() override;
  void done(int result) override;

 private:
  void BuildControls();
  void FillPlaces();
  void RefreshFiles();
  void PlaceChosen(int index);
  void FolderActivated(QListWidgetItem* item);
  void NameTyped(const QString& text);
  void OpenHelp();

  rs::Session& s_;
  rs::FileWindowUse use_;
  QComboBox* places_ = nullptr;
  QListWidget* folders_ = nullptr;
  QListWidget* files_ = nullptr;
  QLineEdit* name_ = nullptr;
  QLabel* folderLabel_ = nullptr;
  bool closed_ = false;  // the engine has been told how the window closed
};

}  // namespace rs::app
