/*
 * Draws the current style in a top preview row and, when open, a grid of all the styles below it.
 * Mouse and keys either toggle the grid or go through Pick, which stores the style and tells the
 * owner through onStyleChanged. Painting, sizing and hit-testing share the same row height and
 * gap, so a change to one must reach all three.
 */
#include "config/style_picker.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "art/sprites.h"

namespace rs::app {
namespace {

constexpr int kChipRow = 28;  // chip rows are 28 pixels high, dice rows 40
constexpr int kDiceRow = 40;
constexpr int kWidth = 220;
constexpr int kGridGap = 6;  // between the preview and the grid

// Steps past either end come round again: with seven styles, 0 becomes 7 and 8 becomes 1.
int Wrapped(int style) {
  return style < 1 ? kArtStyles : (style > kArtStyles ? 1 : style);
}

}  // namespace

StylePicker::StylePicker(Art art, Sprites& sprites, QWidget* parent)
    : QWidget(parent), art_(art), sprites_(sprites) {
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  setFixedSize(sizeHint());
}

int StylePicker::rowHeight() const {
  return art_ == Art::Chips ? kChipRow : kDiceRow;
}

QSize StylePicker::sizeHint() const {
  // Open, the chip picker is 28 * 8 + 6 = 230 high: the preview, the gap and seven grid rows.
  return {kWidth, gridOpen_ ? rowHeight() * (kArtStyles + 1) + kGridGap : rowHeight()};
}

void StylePicker::setStyle(int style) {
  style_ = style >= 1 && style <= kArtStyles ? style : 1;
  update();
}

void StylePicker::setGridOpen(bool open) {
  gridOpen_ = open;
  setFixedSize(sizeHint());
  update();
}

int StylePicker::StyleAt(int y) const {
  // For chips, y = 62 gives (62 - 28 - 6) / 28 + 1 = 2. The clamp also turns a press in the gap
  // into style 1.
  return std::clamp((y - rowHeight() - kGridGap) / rowHeight() + 1, 1, kArtStyles);
}

void StylePicker::Pick(int style) {
  // The callback runs only on a real change. setStyle never calls it, so the owner can set the
  // style from code without being notified.
  if (style == style_) return;
  setStyle(style);
  if (onStyleChanged) onStyleChanged(style_);
}

void StylePicker::DrawRow(QPainter& painter, int style, int top) {
  if (art_ == Art::Chips) {
    for (int d = 1; d <= 5; ++d)
      sprites_.DrawChip(painter, 40 * d - 8, top + kChipRow / 2, d, style);
  } else {
    for (int f = 3; f <= 4; ++f)
      sprites_.DrawDie(painter, 40 * (f - 3) + 20, top + (kDiceRow - kDieSize) / 2, f, style);
  }
}

void StylePicker::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(QRect(0, 0, width(), rowHeight()), QColor(0, 128, 0));
  DrawRow(painter, style_, 0);
  if (hasFocus()) {
    painter.setPen(QPen(Qt::white, 1, Qt::DotLine));
    painter.drawRect(QRect(0, 0, width() - 1, rowHeight() - 1));
  }
  if (!gridOpen_) return;
  const int gridTop = rowHeight() + kGridGap;
  painter.fillRect(QRect(0, gridTop, width(), rowHeight() * kArtStyles), QColor(0, 128, 0));
  for (int s = 1; s <= kArtStyles; ++s)
    DrawRow(painter, s, gridTop + (s - 1) * rowHeight());
  painter.setPen(QPen(Qt::yellow, 2));
  painter.drawRect(QRect(1, gridTop + (style_ - 1) * rowHeight() + 1, width() - 2, rowHeight() - 2));
}

void StylePicker::mousePressEvent(QMouseEvent* event) {
  setFocus();
  const int y = static_cast<int>(event->position().y());
  if (y < rowHeight()) {
    setGridOpen(!gridOpen_);
  } else if (gridOpen_) {
    Pick(StyleAt(y));
  }
}

void StylePicker::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
      setGridOpen(!gridOpen_);
      break;
    case Qt::Key_Up:
    case Qt::Key_Left:
      Pick(Wrapped(style_ - 1));
      break;
    case Qt::Key_Down:
    case Qt::Key_Right:
      Pick(Wrapped(style_ + 1));
      break;
    default:
      QWidget::keyPressEvent(event);
  }
}

}  // namespace rs::app
