/*
 * Turns the settlement data into a modal window and gives back the index of the button pressed.
 * Ask runs Fill, which sets texts, sizes and visibility afresh on widgets made once in the
 * constructor, then centres the window and runs it. The result travels in pressed_: Fill sets it
 * to -1, a click or reject stores an index, and Ask reads it once the dialog has ended.
 */
#include "frontend/settle_window.h"

#include <QApplication>
#include <QCursor>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionFrame>
#include <algorithm>

#include "play/settlement.h"

namespace rs::app {
namespace {

constexpr int kMargin = 10;
constexpr int kRowTop = 12;
constexpr int kRowPitch = 20;
constexpr int kRowHeight = 17;
constexpr int kCaptionWidth = 210;
constexpr int kValueWidth = 90;
constexpr int kCellPadding = 12;
constexpr int kButtonHeight = 28;
// Rows keep fixed slots: row 0 starts at 12, row 1 at 32 and row 4 at 92, so a 17-pixel row leaves
// a gap of 3 before the next.
constexpr int RowTop(size_t row) {
  return kRowTop + kRowPitch * static_cast<int>(row);
}

// Stops continuous rolling from this window; Escape closes it.
constexpr Qt::Key kStopKey = Qt::Key_Pause;

}  // namespace

SettleDialog::SettleDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("frmSettle");
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
  for (size_t r = 0; r < 5; ++r) {
    captions_[r] = new QLabel(this);
    captions_[r]->setTextFormat(Qt::PlainText);
    values_[r] = new QLabel(this);
    values_[r]->setTextFormat(Qt::PlainText);
    values_[r]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  }
  for (size_t k = 0; k < 5; ++k) {
    buttons_[k] = new QPushButton(this);
    // With auto-default off, Enter stays with the button Fill marks as default instead of
    // following the focus.
    buttons_[k]->setAutoDefault(false);
    buttons_[k]->installEventFilter(this);
    connect(buttons_[k], &QPushButton::clicked, this, [this, k] {
      pressed_ = static_cast<int>(k);
      accept();
    });
  }
}

void SettleDialog::Fill(const rs::SettleWindow& window, int defaultButton) {
  setWindowTitle(QString::fromStdString(window.caption));
  std::array<rs::SettleRowBox, 5> boxes{};
  int rowsBottom = kRowTop;
  int captionWidth = kCaptionWidth;
  int valueWidth = kValueWidth;
  const QFontMetrics metrics(font());
  for (size_t r = 0; r < 5; ++r) {
    const rs::SettleRow& row = window.rows[r];
    // The first two rows are shown whatever their flag says. A hidden row keeps its slot, so the
    // rows after it do not move up.
    const bool shown = r < 2 || row.shown;
    captions_[r]->setText(QString::fromStdString(row.caption));
    values_[r]->setText(QString::fromStdString(row.value));
    captions_[r]->setVisible(shown);
    values_[r]->setVisible(shown);
    boxes[r] = {RowTop(r), kRowHeight};
    if (!shown) continue;
    // Ends as the last pixel line of the lowest shown row: with only rows 0 and 1 that is 32 + 17
    // - 1 = 48.
    rowsBottom = RowTop(r) + kRowHeight - 1;
    // The columns grow to the longest text, so that no payoff is cut.
    captionWidth = std::max(captionWidth, metrics.horizontalAdvance(captions_[r]->text()) + kCellPadding);
    valueWidth = std::max(valueWidth, metrics.horizontalAdvance(values_[r]->text()) + kCellPadding);
  }
  const int width = kMargin * 2 + captionWidth + valueWidth;
  for (size_t r = 0; r < 5; ++r) {
    captions_[r]->setGeometry(kMargin + 4, RowTop(r), captionWidth - 4, kRowHeight);
    values_[r]->setGeometry(kMargin + captionWidth, RowTop(r), valueWidth - 6, kRowHeight);
  }
  // Leaves four pixels above the first row and four below the last shown one: with rowsBottom 48
  // the area is 45 high and runs from 8 to 52.
  rowsArea_ = QRect(kMargin, kRowTop - 4, width - 2 * kMargin, rowsBottom - kRowTop + 9);

  const rs::SettleLayout layout = rs::LayoutSettleWindow(window, boxes, 0);
  // A default that names a disabled button gives way to the first enabled one.
  default_ = rs::SettleDefaultButton(window, defaultButton);
  for (size_t k = 0; k < 5; ++k) {
    QPushButton* b = buttons_[k];
    b->setText(QString::fromStdString(window.buttonCaptions[k]));
    b->setEnabled(window.buttonEnabled[k]);
    b->setGeometry(kMargin, layout.buttonTop[k], width - 2 * kMargin, kButtonHeight);
    b->setDefault(static_cast<int>(k) == default_);
    // Buttons below the cut of the window (a forced take) are not shown at all.
    b->setVisible(layout.buttonTop[k] + kButtonHeight <= layout.height);
  }
  pressed_ = -1;
  // The buttons were tested against layout.height without these four extra pixels: at height 200 a
  // button at 172 is shown and one at 173 is not.
  setFixedSize(width, layout.height + 4);
}

int SettleDialog::Ask(const rs::SettleWindow& window, int defaultButton) {
  Fill(window, defaultButton);
  // Must follow Fill, because the centre is taken from the size fixed there.
  if (QWidget* main = parentWidget()) move(main->frameGeometry().center() - rect().center());
  exec();
  return pressed_ < 0 ? 0 : pressed_;
}

void SettleDialog::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The FocusIn this causes passes through eventFilter, which brings the pointer to the default
  // button when that setting is on.
  buttons_[static_cast<size_t>(default_)]->setFocus(Qt::OtherFocusReason);
}

// The close box and Escape take the bet and its winnings, so no handling is ever skipped.
void SettleDialog::reject() {
  if (pressed_ < 0) pressed_ = 0;
  QDialog::reject();
}

void SettleDialog::keyPressEvent(QKeyEvent* event) {
  if (event->key() == kStopKey) {
    emit stopKeyPressed();
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

// Sees the buttons' events before they do. The stop key is consumed here, so that keyPressEvent,
// which serves the dialog's own focus, does not emit the signal a second time.
bool SettleDialog::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == kStopKey) {
    emit stopKeyPressed();
    return true;
  }
  if (event->type() == QEvent::FocusIn && mouseToButtons_) {
    if (auto* b = qobject_cast<QPushButton*>(watched)) QCursor::setPos(b->mapToGlobal(b->rect().center()));
  }
  return QDialog::eventFilter(watched, event);
}

void SettleDialog::paintEvent(QPaintEvent* event) {
  QDialog::paintEvent(event);
  QPainter painter(this);
  // A sunken well around the rows, two pixels deep.
  const QColor dark = palette().color(QPalette::Dark);
  const QColor light = palette().color(QPalette::Light);
  // The second pass draws one pixel further out. The light lines come last and so own the two
  // corners they share with the dark ones.
  for (int d = 0; d < 2; ++d) {
    const QRect r = rowsArea_.adjusted(-d, -d, d, d);
    painter.setPen(dark);
    painter.drawLine(r.topLeft(), r.topRight());
    painter.drawLine(r.topLeft(), r.bottomLeft());
    painter.setPen(light);
    painter.drawLine(r.bottomLeft(), r.bottomRight());
    painter.drawLine(r.topRight(), r.bottomRight());
  }
}

}  // namespace rs::app
