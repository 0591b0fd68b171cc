/*
 * Shows the dice roll file as a list of rolls beside its controls, and edits, records, plays back
 * and prints those rolls. The session holds the state: the list and the controls pass each action
 * to the engine, and Refresh then reads the session back into the labels, option buttons, scroll
 * bar, list and menus. The list reports its own moves through onMoved, which the window ties to
 * Refresh. Printing measures the listing once to ask about the page count, and again on the real
 * sheet while drawing it.
 */
#include "dice/dice_roll_file_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QVBoxLayout>

#include "dice/dice_combinations.h"
#include "dice/dice_roll_window.h"
#include "frontend/palette.h"
#include "frontend/printing.h"
#include "frontend/qt_frontend.h"
#include "frontend/window_placement.h"
#include "game/file_window.h"
#include "platform/help_topics.h"
#include "platform/number_format.h"
#include "session.h"
#include "table/message.h"
#include "windows/file_window.h"

namespace rs::app {
namespace {

constexpr int kRowHeight = 14;
// The four cells of a row: record number, DieOne, DieTwo, total; their left edges and text starts.
constexpr int kCellEdges[4] = {0, 64, 104, 144};
constexpr int kCellText[4] = {3, 78, 117, 180};
constexpr int kListWidth = 230;
constexpr const char* kPrintTitle = "Print Dice Roll File";

QString Text(const std::string& text) {
  return QString::fromStdString(text);
}

// Paints one row cell by cell. The current row takes precedence over a selected one, and its two
// dice cells get colours of their own, so it still stands out inside a selection.
void PaintRow(QPainter& p, const rs::RollRow& row, int top, int width) {
  const std::array<QString, 4> texts = {Text(row.number), Text(row.dieOne), Text(row.dieTwo),
                                        Text(row.total)};
  for (int cell = 0; cell < 4; ++cell) {
    const int left = kCellEdges[cell];
    // Each of the first three cells stops one pixel short of the next, so cell 1 fills 64 up to
    // 103. With the row filled one pixel short of its height as well, the grey behind shows
    // through as grid lines.
    const int right = cell < 3 ? kCellEdges[cell + 1] - 1 : width;
    const bool diceCell = cell == 1 || cell == 2;
    int background = 11;
    int ink = 0;
    if (row.current) {
      background = diceCell ? 15 : 9;
      ink = diceCell ? 0 : 15;
    } else if (row.selected) {
      background = 9;
      ink = 15;
    }
    p.fillRect(QRect(left, top, right - left, kRowHeight - 1), PaletteColour(background));
    // A row marked past keeps its background but gets no text.
    if (row.past) continue;
    p.setPen(PaletteColour(ink));
    p.drawText(QRect(kCellText[cell], top, right - kCellText[cell], kRowHeight - 1),
               Qt::AlignLeft | Qt::AlignVCenter, texts[static_cast<size_t>(cell)]);
  }
}

}  // namespace

RollListView::RollListView(rs::Session& session, QWidget* parent) : QWidget(parent), s_(session) {
  setFocusPolicy(Qt::StrongFocus);
  // One row more than the list shows, for the heading: 28 rolls give 29 * 14 = 406 pixels. The
  // scroll bar copies this height.
  setFixedSize(kListWidth, (rs::kRollListRows + 1) * kRowHeight);
  QFont small = font();
  small.setPixelSize(11);
  setFont(small);
}

void RollListView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), PaletteColour(7));
  // A heading row above the 28 rows of rolls.
  const std::array<QString, 4> headings = {tr("Roll"), tr("Die 1"), tr("Die 2"), tr("Total")};
  p.setPen(Qt::black);
  for (int cell = 0; cell < 4; ++cell)
    p.drawText(QRect(kCellText[cell], 0, 60, kRowHeight - 1), Qt::AlignLeft | Qt::AlignVCenter,
               headings[static_cast<size_t>(cell)]);
  for (int r = 0; r < rs::kRollListRows; ++r)
    PaintRow(p, rs::RollRowAt(s_, r), (r + 1) * kRowHeight, width());
  if (hasFocus()) {
    p.setPen(QPen(Qt::black, 1, Qt::DotLine));
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

void RollListView::keyPressEvent(QKeyEvent* event) {
  rs::RollKey key;
  switch (event->key()) {
    case Qt::Key_Up:
      key = rs::RollKey::Up;
      break;
    case Qt::Key_Down:
      key = rs::RollKey::Down;
      break;
    case Qt::Key_PageUp:
      key = rs::RollKey::PageUp;
      break;
    case Qt::Key_PageDown:
      key = rs::RollKey::PageDown;
      break;
    // Other keys go to the base class and return before the move, since key has no value for them.
    default:
      QWidget::keyPressEvent(event);
      return;
  }
  // Shift, Ctrl or Alt, alone or together, makes the movement extend the selection.
  const bool extend = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  rs::MoveRollPosition(s_, key, extend);
  if (onMoved) onMoved();
}

void RollListView::mousePressEvent(QMouseEvent* event) {
  setFocus();
  const Qt::KeyboardModifiers mods = event->modifiers();
  const bool keepMark =
      mods == Qt::ShiftModifier || mods == Qt::ControlModifier || event->button() == Qt::RightButton;
  const int y = static_cast<int>(event->position().y()) - kRowHeight;  // below the heading row
  // This test must come before the division: integer division rounds towards zero, so a press in
  // the heading at y = -5 would otherwise count as row 0. A press 20 pixels down the widget gives
  // 6 / 14, which is row 0.
  if (y < 0) return;
  rs::ClickRollRow(s_, y / kRowHeight, keepMark);
  if (onMoved) onMoved();
}

DiceRollWindow::DiceRollWindow(rs::Session& session, QtFrontend& frontend, QWidget* parent)
    : QDialog(parent), s_(session), frontend_(frontend) {
  setObjectName(QStringLiteral("frmDiceRoll"));
  setWindowTitle(tr("Dice Roll File"));
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(BuildControls());
  layout->addWidget(BuildListPane());
  layout->setMenuBar(BuildMenus());
  // Enter belongs to the box it is typed in: no button of the window presses by default.
  for (QPushButton* button : findChildren<QPushButton*>())
    button->setAutoDefault(false);
  rs::ActivateDiceRollWindow(s_);
  // Refresh comes last because it writes to widgets and looks up menu actions that the three Build
  // calls create.
  Refresh();
}

// Finds a menu action by the object name BuildMenus gave it, or null when no action has that name.
// UpdateEditMenu uses the result unchecked, so a renamed action must be renamed there too.
QAction* DiceRollWindow::command(const char* name) const {
  return findChild<QAction*>(QString::fromLatin1(name));
}

QWidget* DiceRollWindow::BuildControls() {
  auto* pane = new QWidget;
  auto* column = new QVBoxLayout(pane);
  column->setContentsMargins(0, 0, 0, 0);
  auto* file = new QGroupBox(tr("Dice roll file"));
  auto* grid = new QGridLayout(file);
  path_ = new QLabel;
  path_->setWordWrap(true);
  path_->setMinimumWidth(300);
  count_ = new QLabel;
  last_ = new QLabel;
  selected_ = new QLabel;
  position_ = new QLineEdit;
  // The validator lets through digits and also an empty box, so GoToRoll can be handed an empty
  // string, or ten digits such as 9999999999, which is beyond 32 bits.
  position_->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), position_));
  position_->setMaxLength(10);
  position_->setMaximumWidth(100);
  connect(position_, &QLineEdit::returnPressed, this, [this] {
    rs::GoToRoll(s_, position_->text().toStdString());
    Refresh();
    position_->selectAll();
  });
  // Leaving the box without Enter does not move the position: Refresh puts NextRollRecord back
  // over whatever was typed.
  connect(position_, &QLineEdit::editingFinished, this, [this] { Refresh(); });
  grid->addWidget(path_, 0, 0, 1, 2);
  grid->addWidget(new QLabel(tr("Rolls in the file:")), 1, 0);
  grid->addWidget(count_, 1, 1);
  grid->addWidget(new QLabel(tr("Last roll played:")), 2, 0);
  grid->addWidget(last_, 2, 1);
  grid->addWidget(new QLabel(tr("Position:")), 3, 0);
  grid->addWidget(position_, 3, 1);
  grid->addWidget(new QLabel(tr("Rolls selected:")), 4, 0);
  grid->addWidget(selected_, 4, 1);
  grid->setColumnStretch(2, 1);
  column->addWidget(file);

  auto* modes = new QGroupBox(tr("Recorder"));
  auto* modeRow = new QHBoxLayout(modes);
  recorder_ = new QButtonGroup(this);
  const std::array<QString, 3> captions = {tr("&Off"), tr("&Record"), tr("&Playback")};
  for (int k = 0; k < 3; ++k) {
    auto* option = new QRadioButton(captions[static_cast<size_t>(k)]);
    // The button id is the recorder mode, 0 off, 1 record and 2 playback. Refresh uses
    // DiceFileMode as the id to find the button to check, so the order of the captions matters.
    recorder_->addButton(option, k);
    modeRow->addWidget(option);
  }
  // idClicked answers the user only. Refresh checks a button from code, which does not emit it, so
  // showing the mode does not choose it again.
  connect(recorder_, &QButtonGroup::idClicked, this, [this](int id) {
    rs::ChooseRecorderOption(s_, static_cast<int16_t>(id));
    Refresh();
  });
  auto* entry = new QGroupBox(tr("Rolls entered by hand"));
  auto* entryGrid = new QGridLayout(entry);
  insert_ = new QButtonGroup(this);
  auto* insertOption = new QRadioButton(tr("&Insert"));
  auto* overwriteOption = new QRadioButton(tr("O&verwrite"));
  insert_->addButton(insertOption, 0);
  insert_->addButton(overwriteOption, 1);
  (s_.windows.InsertMode == 1 ? overwriteOption : insertOption)->setChecked(true);
  // The ids are the stored values, 0 for insert and 1 for overwrite. Any other stored value shows
  // as insert until an option is clicked.
  connect(insert_, &QButtonGroup::idClicked, this,
          [this](int id) { s_.windows.InsertMode = static_cast<int16_t>(id); });
  entryGrid->addWidget(insertOption, 0, 0, 1, 3);
  entryGrid->addWidget(overwriteOption, 0, 3, 1, 3);
  for (int k = 0; k < rs::kDiceCombinations; ++k) {
    const rs::DicePair d = rs::DiceCombination(k);
    auto* button = new QPushButton(QStringLiteral("%1-%2").arg(d.one).arg(d.two));
    // Without focus, a click on a dice pair leaves the keyboard where it was, for example in the
    // roll list.
    button->setFocusPolicy(Qt::NoFocus);
    button->setMinimumWidth(44);
    combinations_[static_cast<size_t>(k)] = button;
    // Six buttons to a row, below the insert options in row 0: k = 7 lands in row 2, column 1. k =
    // 20 lands in row 4, column 2, which leaves columns 3 to 5 of that row for the random roll
    // button.
    entryGrid->addWidget(button, 1 + k / 6, k % 6);
    connect(button, &QPushButton::clicked, this, [this, k] {
      rs::EnterCombination(s_, k);
      Refresh();
    });
  }
  random_ = new QPushButton(tr("Ra&ndom Roll"));
  connect(random_, &QPushButton::clicked, this, [this] {
    rs::EnterRandomRoll(s_);
    Refresh();
  });
  entryGrid->addWidget(random_, 4, 3, 1, 3);

  auto* print = new QGroupBox(tr("Printing"));
  auto* printGrid = new QGridLayout(print);
  const std::array<QString, 3> options = {tr("Roll numbers"), tr("Dice pair"), tr("Selection only")};
  // These point straight into the session, and the toggle handlers keep the pointers, so the
  // session must outlive the window.
  const std::array<bool*, 3> settings = {&s_.windows.PrintRollNumbers, &s_.windows.PrintDicePair,
                                         &s_.windows.PrintSelectionOnly};
  for (size_t k = 0; k < printOptions_.size(); ++k) {
    printOptions_[k] = new QCheckBox(options[k]);
    printOptions_[k]->setChecked(*settings[k]);
    connect(printOptions_[k], &QCheckBox::toggled, this, [setting = settings[k]](bool on) { *setting = on; });
    printGrid->addWidget(printOptions_[k], static_cast<int>(k), 0);
  }
  fontSize_ = new QLineEdit(QString::number(s_.windows.PrintFontSize));
  fontSize_->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), fontSize_));
  fontSize_->setMaxLength(2);
  fontSize_->setMaximumWidth(40);
  connect(fontSize_, &QLineEdit::editingFinished, this, [this] {
    // The box shows the size TakePrintFontSize returns, which may differ from what was typed.
    fontSize_->setText(QString::number(rs::TakePrintFontSize(s_, fontSize_->text().toStdString())));
  });
  auto* printButton = new QPushButton(tr("Pr&int..."));
  connect(printButton, &QPushButton::clicked, this, [this] { Print(); });
  printGrid->addWidget(new QLabel(tr("Font size:")), 0, 1);
  printGrid->addWidget(fontSize_, 0, 2);
  printGrid->addWidget(printButton, 2, 1, 1, 2);
  column->addWidget(modes);
  column->addWidget(entry);
  column->addWidget(print);
  column->addStretch();
  return pane;
}

QWidget* DiceRollWindow::BuildListPane() {
  auto* pane = new QWidget;
  auto* row = new QHBoxLayout(pane);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  list_ = new RollListView(s_, pane);
  // A key or click in the list moves the position in the session. This callback then brings the
  // labels, scroll bar and menus into line with it.
  list_->onMoved = [this] { Refresh(); };
  scroll_ = new QScrollBar(Qt::Vertical);
  scroll_->setRange(1, rs::kRollScrollRange);
  scroll_->setSingleStep(1);
  scroll_->setPageStep(rs::kRollListRows);
  scroll_->setFixedHeight(list_->height());
  connect(scroll_, &QScrollBar::valueChanged, this, &DiceRollWindow::ScrollMoved);
  row->addWidget(list_, 0, Qt::AlignTop);
  row->addWidget(scroll_, 0, Qt::AlignTop);
  return pane;
}

// Passes both the new value and the last one shown, so the engine can tell how far and which way
// the bar moved. Refresh then sets the bar again from the resulting position.
void DiceRollWindow::ScrollMoved(int value) {
  if (scrollGuard_) return;
  rs::ScrollRollList(s_, value, scrollPrevious_);
  Refresh();
}

QMenuBar* DiceRollWindow::BuildMenus() {
  auto* bar = new QMenuBar(this);
  auto add = [this](QMenu* menu, const char* name, const QString& text, std::function<void()> run) {
    QAction* action = menu->addAction(text);
    action->setObjectName(QString::fromLatin1(name));
    // Every menu command is followed by Refresh, so the commands themselves need only change the
    // session.
    connect(action, &QAction::triggered, this, [this, run = std::move(run)] {
      run();
      Refresh();
    });
    return action;
  };
  namespace cap = rs::file_caption;
  QMenu* file = bar->addMenu(tr("&File"));
  add(file, "mnuOpen", tr("&Open..."), [this] { FileCommand(cap::kOpenDiceRollFile); });
  add(file, "mnuCopyToFile", tr("Copy &To Dice Roll File..."),
      [this] { FileCommand(cap::kCopyToDiceRollFile); });
  add(file, "mnuCopyToText", tr("Copy Rolls To Te&xt File..."),
      [this] { FileCommand(cap::kCopyRollsToText); });
  add(file, "mnuPasteFromFile", tr("&Paste From Dice Roll File..."),
      [this] { FileCommand(cap::kPasteDiceRollFile); });
  add(file, "mnuDeleteFile", tr("&Delete Dice Roll File..."),
      [this] { FileCommand(cap::kDeleteDiceRollFile); });
  file->addSeparator();
  add(file, "mnuClose", tr("&Close"), [this] { accept(); });
  edit_ = bar->addMenu(tr("&Edit"));
  const std::filesystem::path data = s_.folders.data;
  add(edit_, "mnuCopy", tr("&Copy"), [this, data] {
    rs::CopyRollsToClipboard(s_, data);
  })->setShortcut(QKeySequence::Copy);
  add(edit_, "mnuCut", tr("Cu&t"), [this, data] {
    rs::CutRollsCommand(s_, data);
  })->setShortcut(QKeySequence::Cut);
  add(edit_, "mnuPaste", tr("&Paste"), [this, data] {
    rs::PasteRollsCommand(s_, data);
  })->setShortcut(QKeySequence::Paste);
  add(edit_, "mnuDelete", tr("&Delete"), [this] {
    rs::DeleteRollsCommand(s_);
  })->setShortcut(QKeySequence::Delete);
  add(edit_, "mnuSelectAll", tr("Select &All"), [this] {
    rs::SelectAllRolls(s_);
  })->setShortcut(QKeySequence::SelectAll);
  // Refresh already sets these states, which matters because a disabled action ignores its
  // shortcut. Setting them again as the menu opens picks up what has changed since the last
  // Refresh.
  connect(edit_, &QMenu::aboutToShow, this, &DiceRollWindow::UpdateEditMenu);
  QMenu* help = bar->addMenu(tr("&Help"));
  add(help, "mnuHelp", tr("&Help"), [this] {
    frontend_.OpenHelp(rs::help_topic::kDiceRollFiles);
  })->setShortcut(QKeySequence::HelpContents);
  return bar;
}

void DiceRollWindow::UpdateEditMenu() {
  const rs::DiceRollMenu menu = rs::DiceRollMenuState(s_, s_.folders.data);
  for (const char* name : {"mnuCopy", "mnuCut", "mnuDelete", "mnuCopyToFile", "mnuCopyToText"})
    command(name)->setEnabled(menu.selection);
  command("mnuPaste")->setEnabled(menu.paste);
  command("mnuSelectAll")->setEnabled(menu.selectAll);
  command("mnuPasteFromFile")->setEnabled(menu.fileInUse);
}

// Every file command except delete reopens the current dice roll file before the file window
// appears. The window is activated again afterwards, as in the constructor, and the menu action's
// Refresh shows the outcome.
void DiceRollWindow::FileCommand(std::string_view caption) {
  if (caption != rs::file_caption::kDeleteDiceRollFile) rs::ReopenDiceRollFile(s_);
  ShowFileWindow(s_, this, caption);
  rs::ActivateDiceRollWindow(s_);
}

void DiceRollWindow::Refresh() {
  const rs::Recorder& r = s_.recorder;
  const bool inUse = !r.CurrentDiceRollFile.empty();
  path_->setText(inUse ? QString::fromStdString(r.CurrentDiceRollFile.string())
                       : tr("No dice roll file in use"));
  count_->setText(QString::number(r.FileRollCount));
  last_->setText(QString::number(r.LastRollRecord));
  selected_->setText(QString::number(rs::SelectedCount(s_)));
  position_->setText(QString::number(r.NextRollRecord));
  // A mode with no button of that id gives null here, and the checked option stays as it was.
  if (QAbstractButton* mode = recorder_->button(r.DiceFileMode)) mode->setChecked(true);
  // setValue emits valueChanged at once when the value differs. Without the guard, ScrollMoved
  // would treat this as a scroll by the user, move the list and call Refresh again from inside
  // itself.
  scrollGuard_ = true;
  scrollPrevious_ = rs::RollScrollValue(s_);
  scroll_->setValue(scrollPrevious_);
  scrollGuard_ = false;
  list_->update();
  UpdateEditMenu();
}

void DiceRollWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  PlaceOverOpener(*this);
}

// Accepting, rejecting and closing the dialog all pass through here, so the dice roll file is
// reopened whichever way the window ends.
void DiceRollWindow::done(int result) {
  rs::ReopenDiceRollFile(s_);
  QDialog::done(result);
}

namespace {

// The column and line sizes of the listing in the chosen font, and how the rolls fill the pages.
struct RollPrintMetrics {
  double column = 0;
  double line = 0;
  rs::RollPrintLayout layout;
};

// Serves both the page count in the question and the drawing of the pages, so the two use the same
// measurements. The sheet is left in the listing's font size.
RollPrintMetrics MeasureRollPrint(PrintSheet& sheet, const rs::Session& s, int32_t rolls) {
  RollPrintMetrics m;
  sheet.SetFont(10);
  // Three lines at size 10, matching the heading, the page number and the blank line that
  // BuildPrintout prints on each page.
  const double header = 3 * sheet.TextHeight();
  sheet.SetFont(s.windows.PrintFontSize);
  // The width comes from sample texts as long as a line is expected to be, plus 100 between
  // columns. Roll numbers and the dice pair add to it only when they are switched on, so leaving
  // them out fits more columns on a page.
  m.column = sheet.TextWidth(QStringLiteral("10 H  ")) + 100;
  if (s.windows.PrintRollNumbers) m.column += sheet.TextWidth(QStringLiteral("2000000 - "));
  if (s.windows.PrintDicePair) m.column += sheet.TextWidth(QStringLiteral("(6-6)"));
  m.line = sheet.TextHeight();
  m.layout = rs::LayOutRollPrint(sheet.width(), sheet.height(), m.column, header, m.line, rolls);
  return m;
}

}  // namespace

// Goes in three steps: a refusal ends it with a notice, then the user is asked about the number of
// rolls and pages, and only a Yes starts the report.
void DiceRollWindow::Print() {
  if (const std::optional<std::string> refusal = rs::RollPrintRefusal(s_)) {
    rs::ShowMessage(s_, *refusal, kPrintTitle, rs::help_topic::kDiceRollFiles, rs::msg::kOkNotice);
    return;
  }
  const int32_t rolls = rs::RollsToPrint(s_).count();
  // This sheet is only measured, never drawn on: the page count has to be known before the
  // question is asked.
  PrintSheet probe = NewPrintSheet();
  const RollPrintMetrics m = MeasureRollPrint(probe, s_, rolls);
  if (rs::ShowMessage(s_, rs::RollPrintQuestion(rolls, m.layout.pages), kPrintTitle,
                      rs::help_topic::kDiceRollFiles, rs::msg::kYesNoDefaultYes) != rs::msg::kAnswerYes)
    return;
  PrintReport(
      this, s_,
      {tr(kPrintTitle), QStringLiteral("dice-rolls"), rs::help_topic::kDiceRollFiles, "Dice Roll File Print"},
      [this](PrintSheet& sheet) { BuildPrintout(sheet); });
}

// Fills each page column by column, top to bottom and then left to right. The range and the
// measurements are worked out afresh from the session and the sheet passed in.
void DiceRollWindow::BuildPrintout(PrintSheet& sheet) {
  const rs::RollRange range = rs::RollsToPrint(s_);
  const RollPrintMetrics m = MeasureRollPrint(sheet, s_, range.count());
  const QString heading = Text(rs::RollPrintHeading(s_.recorder.CurrentDiceRollFile, LocalNow()));
  double x = 100;
  double y = 0;
  double columnsTop = 0;
  int32_t page = 0;
  // Both ends of the range are included. An empty range draws nothing, not even a heading, because
  // the first page is started inside the loop.
  for (int32_t p = range.from; p <= range.to; ++p) {
    bool pageDue = page == 0;
    // With a height of 1000, lines of 30 and columns starting at 90, the last line sits at 960 and
    // ends at 990. The next would end at 1020, so it moves to a new column.
    if (!pageDue && y + m.line > sheet.height()) {
      x += m.column;
      // With a width of 1000 and columns of 300, columns start at 100, 400 and 700. A fourth would
      // start at 1000 and run over, so a new page begins instead.
      if (x + m.column > sheet.width()) {
        x = 100;
        pageDue = true;
      } else {
        // Draws the rule between columns in the 100 units of space left of the new column's text.
        sheet.Line({x - 100, columnsTop}, {x - 100, sheet.height()});
        y = columnsTop;
      }
    }
    if (pageDue) {
      // The sheet already has its first page, so a new one is asked for only from the second page
      // on.
      if (page > 0) sheet.NewPage();
      ++page;
      sheet.SetFont(10);
      sheet.MoveTo(0, 0);
      sheet.Print(heading);
      sheet.Print(QStringLiteral("Page ") + Text(rs::StrNumber(page)));
      sheet.Print();
      sheet.SetFont(s_.windows.PrintFontSize);
      // Read after the heading lines are printed, so the frame and each column on this page start
      // just below them.
      columnsTop = sheet.CurrentY();
      sheet.Box(QRectF(0, columnsTop, sheet.width() - 10, sheet.height() - 10 - columnsTop));
      y = columnsTop;
    }
    const std::optional<uint8_t> roll = rs::RollAt(s_, p);
    // A roll that cannot be fetched ends the listing there, and what has been drawn so far stays
    // on the sheet.
    if (!roll) break;
    sheet.TextAt(x, y,
                 Text(rs::RollPrintLine(p, *roll, s_.windows.PrintRollNumbers, s_.windows.PrintDicePair)));
    y += m.line;
  }
}

}  // namespace rs::app
