/*
 * Shows the chip-stack values on screen and on paper, as a 4 by 25 grid or as a list with names.
 * The window turns its radio buttons and check boxes into a StackListStyle, which the view uses
 * for painting and the printout reads afresh. Values, names and slot choices are read straight
 * from the session, so a change there needs only a repaint. The view options and scroll position
 * are loaded when the window is built and written back when it hides. Choosing the four visible
 * stacks changes the table itself and makes it redraw.
 */
#include "windows/chip_stack_window.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "frontend/printing.h"
#include "frontend/qt_frontend.h"
#include "platform/help_topics.h"
#include "platform/number_format.h"
#include "session.h"
#include "stats/report_heading.h"
#include "table/bets.h"
#include "table/chips.h"
#include "table/message.h"

namespace rs::app {
namespace {

constexpr int kStacks = rs::kChipStackCount;
constexpr int kLines = 25;  // lines of the list and rows of the grid
// These three bits are the saved form of StackListStyle in StackOptionBits: list mode with zero
// values shown, but no grid lines, is 1 + 4 = 5. Changing them would misread settings already
// stored.
constexpr int16_t kListModeBit = 1;
constexpr int16_t kGridLinesBit = 2;
constexpr int16_t kShowZeroBit = 4;

// Offsets within an entry, in screen pixels; paper scales them by its resolution.
constexpr int kNumberX = 3;
constexpr int kListValueX = 30;
constexpr int kListNameX = 113;  // 1700 twips
constexpr int kGridValueGap = 27;

const QColor kShownColour(255, 0, 255);   // the stacks in the table's slots
const QColor kNegativeColour(255, 0, 0);  // values below zero
const QColor kPositiveColour(0, 0, 255);
const QColor kLineColour(128, 128, 128);

int32_t StackValue(const rs::Session& s, int n) {
  return s.table.BetAmount[static_cast<size_t>(rs::bet::kChipStack0 + n)];
}

// The geometry handed to PaintList and PaintGrid. The grid ignores first and count, since it shows
// all the stacks at once.
struct StackPaint {
  QRectF area;
  double line = 0;   // height of one entry
  double scale = 1;  // device units per screen pixel
  int first = 0;     // first stack of the list
  int count = kLines;
};

// A zero value leaves its place blank unless the style asks for zeros; the stack number is drawn
// separately and still appears. The very wide rectangle keeps long amounts from being clipped at a
// column's edge.
void DrawValue(QPainter& p, rs::Session& s, int n, QPointF at, double line, const StackListStyle& style) {
  const int32_t value = StackValue(s, n);
  if (value == 0 && !style.showZero) return;
  p.setPen(value < 0 ? kNegativeColour : kPositiveColour);
  p.drawText(QRectF(at.x(), at.y(), 1e6, line), Qt::AlignLeft | Qt::AlignVCenter,
             QString::fromStdString(rs::FormatMoney(s.errors, value)));
}

// A non-zero slot from StackSlot means the stack is on show at the table, and its number then
// takes the highlight colour.
void DrawNumber(QPainter& p, rs::Session& s, int n, QPointF at, double line) {
  p.setPen(rs::StackSlot(s.table, rs::bet::kChipStack0 + n) != 0 ? kShownColour : QColor(Qt::black));
  p.drawText(QRectF(at.x(), at.y(), 1e6, line), Qt::AlignLeft | Qt::AlignVCenter, QString::number(n));
}

// Draws up to count entries from first on and stops at the last stack, so with first at 75 the 25
// lines are stacks 75 to 99.
void PaintList(QPainter& p, rs::Session& s, const StackListStyle& style, const StackPaint& g) {
  for (int i = 0; i < g.count && g.first + i < kStacks; ++i) {
    const int n = g.first + i;
    const double top = g.area.top() + i * g.line;
    DrawNumber(p, s, n, {g.area.left() + kNumberX * g.scale, top}, g.line);
    DrawValue(p, s, n, {g.area.left() + kListValueX * g.scale, top}, g.line, style);
    p.setPen(Qt::black);
    p.drawText(QRectF(g.area.left() + kListNameX * g.scale, top, g.area.width(), g.line),
               Qt::AlignLeft | Qt::AlignVCenter,
               QString::fromStdString(s.autoBetRun.ChipStackName[static_cast<size_t>(n)]));
    // The pen is set anew because the name was just drawn in black. The line lies on the last
    // pixel row of its entry, just above the next one.
    if (style.gridLines) {
      p.setPen(kLineColour);
      p.drawLine(QPointF(g.area.left(), top + g.line - 1), QPointF(g.area.right(), top + g.line - 1));
    }
  }
}

// Stacks run down each column before moving to the next: stack 37 is 1 * 25 + 12, so it stands in
// the second column, thirteenth row. At the view's minimum width of 430 the area is 428 wide,
// which makes a column (428 - 7) / 4 = 105.25 pixels.
void PaintGrid(QPainter& p, rs::Session& s, const StackListStyle& style, const StackPaint& g) {
  const double column = (g.area.width() - 7 * g.scale) / 4;
  for (int c = 0; c < 4; ++c) {
    const double left = g.area.left() + c * column;
    if (style.gridLines && c > 0) {
      p.setPen(kLineColour);
      p.drawLine(QPointF(left - 2 * g.scale, g.area.top()),
                 QPointF(left - 2 * g.scale, g.area.top() + kLines * g.line));
    }
    for (int r = 0; r < kLines; ++r) {
      const int n = c * kLines + r;
      const double top = g.area.top() + r * g.line;
      DrawNumber(p, s, n, {left + kNumberX * g.scale, top}, g.line);
      DrawValue(p, s, n, {left + (kNumberX + kGridValueGap) * g.scale, top}, g.line, style);
    }
  }
  if (!style.gridLines) return;
  // The text drawn above changed the pen, so the line colour is set again before the horizontal
  // lines, which cross all four columns in one stroke.
  p.setPen(kLineColour);
  for (int r = 1; r < kLines; ++r) {
    const double y = g.area.top() + r * g.line - 1;
    p.drawLine(QPointF(g.area.left(), y), QPointF(g.area.right(), y));
  }
}

}  // namespace

StackListView::StackListView(rs::Session& session, QWidget* parent) : QWidget(parent), session_(session) {
  setBackgroundRole(QPalette::Base);
  setAutoFillBackground(true);
  // Room for exactly 25 lines, plus the one pixel margin that paintEvent takes off at the top and
  // at the bottom.
  setFixedHeight(kLines * lineHeight() + 2);
  setMinimumWidth(430);
}

int StackListView::lineHeight() const {
  return fontMetrics().height();
}

void StackListView::SetStyle(const StackListStyle& style) {
  style_ = style;
  update();
}

void StackListView::SetFirstLine(int first) {
  // The highest first line is 100 - 25 = 75, so a full page of stacks is left to show. The scroll
  // bar's range has the same limit.
  first_ = std::clamp(first, 0, kStacks - kLines);
  update();
}

void StackListView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  StackPaint g;
  g.area = QRectF(rect().adjusted(1, 1, -1, -1));
  g.line = lineHeight();
  // Grid mode starts at 0 but leaves first_ alone, so going back to the list returns to the place
  // scrolled to.
  g.first = style_.listMode ? first_ : 0;
  if (style_.listMode)
    PaintList(painter, session_, style_, g);
  else
    PaintGrid(painter, session_, style_, g);
}

ChipStackWindow::ChipStackWindow(rs::Session& session, QtFrontend& frontend, QWidget* parent)
    : QDialog(parent), session_(session), frontend_(frontend) {
  setObjectName("frmChipStack");
  setWindowTitle(tr("Chip-Stacks"));
  // The controls must exist before RestoreView sets them, and adjustSize must come before the
  // width is compared with the parent's below.
  BuildControls();
  RestoreView();
  adjustSize();
  // Centred when the parent is wider than this window; otherwise the top left corners are lined
  // up, so that the window does not begin to the left of its parent.
  if (parent && parent->width() > width())
    move(parent->frameGeometry().center() - rect().center());
  else if (parent)
    move(parent->frameGeometry().topLeft());
}

void ChipStackWindow::BuildControls() {
  view_ = new StackListView(session_, this);
  scroll_ = new QScrollBar(Qt::Vertical, this);
  scroll_->setRange(0, kStacks - kLines);
  scroll_->setPageStep(kLines);
  scroll_->setFixedHeight(view_->height());
  connect(scroll_, &QScrollBar::valueChanged, view_, &StackListView::SetFirstLine);

  gridMode_ = new QRadioButton(tr("&Grid of all stacks"), this);
  listMode_ = new QRadioButton(tr("&List with names"), this);
  gridLines_ = new QCheckBox(tr("Grid l&ines"), this);
  showZero_ = new QCheckBox(tr("Show &zero values"), this);
  // Switching between the two radio buttons toggles both, so ApplyStyle runs twice for one click.
  // That does no harm, because it just reads the controls and passes the result on.
  for (QAbstractButton* b :
       std::initializer_list<QAbstractButton*>{gridMode_, listMode_, gridLines_, showZero_})
    connect(b, &QAbstractButton::toggled, this, &ChipStackWindow::ApplyStyle);

  panel_ = new QGroupBox(tr("Chip-Stacks shown in the table's slots 1 to 4"), this);
  auto* panelLayout = new QHBoxLayout(panel_);
  for (size_t k = 0; k < 4; ++k) {
    auto* box = new QLineEdit(panel_);
    // Two digits at most: a stack number is 0..99.
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), box));
    box->setMaxLength(2);
    box->setFixedWidth(40);
    panelLayout->addWidget(new QLabel(QString::number(k + 1) + ":", panel_));
    panelLayout->addWidget(box);
    boxes_[k] = box;
  }
  auto* ok = new QPushButton(tr("OK"), panel_);
  ok->setObjectName("visibleOk");
  auto* cancel = new QPushButton(tr("Cancel"), panel_);
  panelLayout->addStretch();
  panelLayout->addWidget(ok);
  panelLayout->addWidget(cancel);
  connect(ok, &QPushButton::clicked, this, &ChipStackWindow::AcceptVisiblePanel);
  // Cancel merely hides the panel. What was typed stays in the boxes until OpenVisiblePanel fills
  // them again from the table.
  connect(cancel, &QPushButton::clicked, panel_, &QWidget::hide);
  panel_->hide();

  auto* setVisible = new QPushButton(tr("Set &Visible..."), this);
  setVisible->setObjectName("setVisible");
  auto* print = new QPushButton(tr("&Print"), this);
  auto* help = new QPushButton(tr("&Help"), this);
  auto* close = new QPushButton(tr("&Close"), this);
  connect(setVisible, &QPushButton::clicked, this, &ChipStackWindow::OpenVisiblePanel);
  connect(print, &QPushButton::clicked, this, &ChipStackWindow::Print);
  connect(help, &QPushButton::clicked, this, [this] { frontend_.OpenHelp(help_topic::kChipStacks); });
  connect(close, &QPushButton::clicked, this, &QDialog::accept);

  auto* listRow = new QHBoxLayout;
  listRow->setSpacing(0);
  listRow->addWidget(view_);
  listRow->addWidget(scroll_);
  auto* options = new QHBoxLayout;
  options->addWidget(gridMode_);
  options->addWidget(listMode_);
  options->addWidget(gridLines_);
  options->addWidget(showZero_);
  options->addStretch();
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(setVisible);
  buttons->addStretch();
  buttons->addWidget(print);
  buttons->addWidget(help);
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(options);
  layout->addLayout(listRow);
  layout->addWidget(panel_);
  layout->addLayout(buttons);
}

StackListStyle ChipStackWindow::CurrentStyle() const {
  return StackListStyle{listMode_->isChecked(), gridLines_->isChecked(), showZero_->isChecked()};
}

void ChipStackWindow::ApplyStyle() {
  const StackListStyle style = CurrentStyle();
  view_->SetStyle(style);
  scroll_->setVisible(style.listMode);
}

void ChipStackWindow::RestoreView() {
  const rs::WindowSettings& saved = session_.windows;
  listMode_->setChecked(saved.StackOptionBits & kListModeBit);
  gridMode_->setChecked(!(saved.StackOptionBits & kListModeBit));
  gridLines_->setChecked(saved.StackOptionBits & kGridLinesBit);
  showZero_->setChecked(saved.StackOptionBits & kShowZeroBit);
  // A saved position outside 0 to 75 is ignored and the scroll bar stays at the top. Setting a new
  // value also moves the view, through the valueChanged connection.
  if (saved.StackScrollPos >= 0 && saved.StackScrollPos <= scroll_->maximum())
    scroll_->setValue(saved.StackScrollPos);
  ApplyStyle();
}

void ChipStackWindow::SaveView() {
  const StackListStyle style = CurrentStyle();
  rs::WindowSettings& saved = session_.windows;
  saved.StackOptionBits =
      static_cast<int16_t>((style.listMode ? kListModeBit : 0) | (style.gridLines ? kGridLinesBit : 0) |
                           (style.showZero ? kShowZeroBit : 0));
  saved.StackScrollPos = static_cast<int16_t>(scroll_->value());
}

// Saving on hide covers the Close button, Escape and the title bar alike, since each of them ends
// by hiding the dialog.
void ChipStackWindow::hideEvent(QHideEvent* event) {
  SaveView();
  QDialog::hideEvent(event);
}

void ChipStackWindow::OpenVisiblePanel() {
  for (size_t k = 0; k < 4; ++k)
    boxes_[k]->setText(QString::number(session_.table.VisibleStack[k + 1] - rs::bet::kChipStack0));
  panel_->show();
  boxes_[3]->setFocus();
  boxes_[3]->selectAll();
}

void ChipStackWindow::AcceptVisiblePanel() {
  std::array<int, 4> numbers{};
  for (size_t k = 0; k < 4; ++k)
    numbers[k] = boxes_[k]->text().toInt();  // an empty box is stack 0
  // Duplicates are looked for here, ahead of SetVisibleStacks, so that the player gets a message
  // instead of a silent refusal. The numbers are compared, not the text, so "7" and "07" clash, as
  // do two empty boxes. For 3, 7, 3, 9 the focus goes to the third box, the later of the pair, and
  // the panel stays open.
  for (size_t a = 0; a < 4; ++a) {
    for (size_t b = a + 1; b < 4; ++b) {
      if (numbers[a] != numbers[b]) continue;
      rs::ShowMessage(session_, "Each Chip-Stack entry should be a different number.",
                      "Set Visible Chip-Stacks", rs::help_topic::kGeneral, rs::msg::kOk);
      boxes_[b]->setFocus();
      return;
    }
  }
  if (SetVisibleStacks(numbers)) panel_->hide();
}

bool ChipStackWindow::SetVisibleStacks(const std::array<int, 4>& numbers) {
  // All four numbers are checked before the table is touched, which is what lets a refusal leave
  // it unchanged.
  for (size_t a = 0; a < 4; ++a) {
    if (numbers[a] < 0 || numbers[a] >= kStacks) return false;
    for (size_t b = a + 1; b < 4; ++b)
      if (numbers[a] == numbers[b]) return false;
  }
  rs::Table& t = session_.table;
  // Chips lying on the four old stacks have their bet index set to 0 before the list is compacted.
  // This must happen before the loop below overwrites VisibleStack, because the old entries are
  // the means of finding those chips.
  for (rs::ChipRecord& chip : t.Chips) {
    for (int k = 1; k <= 4; ++k)
      if (chip.BetIndex == t.VisibleStack[static_cast<size_t>(k)]) chip.BetIndex = 0;
  }
  rs::CompactChipList(t);
  // With 37 chosen for slot 1, VisibleStack[1] becomes kChipStack0 + 37 and the name "Chip-Stack #
  // 37" is stored under the slot's index, kChipStack0 + 1. The height is stored under the stack's
  // own index and is set before that stack's chips are drawn.
  for (int k = 1; k <= 4; ++k) {
    const int stack = rs::bet::kChipStack0 + numbers[static_cast<size_t>(k - 1)];
    t.VisibleStack[static_cast<size_t>(k)] = static_cast<int16_t>(stack);
    t.BetName[static_cast<size_t>(rs::bet::kChipStack0 + k)] =
        "Chip-Stack # " + std::to_string(numbers[static_cast<size_t>(k - 1)]);
    t.ChipY[static_cast<size_t>(stack)] = static_cast<float>(rs::kStackSlotY[k]);
    rs::DrawBetChips(session_, stack);
  }
  session_.run.TableRedrawFlag = true;
  session_.frontend->RequestRepaint();
  // The view has to repaint too, as the highlighted numbers depend on which stacks are in the
  // slots.
  view_->update();
  return true;
}

// On paper a screen pixel of the window's layout is 15 twips (the list's name column at 1700 twips).
void ChipStackWindow::WritePrintout(PrintSheet& sheet) const {
  constexpr double kTwips = 15;
  sheet.Print(QString::fromStdString(rs::ReportHeading(
      listMode_->isChecked() ? "Chip-Stack values and names for " : "Chip-Stack values for ", session_,
      LocalNow())));
  sheet.SetFont(6);
  const StackListStyle style = CurrentStyle();
  // Measured after SetFont so that it fits the small type of the entries, not the heading's.
  // Starting one line below the current position leaves a gap under the heading.
  const double line = sheet.TextHeight();
  const double top = sheet.CurrentY() + line;
  // At most 720 * 15 = 10800 twips, so the columns do not spread out on wide paper; narrower paper
  // uses its full width.
  const double width = std::min(sheet.width(), 720 * kTwips);
  // The paper counterpart of DrawNumber and DrawValue, with the same rule for zero values. It
  // takes its colours from the session's settings rather than the fixed screen colours.
  const auto entry = [&](int n, double left, double y, double valueX) {
    sheet.SetColour(
        rs::StackSlot(session_.table, rs::bet::kChipStack0 + n) != 0 ? session_.windows.PositiveColour : 0);
    sheet.TextAt(left + kNumberX * kTwips, y, QString::number(n));
    const int32_t value = StackValue(session_, n);
    if (value == 0 && !style.showZero) return;
    sheet.SetColour(value < 0 ? session_.windows.NegativeColour : session_.windows.PositiveColour);
    sheet.TextAt(left + valueX * kTwips, y, QString::fromStdString(rs::FormatMoney(session_.errors, value)));
  };
  const auto rule = [&](double x1, double y1, double x2, double y2) {
    if (!style.gridLines) return;
    sheet.SetColour(8);
    sheet.Line({x1, y1}, {x2, y2});
  };
  if (style.listMode) {
    // One stack a line, continued on further pages when the paper is short.
    double y = top;
    for (int n = 0; n < kStacks; ++n) {
      // The break is tested before an entry is drawn, so no entry is split between pages. Later
      // pages start at the very top, without a repeated heading.
      if (y + line > sheet.height()) {
        sheet.NewPage();
        y = 0;
      }
      entry(n, 0, y, kListValueX);
      sheet.SetColour(0);
      sheet.TextAt(kListNameX * kTwips, y,
                   QString::fromStdString(session_.autoBetRun.ChipStackName[static_cast<size_t>(n)]));
      rule(0, y + line, width, y + line);
      y += line;
    }
  } else {
    // The same column formula as PaintGrid, in twips: at the full 10800 a column is (10800 - 105)
    // / 4 = 2673.75 wide.
    const double column = (width - 7 * kTwips) / 4;
    for (int c = 0; c < 4; ++c) {
      const double left = c * column;
      if (c > 0) rule(left - 2 * kTwips, top, left - 2 * kTwips, top + kLines * line);
      for (int r = 0; r < kLines; ++r)
        entry(c * kLines + r, left, top + r * line, kNumberX + kGridValueGap);
    }
    for (int r = 1; r < kLines; ++r)
      rule(0, top + r * line, width, top + r * line);
  }
  sheet.SetColour(0);
}

// Shares WritePrintout with Print, so the PDF and the printed report have the same content.
PrintResult ChipStackWindow::PrintToPdfFile(const QString& path) {
  return PrintToPdf(path.toStdString(), windowTitle(), [this](PrintSheet& sheet) { WritePrintout(sheet); });
}

void ChipStackWindow::Print() {
  PrintReport(this, session_,
              {windowTitle(), QStringLiteral("chip-stacks"), help_topic::kChipStacks, "Chip-Stack Print"},
              [this](PrintSheet& sheet) { WritePrintout(sheet); });
}

}  // namespace rs::app
