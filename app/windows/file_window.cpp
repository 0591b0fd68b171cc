/*
 * Lets the player pick or type a file name while browsing folders, and passes the outcome to the
 * engine. The engine's record use_ holds the folder, pattern and name; the widgets mirror it, and
 * the name box is copied back into it before OK or Cancel is handled. Folder changes go through
 * ShowFolder, which fills the lists and the place box together. Leaving takes one of two paths, an
 * OK the engine accepts or a cancel, and closed_ makes sure the cancel is not reported after
 * either.
 */
#include "windows/file_window.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <filesystem>
#include <system_error>

#include "platform/frontend.h"
#include "session.h"

namespace rs::app {
namespace {

namespace fs = std::filesystem;

constexpr const char* kParentFolder = "..";

QString FromStd(const std::string& text) {
  return QString::fromStdString(text);
}

// A folder as the engine keeps it: absolute, ending in "/".
QString WithSeparator(QString folder) {
  // The root already ends in a slash, so it stays "/" and does not become "//".
  if (!folder.endsWith(QChar('/'))) folder += QChar('/');
  return folder;
}

// "/srv/data/" gives "/srv/". At the root cdUp has nowhere to go, and the result is "/" again.
QString ParentOf(const QString& folder) {
  QDir dir(folder);
  dir.cdUp();
  return WithSeparator(dir.absolutePath());
}

// Selects the whole text whenever the box takes the focus, after the click that gave it.
class SelectOnFocus : public QObject {
 public:
  using QObject::QObject;

 protected:
  // The selection waits for the next turn of the event loop, because the mouse press that brought
  // the focus would place the cursor and clear it. Returning false lets the box handle the event
  // as usual.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusIn)
      if (auto* box = qobject_cast<QLineEdit*>(watched)) QTimer::singleShot(0, box, &QLineEdit::selectAll);
    return false;
  }
};

}  // namespace

// The wait cursor covers the constructor, which reads the folder, and is taken off before exec so
// that the player does not work under it. The result of exec is ignored: the answer is whatever
// MsgAnswer holds in the session once the window has closed.
int16_t ShowFileWindow(rs::Session& s, QWidget* parent, std::string_view caption, std::string_view pattern) {
  const std::string_view shownPattern = pattern.empty() ? rs::PatternOfCaption(caption) : pattern;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  FileWindow window(s, caption, shownPattern, parent);
  QApplication::restoreOverrideCursor();
  window.exec();
  return s.msg.MsgAnswer;
}

FileWindow::FileWindow(rs::Session& session, std::string_view caption, std::string_view pattern,
                       QWidget* parent)
    : QDialog(parent),
      s_(session),
      use_(rs::OpenFileWindow(session, std::string(caption), std::string(pattern))) {
  setObjectName(
      QString::fromLatin1(rs::kFileWindowName.data(), static_cast<int>(rs::kFileWindowName.size())));
  setWindowTitle(FromStd(use_.caption));
  BuildControls();
  // The places must be filled before the first ShowFolder, which picks the matching one among
  // them.
  FillPlaces();
  name_->setText(FromStd(use_.nameText));
  // A remembered folder that has gone since: the data folder, then the file system's root.
  std::error_code ec;
  if (!ShowFolder(FromStd(use_.folder), ec) && !ShowFolder(FromStd(s_.folders.data.string()), ec))
    ShowFolder(QStringLiteral("/"), ec);
  name_->setFocus();
}

void FileWindow::BuildControls() {
  auto* grid = new QGridLayout(this);
  auto* nameLabel = new QLabel(tr("File &Name:"), this);
  name_ = new QLineEdit(this);
  name_->setObjectName("txtFileName");
  name_->installEventFilter(new SelectOnFocus(name_));
  nameLabel->setBuddy(name_);
  files_ = new QListWidget(this);
  files_->setObjectName("filFile");
  auto* folderTitle = new QLabel(tr("&Directories:"), this);
  folderLabel_ = new QLabel(this);
  folderLabel_->setObjectName("lblFolder");
  folderLabel_->setTextFormat(Qt::PlainText);
  folderLabel_->setMinimumWidth(220);
  folders_ = new QListWidget(this);
  folders_->setObjectName("dirFile");
  folderTitle->setBuddy(folders_);
  auto* placeLabel = new QLabel(tr("Dri&ves:"), this);
  places_ = new QComboBox(this);
  places_->setObjectName("drvFile");
  placeLabel->setBuddy(places_);

  auto* ok = new QPushButton(tr("OK"), this);
  ok->setObjectName("cmdOK");
  ok->setDefault(true);
  auto* cancel = new QPushButton(tr("Cancel"), this);
  cancel->setObjectName("cmdCancel");
  auto* help = new QPushButton(tr("&Help"), this);
  help->setObjectName("cmdHelp");
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addWidget(help);
  buttons->addStretch();

  grid->addWidget(nameLabel, 0, 0);
  grid->addWidget(name_, 1, 0);
  grid->addWidget(files_, 2, 0, 3, 1);
  grid->addWidget(folderTitle, 0, 1);
  grid->addWidget(folderLabel_, 1, 1);
  grid->addWidget(folders_, 2, 1);
  grid->addWidget(placeLabel, 3, 1);
  grid->addWidget(places_, 4, 1);
  grid->addLayout(buttons, 0, 2, 5, 1);
  resize(560, 320);

  connect(ok, &QPushButton::clicked, this, &FileWindow::PressOk);
  connect(cancel, &QPushButton::clicked, this, &FileWindow::reject);
  connect(help, &QPushButton::clicked, this, &FileWindow::OpenHelp);
  connect(files_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { name_->setText(item->text()); });
  // The name is put in the box first because PressOk reads it from there, not from the list.
  connect(files_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    name_->setText(item->text());
    PressOk();
  });
  connect(folders_, &QListWidget::itemActivated, this, &FileWindow::FolderActivated);
  // activated comes from the player's choice alone, so ShowFolder can set the current place
  // without calling PlaceChosen again.
  connect(places_, &QComboBox::activated, this, &FileWindow::PlaceChosen);
  // textEdited is not sent by setText, so clicking a file in the list does not make the list
  // scroll under the mouse.
  connect(name_, &QLineEdit::textEdited, this, &FileWindow::NameTyped);
}

// The platform has no drives: the places a player keeps files stand in for them.
void FileWindow::FillPlaces() {
  // Empty folders and repeats are skipped, so data and assets in one folder give one entry. Each
  // place is absolute and ends in a slash, the form ShowFolder compares against.
  const auto add = [this](const fs::path& folder) {
    if (folder.empty()) return;
    const QString shown = WithSeparator(QDir(FromStd(folder.string())).absolutePath());
    if (places_->findText(shown) < 0) places_->addItem(shown);
  };
  add(s_.folders.data);
  add(s_.folders.assets);
  add(QDir::homePath().toStdString());
  add("/");
}

QString FileWindow::shownFolder() const {
  return FromStd(use_.folder);
}

// Both listings are read before anything is changed, so on failure the old folder, the lists and
// use_ stay as they were. The caller gets the reason in ec.
bool FileWindow::ShowFolder(const QString& folder, std::error_code& ec) {
  const QString shown = WithSeparator(QDir(folder).absolutePath());
  const std::vector<std::string> subfolders = rs::ListSubfolders(shown.toStdString(), ec);
  if (ec) return false;
  const std::vector<std::string> names = rs::ListFolderFiles(shown.toStdString(), use_.pattern, ec);
  if (ec) return false;
  use_.folder = shown.toStdString();
  folderLabel_->setText(shown);
  folders_->clear();
  if (shown != QStringLiteral("/")) folders_->addItem(QString::fromLatin1(kParentFolder));
  for (const std::string& name : subfolders)
    folders_->addItem(FromStd(name));
  files_->clear();
  for (const std::string& name : names)
    files_->addItem(FromStd(name));
  // The place list follows the folder, as the drive list follows the folder list: the nearest
  // place that holds it.
  int nearest = -1;
  // The longest place that begins the folder's path wins: for "/srv/data/old/", "/srv/data/" beats
  // "/". The closing slash keeps "/srv/data/" from matching "/srv/database/".
  for (int i = 0; i < places_->count(); ++i) {
    const QString place = places_->itemText(i);
    if (shown.startsWith(place) && (nearest < 0 || place.size() > places_->itemText(nearest).size()))
      nearest = i;
  }
  if (nearest >= 0) places_->setCurrentIndex(nearest);
  return true;
}

// Reads the current folder again. If that fails the error is dropped and the lists keep their old
// contents.
void FileWindow::RefreshFiles() {
  std::error_code ec;
  ShowFolder(shownFolder(), ec);
}

void FileWindow::FolderActivated(QListWidgetItem* item) {
  // The path is worked out before ShowFolder runs, as clearing the folder list there deletes the
  // item.
  const QString folder = item->text() == QString::fromLatin1(kParentFolder)
                             ? ParentOf(shownFolder())
                             : WithSeparator(shownFolder() + item->text());
  std::error_code ec;
  if (!ShowFolder(folder, ec)) rs::FileWindowDriveFailed(s_, ec);
}

void FileWindow::PlaceChosen(int index) {
  std::error_code ec;
  if (ShowFolder(places_->itemText(index), ec)) return;
  rs::FileWindowDriveFailed(s_, ec);
  RefreshFiles();  // the place list goes back to the folder's own place
}

void FileWindow::NameTyped(const QString& text) {
  std::vector<std::string> names;
  names.reserve(static_cast<size_t>(files_->count()));
  for (int i = 0; i < files_->count(); ++i)
    names.push_back(files_->item(i)->text().toStdString());
  // The row at the top of the visible part is the starting point for the engine's search; an empty
  // list counts as row 0. Typing scrolls the list but selects nothing in it.
  const QModelIndex top = files_->indexAt(QPoint(0, 0));
  const int topRow = top.isValid() ? top.row() : 0;
  const int row = rs::TopRowAfterTyping(names, topRow, text.toStdString());
  if (row != topRow) files_->scrollToItem(files_->item(row), QAbstractItemView::PositionAtTop);
}

void FileWindow::OpenHelp() {
  s_.frontend->OpenHelp(use_.helpTopic);
  name_->setFocus();
}

void FileWindow::PressOk() {
  name_->setFocus();
  use_.nameText = name_->text().toStdString();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const rs::FileWindowResult result = rs::PressFileWindowOk(s_, use_);
  QApplication::restoreOverrideCursor();
  if (!result.staysOpen) {
    // closed_ is set before leaving, and the base class's done is called directly, so an accepted
    // OK never passes through the cancel path.
    closed_ = true;
    QDialog::done(QDialog::Accepted);
    return;
  }
  // A delete empties the name box and takes the file out of the list.
  name_->setText(FromStd(use_.nameText));
  RefreshFiles();
  name_->setFocus();
}

// The engine hears of the cancel once, with the name as last typed. closed_ must be set before
// QDialog::reject, since that calls the virtual done below, which would otherwise call reject
// again without end.
void FileWindow::reject() {
  if (!closed_) {
    use_.nameText = name_->text().toStdString();
    rs::CancelFileWindow(s_, use_);
    closed_ = true;
  }
  QDialog::reject();
}

void FileWindow::done(int result) {
  // Any other way out (the system close command) is a Cancel.
  if (!closed_) {
    // The result passed in is dropped here: reject comes back to this method with closed_ set and
    // the rejected code, and then the dialog really closes.
    reject();
    return;
  }
  QDialog::done(result);
}

}  // namespace rs::app
