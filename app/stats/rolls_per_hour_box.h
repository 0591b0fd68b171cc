// The editable rolls-per-hour box of the summary, bet results and bankroll windows: all three edit
// RollsPerHour. Digits only; Enter or leaving the box turns an empty or 0 entry into 1, stores it and
// says so, so that the window can show the hours (and comps) again.
#pragma once

#include <QLineEdit>

namespace rs {
struct Session;
}

namespace rs::app {

class RollsPerHourBox : public QLineEdit {
  Q_OBJECT

 public:
  RollsPerHourBox(rs::Session& session, QWidget* parent);
  // Shows the stored value again (another window may have changed it).
  void Reload();

 signals:
  void stored();

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Store();

  rs::Session& s_;
};

}  // namespace rs::app
