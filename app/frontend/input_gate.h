// The player's input is dropped while the dice are in the air and the roll is settled: no bet may
// change between the throw and the end of settlement, and a roll asked for then is not kept for a
// second roll. Windows the roll opens itself (settle window, messages) take input as usual.
#pragma once

#include <QObject>
#include <functional>

namespace rs::app {

class InputGate : public QObject {
 public:
  // `closed` tells whether input must be dropped now; the gate watches the whole application.
  explicit InputGate(std::function<bool()> closed);

 protected:
  bool eventFilter(QObject* receiver, QEvent* event) override;

 private:
  std::function<bool()> closed_;
};

}  // namespace rs::app
