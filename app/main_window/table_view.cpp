/*
 * Shows the table in a widget and turns mouse and keyboard events into the engine's commands. A
 * mouse point is mapped back to table coordinates, tested for what lies there and handed to
 * ClickOnTable or DropOnTable; Refresh then brings the amount box in line with the session and
 * asks for a repaint. The amount box is a child edit field that sends table keys back through a
 * signal, so TableKey handles them wherever the focus is. The session holds the game's state,
 * while the widget keeps the transform, the cached background and the drag.
 */
#include "main_window/table_view.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "art/sprites.h"
#include "main_window/table_commands.h"
#include "session.h"
#include "table/input_box.h"
#include "table/placement.h"
#include "table/table_status.h"
#include "windows/about_window.h"

namespace rs::app {
namespace {

constexpr int kAmountBoxWidth = 48;
constexpr int kAmountBoxHeight = 20;

bool IsArrow(int key) {
  return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

// Up gives dy -1 because y grows downwards; a key that is no arrow gives 0, 0.
void ArrowStep(int key, int& dx, int& dy) {
  dx = key == Qt::Key_Left ? -1 : key == Qt::Key_Right ? 1 : 0;
  dy = key == Qt::Key_Up ? -1 : key == Qt::Key_Down ? 1 : 0;
}

bool IsModifierKey(int key) {
  return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta;
}

}  // namespace

// Sorts a key three ways: table keys go out by signal, editing keys go straight to the line edit,
// and the rest must pass the engine's check for amounts. The signal carries the event itself, so
// its receiver must use it during the call and not keep it.
void AmountEdit::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  // The Ctrl range takes in the usual clipboard keys, so Ctrl+V here reaches the table as a
  // hot-key and does not paste.
  if (key == Qt::Key_Return || key == Qt::Key_Enter || IsArrow(key) || key == Qt::Key_F1 ||
      key == Qt::Key_Escape || (ctrl && key >= Qt::Key_0 && key <= Qt::Key_Z)) {
    emit tableKey(event);
    return;
  }
  // Handled before the text check below, since Backspace and Delete can carry a control character
  // as text and would be judged as typed input.
  if (key == Qt::Key_Backspace || key == Qt::Key_Delete || key == Qt::Key_Home || key == Qt::Key_End) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  const QString typed = event->text();
  if (typed.size() != 1) return;
  const std::string text = this->text().toStdString();
  // Without a selection selectionStart is -1, and the cursor position stands in for it with length
  // 0.
  const rs::TextSelection selection{selectionStart() < 0 ? cursorPosition() : selectionStart(),
                                    static_cast<int>(selectedText().size())};
  if (InputKeyPasses(text, selection, typed.at(0).toLatin1(), rs::InputKind::Amount, rs::kAmountMaxLength))
    QLineEdit::keyPressEvent(event);
}

// Selected at once, not later: a digit typed on the table is forwarded right after the focus comes.
void AmountEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  selectAll();
}

void AmountEdit::mousePressEvent(QMouseEvent* event) {
  // The base class places the cursor and drops the selection, so selecting must come after it; the
  // next digit then replaces the whole amount.
  QLineEdit::mousePressEvent(event);
  selectAll();
}

TableView::TableView(rs::Session& session, Sprites& sprites, QWidget* parent)
    : QWidget(parent), s_(session), sprites_(sprites), amountBox_(new AmountEdit(this)) {
  setObjectName(QStringLiteral("picTable"));
  // Without tracking, move events come only while a button is held, and hovering would not update
  // the status.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setMinimumSize(kTableWidth / 2, kTableHeight / 2);
  amountBox_->setObjectName(QStringLiteral("txtAmount"));
  amountBox_->setAlignment(Qt::AlignRight);
  amountBox_->hide();
  // textEdited reports the user's typing but not setText, so Refresh can write the box without the
  // change coming back here.
  connect(amountBox_, &QLineEdit::textEdited, this, &TableView::AmountTextEdited);
  connect(amountBox_, &AmountEdit::tableKey, this, &TableView::TableKey);
  const auto& p = s_.dice.DicePositions;
  dice_ = {p[0], p[1], p[2], p[3], s_.dice.DieOne, s_.dice.DieTwo, s_.dice.DiceStyle};
}

void TableView::setSetDiceShown(bool shown) {
  setDiceShown_ = shown;
  update();
}

// repaint draws at once, where update would merge several quick calls into one and skip positions
// of the dice.
void TableView::setDice(const rs::DicePicture& dice) {
  dice_ = dice;
  repaint();
}

QPoint TableView::ToTable(QPointF widgetPoint) const {
  return transform_.inverted().map(widgetPoint).toPoint();
}

QRect TableView::ToWidget(const QRect& tableRect) const {
  return transform_.mapRect(tableRect);
}

// Fits the table into the widget at one scale and centres it. A widget of 1280 x 960 gives scale 2
// and a strip of 40 pixels above and below. The background depends on the scale, so it is marked
// for redrawing.
void TableView::UpdateTransform() {
  const qreal scale = std::min(width() / qreal(kTableWidth), height() / qreal(kTableHeight));
  const qreal dx = (width() - kTableWidth * scale) / 2;
  const qreal dy = (height() - kTableHeight * scale) / 2;
  transform_ = QTransform(scale, 0, 0, scale, dx, dy);
  backgroundValid_ = false;
}

// Keeps the drawn layout until the size or one of the options changes, so an ordinary repaint does
// not draw it again.
const QPixmap& TableView::Background() {
  const ArtOptions options{s_.table.HopPanelShown, s_.table.FieldRule, s_.table.BarNumber};
  if (!backgroundValid_ || !(options == backgroundOptions_)) {
    // Drawn at the size it is shown, so that lines and labels stay sharp when scaled up.
    const qreal ratio = std::max<qreal>(1, transform_.m11()) * devicePixelRatioF();
    background_ = TableArtPixmap(options, ratio);
    backgroundOptions_ = options;
    backgroundValid_ = true;
  }
  return background_;
}

void TableView::Refresh() {
  const rs::AmountBox& box = s_.table.amountBox;
  amountBox_->setVisible(box.shown);
  if (box.shown) {
    const QString text = QString::fromStdString(box.text);
    // Written only when it differs, because setText would move the cursor to the end while the
    // player is typing.
    if (amountBox_->text() != text) {
      amountBox_->setText(text);
      if (amountBox_->hasFocus()) amountBox_->selectAll();
      FitAmountFont();
    }
    amountBox_->setGeometry(ToWidget(QRect(box.x, box.y, kAmountBoxWidth, kAmountBoxHeight)));
  }
  update();
}

// Tries 9 points down to 4 and takes the first size at which the text and a margin of 12 table
// pixels fit the box. Size 4 is taken even if it does not fit, so a font is set in each case.
void TableView::FitAmountFont() {
  const qreal scale = transform_.m11() > 0 ? transform_.m11() : 1;
  for (int points = 9; points >= 4; --points) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(std::max(1, static_cast<int>(PixelsOfPoints(points) * scale)));
    f.setBold(points > 7);
    const QFontMetrics m(f);
    if (m.horizontalAdvance(amountBox_->text()) + 12 * scale <= kAmountBoxWidth * scale || points == 4) {
      amountBox_->setFont(f);
      return;
    }
  }
}

// The session's text follows each edit, so a commit reads what is on screen and Refresh finds
// nothing to overwrite.
void TableView::AmountTextEdited(const QString& text) {
  s_.table.amountBox.text = text.toStdString();
  FitAmountFont();
}

QImage TableView::Render(QSize size) {
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::black);
  QPainter p(&image);
  // Width and height are scaled separately, so a size of other proportions than the table's gives
  // a stretched picture.
  p.scale(size.width() / qreal(kTableWidth), size.height() / qreal(kTableHeight));
  TablePicture picture{&Background(), dice_, setDiceShown_, s_.windows.ChipStyle};
  PaintTable(p, s_, sprites_, picture);
  return image;
}

void TableView::ShowShower(std::span<const rs::ChipRecord> chips) {
  // Copied, so the caller's list need not outlive the call; the chips stay in view until the next
  // mouse press or the next list.
  shower_.assign(chips.begin(), chips.end());
  repaint();
}

void TableView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // Filled before the transform is set, so that the colour also covers the borders outside the
  // table.
  p.fillRect(rect(), QColor(40, 22, 10));
  p.setTransform(transform_);
  TablePicture picture{&Background(), dice_, setDiceShown_, s_.windows.ChipStyle};
  PaintTable(p, s_, sprites_, picture);
  for (const rs::ChipRecord& c : shower_)
    sprites_.DrawChip(p, c.x, c.y, c.type, s_.windows.ChipStyle);
  s_.run.TableRedrawFlag = false;
}

void TableView::resizeEvent(QResizeEvent*) {
  UpdateTransform();
  Refresh();
}

// Records what is under the pointer and rewrites the status only when the place or its amount has
// changed. While the amount box is shown the place is still recorded, but the status text is left
// alone.
void TableView::Hover(QPoint at) {
  if (s_.run.HyperDriveRunning) return;
  const Hit hit = HitTest(s_, at.x(), at.y());
  helpContext_ = hit.helpContext;
  // Only a position has an entry in BetAmount; other hit codes must not be used as an index.
  const int amount = IsPosition(hit.code) ? s_.table.BetAmount[hit.code] : 0;
  if (hit.code == s_.table.HoverBet && amount == hoverAmount_) return;
  s_.table.HoverBet = static_cast<int16_t>(hit.code);
  hoverAmount_ = amount;
  if (!s_.table.amountBox.shown) {
    ShowTableStatus(s_);
    update();
  }
}

void TableView::mouseMoveEvent(QMouseEvent* event) {
  Hover(ToTable(event->position()));
}

void TableView::mousePressEvent(QMouseEvent* event) {
  shower_.clear();
  const QPoint at = ToTable(event->position());
  // Brings the hovered bet and the help context up to date before the command runs, in case no
  // move event came first.
  Hover(at);
  const Qt::KeyboardModifiers mods = event->modifiers();
  ClickInput in;
  in.rightButton = event->button() == Qt::RightButton;
  in.shift = mods & Qt::ShiftModifier;
  in.ctrl = mods & Qt::ControlModifier;
  in.alt = mods & Qt::AltModifier;
  in.x = at.x();
  in.y = at.y();
  in.setDiceShown = setDiceShown_;
  const ClickEffect effect = ClickOnTable(s_, HitTest(s_, at.x(), at.y()), in);
  // Set anew on each press, so a press that picks nothing up also ends an earlier drag.
  dragging_ = effect == ClickEffect::StartDrag;
  if (dragging_) setCursor(Qt::ClosedHandCursor);
  if (effect == ClickEffect::FocusAmountBox) amountBox_->setFocus();
  if (onCommandDone) onCommandDone();
  Refresh();
}

void TableView::mouseReleaseEvent(QMouseEvent* event) {
  if (!dragging_) return;
  dragging_ = false;
  unsetCursor();
  const QPoint at = ToTable(event->position());
  // Dropped during a roll it lands nowhere: it was taken off into the bankroll and stays there.
  const Hit hit = s_.roll.InProgress ? Hit{} : HitTest(s_, at.x(), at.y());
  DropOnTable(s_, hit.code, at.x(), at.y());
  if (onCommandDone) onCommandDone();
  Refresh();
}

void TableView::keyPressEvent(QKeyEvent* event) {
  const QString typed = event->text();
  // A digit typed on the table goes into the shown amount box, replacing its text.
  if (s_.table.amountBox.shown && typed.size() == 1 && typed.at(0).isDigit() &&
      !(event->modifiers() & Qt::ControlModifier)) {
    amountBox_->setFocus();
    amountBox_->selectAll();
    // Delivered before the call returns, so the digit passes the amount box's own key check, and
    // the focus stays there for the next one.
    QCoreApplication::sendEvent(amountBox_, event);
    return;
  }
  TableKey(event);
}

// Handles keys from the table and from the amount box alike. The order matters: Enter and arrows
// belong to the box while it is shown, and what no branch takes goes to the base class.
void TableView::TableKey(QKeyEvent* event) {
  const int key = event->key();
  if (IsModifierKey(key)) return;
  if (key == Qt::Key_F1) {
    // Help opens for the box's bet while the player is typing in it, otherwise for the place last
    // hovered.
    s_.frontend->OpenHelp(s_.table.amountBox.shown && amountBox_->hasFocus() ? s_.table.amountBox.BetIndex
                                                                             : helpContext_);
    return;
  }
  if (IsLastErrorKey(event)) {
    ShowLastError(window(), s_);
    return;
  }
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  rs::AmountBox& box = s_.table.amountBox;
  if (box.shown && (key == Qt::Key_Return || key == Qt::Key_Enter || IsArrow(key))) {
    if (BusyGuard(s_)) return;
    s_.msg.MsgText.clear();
    const bool refused = CommitAmountBox(s_);
    // A refused amount keeps the box on its bet even for an arrow, so the player can correct it
    // there.
    if (!refused && IsArrow(key)) {
      int dx = 0, dy = 0;
      ArrowStep(key, dx, dy);
      MoveAmountBoxBy(s_, dx, dy);
      helpContext_ = box.BetIndex;
    }
    FullRepaint(s_);
    amountBox_->setFocus();
    Refresh();
    // Needed although focusing selects the text: a box that already has the focus gets no new
    // focus event.
    amountBox_->selectAll();
    return;
  }
  // Escape is passed as 27 because Qt's own number for it is far larger; digits and letters
  // already match their ASCII codes, so Ctrl+A arrives as 65.
  const int code = key == Qt::Key_Escape ? 27 : (key >= Qt::Key_0 && key <= Qt::Key_Z ? key : 0);
  if (code != 0 && (code == 27 || ctrl)) {
    KeyOnTable(s_, code, ctrl);
    if (onCommandDone) onCommandDone();
    Refresh();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace rs::app
