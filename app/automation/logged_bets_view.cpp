/*
 * Paints the visible lines and turns mouse, wheel and keyboard input into calls on the engine's
 * line list, using the session's editor state for the top line and the cursor line. Scrolling goes
 * through the scroll bar, whose valueChanged handler stores the new top line and repaints. Edits
 * and selection changes end in Changed, which brings the bar and the picture back in step with the
 * session and then tells the owner. Press, move and release share the drag state: a press on a
 * selected line arms it, leaving the row starts the drag, and the release either moves the lines
 * or selects the pressed one.
 */
#include "automation/logged_bets_view.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "automation/builders.h"
#include "automation/line_list.h"
#include "session.h"

namespace rs::app {
namespace {

constexpr int kTextMargin = 4;
constexpr int kNumberColumn = 44;  // the line numbers, when shown
constexpr int kAutoScrollMs = 80;

// Row colours by shade: two alternating rules, labels, comments.
QColor ShadeColour(int shade) {
  // A shade without a case of its own, such as 0 or 2, is drawn white.
  switch (shade) {
    case 1:
      return QColor(0xe4, 0xf0, 0xfc);
    case 3:
      return QColor(0xff, 0xf4, 0xc4);
    case 4:
      return QColor(0xf0, 0xf0, 0xf0);
    default:
      return QColor(Qt::white);
  }
}

// Gives the background of a selected row: shade 1, which is 228, 240, 252, becomes 27, 15, 3, dark
// enough for the white text painted over it.
QColor Inverted(const QColor& c) {
  return QColor(255 - c.red(), 255 - c.green(), 255 - c.blue());
}

int LineCount(const rs::Session& s) {
  return static_cast<int>(s.autoBet.lines.size());
}

}  // namespace

LoggedBetsView::LoggedBetsView(rs::Session& session, QScrollBar* scroll, QWidget* parent)
    : QWidget(parent), s_(session), scroll_(scroll) {
  setObjectName(QStringLiteral("picLoggedBets"));
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(false);
  // The 2 extra pixels hold the frame's top and bottom lines. Rows therefore begin at y = 1, an
  // offset that LineAt and paintEvent repeat; change them together.
  setFixedHeight(rs::kVisibleRows * kRowHeight + 2);
  setMinimumWidth(720);
  QFont f(QStringLiteral("Courier New"));
  f.setStyleHint(QFont::Monospace);
  f.setPixelSize(12);
  setFont(f);
  // User scrolling and ScrollTo both reach topLine through this handler. Refresh blocks it while
  // it sets the bar from the session.
  connect(scroll_, &QScrollBar::valueChanged, this, [this](int value) {
    s_.autoBetEditor.topLine = value;
    update();
  });
  autoScroll_.setInterval(kAutoScrollMs);
  connect(&autoScroll_, &QTimer::timeout, this, [this] { AutoScroll(); });
}

QSize LoggedBetsView::sizeHint() const {
  return {720, rs::kVisibleRows * kRowHeight + 2};
}

int LoggedBetsView::TextLeft() const {
  return (lineNumbers_ ? kNumberColumn : 0) + kTextMargin;
}

int LoggedBetsView::LineAt(int y) const {
  return s_.autoBetEditor.topLine + std::max(0, y - 1) / kRowHeight;
}

void LoggedBetsView::SetLineNumbers(bool on) {
  lineNumbers_ = on;
  update();
}

void LoggedBetsView::SetPlacing(std::function<void(int)> place) {
  place_ = std::move(place);
  setCursor(place_ ? Qt::CrossCursor : Qt::ArrowCursor);
}

void LoggedBetsView::Refresh() {
  rs::LineEditor& e = s_.autoBetEditor;
  const int n = LineCount(s_);
  // An empty list still gives topLine 1. The upper bound is the last line itself, so that line can
  // be scrolled right up to the top row.
  e.topLine = std::clamp(e.topLine, 1, std::max(1, n));
  const QSignalBlocker block(scroll_);
  // The range must be set before the value, because the bar clamps the value to the range it has
  // at that moment.
  scroll_->setRange(1, std::max(1, n));
  scroll_->setPageStep(rs::kVisibleRows);
  scroll_->setValue(e.topLine);
  update();
}

void LoggedBetsView::ScrollTo(int topLine) {
  scroll_->setValue(std::clamp(topLine, 1, std::max(1, LineCount(s_))));
}

void LoggedBetsView::Changed() {
  Refresh();
  if (onChanged) onChanged();
}

void LoggedBetsView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  const rs::LineEditor& e = s_.autoBetEditor;
  const int n = LineCount(s_);
  const int left = TextLeft();
  for (int row = 0; row < rs::kVisibleRows; ++row) {
    const int line = e.topLine + row;
    const QRect band(0, 1 + row * kRowHeight, width(), kRowHeight);
    if (lineNumbers_) {
      p.setFont(font());
      p.setPen(Qt::darkGray);
      // The number is drawn before the check for the end of the list, so empty rows below the last
      // line are numbered too.
      p.drawText(QRect(0, band.top(), kNumberColumn - 4, kRowHeight), Qt::AlignRight | Qt::AlignVCenter,
                 QString::number(line));
    }
    if (line > n) continue;
    // Lines are counted from 1 and the vector from 0, hence the subtraction here and in
    // mousePressEvent.
    const rs::AutoBetLine& l = s_.autoBet.lines[static_cast<size_t>(line - 1)];
    const QRect textBand(left - kTextMargin, band.top(), width() - left + kTextMargin, kRowHeight);
    const QColor back = ShadeColour(l.shade);
    p.fillRect(textBand, l.selected ? Inverted(back) : back);
    QFont f = font();
    f.setBold(l.kind == rs::line_kind::kLabel);
    f.setItalic(l.kind == rs::line_kind::kComment);
    p.setFont(f);
    p.setPen(l.selected ? QColor(Qt::white) : QColor(Qt::black));
    p.drawText(textBand.adjusted(kTextMargin, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter,
               QString::fromStdString(rs::ListRowText(l)));
  }
  // The cursor line, which is also the insertion point.
  const int cursorRow = e.cursorLine - e.topLine;
  // Drawn after the rows so that no row background covers it, and outside the loop so that a
  // cursor on an empty row below the list still shows.
  if (hasFocus() && cursorRow >= 0 && cursorRow < rs::kVisibleRows) {
    p.setPen(QPen(Qt::darkGray, 1, Qt::DotLine));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(left - kTextMargin, 1 + cursorRow * kRowHeight, width() - left + kTextMargin - 1,
                     kRowHeight - 1));
  }
  p.setPen(Qt::gray);
  p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void LoggedBetsView::mousePressEvent(QMouseEvent* event) {
  setFocus();
  const int line = LineAt(static_cast<int>(event->position().y()));
  if (place_) {
    // Placing mode ends before the call, so a function that starts another placement keeps it
    // instead of having it cleared afterwards.
    const auto place = std::move(place_);
    SetPlacing({});
    place(line);
    Changed();
    return;
  }
  if (onCancelPlacing) onCancelPlacing();
  const bool ctrl = event->modifiers() & Qt::ControlModifier;
  const bool shift = event->modifiers() & Qt::ShiftModifier;
  const bool right = event->button() == Qt::RightButton;
  const int n = LineCount(s_);
  // A press on a selected line keeps the selection: it may be the start of a drag.
  if (!ctrl && !shift && !right && line <= n && s_.autoBet.lines[static_cast<size_t>(line - 1)].selected) {
    // The click itself is left to mouseReleaseEvent, which knows whether a drag came of it;
    // selecting now would drop the other lines to be dragged.
    pressLine_ = line;
    s_.autoBetEditor.cursorLine = line;
    update();
    return;
  }
  // Shift wins over Ctrl, and the right button without Shift toggles like Ctrl. These presses
  // leave pressLine_ at 0, so they cannot turn into a drag.
  const rs::ClickKind kind =
      shift ? rs::ClickKind::Extend : (ctrl || right ? rs::ClickKind::Toggle : rs::ClickKind::Plain);
  rs::ClickLine(s_.autoBet, s_.autoBetEditor, line, kind);
  pressLine_ = 0;
  Changed();
}

void LoggedBetsView::mouseMoveEvent(QMouseEvent* event) {
  if (pressLine_ == 0) return;
  dragY_ = static_cast<int>(event->position().y());
  // Once started, the drag stays on even if the pointer returns to its first row.
  if (!dragging_ && LineAt(dragY_) != pressLine_) {
    dragging_ = true;
    setCursor(Qt::DragMoveCursor);
  }
  if (!dragging_) return;
  const bool outside = dragY_ < 0 || dragY_ >= height();
  // Qt sends no move events while the pointer rests outside, so the timer keeps scrolling from the
  // last dragY_. An active timer is left alone, since restarting it at every move would postpone
  // its tick.
  if (outside && !autoScroll_.isActive()) autoScroll_.start();
  if (!outside) autoScroll_.stop();
}

void LoggedBetsView::AutoScroll() {
  const int top = s_.autoBetEditor.topLine;
  if (dragY_ < 0) ScrollTo(top - 1);
  if (dragY_ >= height()) ScrollTo(top + 1);
}

void LoggedBetsView::mouseReleaseEvent(QMouseEvent* event) {
  autoScroll_.stop();
  const int pressed = pressLine_;
  pressLine_ = 0;
  if (!dragging_) {
    // A plain click on a selected line selects it alone.
    if (pressed != 0) {
      rs::ClickLine(s_.autoBet, s_.autoBetEditor, pressed, rs::ClickKind::Plain);
      Changed();
    }
    return;
  }
  dragging_ = false;
  setCursor(Qt::ArrowCursor);
  // A release outside the widget is pulled to its nearest edge before it is turned into a target
  // line.
  const int y = std::clamp(static_cast<int>(event->position().y()), 0, height() - 1);
  if (rs::MoveSelected(s_.autoBet, s_.autoBetEditor, LineAt(y))) Changed();
}

void LoggedBetsView::mouseDoubleClickEvent(QMouseEvent* event) {
  const int line = LineAt(static_cast<int>(event->position().y()));
  // Qt sends this event in place of the second press, so the release that follows finds pressLine_
  // at 0 and does not click again.
  if (line <= LineCount(s_) && onDoubleClick) onDoubleClick(line);
}

void LoggedBetsView::keyPressEvent(QKeyEvent* event) {
  rs::LineEditor& e = s_.autoBetEditor;
  int delta = 0;
  switch (event->key()) {
    case Qt::Key_Up:
      delta = -1;
      break;
    case Qt::Key_Down:
      delta = 1;
      break;
    case Qt::Key_PageUp:
      delta = -rs::kVisibleRows;
      break;
    case Qt::Key_PageDown:
      delta = rs::kVisibleRows;
      break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: {
      if (place_) {
        const auto place = std::move(place_);
        SetPlacing({});
        place(e.cursorLine);
      } else {
        const bool ctrl = event->modifiers() & Qt::ControlModifier;
        const bool shift = event->modifiers() & Qt::ShiftModifier;
        rs::ClickLine(s_.autoBet, e, e.cursorLine,
                      shift ? rs::ClickKind::Extend : (ctrl ? rs::ClickKind::Toggle : rs::ClickKind::Plain));
      }
      Changed();
      return;
    }
    default:
      QWidget::keyPressEvent(event);
      return;
  }
  // Moving the cursor ends in Refresh and not in Changed, so onChanged is not called for it.
  rs::MoveCursor(s_.autoBet, e, delta);
  Refresh();
}

void LoggedBetsView::wheelEvent(QWheelEvent* event) {
  // A usual wheel notch is 120 units: one notch away from the user takes the top line from 10 to
  // 7.
  const int steps = event->angleDelta().y() / 120;
  ScrollTo(s_.autoBetEditor.topLine - 3 * steps);
}

}  // namespace rs::app
