/*
 * Turns a message request into a fixed-size dialog and the player's action into a reply. Fill
 * copies the request, measures its text, passes the sizes to LayOutMessage and places the child
 * widgets, which are made once and reused. Ask fills, centres and runs the dialog modally, then
 * reads pressed_. Clicks and letter keys end in Press, while Escape and the close box go through
 * reject, which picks an answer with EscapeButton. Fill must come before showing, because
 * showEvent and the key handlers read the request_ and default_ it sets.
 */
#include "frontend/message_window.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <algorithm>

#include "frontend/input_line_edit.h"
#include "table/message_layout.h"

namespace rs::app {
namespace {

// The layout counts in the classic window units: 15 twips to the pixel, and outer sizes that
// include a caption and border, which Qt keeps outside the client area.
constexpr int kTwipsPerPixel = 15;
constexpr int kFrameWidthPx = 8;
constexpr int kFrameHeightPx = 30;
constexpr int kButtonWidthPx = 58;
constexpr int kButtonHeightPx = 25;
constexpr int kInputHeightPx = 22;
constexpr int kIconSizePx = 32;

const char* const kCaptions[msg::kButtonCount] = {"OK", "&Yes", "&No", "Cancel", "&Help"};

// Measures line by line because a width taken over the whole string would not start again at a
// line break. Empty text gives 0.
int LongestLineWidth(const QFontMetrics& metrics, const QString& text) {
  int widest = 0;
  for (const QString& line : text.split('\n'))
    widest = std::max(widest, metrics.horizontalAdvance(line));
  return widest;
}

// Numbers other than 1 and 2 get the question mark, 0 included, so PlaceIcon deals with "no icon"
// before calling this.
QStyle::StandardPixmap IconPixmap(int icon) {
  switch (icon) {
    case 1:
      return QStyle::SP_MessageBoxCritical;
    case 2:
      return QStyle::SP_MessageBoxWarning;
    default:
      return QStyle::SP_MessageBoxQuestion;
  }
}

}  // namespace

MessageWindow::MessageWindow(QWidget* parent)
    : QDialog(parent), text_(new QLabel(this)), icon_(new QLabel(this)), input_(new InputLineEdit(this)) {
  setObjectName("frmMsg");
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint);
  text_->setTextFormat(Qt::PlainText);
  text_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  input_->setFixedSize(kMessageInputBoxWidthPx, kInputHeightPx);
  for (int i = 0; i < msg::kButtonCount; ++i) {
    auto* b = new QPushButton(tr(kCaptions[i]), this);
    b->setFixedSize(kButtonWidthPx, kButtonHeightPx);
    // Lets eventFilter see the button take the focus.
    b->installEventFilter(this);
    connect(b, &QPushButton::clicked, this, [this, i] { Press(i); });
    buttons_[static_cast<size_t>(i)] = b;
  }
}

void MessageWindow::Fill(const MessageRequest& request) {
  request_ = request;
  // -1 means not answered yet. Without the reset, reject would keep the answer of the previous
  // question.
  pressed_ = -1;
  setWindowTitle(QString::fromStdString(request.title));
  // Messages break their lines with character 13, while the measuring below and the label need
  // '\n'.
  const QString text = QString::fromStdString(request.text).replace(QChar(13), QChar('\n'));
  text_->setText(text);

  const QFontMetrics metrics(text_->font());
  const int unwrapped = LongestLineWidth(metrics, text);
  const bool wraps = unwrapped > kMessageWrapWidthPx;
  // The height of 100000 is just a ceiling that lets the text run as long as it needs. Unwrapped
  // text gets one pixel more than its longest line, so that it is not squeezed at its exact width.
  const QRect bounds = metrics.boundingRect(QRect(0, 0, wraps ? kMessageWrapWidthPx : unwrapped + 1, 100000),
                                            Qt::AlignLeft | (wraps ? Qt::TextWordWrap : 0), text);
  const MessageLayout layout = LayOutMessage(request, unwrapped, bounds.height(), kTwipsPerPixel);

  text_->setWordWrap(layout.wrap);
  text_->setGeometry(layout.label.x, layout.label.y, std::max(layout.labelWidthPx, 1), bounds.height());
  input_->setVisible(request.inputBox);
  if (request.inputBox) {
    input_->SetKind(request.inputKind);
    input_->setText(QString::fromStdString(request.inputText));
    input_->move(layout.inputBox.x, layout.inputBox.y);
  }
  PlaceIcon(request.icon, layout.icon.x, layout.icon.y);

  // The first shown button is taken, then replaced if the requested one is shown too. With Yes (1)
  // and No (2) shown and 2 requested, default_ goes -1, 1, 2; with the hidden 3 requested it stays
  // 1. With no button shown it stays -1.
  default_ = -1;
  for (int i = 0; i < msg::kButtonCount; ++i) {
    QPushButton* b = buttons_[static_cast<size_t>(i)];
    b->setVisible(request.buttonShown[i]);
    b->setDefault(false);
    // With auto-default on, Enter would press whichever button has the focus; with it off, Enter
    // presses the default one.
    b->setAutoDefault(false);
    b->move(layout.button[static_cast<size_t>(i)].x, layout.button[static_cast<size_t>(i)].y);
    if (request.buttonShown[i] && (default_ < 0 || i == request.defaultButton)) default_ = i;
  }
  if (default_ >= 0) buttons_[static_cast<size_t>(default_)]->setDefault(true);
  // The layout's sizes include the frame, but setFixedSize takes the client area: a layout width
  // of 308 gives 300 here.
  setFixedSize(layout.windowWidthPx - kFrameWidthPx, layout.windowHeightPx - kFrameHeightPx);
}

void MessageWindow::PlaceIcon(int icon, int x, int y) {
  icon_->setVisible(icon != 0);
  // The label is reused, so it has been hidden above; its old picture can stay.
  if (icon == 0) return;
  icon_->setPixmap(style()->standardIcon(IconPixmap(icon), nullptr, this).pixmap(kIconSizePx, kIconSizePx));
  icon_->setGeometry(x, y, kIconSizePx, kIconSizePx);
}

MessageReply MessageWindow::Ask(const MessageRequest& request) {
  Fill(request);
  // The active window may be another dialog, and the question belongs over that one. The parent
  // and then the screen are the fallbacks.
  QWidget* over = QApplication::activeWindow();
  if (!over) over = parentWidget();
  const QRect area = over ? over->frameGeometry() : screen()->availableGeometry();
  move(area.center() - rect().center());
  // Override cursors stack: a wait cursor set by the caller is covered during the question and
  // returns afterwards.
  QApplication::setOverrideCursor(Qt::ArrowCursor);
  exec();
  QApplication::restoreOverrideCursor();
  // pressed_ is still -1 if the dialog was hidden without Press or reject. The text has a meaning
  // only for a request with an input box, since Fill leaves the old text alone otherwise.
  return MessageReply{pressed_ < 0 ? EscapeButton() : pressed_, input_->text().toStdString()};
}

void MessageWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (request_.inputBox) {
    input_->setFocus(Qt::OtherFocusReason);
    // Selected, so that typing replaces the offered value.
    input_->selectAll();
  } else if (default_ >= 0) {
    buttons_[static_cast<size_t>(default_)]->setFocus(Qt::OtherFocusReason);
  }
}

void MessageWindow::Press(int index) {
  // Set before accept, which ends exec and lets Ask read it.
  pressed_ = index;
  accept();
}

// Escape and the close box answer as cautiously as the buttons allow.
int MessageWindow::EscapeButton() const {
  for (const int i : {msg::kCancelButton, msg::kNoButton, msg::kOkButton})
    if (request_.buttonShown[i]) return i;
  // Reached when just Yes or Help is shown, and then the default button answers. With no button
  // shown default_ is -1, and the answer becomes 0.
  return std::max(default_, 0);
}

void MessageWindow::reject() {
  if (pressed_ < 0) pressed_ = EscapeButton();
  QDialog::reject();
}

void MessageWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    if (openHelp_) openHelp_(request_.helpId);
    event->accept();
    return;
  }
  // Tried before QDialog, which still gets Enter and Escape because they match no caption letter.
  if (const int i = ButtonOfLetter(event); i >= 0) {
    Press(i);
    return;
  }
  QDialog::keyPressEvent(event);
}

// As in message boxes, the plain letter of a button presses it: its underlined letter, or the
// first one ("O" for OK). Not while a number is typed into the input box.
int MessageWindow::ButtonOfLetter(const QKeyEvent* event) const {
  if (request_.inputBox || (event->modifiers() & ~Qt::ShiftModifier) != 0 || event->text().size() != 1)
    return -1;
  const QChar typed = event->text().at(0).toUpper();
  for (int i = 0; i < msg::kButtonCount; ++i) {
    const QPushButton* b = buttons_[static_cast<size_t>(i)];
    if (!request_.buttonShown[static_cast<size_t>(i)] || !b->isEnabled()) continue;
    const QString caption = b->text();
    const qsizetype amp = caption.indexOf(QChar('&'));
    // "&Yes" has its mark at 0 and gives Y; "Cancel" has none and gives its first letter, C.
    const QChar letter = amp >= 0 && amp + 1 < caption.size() ? caption.at(amp + 1) : caption.at(0);
    if (letter.toUpper() == typed) return i;
  }
  return -1;
}

void MessageWindow::mouseDoubleClickEvent(QMouseEvent* event) {
  const std::string notice = lineNotice_ ? lineNotice_() : std::string();
  if (notice.empty()) {
    QDialog::mouseDoubleClickEvent(event);
    return;
  }
  QMessageBox::information(
      this,
      QString::fromLatin1(msg::kAutoBetActiveTitle.data(), static_cast<int>(msg::kAutoBetActiveTitle.size())),
      QString::fromStdString(notice));
}

bool MessageWindow::eventFilter(QObject* watched, QEvent* event) {
  // The focus set in showEvent passes here too, so the pointer also jumps when the window opens.
  // The event itself is not consumed, so the button still handles its focus.
  if (event->type() == QEvent::FocusIn && mouseToButtons_) {
    if (auto* b = qobject_cast<QPushButton*>(watched)) QCursor::setPos(b->mapToGlobal(b->rect().center()));
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace rs::app
