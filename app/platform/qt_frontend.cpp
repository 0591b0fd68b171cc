/*
 * Implements the engine's frontend interface on top of Qt. Calls about dice, Hyper-Drive, chips
 * and repainting are passed to the TableDisplay given to SetTableDisplay, and are dropped while
 * there is none. The waiting and event calls run Qt's event loop, so input handlers and timers can
 * run inside them before the engine gets control back.
 */
#include "platform/qt_frontend.h"

#include <QApplication>
#include <QDateTime>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

namespace rs::app {

QtFrontend::QtFrontend(const rs::Folders& folders) : folders_(folders) {}

QtFrontend::~QtFrontend() = default;

void QtFrontend::SetSession(rs::Session* session) {
  session_ = session;
}

void QtFrontend::SetTableDisplay(TableDisplay* display) {
  display_ = display;
}

MessageReply QtFrontend::AskMessage(const MessageRequest& request) {
  return MessageReply{request.defaultButton, request.inputText};
}

void QtFrontend::ShowNotice(const MessageRequest&) {}

void QtFrontend::OpenHelp(int32_t) {}

bool QtFrontend::MainWindowMinimised() {
  // Without a display, or when it has no window, the answer is false.
  QWidget* window = display_ ? display_->Window() : nullptr;
  return window && window->isMinimized();
}

bool QtFrontend::IsActiveWindow(std::string_view windowName) {
  QWidget* active = QApplication::activeWindow();
  // Compared with the window's object name, such as the frmSteps of StepsWindow, not with its
  // title.
  return active && active->objectName().toStdString() == windowName;
}

int QtFrontend::AskSettle(const SettleWindow&, int defaultButton) {
  return defaultButton;
}

void QtFrontend::PlaySound(std::string_view, int) {}

void QtFrontend::ShowDiceFrame(const DicePicture& dice) {
  if (display_) display_->ShowDiceFrame(dice);
  // Holds each frame for a tenth of a second, which paces the roll; the wait happens even without
  // a display.
  WaitProcessingEvents(0.1);
}

void QtFrontend::ShowDiceAtRest(const DicePicture& dice) {
  if (display_) display_->ShowDiceAtRest(dice);
}

StepChoice QtFrontend::ShowStep(const StepTrace&) {
  return StepChoice::Next;
}

void QtFrontend::HyperDriveChanged(bool running) {
  if (display_) display_->HyperDriveChanged(running);
}

void QtFrontend::ShowHyperDriveStatus(const HyperDriveFigures& figures) {
  if (display_) display_->ShowHyperDriveStatus(figures);
}

void QtFrontend::ShowChipShower(std::span<const ChipRecord> chips) {
  if (display_) display_->ShowChipShower(chips);
}

void QtFrontend::RequestRepaint() {
  if (display_) display_->RequestRepaint();
}

void QtFrontend::ProcessEvents() {
  QCoreApplication::processEvents();
}

void QtFrontend::WaitProcessingEvents(double seconds) {
  QEventLoop loop;
  // Rounded to the nearest millisecond: 0.1 seconds becomes 100.5 and is cut to 100.
  QTimer::singleShot(static_cast<int>(seconds * 1000.0 + 0.5), &loop, &QEventLoop::quit);
  loop.exec();
}

ClockReading QtFrontend::Clock() {
  // Day and time come from one reading, so they cannot disagree when midnight passes between them.
  const QDateTime now = QDateTime::currentDateTime();
  ClockReading reading;
  reading.day = static_cast<int32_t>(now.date().toJulianDay());
  reading.secondsSinceMidnight = now.time().msecsSinceStartOfDay() / 1000.0;
  return reading;
}

}  // namespace rs::app
