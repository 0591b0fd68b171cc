// The message window's numeric input box: every typed or pasted character goes through the
// engine's key filter for the kind of number asked for.
#pragma once

#include <QLineEdit>
#include <QValidator>

#include "platform/frontend.h"

namespace rs::app {

// Accepts a text only when it could have been typed key by key through the filter, so that a paste
// cannot bring in what typing would refuse.
class InputKindValidator : public QValidator {
 public:
  InputKindValidator(rs::InputKind kind, QObject* parent);
  State validate(QString& input, int& pos) const override;

 private:
  rs::InputKind kind_;
};

class InputLineEdit : public QLineEdit {
  Q_OBJECT

 public:
  explicit InputLineEdit(QWidget* parent = nullptr);
  void SetKind(rs::InputKind kind);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  rs::InputKind kind_ = rs::InputKind::Amount;
  InputKindValidator* validator_ = nullptr;
};

}  // namespace rs::app
