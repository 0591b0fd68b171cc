/*
 * Edits the Auto-Bet program that lives in the session; the widgets only mirror it. Menu commands,
 * buttons and list callbacks change the session, and Refresh then brings the shades, flags,
 * labels, list and menu states back in line. A line finished in the builders is not inserted at
 * once but waits in the list until a place is chosen, and other commands cancel that wait first.
 * Programs are replaced only after MaySetProgramAside agrees, and every way of closing the dialog
 * runs through Return.
 */
#include "automation/auto_bet_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "automation/auto_bet_editor.h"
#include "automation/auto_bet_state.h"
#include "automation/builders.h"
#include "automation/check.h"
#include "automation/evaluate.h"
#include "automation/line_builders.h"
#include "automation/logged_bets_view.h"
#include "game/file_window.h"
#include "platform/help_topics.h"
#include "platform/number_format.h"
#include "session.h"
#include "table/message.h"
#include "windows/file_window.h"

namespace rs::app {
namespace {

// Takes the length from the view, so the text need not end in a null character.
QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

}  // namespace

AutoBetWindow::AutoBetWindow(rs::Session& session, QWidget* parent) : QDialog(parent), s_(session) {
  setObjectName(QStringLiteral("frmAutoBet"));
  setWindowTitle(tr("Auto-Bet"));
  auto* outer = new QVBoxLayout(this);
  auto* bar = new QMenuBar(this);
  outer->setMenuBar(bar);

  file_ = new QLabel;
  file_->setObjectName(QStringLiteral("lblFile"));
  // Plain text keeps Qt from reading characters in a file name as markup.
  file_->setTextFormat(Qt::PlainText);
  outer->addWidget(file_);

  auto* builderBox = new QGroupBox(tr("Build a line"));
  auto* builderLayout = new QVBoxLayout(builderBox);
  builders_ = new LineBuilders(s_, builderBox);
  builderLayout->addWidget(builders_);
  outer->addWidget(builderBox);

  auto* lower = new QHBoxLayout;
  scroll_ = new QScrollBar(Qt::Vertical);
  scroll_->setObjectName(QStringLiteral("vsbLoggedBets"));
  // The view is given the scroll bar, so the bar is created first; its height is then fixed to the
  // list's.
  list_ = new LoggedBetsView(s_, scroll_, this);
  scroll_->setFixedHeight(list_->height());
  lower->addWidget(list_, 1, Qt::AlignTop);
  lower->addWidget(scroll_, 0, Qt::AlignTop);

  auto* side = new QVBoxLayout;
  autoBetBox_ = new QCheckBox(tr("Auto-Bet"));
  autoBetBox_->setObjectName(QStringLiteral("chkAutoBet"));
  autoBetBox_->setToolTip(tr("Run these lines after every roll"));
  side->addWidget(autoBetBox_);
  auto* check = new QPushButton(tr("&Check"));
  check->setObjectName(QStringLiteral("cmdCheck"));
  // Push buttons in a QDialog are auto-default, so without this the Enter key in a text box could
  // press one of them.
  check->setAutoDefault(false);
  side->addWidget(check);
  auto* ret = new QPushButton(tr("&Return"));
  ret->setObjectName(QStringLiteral("cmdReturn"));
  ret->setAutoDefault(false);
  side->addWidget(ret);
  side->addWidget(new QLabel(tr("Flags:")));
  flags_ = new QListWidget;
  flags_->setObjectName(QStringLiteral("lstFlags"));
  flags_->setFixedSize(180, 86);
  side->addWidget(flags_);
  side->addWidget(new QLabel(tr("Labels:")));
  labels_ = new QListWidget;
  labels_->setObjectName(QStringLiteral("lstLabels"));
  labels_->setFixedSize(180, 86);
  side->addWidget(labels_);
  side->addStretch(1);
  lower->addLayout(side);
  outer->addLayout(lower, 1);

  // The menus must exist before the Refresh at the end of the constructor, because SyncMenus uses
  // the three option actions without a null test.
  BuildMenus(bar);
  builders_->onLogged = [this](const rs::AutoBetLine& line) { Logged(line); };
  // Gives the builders the chosen wave file, or an empty string when the file window ends with
  // anything but OK.
  builders_->chooseWaveFile = [this] {
    return FileWindow(rs::file_caption::kInsertWaveFile) == rs::msg::kAnswerOk ? s_.files.WaveFileBox
                                                                               : std::string();
  };
  list_->onChanged = [this] { Refresh(); };
  list_->onCancelPlacing = [this] { CancelPlacing(); };
  list_->onDoubleClick = [this](int line) { LoadBack(line); };
  // Connected to clicked, which setChecked does not emit, so the update in Refresh cannot switch
  // Auto-Bet by itself.
  connect(autoBetBox_, &QCheckBox::clicked, this, [this](bool on) {
    CancelPlacing();
    rs::SetAutoBetActive(s_, on);
  });
  connect(check, &QPushButton::clicked, this, [this] {
    CancelPlacing();
    rs::CheckAutoBets(s_, s_.autoBet, s_.autoBetEditor);
    Refresh();
  });
  connect(ret, &QPushButton::clicked, this, [this] { Return(); });
  Refresh();
}

// Finds an action by the object name given in Add; the result is null for an unknown name, which
// SyncMenus tests for.
QAction* AutoBetWindow::command(const char* name) const {
  return findChild<QAction*>(QString::fromLatin1(name));
}

// Wraps a command so that it starts with no line waiting and ends with the window matching the
// session. The lambdas passed in therefore need no Refresh of their own.
QAction* AutoBetWindow::Add(QMenu* menu, const char* name, const QString& text, std::function<void()> run) {
  QAction* action = menu->addAction(text);
  action->setObjectName(QString::fromLatin1(name));
  connect(action, &QAction::triggered, this, [this, run = std::move(run)] {
    CancelPlacing();  // any command puts a line waiting for its place away
    run();
    Refresh();
  });
  return action;
}

void AutoBetWindow::BuildMenus(QMenuBar* bar) {
  BuildFileMenu(bar->addMenu(tr("&File")));
  BuildEditMenu(bar->addMenu(tr("&Edit")));
  BuildOptionsMenu(bar->addMenu(tr("&Options")));
  QMenu* help = bar->addMenu(tr("&Help"));
  Add(help, "mnuHelp", tr("&Auto-Bet Help"), [this] {
    s_.frontend->OpenHelp(help_topic::kAutoBetMessages);
  })->setShortcut(QKeySequence::HelpContents);
}

void AutoBetWindow::BuildFileMenu(QMenu* menu) {
  namespace cap = rs::file_caption;
  // The focus may have moved since the last Refresh, and Cut, Copy and Paste depend on it, so the
  // states are worked out again as the menu opens.
  connect(menu, &QMenu::aboutToShow, this, [this] { SyncMenus(); });
  Add(menu, "mnuNew", tr("&New"), [this] {
    // A Cancel, or a save that did not succeed, leaves the program as it is.
    if (MaySetProgramAside()) rs::ClearAutoBets(s_);
  });
  Add(menu, "mnuOpen", tr("&Open..."), [this] { OpenProgram(cap::kOpenAutoBet); });
  Add(menu, "mnuOpenText", tr("Open Strategy &Text..."), [this] { OpenProgram(cap::kOpenStrategyText); });
  Add(menu, "mnuPasteFile", tr("Paste &From Auto-Bet File..."), [this] { FileWindow(cap::kPasteAutoBet); });
  menu->addSeparator();
  Add(menu, "mnuSave", tr("&Save"), [this] { Save(); })->setShortcut(QKeySequence::Save);
  Add(menu, "mnuSaveAs", tr("Save Auto-Bet File &As..."), [this] { FileWindow(cap::kSaveAutoBetAs); });
  Add(menu, "mnuSaveText", tr("Save As Strategy T&ext..."), [this] { FileWindow(cap::kSaveStrategyTextAs); });
  Add(menu, "mnuCopyToFile", tr("&Copy To Auto-Bet File..."), [this] { FileWindow(cap::kCopyToAutoBet); });
  Add(menu, "mnuCopyToText", tr("Copy To Te&xt File..."), [this] { FileWindow(cap::kCopyAutoBetToText); });
  Add(menu, "mnuDeleteFile", tr("&Delete Auto-Bet File..."), [this] { FileWindow(cap::kDeleteAutoBet); });
  menu->addSeparator();
  Add(menu, "mnuPrint", tr("&Print..."), [this] { Print(); })->setShortcut(QKeySequence::Print);
  menu->addSeparator();
  Add(menu, "mnuReturn", tr("&Return to the Table"), [this] { Return(); });
}

void AutoBetWindow::BuildEditMenu(QMenu* menu) {
  Add(menu, "mnuCut", tr("Cu&t"), [this] {
    EditCommand([](QLineEdit* box) { box->cut(); },
                [this] {
                  const std::string text = rs::CutSelected(s_.autoBet, s_.autoBetEditor);
                  // An empty result leaves the system clipboard as it was instead of wiping it.
                  if (!text.empty()) QApplication::clipboard()->setText(QString::fromStdString(text));
                });
  })->setShortcut(QKeySequence::Cut);
  Add(menu, "mnuCopy", tr("&Copy"), [this] {
    EditCommand([](QLineEdit* box) { box->copy(); },
                [this] {
                  const std::string text = rs::CopySelected(s_.autoBet, s_.autoBetEditor);
                  if (!text.empty()) QApplication::clipboard()->setText(QString::fromStdString(text));
                });
  })->setShortcut(QKeySequence::Copy);
  Add(menu, "mnuPaste", tr("&Paste"), [this] {
    EditCommand([](QLineEdit* box) { box->paste(); },
                [this] {
                  // A failed paste is reported only when there was something to paste; with an
                  // empty editor clipboard the command does nothing visible.
                  if (!rs::PasteLines(s_.autoBet, s_.autoBetEditor) && !s_.autoBetEditor.clipboard.empty())
                    rs::ShowMessage(s_, std::string(rs::kTooManyLines), "Paste", help_topic::kAutoBetMessages,
                                    rs::msg::kOkNotice);
                });
  })->setShortcut(QKeySequence::Paste);
  Add(menu, "mnuDelete", tr("&Delete"), [this] {
    EditCommand([](QLineEdit* box) { box->del(); },
                [this] { rs::DeleteSelected(s_.autoBet, s_.autoBetEditor); });
  })->setShortcut(QKeySequence::Delete);
  menu->addSeparator();
  Add(menu, "mnuSelectAll", tr("Select &All"), [this] {
    CancelPlacing();
    rs::SelectAll(s_.autoBet);
  })->setShortcut(QKeySequence::SelectAll);
  menu->addSeparator();
  Add(menu, "mnuFind", tr("&Find..."), [this] {
    Find(rs::FindDirection::Next, true);
  })->setShortcut(QKeySequence::Find);
  Add(menu, "mnuFindNext", tr("Find &Next"), [this] {
    Find(rs::FindDirection::Next, false);
  })->setShortcut(QKeySequence::FindNext);
  Add(menu, "mnuFindPrevious", tr("Find Pre&vious"), [this] {
    Find(rs::FindDirection::Previous, false);
  })->setShortcut(QKeySequence::FindPrevious);
  connect(menu, &QMenu::aboutToShow, this, [this] { SyncMenus(); });
}

void AutoBetWindow::BuildOptionsMenu(QMenu* menu) {
  // The lambda reads the member when the command runs, by which time it has been assigned. Qt
  // flips a checkable action before it emits triggered, so isChecked() is already the new setting.
  showSteps_ =
      Add(menu, "mnuShowSteps", tr("Show &Steps"), [this] { rs::SetShowSteps(s_, showSteps_->isChecked()); });
  showMessages_ = Add(menu, "mnuShowMessages", tr("Show &Messages"),
                      [this] { rs::SetAutoBetMessagesShown(s_, showMessages_->isChecked()); });
  lineNumbers_ = Add(menu, "mnuLineNumbers", tr("&Line Numbers"),
                     [this] { rs::SetLineNumbersShown(s_, lineNumbers_->isChecked()); });
  for (QAction* a : {showSteps_, showMessages_, lineNumbers_})
    a->setCheckable(true);
}

// Cut, Copy, Paste and Delete act on a builder's text box while one has the focus.
void AutoBetWindow::EditCommand(const std::function<void(QLineEdit*)>& onBox,
                                const std::function<void()>& onList) {
  // The dialog's focusWidget() still names the text box while a menu is open, so menu commands and
  // shortcuts reach the same target.
  if (auto* box = qobject_cast<QLineEdit*>(focusWidget())) {
    onBox(box);
    return;
  }
  CancelPlacing();
  onList();
}

void AutoBetWindow::Find(rs::FindDirection direction, bool ask) {
  CancelPlacing();
  rs::LineEditor& e = s_.autoBetEditor;
  std::string text = e.searchText;
  // Find Next and Find Previous ask as well when there is no earlier search text to repeat.
  if (ask || text.empty()) {
    QString answer;
    // A preset findAnswer stands in for the input dialog, so no window opens.
    if (findAnswer) {
      answer = *findAnswer;
    } else {
      bool ok = false;
      // The prompt separates its lines with carriage returns, which are turned into line feeds for
      // the Qt dialog.
      answer =
          QInputDialog::getText(this, Q(rs::kFindTitle), Q(rs::kFindPrompt).replace(QChar('\r'), QChar('\n')),
                                QLineEdit::Normal, QString::fromStdString(e.searchText), &ok);
      if (!ok) return;
    }
    text = answer.toStdString();
  }
  // Find next in a builder's text box looks in that box.
  if (!ask) {
    if (auto* box = qobject_cast<QLineEdit*>(focusWidget())) {
      // Starting one past the selection's start keeps a repeated search from finding the same
      // match again: a match selected at 4 is followed by a search from 5.
      const int from = box->hasSelectedText() ? box->selectionStart() + 1 : box->cursorPosition();
      const int at = box->text().indexOf(QString::fromStdString(text), from, Qt::CaseInsensitive);
      if (at >= 0) box->setSelection(at, static_cast<int>(text.size()));
      return;
    }
  }
  rs::FindText(s_, s_.autoBet, e, text, direction);
}

// The caption also tells the file window which operation to run. Callers compare the answer with
// kAnswerOk to learn whether it went through.
int16_t AutoBetWindow::FileWindow(std::string_view caption) {
  CancelPlacing();
  return ShowFileWindow(s_, this, caption);
}

bool AutoBetWindow::MaySetProgramAside() {
  CancelPlacing();
  // Cancel stops the caller, Yes lets it go on only if Save succeeds, and any other answer lets it
  // go on without saving.
  const int16_t answer = rs::AskToSaveAutoBets(s_);
  if (answer == rs::msg::kAnswerCancel) return false;
  return answer != rs::msg::kAnswerYes || Save();
}

void AutoBetWindow::OpenProgram(std::string_view caption) {
  if (!MaySetProgramAside()) return;
  // The flags are cleared before the outcome of the file window is known, so a copy is kept and
  // put back unless the answer is OK.
  const std::vector<rs::AutoBetFlag> flags = s_.autoBetRun.flags;
  // The flags list starts again with the program it belongs to.
  s_.autoBetRun.flags.clear();
  if (FileWindow(caption) != rs::msg::kAnswerOk) {
    s_.autoBetRun.flags = flags;
    return;
  }
  s_.autoBetEditor.topLine = 1;
}

bool AutoBetWindow::Save() {
  const std::filesystem::path file = s_.autoBetEditor.CurrentAutoBetFile;
  // A program without a file, or one held in the default file, has to be given a name first;
  // otherwise the current file is written directly. The result tells MaySetProgramAside whether
  // the lines were saved.
  if (file.empty() || rs::IsDefaultAutoBetFile(file))
    return FileWindow(rs::file_caption::kSaveAutoBetAs) == rs::msg::kAnswerOk;
  return rs::SaveAutoBetsTo(s_, file);
}

PrintDocument AutoBetWindow::Printout() const {
  const rs::CivilTime now = LocalNow();
  const auto& file = s_.autoBetEditor.CurrentAutoBetFile;
  const bool numbers = s_.windows.AutoBetLineNumbers;
  // The time, the file name and the line number setting are copied into the lambda, while the
  // program lines are read through this when the sheet is built.
  return BuildPrintDocument([this, now, file, numbers](PrintSheet& sheet) {
    sheet.SetFont(10);
    sheet.Print();
    sheet.Print(QStringLiteral("Ravelstone Auto-Bet file: ") +
                (file.empty() ? Q(rs::kUntitledAutoBets) : QString::fromStdString(file.string())));
    sheet.Print(QString::fromStdString(rs::FormatMediumDate(now) + ", " + rs::FormatTime(now)));
    sheet.Print();
    // Reserves a number column four digits wide; without line numbers the text starts at the left
    // edge.
    const double textX = numbers ? sheet.TextWidth(QStringLiteral("6666")) : 0;
    int previousShade = -1;
    int number = 0;
    for (const rs::AutoBetLine& l : s_.autoBet.lines) {
      ++number;
      // A rule is printed wherever the shade changes, which separates the shaded groups on paper.
      // Starting from -1 puts one above the first line too.
      const bool rule = l.shade != previousShade;
      // Counts the rule and its line together, so that a rule is not left alone at the foot of a
      // page.
      if (sheet.CurrentY() + sheet.TextHeight() * (rule ? 2 : 1) > sheet.height()) sheet.NewPage();
      if (rule) sheet.Print(QString(43, QChar('_')));
      previousShade = l.shade;
      const double y = sheet.CurrentY();
      if (numbers) sheet.TextAt(0, y, QString::number(number));
      // Goes back to the same height after the number, so that number and text share one row.
      sheet.MoveTo(textX, y);
      sheet.Print(QString::fromStdString(l.display));
    }
  });
}

void AutoBetWindow::Print() {
  CancelPlacing();
  PrintJob job;
  job.title = tr("Ravelstone Auto-Bets");
  job.fileStem = QStringLiteral("autobets");
  job.helpTopic = help_topic::kAutoBetMessages;
  job.errorPlace = "Form Auto-Bet Menu Print";
  // Override cursors are stacked, so this one needs its matching restore, which comes before
  // SendToPrinter takes over.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const PrintDocument document = Printout();
  QApplication::restoreOverrideCursor();
  SendToPrinter(this, s_, job, document);
}

void AutoBetWindow::Logged(const rs::AutoBetLine& line) {
  builders_->SetPlacing(true);
  // The line is captured by value, because the callback runs later, when the reference passed in
  // may no longer be valid. The builders stay in placing mode until the callback or CancelPlacing
  // ends it.
  list_->SetPlacing([this, line](int before) {
    builders_->SetPlacing(false);
    // InsertLines takes a sequence of lines, so the single line is wrapped in an array.
    const rs::AutoBetLine one[] = {line};
    rs::InsertLines(s_.autoBet, s_.autoBetEditor, before, one);
  });
}

void AutoBetWindow::CancelPlacing() {
  // The early return makes repeated calls harmless. Save As, for example, gets here through Add
  // and again through FileWindow.
  if (!list_->placing()) return;
  // An empty function takes the waiting line away without inserting it.
  list_->SetPlacing({});
  builders_->SetPlacing(false);
}

void AutoBetWindow::LoadBack(int line) {
  CancelPlacing();
  // Line numbers count from 1 while the vector counts from 0, so the line must lie between 1 and
  // the number of lines.
  builders_->Load(rs::ChoicesOfLine(s_.autoBet.lines[static_cast<size_t>(line - 1)]));
}

void AutoBetWindow::Refresh() {
  // Lines come in by the file window too, so the shading follows every refresh.
  rs::ComputeShades(s_.autoBet);
  rs::AutoBetProgramChanged(s_);
  // Runs before RefreshNames, which fills the flags list from the session's flags.
  rs::NoteFlagNames(s_);
  list_->Refresh();
  RefreshNames();
  const auto& file = s_.autoBetEditor.CurrentAutoBetFile;
  file_->setText(tr("Auto-Bet file: ") +
                 (file.empty() ? Q(rs::kUntitledAutoBets) : QString::fromStdString(file.string())));
  autoBetBox_->setChecked(s_.run.AutoBetActive);
  SyncMenus();
}

void AutoBetWindow::RefreshNames() {
  flags_->clear();
  for (const rs::AutoBetFlag& f : s_.autoBetRun.flags)
    flags_->addItem(QString::fromStdString(f.name) +
                    (rs::FlagIsTrue(f.FlagState) ? tr("  (True)") : tr("  (False)")));
  labels_->clear();
  const std::vector<std::string> names = rs::LabelNames(s_.autoBet);
  for (const std::string& name : names)
    labels_->addItem(QString::fromStdString(name));
  // The placeholder goes only into the visible list; the builders below get the real names, which
  // may be none.
  if (names.empty()) labels_->addItem(Q(rs::kNoLabels));
  builders_->SetLabels(names);
}

void AutoBetWindow::SyncMenus() {
  const bool lines = !s_.autoBet.lines.empty();
  const bool selection = rs::HasSelection(s_.autoBet);
  // A disabled action also loses its shortcut, so the edit commands stay enabled while a text box
  // has the focus, even with no line selected.
  const bool inBox = qobject_cast<QLineEdit*>(focusWidget()) != nullptr;
  for (const char* name : {"mnuCut", "mnuCopy", "mnuDelete"})
    if (QAction* a = command(name)) a->setEnabled(inBox || selection);
  // For the list, Paste depends on the editor's own clipboard, not on the system's.
  if (QAction* a = command("mnuPaste")) a->setEnabled(inBox || !s_.autoBetEditor.clipboard.empty());
  // These write the selected lines to a file, so focus in a text box does not enable them.
  for (const char* name : {"mnuCopyToFile", "mnuCopyToText"})
    if (QAction* a = command(name)) a->setEnabled(selection);
  for (const char* name : {"mnuSaveText", "mnuPrint"})
    if (QAction* a = command(name)) a->setEnabled(lines);
  for (const char* name : {"mnuSelectAll", "mnuFind", "mnuFindNext", "mnuFindPrevious"})
    if (QAction* a = command(name)) a->setEnabled(lines || inBox);
  // setChecked emits toggled but not triggered, so the handlers from Add stay quiet. Otherwise
  // each Refresh would start another one.
  showSteps_->setChecked(s_.autoBetRun.ShowSteps);
  showMessages_->setChecked(rs::AutoBetMessagesShown(s_));
  lineNumbers_->setChecked(s_.windows.AutoBetLineNumbers);
  list_->SetLineNumbers(s_.windows.AutoBetLineNumbers);
}

bool AutoBetWindow::Return() {
  CancelPlacing();
  // The session may refuse to leave; the window then stays open and is refreshed to show the
  // current state.
  if (!rs::ReturnFromAutoBets(s_)) {
    Refresh();
    return false;
  }
  Refresh();
  accept();
  return true;
}

// Qt calls this for Escape and for the window's close button, so both pass the same check as the
// Return command and can be refused.
void AutoBetWindow::reject() {
  Return();
}

void AutoBetWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The session may have changed while the window was hidden, so everything is read again before
  // use.
  Refresh();
  // With the focus on the list, Cut, Copy, Paste and Delete act on lines from the start and not on
  // a builder's text box.
  list_->setFocus();
}

bool AutoBetWindow::event(QEvent* event) {
  // Show messages follows the configuration's message setting whenever the window comes back.
  if (event->type() == QEvent::WindowActivate) showMessages_->setChecked(rs::AutoBetMessagesShown(s_));
  return QDialog::event(event);
}

}  // namespace rs::app
