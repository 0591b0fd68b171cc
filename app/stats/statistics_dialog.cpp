/*
 * Gives the statistics windows their common behaviour: a derived window builds its layout, calls
 * AddButtons to append the button row and then PlaceOverOpener, which sizes the window before
 * placing it. Print reaches the derived class through a virtual method, and Help opens the topic
 * given to the constructor. The free functions make panels and write text and coloured figures for
 * the labels.
 */
#include "stats/statistics_dialog.h"

#include <QBoxLayout>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include "frontend/palette.h"
#include "session.h"

namespace rs::app {

StatisticsDialog::StatisticsDialog(rs::Session& session, const char* objectName, const QString& title,
                                   int32_t helpTopic, QWidget* parent)
    : QDialog(parent), s_(session), helpTopic_(helpTopic) {
  setObjectName(QString::fromLatin1(objectName));
  setWindowTitle(title);
}

void StatisticsDialog::AddButtons(QBoxLayout* layout) {
  auto* row = new QHBoxLayout;
  print_ = new QPushButton(tr("&Print"), this);
  print_->setObjectName("print");
  auto* help = new QPushButton(tr("&Help"), this);
  auto* close = new QPushButton(tr("&Close"), this);
  close->setObjectName("close");
  // Enter in a box or list must not print or close the window.
  for (QPushButton* b : {print_, help, close})
    b->setAutoDefault(false);
  row->addStretch();
  row->addWidget(print_);
  row->addWidget(help);
  row->addWidget(close);
  layout->addLayout(row);
  // Print is resolved at the click, not here, so a connection made while the window is still being
  // constructed reaches the derived window's report.
  connect(print_, &QPushButton::clicked, this, [this] { Print(); });
  connect(help, &QPushButton::clicked, this, [this] { s_.frontend->OpenHelp(helpTopic_); });
  connect(close, &QPushButton::clicked, this, &QDialog::close);
}

void StatisticsDialog::PlaceOverOpener() {
  adjustSize();
  QWidget* opener = parentWidget();
  if (opener == nullptr) return;
  // Equal widths count as not wider, so the window then starts at the opener's top left corner.
  if (opener->width() > width())
    move(opener->frameGeometry().center() - rect().center());
  else
    move(opener->frameGeometry().topLeft());
}

QFrame* SunkenPanel(QWidget* parent) {
  auto* panel = new QFrame(parent);
  panel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
  panel->setLineWidth(2);
  return panel;
}

QString Shown(const std::string& text) {
  return QString::fromStdString(text);
}

void ShowFigure(QLabel* label, const rs::ShownFigure& figure) {
  label->setText(Shown(figure.text));
  // Changes a copy of the label's own palette, so its other colours stay as they were.
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, PaletteColour(figure.colour));
  label->setPalette(palette);
}

}  // namespace rs::app
