/*
 * Lists the session's auto-bet flags one per row and sets them by hand. Fill builds the rows in
 * the constructor, in the order of the session's vector, so a row number is also a flag's index.
 * The buttons and a double-click all end in Set, which turns the selection into row numbers, lets
 * the engine change those flags and rewrites just their rows. Printing reads the session afresh
 * and takes nothing from the list.
 */
#include "windows/flags_window.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <vector>

#include "automation/flag_list.h"
#include "platform/help_topics.h"
#include "session.h"

namespace rs::app {
namespace {}  // namespace

FlagsWindow::FlagsWindow(rs::Session& session, QWidget* parent) : QDialog(parent), s_(session) {
  setObjectName("frmFlags");
  setWindowTitle(tr("Auto-Bet Flags"));
  list_ = new QListWidget(this);
  list_->setObjectName("lstFlags");
  list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  list_->setMinimumSize(300, 260);
  const QString captions[] = {tr("Set &True"), tr("Set &False"), tr("T&oggle")};
  auto* buttons = new QVBoxLayout;
  for (int i = 0; i < 3; ++i) {
    set_[static_cast<size_t>(i)] = new QPushButton(captions[i], this);
    set_[static_cast<size_t>(i)]->setObjectName(QStringLiteral("cmdSet%1").arg(i));
    buttons->addWidget(set_[static_cast<size_t>(i)]);
    // The index is captured by value because i is gone by the time a click arrives. Set casts it
    // to FlagSetting, so the captions must stay in that enum's order.
    connect(set_[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] { Set(i); });
  }
  selectAll_ = new QPushButton(tr("Select &All"), this);
  buttons->addWidget(selectAll_);
  buttons->addSpacing(12);
  auto* print = new QPushButton(tr("&Print"), this);
  auto* help = new QPushButton(tr("&Help"), this);
  auto* close = new QPushButton(tr("&Close"), this);
  for (QPushButton* b : {print, help, close})
    buttons->addWidget(b);
  buttons->addStretch();
  for (QPushButton* b : findChildren<QPushButton*>())
    b->setAutoDefault(false);
  auto* layout = new QHBoxLayout(this);
  layout->addWidget(list_);
  layout->addLayout(buttons);

  connect(selectAll_, &QPushButton::clicked, this, [this] {
    list_->selectAll();
    list_->setFocus();
  });
  // Toggles the whole selection, not merely the row under the pointer, since Set asks the list
  // what is selected.
  connect(list_, &QListWidget::itemDoubleClicked, this,
          [this] { Set(static_cast<int>(rs::FlagSetting::Toggle)); });
  connect(print, &QPushButton::clicked, this, &FlagsWindow::Print);
  connect(help, &QPushButton::clicked, this, [this] { s_.frontend->OpenHelp(help_topic::kFlags); });
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  Fill();
}

void FlagsWindow::Fill() {
  list_->clear();
  for (const rs::AutoBetFlag& flag : s_.autoBetRun.flags)
    list_->addItem(QString::fromStdString(rs::FlagRowText(flag)));
  // Without flags there is nothing to set, so those buttons vanish; Print, Help and Close stay.
  const bool any = !s_.autoBetRun.flags.empty();
  for (QPushButton* b : set_)
    b->setVisible(any);
  selectAll_->setVisible(any);
}

void FlagsWindow::Set(int index) {
  std::vector<int> rows;
  for (const QListWidgetItem* item : list_->selectedItems())
    rows.push_back(list_->row(item));
  rs::SetFlags(s_.autoBetRun.flags, rows, static_cast<rs::FlagSetting>(index));
  // Reads each flag back after the change, since a toggle's outcome depends on its former value.
  for (const int row : rows)
    list_->item(row)->setText(
        QString::fromStdString(rs::FlagRowText(s_.autoBetRun.flags[static_cast<size_t>(row)])));
  list_->setFocus();
}

void FlagsWindow::WritePrintout(PrintSheet& sheet) const {
  sheet.SetFont(10);
  for (const std::string& line : rs::FlagPrintLines(s_, LocalNow()))
    sheet.Print(QString::fromStdString(line));
}

void FlagsWindow::Print() {
  PrintReport(this, s_, {windowTitle(), QStringLiteral("flags"), help_topic::kFlags, "Form Flags Print"},
              [this](PrintSheet& sheet) { WritePrintout(sheet); });
}

}  // namespace rs::app
