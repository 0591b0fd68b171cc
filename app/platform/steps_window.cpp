/*
 * A modal dialog that shows one step and reports which button ended it. Ask fills the labels, runs
 * the dialog and returns outcome_, which the button handlers and reject set. Next, Stop and Close
 * all leave through accept, so the outcome and not the dialog's result code tells them apart; Help
 * leaves the dialog open. One window can serve step after step.
 */
#include "platform/steps_window.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace rs::app {
namespace {

constexpr int32_t kStepsHelpTopic = 630;

// With plain text set, a character such as < in a step's text is shown as it is and not read as
// markup.
QLabel* PlainLabel(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  return label;
}

}  // namespace

StepsWindow::StepsWindow(QWidget* parent)
    : QDialog(parent),
      line_(PlainLabel(this)),
      display_(PlainLabel(this)),
      status_(PlainLabel(this)),
      next_(new QPushButton(tr("&Next"), this)),
      stop_(new QPushButton(tr("&Stop"), this)),
      help_(new QPushButton(tr("&Help"), this)),
      close_(new QPushButton(tr("&Close"), this)) {
  setObjectName("frmSteps");
  setWindowTitle(tr("Auto-Bet Steps"));
  display_->setFrameShape(QFrame::StyledPanel);
  display_->setMinimumWidth(420);
  QFont bold = line_->font();
  bold.setBold(true);
  line_->setFont(bold);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(next_);
  buttons->addWidget(stop_);
  buttons->addWidget(help_);
  buttons->addWidget(close_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(line_);
  layout->addWidget(display_);
  layout->addWidget(status_);
  layout->addLayout(buttons);
  next_->setDefault(true);
  // Makes one click handler per outcome. The outcome is captured by value because the handler
  // outlives this call.
  const auto leaveWith = [this](Outcome outcome) {
    return [this, outcome] {
      outcome_ = outcome;
      accept();
    };
  };
  connect(next_, &QPushButton::clicked, this, leaveWith(Outcome::Next));
  connect(stop_, &QPushButton::clicked, this, leaveWith(Outcome::Stop));
  connect(close_, &QPushButton::clicked, this, leaveWith(Outcome::Close));
  connect(help_, &QPushButton::clicked, this, [this] {
    // The help callback may be unset; the button then does nothing.
    if (openHelp_) openHelp_(kStepsHelpTopic);
  });
}

void StepsWindow::Fill(const StepTrace& step) {
  line_->setText(QString::fromStdString(step.lineLabel));
  display_->setText(QString::fromStdString(step.display));
  status_->setText(QString::fromStdString(step.status));
  // Clears the last step's answer, so an earlier Next cannot be returned for this one.
  outcome_ = Outcome::Close;
  next_->setFocus(Qt::OtherFocusReason);
}

StepsWindow::Outcome StepsWindow::Ask(const StepTrace& step) {
  Fill(step);
  exec();
  return outcome_;
}

// The system close box is the Close button.
void StepsWindow::reject() {
  // Esc ends up here as well. The outcome is set before the base call ends the exec in Ask.
  outcome_ = Outcome::Close;
  QDialog::reject();
}

}  // namespace rs::app
