/*
 * Carries out the running game's requests for messages, help, dice, sound, pauses and the time by
 * passing them to Qt windows and the table display. The windows are made on first use and kept;
 * the session and the display are set from outside and may be null. ProcessEvents and
 * WaitProcessingEvents count themselves in openWaits_, from which InputClosed tells whether the
 * player may act during a roll. In Hyper-Drive, HyperDrivePumpDue thins out the event handling,
 * and ShowHyperDriveStatus stores the figures until the pump or a message shows them.
 */
#include "frontend/qt_frontend.h"

#include <QApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

#include "automation/auto_bet_editor.h"
#include "frontend/help_viewer.h"
#include "frontend/message_window.h"
#include "frontend/settle_window.h"
#include "frontend/sound_player.h"
#include "frontend/steps_window.h"
#include "session.h"
#include "stats/help_text.h"

namespace rs::app {
namespace {

constexpr double kDiceFrameSeconds = 0.1;
// In Hyper-Drive, 15 of 16 calls cost a counter step and no clock reading.
constexpr int kRollsPerClockRead = 16;
constexpr qint64 kPumpMilliseconds = 20;
constexpr qint64 kFiguresMilliseconds = 250;

}  // namespace

QtFrontend::QtFrontend(const rs::Folders& folders) : folders_(folders) {}

QtFrontend::~QtFrontend() = default;

void QtFrontend::SetSession(rs::Session* session) {
  session_ = session;
}

void QtFrontend::SetTableDisplay(TableDisplay* display) {
  display_ = display;
}

QWidget* QtFrontend::MainWindow() const {
  return display_ ? display_->Window() : nullptr;
}

MessageWindow& QtFrontend::Messages() {
  if (!message_) {
    message_.Make(MainWindow());
    // The callbacks look up session_ and the help viewer when they run, so a session set later is
    // used without making the window again.
    message_->SetHelpOpener([this](int32_t topic) { OpenHelp(topic); });
    message_->SetLineNotice([this] { return session_ ? rs::AutoBetLineNotice(*session_) : std::string(); });
  }
  // Passed on at every call because the setting can change while the window is kept.
  message_->SetMouseToButtons(mouseToButtons());
  return *message_;
}

void QtFrontend::CloseNotice() {
  if (notice_) notice_->hide();
}

// Figures held back by the pump would read stale behind a message, above all Hyper-Drive's stop message.
void QtFrontend::ShowHeldBackFigures() {
  // Without a display the figures stay marked as held back, so they can still be shown once there
  // is one.
  if (!figuresHeldBack_ || !display_) return;
  figuresHeldBack_ = false;
  display_->ShowHyperDriveStatus(figures_);
}

MessageReply QtFrontend::AskMessage(const MessageRequest& request) {
  // Both steps come before Ask, which blocks until the player answers.
  CloseNotice();
  ShowHeldBackFigures();
  return Messages().Ask(request);
}

// A notice has no button to wait for, so it stays up beside the table until the next message.
void QtFrontend::ShowNotice(const MessageRequest& request) {
  ShowHeldBackFigures();
  // A window separate from the one for questions. It gets no help opener, so F1 does nothing in
  // it.
  if (!notice_) notice_.Make(MainWindow());
  notice_->Fill(request);
  notice_->setModal(false);
  notice_->show();
  notice_->raise();
  // Called directly, since this class's ProcessEvents may skip its turn in Hyper-Drive and leave
  // the notice unpainted.
  QCoreApplication::processEvents();
}

HelpViewer& QtFrontend::helpViewer() {
  if (!help_) {
    help_.Make(MainWindow(), folders_.assets / "help");
    // The pages show the payoffs and house edges of the game being played.
    help_->SetExpander([this](std::string_view html) {
      // Without a session there are no game figures to fill in, and the page is shown as written.
      return session_ ? rs::ExpandHelpTopic(*session_, html) : std::string(html);
    });
  }
  return *help_;
}

void QtFrontend::OpenHelp(int32_t topic) {
  helpViewer().OpenTopic(topic);
}

bool QtFrontend::mouseToButtons() const {
  return session_ == nullptr || session_->windows.MouseToButtons;
}

bool QtFrontend::MainWindowMinimised() {
  QWidget* window = MainWindow();
  return window && window->isMinimized();
}

bool QtFrontend::IsActiveWindow(std::string_view windowName) {
  QWidget* active = QApplication::activeWindow();
  // Compares the Qt object name, not the title: the message window answers to "frmMsg".
  return active && active->objectName().toStdString() == windowName;
}

int QtFrontend::AskSettle(const rs::SettleWindow& window, int defaultButton) {
  if (!settle_) {
    settle_.Make(MainWindow());
    QObject::connect(settle_.get(), &SettleDialog::stopKeyPressed, settle_.get(), [this] {
      // The stop key counts only while automatic play is on. The rolling is not cut off here; the
      // flag is cleared for the run to read.
      if (session_ && session_->autoPlay.AutoPlayOn) session_->run.KeepRolling = false;
    });
  }
  settle_->SetMouseToButtons(mouseToButtons());
  return settle_->Ask(window, defaultButton);
}

SoundPlayer& QtFrontend::soundPlayer() {
  if (!sound_) sound_ = std::make_unique<SoundPlayer>();
  return *sound_;
}

void QtFrontend::PlaySound(std::string_view file, int flags) {
  soundPlayer().Play(file, flags);
}

void QtFrontend::ShowDiceFrame(const DicePicture& dice) {
  if (display_) display_->ShowDiceFrame(dice);
  // The pause is kept even without a display, so a roll takes the same time. It is not counted in
  // openWaits_, so input stays closed during the frame.
  Pause(kDiceFrameSeconds);
}

bool QtFrontend::InputClosed() const {
  // During a roll the player's input counts only inside a wait that was opened for it; outside a
  // roll it is never closed.
  return session_ != nullptr && session_->roll.InProgress && openWaits_ == 0;
}

void QtFrontend::Pause(double seconds) {
  QEventLoop loop;
  // Adding 0.5 rounds to the nearest millisecond: 0.0296 seconds gives 30, not 29. The local loop
  // keeps windows painting meanwhile.
  QTimer::singleShot(static_cast<int>(seconds * 1000.0 + 0.5), &loop, &QEventLoop::quit);
  loop.exec();
}

void QtFrontend::ShowDiceAtRest(const DicePicture& dice) {
  if (display_) display_->ShowDiceAtRest(dice);
}

StepChoice QtFrontend::ShowStep(const StepTrace& step) {
  if (!steps_) {
    steps_.Make(MainWindow());
    steps_->SetHelpOpener([this](int32_t topic) { OpenHelp(topic); });
    steps_->SetViewOpener([this](StepsView view) { return display_ && display_->CanOpenFromSteps(view); },
                          [this](StepsView view) {
                            if (display_) display_->OpenFromSteps(view, steps_.get());
                          });
  }
  switch (steps_->Ask(step)) {
    case StepsWindow::Outcome::Next:
      return StepChoice::Next;
    case StepsWindow::Outcome::Stop:
      return StepChoice::Stop;
    case StepsWindow::Outcome::Close:
      // Only closing leaves the switch; Next and Stop have already returned.
      break;
  }
  // Closing the window ends the tracing, not the betting; the time spent reading was pause enough.
  if (session_) {
    session_->autoBetRun.ShowSteps = false;
    session_->run.PacingTime = Clock().secondsSinceMidnight - rs::msg::kPacingLead;
  }
  return StepChoice::Next;
}

void QtFrontend::HyperDriveChanged(bool running) {
  rollsSinceClockRead_ = 0;
  // Invalid clocks count as due, so a new run handles events and shows its figures at the first
  // clock check, not after a leftover interval.
  pumpClock_.invalidate();
  figuresClock_.invalidate();
  if (display_) display_->HyperDriveChanged(running);
}

void QtFrontend::ShowHyperDriveStatus(const HyperDriveFigures& figures) {
  // Newer figures overwrite those not yet shown, so the display may skip some rolls but gets the
  // latest.
  figures_ = figures;
  figuresHeldBack_ = true;
  // A page that auto-print must print goes out before the next roll starts a new one.
  if (session_ && session_->history.PagePrintPending) ShowHeldBackFigures();
}

void QtFrontend::ShowChipShower(std::span<const ChipRecord> chips) {
  if (display_) display_->ShowChipShower(chips);
}

void QtFrontend::RequestRepaint() {
  if (display_) display_->RequestRepaint();
}

bool QtFrontend::HyperDrivePumpDue() {
  if (++rollsSinceClockRead_ < kRollsPerClockRead) return false;
  rollsSinceClockRead_ = 0;
  // If the 16th call comes 8 milliseconds after the last pump, it is refused and another 16 calls
  // must pass before the next check.
  if (pumpClock_.isValid() && pumpClock_.elapsed() < kPumpMilliseconds) return false;
  pumpClock_.start();
  // Figures are shown just before the caller handles events, so their repaint can happen in the
  // same pump. They go out at most every 250 milliseconds here.
  if (display_ && (!figuresClock_.isValid() || figuresClock_.elapsed() >= kFiguresMilliseconds)) {
    figuresClock_.start();
    ShowHeldBackFigures();
  }
  return true;
}

void QtFrontend::ProcessEvents() {
  if (session_ && session_->run.HyperDriveRunning && !HyperDrivePumpDue()) return;
  // A counter and not a flag, because an event handler may start another wait, whose end must not
  // close the outer one.
  ++openWaits_;
  QCoreApplication::processEvents();
  --openWaits_;
}

void QtFrontend::WaitProcessingEvents(double seconds) {
  // Written this way round so that NaN also takes this branch, together with zero and negative
  // times. Positive waits skip the Hyper-Drive thinning.
  if (!(seconds > 0)) {
    ProcessEvents();
    return;
  }
  ++openWaits_;
  Pause(seconds);
  --openWaits_;
}

// The auto-bets read the clock at every run, so in Hyper-Drive at every roll: the local time comes
// from the system clock and a zone offset looked up again once a minute, not a zone lookup a roll.
ClockReading QtFrontend::Clock() {
  constexpr qint64 kMsPerDay = 86400000;
  constexpr qint64 kOffsetRefreshMs = 60000;
  constexpr int32_t kJulianDayOf1970 = 2440588;
  const qint64 utc = QDateTime::currentMSecsSinceEpoch();
  if (!offsetClock_.isValid() || offsetClock_.elapsed() >= kOffsetRefreshMs) {
    offsetClock_.start();
    // Looked up at most once a minute, so after a clock change the local time can be an hour off
    // for up to that long.
    utcOffsetMs_ = static_cast<qint64>(QDateTime::currentDateTime().offsetFromUtc()) * 1000;
  }
  const qint64 local = utc + utcOffsetMs_;
  // Division in C++ cuts towards zero, so times before 1970 need a shift to round down. For local
  // -1 this gives day -1 and, below, 86399.999 seconds since midnight instead of a negative time.
  const qint64 day = local >= 0 ? local / kMsPerDay : (local - kMsPerDay + 1) / kMsPerDay;
  ClockReading reading;
  // Day 0, 1 January 1970, becomes 2440588.
  reading.day = static_cast<int32_t>(day) + kJulianDayOf1970;
  reading.secondsSinceMidnight = static_cast<double>(local - day * kMsPerDay) / 1000.0;
  return reading;
}

}  // namespace rs::app
