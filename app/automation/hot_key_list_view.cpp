/*
 * Paints one page of the hot-key list and turns mouse, wheel and keyboard input into calls on an
 * rs::HotKeys that the view refers to but does not own. Rows count from 1, in top_ as in the
 * cursor, so row n is entries[n - 1]. A click goes to the engine first, then the cursor is
 * scrolled into view, then the owner hears of it through the callbacks. The scroll bar moves top_
 * through its valueChanged signal; Refresh() goes the other way and sets the bar from top_.
 */
#include "automation/hot_key_list_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "automation/hot_keys.h"

namespace rs::app {
namespace {

constexpr int kFileX = 70;
constexpr double kFileShare = 0.6;  // of the width right of the key column
constexpr int kAutoScrollMs = 80;

int Count(const rs::HotKeys& keys) {
  return static_cast<int>(keys.entries.size());
}

}  // namespace

HotKeyListView::HotKeyListView(rs::HotKeys& keys, QScrollBar* scroll, QWidget* parent)
    : QWidget(parent), keys_(keys), scroll_(scroll) {
  setObjectName(QStringLiteral("picHotKeys"));
  setFocusPolicy(Qt::StrongFocus);
  // The extra 2 pixels are the border line above and below the rows: 19 * 16 + 2 = 306.
  setFixedHeight(rs::kHotKeyPageRows * kRowHeight + 2);
  connect(scroll_, &QScrollBar::valueChanged, this, [this](int value) {
    top_ = value;
    update();
  });
  autoScroll_.setInterval(kAutoScrollMs);
  // The timer reads only the last drag position, so a mouse held still outside the list goes on
  // scrolling, one row per tick.
  connect(&autoScroll_, &QTimer::timeout, this, [this] {
    if (dragY_ < 0) ScrollTo(top_ - 1);
    if (dragY_ >= height()) ScrollTo(top_ + 1);
  });
}

QSize HotKeyListView::sizeHint() const {
  return {600, rs::kHotKeyPageRows * kRowHeight + 2};
}

// Pixel 0 is the border, so y = 1 to 16 gives top_ and y = 17 gives top_ + 1. The result is not
// limited to the entries: a click below the last one yields a row past the end.
int HotKeyListView::RowAt(int y) const {
  return top_ + std::max(0, y - 1) / kRowHeight;
}

// Moves the bar only; its valueChanged handler then sets top_ and repaints. An empty list clamps
// to row 1.
void HotKeyListView::ScrollTo(int top) {
  scroll_->setValue(std::clamp(top, 1, std::max(1, Count(keys_))));
}

void HotKeyListView::Refresh() {
  // Changing the range can change the bar's value, and the handler would then overwrite top_ in
  // the middle of this update.
  const QSignalBlocker block(scroll_);
  scroll_->setRange(1, std::max(1, Count(keys_)));
  scroll_->setPageStep(rs::kHotKeyPageRows);
  top_ = std::clamp(top_, 1, std::max(1, Count(keys_)));
  scroll_->setValue(top_);
  update();
}

void HotKeyListView::KeepCursorVisible() {
  if (keys_.cursor < top_) top_ = keys_.cursor;
  // With 19 rows shown and the cursor on 25, top_ becomes 25 - 19 + 1 = 7, which puts the cursor
  // on the last visible row.
  if (keys_.cursor >= top_ + rs::kHotKeyPageRows) top_ = keys_.cursor - rs::kHotKeyPageRows + 1;
  Refresh();
}

void HotKeyListView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  const int descriptionX = kFileX + static_cast<int>((width() - kFileX) * kFileShare);
  for (int k = 0; k < rs::kHotKeyPageRows; ++k) {
    const int row = top_ + k;
    const QRect band(1, 1 + k * kRowHeight, width() - 2, kRowHeight);
    if (row > Count(keys_)) continue;
    const rs::HotKeyEntry& e = keys_.entries[static_cast<size_t>(row - 1)];
    p.fillRect(band, e.selected ? QColor(0, 0, 128) : QColor(Qt::white));
    p.setPen(e.selected ? QColor(Qt::white) : QColor(Qt::black));
    const auto cell = [&](int left, int right, const std::string& text) {
      p.drawText(QRect(left, band.top(), right - left - 4, kRowHeight), Qt::AlignLeft | Qt::AlignVCenter,
                 QString::fromStdString(text));
    };
    cell(4, kFileX, rs::HotKeyLabel(e.key));
    cell(kFileX, descriptionX, e.file);
    cell(descriptionX, width(), e.description);
  }
  const int cursorRow = keys_.cursor - top_;
  if (hasFocus() && cursorRow >= 0 && cursorRow < rs::kHotKeyPageRows) {
    p.setPen(QPen(Qt::darkGray, 1, Qt::DotLine));
    p.drawRect(QRect(1, 1 + cursorRow * kRowHeight, width() - 3, kRowHeight - 1));
  }
  p.setPen(Qt::gray);
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void HotKeyListView::Click(int row, Qt::KeyboardModifiers modifiers) {
  const rs::ListClick click = modifiers & Qt::ShiftModifier     ? rs::ListClick::Range
                              : modifiers & Qt::ControlModifier ? rs::ListClick::Toggle
                                                                : rs::ListClick::Select;
  // Read before the click is carried out, because the click may use up the pending entry and would
  // then look like an ordinary one.
  const bool placing = keys_.pending.has_value();
  rs::ClickHotKeyList(keys_, row, click);
  KeepCursorVisible();
  // A row past the end must not reach onClicked, whose receiver uses it to index the entries.
  if (!placing && row <= Count(keys_) && onClicked) onClicked(row);
  if (onChanged) onChanged();
}

void HotKeyListView::mousePressEvent(QMouseEvent* event) {
  setFocus();
  pressed_ = true;
  Click(RowAt(static_cast<int>(event->position().y())), event->modifiers());
}

void HotKeyListView::mouseMoveEvent(QMouseEvent* event) {
  if (!pressed_) return;
  dragY_ = static_cast<int>(event->position().y());
  const bool outside = dragY_ < 0 || dragY_ >= height();
  // Restarting a running timer on each move would keep putting off its next tick.
  if (outside && !autoScroll_.isActive()) autoScroll_.start();
  if (!outside) autoScroll_.stop();
}

void HotKeyListView::mouseReleaseEvent(QMouseEvent*) {
  pressed_ = false;
  autoScroll_.stop();
}

void HotKeyListView::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Up:
      rs::MoveHotKeyCursor(keys_, rs::CursorMove::Up);
      break;
    case Qt::Key_Down:
      rs::MoveHotKeyCursor(keys_, rs::CursorMove::Down);
      break;
    case Qt::Key_PageUp:
      rs::MoveHotKeyCursor(keys_, rs::CursorMove::PageUp);
      break;
    case Qt::Key_PageDown:
      rs::MoveHotKeyCursor(keys_, rs::CursorMove::PageDown);
      break;
    case Qt::Key_Home:
      rs::MoveHotKeyCursor(keys_, rs::CursorMove::Home);
      break;
    case Qt::Key_End:
      rs::MoveHotKeyCursor(keys_, rs::CursorMove::End);
      break;
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
      Click(keys_.cursor, event->modifiers());
      return;
    default:
      // The base class ignores the key, which lets it travel on to the dialog, Escape for
      // instance.
      QWidget::keyPressEvent(event);
      return;
  }
  KeepCursorVisible();
}

void HotKeyListView::wheelEvent(QWheelEvent* event) {
  // A wheel notch is 120 units, so it moves 3 rows. Multiplying first keeps small steps: 3 * 40 /
  // 120 is still 1 row.
  ScrollTo(top_ - 3 * event->angleDelta().y() / 120);
}

}  // namespace rs::app
