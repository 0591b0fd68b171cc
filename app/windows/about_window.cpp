/*
 * Shows a modal-style box with the version text, an OK button and a picture of five bouncing
 * chips. The window owns the chip positions and a timer; each timeout moves the chips and asks the
 * picture, which holds a reference to the same array, to repaint. Showing the window places it,
 * scatters the chips and starts the timer, and hiding it stops the timer. The last-error key test
 * and its message box are free functions, so other windows can use them too.
 */
#include "windows/about_window.h"

#include <QCursor>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRandomGenerator>
#include <QVBoxLayout>

#include "art/sprites.h"
#include "frontend/window_placement.h"
#include "session.h"

namespace rs::app {
namespace {

constexpr int kPictureWidth = 248;
constexpr int kPictureHeight = 96;
constexpr int kEdge = 11;  // a chip's half width: the centre turns back this far from an edge
constexpr int kTickMs = 100;

// Paints the chips inside the picture; the window keeps their positions.
class ChipPicture : public QWidget {
 public:
  // The chips and the style are kept as references, so each paint sees the current positions and
  // the chip style then set in the session. Both must outlive the picture's last paint.
  ChipPicture(const std::array<BouncingChip, 5>& chips, Sprites& sprites, const int16_t& style,
              QWidget* parent)
      : QWidget(parent), chips_(chips), sprites_(sprites), style_(style) {
    setFixedSize(kPictureWidth, kPictureHeight);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    for (size_t k = 0; k < chips_.size(); ++k)
      sprites_.DrawChip(painter, chips_[k].x, chips_[k].y, static_cast<int>(k) + 1, style_);
    // The frame comes last so that it covers chips overlapping the border. The rectangle is pulled
    // in by 1 because a 2 pixel pen straddles its line and would otherwise be cut off at the
    // widget's edge.
    painter.setPen(QPen(palette().dark().color(), 2));
    painter.drawRect(rect().adjusted(1, 1, -1, -1));
  }

 private:
  const std::array<BouncingChip, 5>& chips_;
  Sprites& sprites_;
  const int16_t& style_;
};

}  // namespace

// Moves first, then sets the direction outright instead of negating it, so a chip still past the
// limit on the next tick cannot flip back outwards. With width 248 the limit is 237: a centre at
// 237 moving right goes to 247, turns, and is at 237 again one tick later.
void MoveBouncingChips(std::array<BouncingChip, 5>& chips, int width, int height) {
  for (BouncingChip& c : chips) {
    c.x += c.vx;
    c.y += c.vy;
    if (c.x > width - kEdge) c.vx = -10;
    if (c.x < kEdge) c.vx = 10;
    if (c.y > height - kEdge) c.vy = -10;
    if (c.y < kEdge) c.vy = 10;
  }
}

AboutWindow::AboutWindow(const rs::Session& session, Sprites& sprites, QWidget* parent)
    : QDialog(parent), session_(session), sprites_(sprites) {
  setObjectName(QStringLiteral("frmAbout"));
  setWindowTitle(tr("About Ravelstone"));
  auto* layout = new QVBoxLayout(this);
  auto* name = new QLabel(QStringLiteral("<b>Ravelstone</b><br>a casino craps table"), this);
  name->setAlignment(Qt::AlignCenter);
  version_ = new QLabel(versionText(), this);
  version_->setAlignment(Qt::AlignCenter);
  auto* groove = new QFrame(this);
  groove->setFrameShape(QFrame::HLine);
  groove->setFrameShadow(QFrame::Sunken);
  picture_ = new ChipPicture(chips_, sprites_, session_.windows.ChipStyle, this);
  ok_ = new QPushButton(tr("&OK"), this);
  ok_->setDefault(true);
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
  layout->addWidget(name);
  layout->addWidget(version_);
  layout->addWidget(groove);
  layout->addWidget(picture_, 0, Qt::AlignCenter);
  layout->addWidget(ok_, 0, Qt::AlignCenter);
  // The interval is set here, but the timer does not run until showEvent starts it.
  timer_.setInterval(kTickMs);
  connect(&timer_, &QTimer::timeout, this, &AboutWindow::Tick);
}

QString AboutWindow::versionText() const {
  return QStringLiteral("version ") + QStringLiteral(RAVELSTONE_VERSION);
}

void AboutWindow::StartChips() {
  QRandomGenerator& random = *QRandomGenerator::global();
  const int velocities[5][2] = {{10, 10}, {-10, 10}, {10, -10}, {-10, -10}, {-10, -10}};
  for (size_t k = 0; k < chips_.size(); ++k) {
    // generateDouble is below 1, so x starts at 11 to 236 and y at 11 to 84, inside the limits
    // where MoveBouncingChips turns a chip back.
    chips_[k].x = static_cast<int>(random.generateDouble() * (kPictureWidth - 2 * kEdge)) + kEdge;
    chips_[k].y = static_cast<int>(random.generateDouble() * (kPictureHeight - 2 * kEdge)) + kEdge;
    chips_[k].vx = velocities[k][0];
    chips_[k].vy = velocities[k][1];
  }
}

void AboutWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (parentWidget() != nullptr) {
    // Centred over the table, but never off the screen when the table lies partly beyond it.
    const QRect main = parentWidget()->frameGeometry();
    move(OnScreen(*this, *parentWidget(), main.center() - rect().center()));
  }
  // This has to follow the move above, as the button's screen position depends on where the window
  // stands.
  if (session_.windows.MouseToButtons) QCursor::setPos(ok_->mapToGlobal(ok_->rect().center()));
  StartChips();
  timer_.start();
}

void AboutWindow::hideEvent(QHideEvent* event) {
  timer_.stop();
  QDialog::hideEvent(event);
}

bool IsLastErrorKey(const QKeyEvent* event) {
  // Both modifier bits must be set; others are masked out, so Ctrl+Alt+Shift+E counts as well.
  const auto both = Qt::ControlModifier | Qt::AltModifier;
  return event->key() == Qt::Key_E && (event->modifiers() & both) == both;
}

void ShowLastError(QWidget* parent, const rs::Session& s) {
  if (s.errors.LastErrorText.empty()) return;
  QMessageBox::information(parent, QStringLiteral("Last Error"),
                           QString::fromStdString(s.errors.LastErrorText).replace(QChar('\r'), QChar('\n')));
}

void AboutWindow::keyPressEvent(QKeyEvent* event) {
  if (IsLastErrorKey(event)) {
    ShowLastError(this, session_);
    return;
  }
  // Other keys go to QDialog, which gives Escape and Enter their usual effect.
  QDialog::keyPressEvent(event);
}

void AboutWindow::Tick() {
  MoveBouncingChips(chips_, kPictureWidth, kPictureHeight);
  picture_->update();
}

}  // namespace rs::app
