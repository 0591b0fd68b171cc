#include "stats/rolls_per_hour_box.h"

#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <algorithm>

#include "session.h"

namespace rs::app {
namespace {

constexpr int kLongest = 7;  // 9,999,999 rolls an hour, the range of the setting

}  // namespace

RollsPerHourBox::RollsPerHourBox(rs::Session& session, QWidget* parent) : QLineEdit(parent), s_(session) {
  setObjectName("rollsPerHour");
  setMaxLength(kLongest);
  setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
  setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("99999999")));
  Reload();
  connect(this, &QLineEdit::editingFinished, this, &RollsPerHourBox::Store);
}

void RollsPerHourBox::Reload() {
  setText(QString::number(s_.stats.RollsPerHour));
}

// Enter stores the value and goes no further: the window's buttons do not see it.
void RollsPerHourBox::keyPressEvent(QKeyEvent* event) {
  QLineEdit::keyPressEvent(event);
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) event->accept();
}

void RollsPerHourBox::Store() {
  const int value = std::max(text().toInt(), 1);
  setText(QString::number(value));
  if (value != s_.stats.RollsPerHour) s_.run.GameModified = true;
  s_.stats.RollsPerHour = value;
  emit stored();
}

}  // namespace rs::app
