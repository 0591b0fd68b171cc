/*
 * Shows one step, waits for the player and returns how the window was left. Ask refills the same
 * labels for each step and runs the dialog. Next, Stop and Close store an Outcome and accept,
 * while Help and the view buttons only call the functions handed in from outside and do not end
 * the dialog themselves.
 */
#include "frontend/steps_window.h"
#include "platform/help_topics.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace rs::app {
namespace {

// Plain text keeps characters such as < in a traced line from being read as markup.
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
  const QString viewCaptions[] = {tr("&Bankroll"),    tr("Bet &Results"), tr("Bet Tr&end"),
                                  tr("Chip-St&acks"), tr("&Flags"),       tr("&Dice Roll File"),
                                  tr("Roll &Table"),  tr("S&ummary")};
  auto* views = new QGridLayout;
  // k is at once the caption's position, the grid cell and the StepsView value, so viewCaptions
  // must keep the enum's order: k = 5 is the Dice Roll File button in row 1, column 1.
  for (size_t k = 0; k < views_.size(); ++k) {
    views_[k] = new QPushButton(viewCaptions[k], this);
    views_[k]->setAutoDefault(false);
    views_[k]->setEnabled(false);
    views->addWidget(views_[k], static_cast<int>(k / 4), static_cast<int>(k % 4));
    connect(views_[k], &QPushButton::clicked, this, [this, k] {
      if (open_) open_(static_cast<StepsView>(k));
    });
  }
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(line_);
  layout->addWidget(display_);
  layout->addWidget(status_);
  layout->addLayout(views);
  layout->addLayout(buttons);
  next_->setDefault(true);
  // Makes a click handler that holds its outcome by value, since the local names here are gone
  // once the constructor returns.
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
    if (openHelp_) openHelp_(help_topic::kSteps);
  });
}

// canOpen is asked here once per view, not at each step, so a changed answer shows only after
// another call. An empty canOpen disables all the view buttons.
void StepsWindow::SetViewOpener(std::function<bool(StepsView)> canOpen, std::function<void(StepsView)> open) {
  canOpen_ = std::move(canOpen);
  open_ = std::move(open);
  for (size_t k = 0; k < views_.size(); ++k)
    views_[k]->setEnabled(canOpen_ && canOpen_(static_cast<StepsView>(k)));
}

void StepsWindow::Fill(const StepTrace& step) {
  line_->setText(QString::fromStdString(step.lineLabel));
  display_->setText(QString::fromStdString(step.display));
  status_->setText(QString::fromStdString(step.status));
  // Clears the last step's answer, so that an earlier Next cannot carry over when the window is
  // left without a button.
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
  // Escape arrives here too, and so also counts as Close.
  outcome_ = Outcome::Close;
  QDialog::reject();
}

}  // namespace rs::app
