/*
 * Filters a numeric input box twice with the same engine rule. keyPressEvent asks about a single
 * key before the box handles it, and the validator replays the whole resulting text, which also
 * covers pastes. SetKind must change both together, so it stores the kind and installs a new
 * validator.
 */
#include "frontend/input_line_edit.h"

#include <QKeyEvent>
#include <QTimer>

#include "table/input_box.h"

namespace rs::app {
namespace {

// Replays the text as if typed at the end: for "12", "1" is tried on an empty box, then "2" after
// "1". Empty text passes.
bool Typeable(const QString& text, rs::InputKind kind) {
  std::string typed;
  for (const QChar c : text) {
    if (c.unicode() > 0x7f) return false;
    const char key = static_cast<char>(c.unicode());
    if (!rs::InputKeyPasses(typed, rs::TextSelection{static_cast<int>(typed.size()), 0}, key, kind,
                            rs::kAmountMaxLength))
      return false;
    typed.push_back(key);
  }
  return true;
}

}  // namespace

InputKindValidator::InputKindValidator(rs::InputKind kind, QObject* parent)
    : QValidator(parent), kind_(kind) {}

QValidator::State InputKindValidator::validate(QString& input, int&) const {
  // There is no Intermediate state, so a text that fails is refused at once.
  return Typeable(input, kind_) ? Acceptable : Invalid;
}

InputLineEdit::InputLineEdit(QWidget* parent) : QLineEdit(parent) {
  setMaxLength(rs::kAmountMaxLength + 1);  // the filter decides the real limit per kind
  setContextMenuPolicy(Qt::NoContextMenu);
  SetKind(rs::InputKind::Amount);
}

void InputLineEdit::SetKind(rs::InputKind kind) {
  kind_ = kind;
  // The box owns its validator as a child; without this, old ones would pile up until the box is
  // destroyed. The first call deletes null, which does nothing.
  delete validator_;
  validator_ = new InputKindValidator(kind, this);
  setValidator(validator_);
}

void InputLineEdit::keyPressEvent(QKeyEvent* event) {
  const QString text = event->text();
  const bool backspace = event->key() == Qt::Key_Backspace;
  const bool printable = text.size() == 1 && text[0].isPrint();
  if (!printable && !backspace) {
    // Cursor keys, Delete, Enter, shortcuts: the box's own handling.
    QLineEdit::keyPressEvent(event);
    return;
  }
  const char key =
      backspace ? rs::kBackspace : static_cast<char>(text[0].unicode() > 0x7f ? 0 : text[0].unicode());
  // With "23" selected in "1234" the filter gets start 1 and length 2; without a selection, the
  // cursor and length 0.
  const int start = hasSelectedText() ? selectionStart() : cursorPosition();
  const int length = hasSelectedText() ? static_cast<int>(selectedText().size()) : 0;
  if (!rs::InputKeyPasses(this->text().toStdString(), rs::TextSelection{start, length}, key, kind_,
                          rs::kAmountMaxLength)) {
    // Accepted, so the refused key does not travel on to the parent widget.
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void InputLineEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  // After the box's own focus handling, which may place the cursor at the click.
  QTimer::singleShot(0, this, &QLineEdit::selectAll);
}

}  // namespace rs::app
