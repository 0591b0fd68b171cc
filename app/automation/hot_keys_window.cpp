/*
 * Lets the user edit a private copy of the session's hot keys and hands it back only when Ok() has
 * saved it. Add() has the inputs confirmed, after which the entry waits in keys_.pending;
 * Refresh() then swaps the inputs for the placing hint, and the next click in the list puts the
 * entry in its row. The list view works directly on keys_ and reports through two callbacks, one
 * filling the inputs from the clicked entry, the other calling Refresh(). Code that changes keys_
 * outside the view has to call Refresh() itself.
 */
#include "automation/hot_keys_window.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "automation/hot_key_list_view.h"
#include "game/file_window.h"
#include "platform/help_topics.h"
#include "platform/number_format.h"
#include "session.h"
#include "table/message.h"
#include "windows/file_window.h"

namespace rs::app {
namespace {

QPushButton* Button(const char* name, const QString& text) {
  auto* button = new QPushButton(text);
  button->setObjectName(QString::fromLatin1(name));
  // In a dialog, push buttons are auto-default, so without this Enter in a text box would press
  // one of them.
  button->setAutoDefault(false);
  return button;
}

}  // namespace

HotKeysWindow::HotKeysWindow(rs::Session& session, QWidget* parent)
    : QDialog(parent), s_(session), keys_(session.hotKeys) {
  setObjectName(QStringLiteral("frmHotKeys"));
  setWindowTitle(tr("Hot-Keys"));
  // An entry left waiting in the session's copy would otherwise open the window in placing mode.
  keys_.pending.reset();
  auto* outer = new QVBoxLayout(this);
  auto* bar = new QMenuBar(this);
  outer->setMenuBar(bar);

  inputs_ = new QWidget;
  auto* row = new QHBoxLayout(inputs_);
  row->setContentsMargins(0, 0, 0, 0);
  key_ = new QComboBox;
  key_->setObjectName(QStringLiteral("cboKey"));
  // Items are added in the order of kHotKeyChars, because Add() uses the combo box index to look
  // up the character there.
  for (int i = 0; i < static_cast<int>(rs::kHotKeyChars.size()); ++i)
    key_->addItem(QString::fromStdString(rs::HotKeyListItem(i)));
  file_ = new QLineEdit;
  file_->setObjectName(QStringLiteral("txtFile"));
  file_->setMaxLength(static_cast<int>(rs::kHotKeyTextWidth));
  file_->setPlaceholderText(tr("Auto-Bet file"));
  QPushButton* browse = Button("cmdBrowse", tr("Browse..."));
  description_ = new QLineEdit;
  description_->setObjectName(QStringLiteral("txtDescription"));
  description_->setMaxLength(static_cast<int>(rs::kHotKeyTextWidth));
  description_->setPlaceholderText(tr("Description"));
  add_ = Button("cmdAdd", tr("&Add"));
  row->addWidget(new QLabel(tr("Key:")));
  row->addWidget(key_);
  row->addWidget(file_, 2);
  row->addWidget(browse);
  row->addWidget(description_, 2);
  row->addWidget(add_);
  auto* hint = new QLabel(
      tr("Click in the list where the new Hot-Key goes (below the last one to add it at the end)."));
  hint->setObjectName(QStringLiteral("lblPlacing"));
  hint->setStyleSheet(QStringLiteral("color: #000080; font-weight: bold;"));
  placingHint_ = hint;
  // The hint takes the inputs' place while an entry waits for its row, so the list stays put.
  pages_ = new QStackedWidget;
  pages_->addWidget(inputs_);
  pages_->addWidget(hint);
  outer->addWidget(pages_);

  auto* listRow = new QHBoxLayout;
  scroll_ = new QScrollBar(Qt::Vertical);
  // The view keeps a reference to keys_, so it shows this window's working copy and not the
  // session's bindings.
  list_ = new HotKeyListView(keys_, scroll_, this);
  listRow->addWidget(list_, 1);
  listRow->addWidget(scroll_);
  outer->addLayout(listRow);

  auto* buttons = new QHBoxLayout;
  QPushButton* ok = Button("cmdOk", tr("OK"));
  QPushButton* cancel = Button("cmdCancel", tr("Cancel"));
  QPushButton* help = Button("cmdHelp", tr("&Help"));
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(cancel);
  buttons->addWidget(help);
  outer->addLayout(buttons);

  BuildMenus(bar);
  connect(add_, &QPushButton::clicked, this, [this] { Add(); });
  // The default chooser. It is a public member and is looked up at each click on Browse, so it can
  // be replaced after construction. An empty string means that nothing was chosen, and the file
  // box then keeps its text.
  chooseFile = [this] {
    return ShowFileWindow(s_, this, rs::file_caption::kSelectHotKeyFile) == rs::msg::kAnswerOk
               ? s_.files.HotKeyFileBox
               : std::string();
  };
  connect(browse, &QPushButton::clicked, this, [this] {
    if (!chooseFile) return;
    const std::string path = chooseFile();
    if (!path.empty()) file_->setText(QString::fromStdString(path));
  });
  connect(ok, &QPushButton::clicked, this, [this] { Ok(); });
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(help, &QPushButton::clicked, this, [this] { s_.frontend->OpenHelp(rs::help_topic::kHotKeys); });
  // For a click on an entry the view calls onClicked before onChanged, so the inputs are filled
  // before the window is refreshed.
  list_->onClicked = [this](int row) { Filled(row); };
  list_->onChanged = [this] { Refresh(); };
  resize(760, sizeHint().height());
  Refresh();
}

// Finds a menu command by its object name, such as "mnuCut"; an unknown name gives null.
QAction* HotKeysWindow::command(const char* name) const {
  return findChild<QAction*>(QString::fromLatin1(name));
}

void HotKeysWindow::BuildMenus(QWidget* barWidget) {
  auto* bar = static_cast<QMenuBar*>(barWidget);
  QMenu* file = bar->addMenu(tr("&File"));
  QAction* print = file->addAction(tr("&Print..."));
  print->setObjectName(QStringLiteral("mnuPrint"));
  connect(print, &QAction::triggered, this, [this] { Print(); });
  QMenu* edit = bar->addMenu(tr("&Edit"));
  // Each editing command has two handlers, one for a text box and one for the list. They are
  // copied into the connection, and EditCommand() picks between them when the command is
  // triggered.
  const auto add = [this, edit](const char* name, const QString& text, QKeySequence keys,
                                std::function<void(QLineEdit*)> onBox, std::function<void()> onList) {
    QAction* a = edit->addAction(text);
    a->setObjectName(QString::fromLatin1(name));
    a->setShortcut(keys);
    connect(a, &QAction::triggered, this, [this, onBox, onList] { EditCommand(onBox, onList); });
  };
  const auto toClipboard = [](const std::string& text) {
    // With nothing cut or copied, the system clipboard keeps what it had.
    if (!text.empty()) QApplication::clipboard()->setText(QString::fromStdString(text));
  };
  add(
      "mnuCut", tr("Cu&t"), QKeySequence::Cut, [](QLineEdit* b) { b->cut(); },
      [this, toClipboard] { toClipboard(rs::CutHotKeys(keys_)); });
  add(
      "mnuCopy", tr("&Copy"), QKeySequence::Copy, [](QLineEdit* b) { b->copy(); },
      [this, toClipboard] { toClipboard(rs::CopyHotKeys(keys_)); });
  add(
      "mnuPaste", tr("&Paste"), QKeySequence::Paste, [](QLineEdit* b) { b->paste(); },
      [this] { rs::PasteHotKeys(keys_); });
  add(
      "mnuDelete", tr("&Delete"), QKeySequence::Delete, [](QLineEdit* b) { b->del(); },
      [this] { rs::DeleteHotKeys(keys_); });
}

void HotKeysWindow::EditCommand(const std::function<void(QLineEdit*)>& onBox,
                                const std::function<void()>& onList) {
  // Only a focused text box takes the command for itself. With the focus anywhere else, even on
  // the key combo box or a button, the command acts on the list.
  if (auto* box = qobject_cast<QLineEdit*>(focusWidget())) {
    onBox(box);
    return;
  }
  onList();
  Refresh();
}

void HotKeysWindow::Add() {
  const int index = key_->currentIndex();
  // A combo box without a choice has index -1, which is taken as the first key.
  const char key = rs::kHotKeyChars[static_cast<size_t>(std::max(0, index))];
  // When the inputs are not accepted, they stay as typed and the focus does not move.
  if (!rs::ConfirmHotKeyInputs(s_, keys_, key, file_->text().toStdString(),
                               description_->text().toStdString()))
    return;
  Refresh();
  // With the focus in the list, the waiting entry can also be placed from the keyboard, by Space
  // or Enter on the cursor row.
  list_->setFocus();
}

// The row must lie between 1 and the number of entries; the list view checks this before it calls.
// A key that has no place in the combo box shows as the first item.
void HotKeysWindow::Filled(int row) {
  const rs::HotKeyEntry& e = keys_.entries[static_cast<size_t>(row - 1)];
  key_->setCurrentIndex(std::max(0, rs::HotKeyListIndex(e.key)));
  file_->setText(QString::fromStdString(e.file));
  description_->setText(QString::fromStdString(e.description));
}

// Works out the page and the mouse cursor from keys_.pending alone, so it can be called after any
// change.
void HotKeysWindow::Refresh() {
  const bool placing = keys_.pending.has_value();
  pages_->setCurrentWidget(placing ? placingHint_ : inputs_);
  list_->setCursor(placing ? Qt::CrossCursor : Qt::ArrowCursor);
  list_->Refresh();
}

bool HotKeysWindow::Ok() {
  // An entry still waiting for its row is dropped, not saved.
  keys_.pending.reset();
  const std::filesystem::path path = s_.folders.data / std::string(rs::kHotKeyFileName);
  if (!rs::SaveHotKeys(s_.errors, keys_, path)) {
    // The previous file is still whole: the save went to a temporary file first.
    rs::ShowMessage(s_, path.string() + "\rcould not be saved; the Hot-Keys stay as they were.", "Hot-Key",
                    rs::help_topic::kHotKeys, rs::msg::kOkNotice);
    return false;
  }
  // Reached only after a successful save, so a failed one leaves the session's bindings untouched.
  // The clipboard is emptied first so that it is not copied into the session.
  keys_.clipboard.clear();
  s_.hotKeys = keys_;
  accept();
  return true;
}

PrintDocument HotKeysWindow::Printout() const {
  // One reading serves both the date and the time in the heading, so the two cannot fall on
  // different sides of midnight.
  const rs::CivilTime now = LocalNow();
  return BuildPrintDocument([this, now](PrintSheet& sheet) {
    sheet.SetFont(10);
    sheet.Print(QStringLiteral("Ravelstone Hot-Keys    ") +
                QString::fromStdString(rs::FormatMediumDate(now)) + QStringLiteral(", ") +
                QString::fromStdString(rs::FormatTime(now)));
    sheet.Print();
    // The sample text sets where the second column starts. It is measured in the current font, so
    // this must come after SetFont().
    const double indent = sheet.TextWidth(QStringLiteral("Ctrl W    "));
    for (const rs::HotKeyEntry& e : keys_.entries) {
      // The page is changed before a row that would not fit, and y is read afterwards, so both
      // columns of the row land on the same page.
      if (sheet.CurrentY() + sheet.TextHeight() > sheet.height()) sheet.NewPage();
      const double y = sheet.CurrentY();
      sheet.TextAt(0, y, QString::fromStdString(rs::HotKeyLabel(e.key)));
      sheet.MoveTo(indent, y);
      sheet.Print(QString::fromStdString(e.file) + QStringLiteral("  -  ") +
                  QString::fromStdString(e.description));
    }
  });
}

void HotKeysWindow::Print() {
  PrintJob job;
  job.title = tr("Ravelstone Hot-Keys");
  job.fileStem = QStringLiteral("hotkeys");
  job.helpTopic = rs::help_topic::kHotKeys;
  job.errorPlace = "Form Hot-Key Menu Print";
  SendToPrinter(this, s_, job, Printout());
}

}  // namespace rs::app
