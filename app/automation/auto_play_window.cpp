/*
 * Builds the dialog that edits the session's rolling, odds, settling, adjustment and come-out
 * options. The constructor lays out five group boxes, wires their signals, then calls Load to copy
 * the session into the widgets while loading_ keeps the change handlers quiet. Check boxes, radio
 * buttons and lists write to the session as they change, and the two number boxes write when
 * editing finishes. The biases wait for Ok, which also applies the adjustment mode. Closing the
 * window by any route runs Ok, so there is no way to cancel.
 */
#include "automation/auto_play_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "platform/help_topics.h"
#include "platform/number_parse.h"
#include "session.h"

namespace rs::app {
namespace {

// Digits enough for any count a player means; the engine keeps the value in range.
constexpr int kRollsDigits = 10;
constexpr int kDelayDigits = 6;

// The length is passed along because a string_view need not end in a null character.
QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

// The pattern also accepts an empty box, so editing can finish with no digits; RollsEdited and
// DelayEdited turn that into 0. The validator is owned by the box.
QLineEdit* DigitsBox(const char* name, int digits) {
  auto* box = new QLineEdit;
  box->setObjectName(QString::fromLatin1(name));
  box->setMaxLength(digits);
  box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), box));
  box->setFixedWidth(90);
  return box;
}

QCheckBox* Check(const char* name, const QString& text) {
  auto* box = new QCheckBox(text);
  box->setObjectName(QString::fromLatin1(name));
  return box;
}

// Buttons in a QDialog are auto-default unless told otherwise, and Enter would then press the
// focused one. With that off, Enter goes to OK, the one button made the default.
QPushButton* Button(const char* name, const QString& text) {
  auto* button = new QPushButton(text);
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(false);
  return button;
}

// A double holds any ten-digit count exactly; 9999999999 would not fit a 32-bit int. The engine's
// setters therefore get the typed size and can limit it themselves.
double BoxNumber(const QLineEdit* box) {
  return rs::ValueOfText(box->text().toStdString());
}

}  // namespace

// The session is kept by reference and must outlive the window. Load comes last because it touches
// widgets from all five builders.
AutoPlayWindow::AutoPlayWindow(rs::Session& session, QWidget* parent) : QDialog(parent), s_(session) {
  setObjectName(QStringLiteral("frmAutoPlay"));
  setWindowTitle(tr("Auto-Play"));
  auto* grid = new QGridLayout(this);
  grid->addWidget(BuildRolling(), 0, 0);
  grid->addWidget(BuildOdds(), 1, 0);
  grid->addWidget(BuildSettle(), 2, 0);
  // The right column spans two rows per box, 0 to 1 here and 2 to 3 below, which leaves row 4 free
  // for the buttons.
  grid->addWidget(BuildAdjust(), 0, 1, 2, 1);
  grid->addWidget(BuildWorking(), 2, 1, 2, 1);
  auto* buttons = new QHBoxLayout;
  QPushButton* ok = Button("cmdOk", tr("OK"));
  ok->setDefault(true);
  QPushButton* help = Button("cmdHelp", tr("&Help"));
  buttons->addStretch(1);
  buttons->addWidget(ok);
  buttons->addWidget(help);
  grid->addLayout(buttons, 4, 0, 1, 2);
  connect(ok, &QPushButton::clicked, this, [this] { Ok(); });
  connect(help, &QPushButton::clicked, this, [this] { s_.frontend->OpenHelp(help_topic::kAutoPlay); });
  Load();
}

QWidget* AutoPlayWindow::BuildRolling() {
  auto* box = new QGroupBox(tr("Continuous rolling"));
  auto* grid = new QGridLayout(box);
  autoPlay_ = Check("chkAutoPlay", tr("A&uto-Play: the Roll command starts and stops rolling"));
  grid->addWidget(autoPlay_, 0, 0, 1, 3);
  rolls_ = DigitsBox("txtRolls", kRollsDigits);
  auto* rollsLabel = new QLabel(tr("R&olls (0 = no limit):"));
  rollsLabel->setBuddy(rolls_);
  rollsLeft_ = new QLabel;
  rollsLeft_->setObjectName(QStringLiteral("lblRollsLeft"));
  grid->addWidget(rollsLabel, 1, 0);
  grid->addWidget(rolls_, 1, 1);
  grid->addWidget(rollsLeft_, 1, 2);
  delay_ = DigitsBox("txtDelay", kDelayDigits);
  auto* delayLabel = new QLabel(tr("&Delay between rolls (seconds):"));
  delayLabel->setBuddy(delay_);
  grid->addWidget(delayLabel, 2, 0);
  grid->addWidget(delay_, 2, 1);
  stops_ = new QListWidget;
  stops_->setObjectName(QStringLiteral("lstStop"));
  // Each click toggles one row, so several stop conditions can be combined without holding a key.
  stops_->setSelectionMode(QAbstractItemView::MultiSelection);
  // Row k stands for StopConditions[k], both here and in Load. The texts must keep that order and
  // supply at least rs::stop::kCount rows, since item(k) is used without a null check.
  for (const std::string_view text : rs::kStopConditionTexts)
    stops_->addItem(Q(text));
  stops_->setFixedHeight(150);
  auto* stopLabel = new QLabel(tr("&Stop rolling on:"));
  stopLabel->setBuddy(stops_);
  grid->addWidget(stopLabel, 3, 0, 1, 3);
  grid->addWidget(stops_, 4, 0, 1, 3);
  connect(autoPlay_, &QCheckBox::toggled, this, [this](bool on) {
    // Load sets this box before it fills the roll count. Without the guard, opening with auto-play
    // on and a count of 50 would read the still empty box and store 0.
    if (loading_) return;
    // A count still being typed is stored first, so auto-play is switched with the number on
    // screen.
    RollsEdited();
    rs::SetAutoPlayOn(s_, on);
    ShowRollsLeft();
  });
  connect(rolls_, &QLineEdit::editingFinished, this, [this] { RollsEdited(); });
  connect(delay_, &QLineEdit::editingFinished, this, [this] { DelayEdited(); });
  connect(stops_, &QListWidget::itemSelectionChanged, this, [this] {
    // The handler rewrites the whole array from the selection. If conditions 2 and 5 are stored,
    // selecting row 2 during Load would otherwise clear 5 before the loop reached it.
    if (loading_) return;
    for (int k = 0; k < rs::stop::kCount; ++k)
      s_.autoPlay.StopConditions[static_cast<size_t>(k)] = stops_->item(k)->isSelected();
  });
  return box;
}

QWidget* AutoPlayWindow::BuildOdds() {
  auto* box = new QGroupBox(tr("Odds and chips"));
  auto* layout = new QVBoxLayout(box);
  takeOdds_ = Check("chkAutoTakeFullOdds", tr("Auto-Take Full Odds"));
  layOdds_ = Check("chkAutoLayFullOdds", tr("Auto-Lay Full Odds"));
  placeOff_ = Check("chkPlaceOff", tr("Take Place bets down on the point and under a Come bet"));
  restack_ = Check("chkRestack", tr("Redraw chips at each bet's position"));
  for (QCheckBox* b : {takeOdds_, layOdds_, placeOff_, restack_})
    layout->addWidget(b);
  connect(takeOdds_, &QCheckBox::toggled, this, [this](bool on) {
    if (!loading_) rs::SetAutoTakeFullOdds(s_, on);
  });
  connect(layOdds_, &QCheckBox::toggled, this, [this](bool on) {
    if (!loading_) rs::SetAutoLayFullOdds(s_, on);
  });
  // This option is a plain field of the table, while the other three go through engine functions.
  connect(placeOff_, &QCheckBox::toggled, this, [this](bool on) {
    if (!loading_) s_.table.PlaceOffPoint = on;
  });
  connect(restack_, &QCheckBox::toggled, this, [this](bool on) {
    if (!loading_) rs::SetRestackChips(s_, on);
  });
  return box;
}

QWidget* AutoPlayWindow::BuildSettle() {
  auto* box = new QGroupBox(tr("Winning &bets"));
  auto* layout = new QVBoxLayout(box);
  settle_ = new QButtonGroup(this);
  const QString texts[] = {tr("Manual: ask in the settle window"),
                           tr("Take bet and winnings"),
                           tr("Same bet - take winnings"),
                           tr("Press 1 unit"),
                           tr("Press double"),
                           tr("Parlay")};
  // The button id is the stored SettleMode, 0 for manual up to 5 for parlay, so reordering the
  // texts would change what a saved mode means.
  for (int k = 0; k < 6; ++k) {
    auto* option = new QRadioButton(texts[k]);
    option->setObjectName(QStringLiteral("optSettle%1").arg(k));
    settle_->addButton(option, k);
    layout->addWidget(option);
  }
  // idClicked comes from a click and not from setChecked, so Load cannot trigger it and no
  // loading_ test is needed.
  connect(settle_, &QButtonGroup::idClicked, this,
          [this](int k) { s_.table.SettleMode = static_cast<int16_t>(k); });
  return box;
}

QWidget* AutoPlayWindow::BuildAdjust() {
  auto* box = new QGroupBox(tr("&Adjust bet amounts"));
  auto* layout = new QVBoxLayout(box);
  adjust_ = new QButtonGroup(this);
  const QString texts[] = {tr("Do not adjust amounts"), tr("Adjust every bet to pay whole dollars"),
                           tr("Adjust odds bets only")};
  for (int k = 0; k < 3; ++k) {
    auto* option = new QRadioButton(texts[k]);
    option->setObjectName(QStringLiteral("optAdjust%1").arg(k));
    adjust_->addButton(option, k);
    layout->addWidget(option);
  }
  for (int k = 0; k < rs::kBiasLists; ++k) {
    auto* list = new QComboBox;
    list->setObjectName(QStringLiteral("cboBias%1").arg(k));
    for (const std::string_view text : rs::kBiasTexts[static_cast<size_t>(k)])
      list->addItem(Q(text));
    // Routes the list's focus events to eventFilter, which colours it. No change signal is
    // connected: a bias choice stays in the widget until Ok reads it.
    list->installEventFilter(this);
    biases_[static_cast<size_t>(k)] = list;
    layout->addWidget(list);
  }
  layout->addStretch(1);
  // The new mode is stored at once, and EnableBiases reads it from the table, so the store must
  // come first. Applying the mode is left to Ok.
  connect(adjust_, &QButtonGroup::idClicked, this, [this](int k) {
    s_.table.AutoAdjustMode = static_cast<int16_t>(k);
    EnableBiases();
  });
  return box;
}

QWidget* AutoPlayWindow::BuildWorking() {
  auto* box = new QGroupBox(tr("Bets &working on the come-out roll"));
  auto* layout = new QVBoxLayout(box);
  working_ = new QListWidget;
  working_->setObjectName(QStringLiteral("lstWorking"));
  working_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  working_->setMinimumHeight(160);
  layout->addWidget(working_);
  auto* row = new QHBoxLayout;
  QPushButton* yes = Button("cmdWorkingYes", tr("Yes"));
  QPushButton* no = Button("cmdWorkingNo", tr("No"));
  QPushButton* toggle = Button("cmdWorkingToggle", tr("Toggle"));
  QPushButton* all = Button("cmdWorkingAll", tr("Select All"));
  QPushButton* defaults = Button("cmdWorkingDefault", tr("Default"));
  for (QPushButton* b : {yes, no, toggle, all, defaults})
    row->addWidget(b);
  layout->addLayout(row);
  // Each command changes the engine's defaults for the selected bets and then refills the list, as
  // the row texts come from the engine.
  connect(yes, &QPushButton::clicked, this, [this] {
    rs::SetComeOutWorking(s_, SelectedBets(), true);
    FillWorking();
  });
  connect(no, &QPushButton::clicked, this, [this] {
    rs::SetComeOutWorking(s_, SelectedBets(), false);
    FillWorking();
  });
  connect(toggle, &QPushButton::clicked, this, [this] {
    rs::ToggleComeOutWorking(s_, SelectedBets());
    FillWorking();
  });
  // Only the selection changes here, so the list needs no refill.
  connect(all, &QPushButton::clicked, working_, &QListWidget::selectAll);
  connect(defaults, &QPushButton::clicked, this, [this] {
    rs::RestoreComeOutDefaults(s_);
    FillWorking();
  });
  return box;
}

void AutoPlayWindow::Load() {
  // Setting check boxes and selections below emits the same signals as a user's change; the flag
  // stays up until everything is filled.
  loading_ = true;
  const rs::AutoPlay& ap = s_.autoPlay;
  const rs::Table& t = s_.table;
  autoPlay_->setChecked(ap.AutoPlayOn);
  rolls_->setText(QString::number(ap.AutoPlayRollCount));
  // The box takes digits only, so the cast drops any fraction: 2.5 would show as 2.
  delay_->setText(QString::number(static_cast<int64_t>(ap.AutoPlayDelay)));
  for (int k = 0; k < rs::stop::kCount; ++k)
    stops_->item(k)->setSelected(ap.StopConditions[static_cast<size_t>(k)]);
  takeOdds_->setChecked(t.AutoTakeFullOdds);
  layOdds_->setChecked(t.AutoLayFullOdds);
  placeOff_->setChecked(t.PlaceOffPoint);
  restack_->setChecked(t.RestackChips);
  // button() returns null for an id outside the group, and then no option is checked.
  if (QAbstractButton* b = settle_->button(t.SettleMode)) b->setChecked(true);
  if (QAbstractButton* b = adjust_->button(t.AutoAdjustMode)) b->setChecked(true);
  // Kept for Ok, because a click overwrites the table's mode while the window is open.
  modeAtOpening_ = t.AutoAdjustMode;
  const int16_t biases[] = {t.LayBias, t.PlaceBias, t.DoOddsBias, t.DontOddsBias};
  // Keeps the index on one of the first three entries: a stored 5 shows entry 2 and a stored -1
  // shows entry 0. Ok writes the shown index back.
  for (int k = 0; k < rs::kBiasLists; ++k)
    biases_[static_cast<size_t>(k)]->setCurrentIndex(std::clamp<int>(biases[k], 0, 2));
  EnableBiases();
  FillWorking();
  ShowRollsLeft();
  loading_ = false;
}

// Runs when editing finishes, when auto-play is toggled and from Ok. An empty box counts as 0,
// which means no limit. setText does not emit editingFinished, so rewriting the box cannot call
// this again.
void AutoPlayWindow::RollsEdited() {
  if (rolls_->text().isEmpty()) rolls_->setText(QStringLiteral("0"));
  rs::SetAutoPlayRollCount(s_, BoxNumber(rolls_));
  // The box shows what was kept: a count above the bank limit is the bank limit.
  rolls_->setText(QString::number(s_.autoPlay.AutoPlayRollCount));
}

void AutoPlayWindow::DelayEdited() {
  if (delay_->text().isEmpty()) delay_->setText(QStringLiteral("0"));
  rs::SetAutoPlayDelay(s_, BoxNumber(delay_));
  delay_->setText(QString::number(static_cast<int64_t>(s_.autoPlay.AutoPlayDelay)));
}

// A snapshot of the session's counter, taken on loading and after auto-play is toggled.
void AutoPlayWindow::ShowRollsLeft() {
  rollsLeft_->setText(tr("Rolls left: %1").arg(s_.autoPlay.AutoPlayRollsLeft));
}

// The selection is read before clear() destroys the items, and restored by bet number rather than
// row, so it survives a change in the rows.
void AutoPlayWindow::FillWorking() {
  std::vector<int> selected = SelectedBets();
  working_->clear();
  for (const rs::WorkingDefaultRow& row : rs::WorkingDefaultsList(s_)) {
    // Passing the list inserts the item at once; setSelected has an effect only on an item already
    // in a list.
    auto* item = new QListWidgetItem(QString::fromStdString(row.text), working_);
    item->setData(Qt::UserRole, row.bet);
    item->setSelected(std::find(selected.begin(), selected.end(), row.bet) != selected.end());
  }
}

// Returns bet numbers in row order, or an empty vector when nothing is selected, as on the first
// fill.
std::vector<int> AutoPlayWindow::SelectedBets() const {
  std::vector<int> bets;
  for (int k = 0; k < working_->count(); ++k)
    if (working_->item(k)->isSelected()) bets.push_back(working_->item(k)->data(Qt::UserRole).toInt());
  return bets;
}

// Mode 0 adjusts nothing, so the biases are greyed out. They keep their choices, and Ok still
// stores them.
void AutoPlayWindow::EnableBiases() {
  for (QComboBox* list : biases_)
    list->setEnabled(s_.table.AutoAdjustMode > 0);
}

bool AutoPlayWindow::eventFilter(QObject* watched, QEvent* event) {
  // A bias list is yellow while it has the focus.
  if (auto* list = qobject_cast<QComboBox*>(watched)) {
    if (event->type() == QEvent::FocusIn)
      list->setStyleSheet(QStringLiteral("QComboBox { background: yellow; }"));
    if (event->type() == QEvent::FocusOut) list->setStyleSheet(QString());
  }
  // The event is only observed; the base class's answer lets it go on to the list, which still
  // handles its own focus.
  return QDialog::eventFilter(watched, event);
}

void AutoPlayWindow::Ok() {
  // Stores both numbers again, in case a box still holds text whose editing has not finished.
  RollsEdited();
  DelayEdited();
  rs::Table& t = s_.table;
  // The order must match the array in Load: list 0 is lay, 1 place, 2 do odds and 3 don't odds. A
  // mismatch would swap biases each time the window closed.
  int16_t* biases[] = {&t.LayBias, &t.PlaceBias, &t.DoOddsBias, &t.DontOddsBias};
  for (int k = 0; k < rs::kBiasLists; ++k)
    *biases[k] = static_cast<int16_t>(biases_[static_cast<size_t>(k)]->currentIndex());
  // Called after the biases are stored, so the engine sees the new ones. The table already holds
  // the clicked mode; opening at 0 and choosing 1 passes 0 here with 1 in the table.
  rs::ApplyAdjustmentMode(s_, modeAtOpening_);
  accept();
}

// Escape and the close box arrive here and keep the changes like OK. Ok ends in accept(), so it
// does not come back.
void AutoPlayWindow::reject() {
  Ok();
}

}  // namespace rs::app
