/*
 * Builds the tabbed Configuration dialog and ties its controls to the session. Most controls write
 * their setting at once, some through engine calls that may refuse the change, after which the
 * control is put back to what stands. The table maximum, the chip values and the message switches
 * are instead read when the dialog closes. The constructor builds the pages first, then fills the
 * figures that depend on them, and lowers filling_ last. Closing runs through done, which checks
 * the table limits and keeps the dialog open if they do not hold.
 */
#include "config/configure_window.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabWidget>
#include <QVBoxLayout>

#include "config/setting_names.h"
#include "config/style_picker.h"
#include "dice/generators.h"
#include "frontend/qt_frontend.h"
#include "frontend/window_placement.h"
#include "platform/help_topics.h"
#include "platform/number_format.h"
#include "platform/sound_flags.h"
#include "session.h"
#include "stats/comps.h"
#include "table/bets.h"
#include "table/message.h"

namespace rs::app {
namespace {

constexpr const char* kDigits = "[0-9]*";
constexpr const char* kDecimal = "[0-9]*\\.?[0-9]*";
constexpr const char* kSigned = "-?[0-9]*";
constexpr int kWholeBoxLength = 7;  // 9,999,999, the largest amount any of these boxes takes

QString Text(const std::string& text) {
  return QString::fromStdString(text);
}

QString Plain(double value) {
  return Text(rs::PlainNumber(value));
}

// Amounts of 0 and above in bright blue, below 0 in bright red.
void ShowSigned(QLabel* label, double value) {
  // Zero counts as not negative and is shown in blue.
  label->setText(Plain(value));
  label->setStyleSheet(value < 0 ? "color: #ff0000" : "color: #0000ff");
}

// An index outside the entries shows the first one. That changes the display alone: the session
// keeps its value until the user picks an entry.
QComboBox* AddList(const QStringList& entries, int chosen) {
  auto* list = new QComboBox;
  list->addItems(entries);
  list->setCurrentIndex(chosen >= 0 && chosen < entries.size() ? chosen : 0);
  return list;
}

}  // namespace

ConfigureWindow::ConfigureWindow(rs::Session& session, QtFrontend& frontend, QWidget* parent)
    : QDialog(parent), s_(session), frontend_(frontend), sprites_(devicePixelRatioF()) {
  setObjectName(
      QString::fromLatin1(rs::kConfigureWindow.data(), static_cast<int>(rs::kConfigureWindow.size())));
  setWindowTitle(tr("Configuration"));
  // Taken before the pages are built, because BuildChecksPage may already correct a style in the
  // session. It is handed to ApplyConfigureClose in done.
  opened_ = rs::RememberAtOpening(s_);
  tabs_ = new QTabWidget;
  tabs_->addTab(BuildChecksPage(), tr("&Checks / Dice"));
  tabs_->addTab(BuildSoundPage(), tr("&Sound"));
  tabs_->addTab(BuildBetsPage(), tr("&Bets"));
  tabs_->addTab(BuildBankrollPage(), tr("B&ankroll"));
  tabs_->addTab(BuildCompsPage(), tr("C&omps"));
  tabs_->addTab(BuildMiscPage(), tr("&Misc."));
  // A stored tab number outside the pages opens the first one. The signal is connected after this,
  // so restoring the tab does not write to the session.
  const int16_t tab = s_.windows.ActiveTab;
  tabs_->setCurrentIndex(tab >= 0 && tab < rs::config_tab::kCount ? tab : 0);
  connect(tabs_, &QTabWidget::currentChanged, this,
          [this](int index) { s_.windows.ActiveTab = static_cast<int16_t>(index); });
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close | QDialogButtonBox::Help);
  // QDialog::reject calls the virtual done, so Close and Esc both pass the limits check there and
  // can be turned down.
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(buttons, &QDialogButtonBox::helpRequested, this,
          [this] { frontend_.OpenHelp(rs::help_topic::kLimits); });
  // The layout makes the tabs and the button row children of the dialog. It has to come before the
  // findChildren loop, which would otherwise find none of their buttons.
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_);
  layout->addWidget(buttons);
  // Enter belongs to the box it is typed in (the rolls per hour, the comp percentage): no button
  // presses by default, so Enter in the ATM amount box never moves money.
  for (QPushButton* button : findChildren<QPushButton*>())
    button->setAutoDefault(false);
  // These three calls reach into controls from several pages, so they must follow the building of
  // all the tabs.
  EnableSounds();
  RefreshAtmFigures();
  RefreshComps();
  // From here on, the handlers that test this flag write to the session; until now they ignored
  // changes made while the boxes were being filled.
  filling_ = false;
}

void ConfigureWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  PlaceOverOpener(*this);
}

// The patterns also match an empty text, so a box can be left empty and the code that reads it
// must cope with that. The box owns its validator.
QLineEdit* ConfigureWindow::AddNumberBox(const QString& text, const char* pattern) {
  auto* box = new QLineEdit(text);
  box->setValidator(new QRegularExpressionValidator(QRegularExpression(QString::fromLatin1(pattern)), box));
  // The pattern is compared by address, not by its characters, so callers must pass the constants
  // above and not an equal literal. Whole numbers get 7 characters, signed ones 8 to leave room
  // for the minus, and decimals 12. A longer starting text would be cut by setMaxLength.
  box->setMaxLength(kWholeBoxLength + (pattern == kSigned ? 1 : 0));
  if (pattern == kDecimal) box->setMaxLength(12);
  box->setMaximumWidth(110);
  return box;
}

// Each button's id is its position in the captions, and that id is what the store function
// receives, so reordering the captions changes the meaning of saved settings. The page must
// already have a layout. A null store leaves it to the caller to connect the group, as the vig
// options do.
QButtonGroup* ConfigureWindow::AddOptions(QWidget* page, const QStringList& captions, int checked,
                                          void (*store)(rs::Session&, int)) {
  auto* group = new QButtonGroup(page);
  auto* box = new QWidget;
  auto* layout = new QVBoxLayout(box);
  layout->setContentsMargins(0, 0, 0, 0);
  for (int k = 0; k < captions.size(); ++k) {
    auto* option = new QRadioButton(captions[k]);
    group->addButton(option, k);
    layout->addWidget(option);
  }
  // If no button has this id, nothing is selected and the session value stays as it is.
  if (QAbstractButton* b = group->button(checked)) b->setChecked(true);
  if (store)
    connect(group, &QButtonGroup::idClicked, this, [this, store](int id) {
      if (!filling_) store(s_, id);
    });
  page->layout()->addWidget(box);
  return group;
}

QWidget* ConfigureWindow::BuildChecksPage() {
  auto* page = new QWidget;
  auto* layout = new QGridLayout(page);
  chipPicker_ = new StylePicker(StylePicker::Art::Chips, sprites_);
  // An out-of-range style is corrected in the session itself, not just in the picker, so merely
  // opening the window can change it. The dice style below is treated the same way.
  if (s_.windows.ChipStyle < 1 || s_.windows.ChipStyle > kArtStyles) s_.windows.ChipStyle = 1;
  chipPicker_->setStyle(s_.windows.ChipStyle);
  // Assigned after setStyle, so showing the stored style does not come back as a choice by the
  // user.
  chipPicker_->onStyleChanged = [this](int style) { s_.windows.ChipStyle = static_cast<int16_t>(style); };
  dicePicker_ = new StylePicker(StylePicker::Art::Dice, sprites_);
  if (s_.dice.DiceStyle < 1 || s_.dice.DiceStyle > kArtStyles) s_.dice.DiceStyle = 1;
  dicePicker_->setStyle(s_.dice.DiceStyle);
  dicePicker_->onStyleChanged = [this](int style) { s_.dice.DiceStyle = static_cast<int16_t>(style); };
  auto* chips = new QGroupBox(tr("Checks (press the row to choose)"));
  (new QVBoxLayout(chips))->addWidget(chipPicker_);
  auto* dice = new QGroupBox(tr("Dice (press the row to choose)"));
  (new QVBoxLayout(dice))->addWidget(dicePicker_);
  auto* values = new QGroupBox(tr("Chip values"));
  auto* form = new QFormLayout(values);
  for (size_t k = 0; k < chipValues_.size(); ++k) {
    // The chip values sit in BetAmount from kChipRack on, the first box at offset 0. Typing here
    // has no effect until done reads the boxes.
    chipValues_[k] =
        AddNumberBox(QString::number(s_.table.BetAmount[rs::bet::kChipRack + static_cast<int>(k)]), kDigits);
    form->addRow(tr("Chip %1:").arg(k + 1), chipValues_[k]);
  }
  layout->addWidget(chips, 0, 0, Qt::AlignTop);
  layout->addWidget(dice, 0, 1, Qt::AlignTop);
  layout->addWidget(values, 0, 2, Qt::AlignTop);
  return page;
}

// Creates the list for one kind of sound but does not place it; BuildSoundPage puts it in the
// layout and connects it. The list is still unconnected when its entry is set, so showing the
// stored choice writes nothing.
void ConfigureWindow::FillSoundList(rs::SoundKind kind) {
  const rs::SoundSettings& sound = s_.sound;
  std::vector<std::string> names;
  int16_t choice = 0;
  switch (kind) {
    case rs::SoundKind::Chip:
      names = rs::SoundListNames(sound.ChipSoundFiles);
      choice = sound.ChipSound;
      break;
    case rs::SoundKind::Dice:
      names = rs::SoundListNames(sound.DiceSoundFiles);
      choice = sound.DiceSound;
      break;
    case rs::SoundKind::Win:
      names = rs::SoundListNames(sound.WinSoundFiles);
      choice = sound.WinSound;
      break;
    case rs::SoundKind::Stack:
      names = rs::StackSetNames(sound);
      choice = sound.StackSoundSet;
      break;
  }
  // "none" takes entry 0, which moves the first sound name to entry 1. The page stores the list
  // index itself as the choice, so 0 means no sound.
  QStringList entries{tr("none")};
  for (const std::string& name : names)
    entries << Text(name);
  sounds_[static_cast<size_t>(kind)].list = AddList(entries, rs::ListIndexOfChoice(choice, names.size()));
}

QWidget* ConfigureWindow::BuildSoundPage() {
  auto* page = new QWidget;
  auto* layout = new QGridLayout(page);
  soundOff_ = new QCheckBox(tr("All sound off"));
  soundOff_->setChecked(s_.sound.SoundOff);
  autoBetSoundOff_ = new QCheckBox(tr("Auto-Bet sounds off"));
  autoBetSoundOff_->setChecked(s_.sound.AutoBetSoundOff);
  // Connected after setChecked above, because EnableSounds uses the lists and test buttons, which
  // do not exist yet at this point.
  connect(soundOff_, &QCheckBox::toggled, this, [this](bool on) {
    s_.sound.SoundOff = on;
    EnableSounds();
  });
  connect(autoBetSoundOff_, &QCheckBox::toggled, this, [this](bool on) { s_.sound.AutoBetSoundOff = on; });
  layout->addWidget(soundOff_, 0, 0, 1, 3);
  layout->addWidget(autoBetSoundOff_, 1, 0, 1, 3);
  // The captions must follow the numeric order of SoundKind, since the loop turns the row counter
  // straight into a kind.
  const std::array<QString, 4> captions = {tr("Chip sound:"), tr("Dice sound:"), tr("Win sound:"),
                                           tr("Stickman calls:")};
  for (int k = 0; k < 4; ++k) {
    const auto kind = static_cast<rs::SoundKind>(k);
    FillSoundList(kind);
    SoundControls& c = sounds_[static_cast<size_t>(k)];
    c.test = new QPushButton(tr("Test"));
    layout->addWidget(new QLabel(captions[static_cast<size_t>(k)]), k + 2, 0);
    layout->addWidget(c.list, k + 2, 1);
    layout->addWidget(c.test, k + 2, 2);
    connect(c.list, &QComboBox::currentIndexChanged, this, [this, kind](int index) {
      // Qt reports index -1 when a list has no current entry; it is stored as 0, the "none" entry.
      const auto choice = static_cast<int16_t>(std::max(index, 0));
      switch (kind) {
        case rs::SoundKind::Chip:
          s_.sound.ChipSound = choice;
          break;
        case rs::SoundKind::Dice:
          s_.sound.DiceSound = choice;
          break;
        case rs::SoundKind::Win:
          s_.sound.WinSound = choice;
          break;
        case rs::SoundKind::Stack:
          s_.sound.StackSoundSet = choice;
          break;
      }
    });
    connect(c.test, &QPushButton::clicked, this, [this, kind] {
      // The file is looked up at the click, so the test follows the latest choice. An empty name
      // plays nothing.
      const std::string file = rs::SoundToTest(s_.sound, kind);
      if (!file.empty()) frontend_.PlaySound(file, rs::sound_flags::kNoWait);
    });
  }
  layout->setRowStretch(6, 1);
  layout->setColumnStretch(3, 1);
  return page;
}

// The "All sound off" box itself stays enabled, or the sound could not be switched on again from
// here. Disabled controls keep their choices.
void ConfigureWindow::EnableSounds() {
  const bool on = !s_.sound.SoundOff;
  autoBetSoundOff_->setEnabled(on);
  for (SoundControls& c : sounds_) {
    c.list->setEnabled(on);
    c.test->setEnabled(on);
  }
}

QWidget* ConfigureWindow::BuildVigBox(rs::VigSide side) {
  const bool buy = side == rs::VigSide::Buy;
  auto* box = new QGroupBox(buy ? tr("Buy bet vig") : tr("Lay bet vig"));
  auto* form = new QFormLayout(box);
  VigControls& c = vig_[Side(side)];
  const rs::Table& t = s_.table;
  // The session holds the rate as a fraction and the box shows a percentage: 0.05 appears as 5.
  // RateFromBox reads the typed text for the way back.
  c.rate = AddNumberBox(Plain((buy ? t.BuyVigRate : t.LayVigRate) * 100), kDecimal);
  // textEdited reports typing but not changes made by code, so this handler needs no filling_
  // test. It runs at each keystroke, with half-typed numbers too.
  connect(c.rate, &QLineEdit::textEdited, this, [this, side](const QString& text) {
    rs::SetVigRate(s_.table, side, rs::RateFromBox(text.toStdString()));
  });
  form->addRow(tr("Rate (%):"), c.rate);
  c.rounding = AddList({tr("Rounded normally"), tr("Rounded down"), tr("Rounded up")},
                       buy ? t.BuyVigRounding : t.LayVigRounding);
  connect(c.rounding, &QComboBox::activated, this, [this, side](int index) { ChangeRounding(side, index); });
  form->addRow(tr("Rounding:"), c.rounding);
  auto* options = new QWidget;
  options->setLayout(new QVBoxLayout);
  options->layout()->setContentsMargins(0, 0, 0, 0);
  // Button 0 stands for charging when the bet is made, so the true setting maps to id 0. No store
  // function is passed because the engine may refuse the change, and ChangeUpFront must then reset
  // the buttons.
  c.upFront = AddOptions(options, {tr("Charged when the bet is made"), tr("Charged on a win")},
                         (buy ? t.BuyVigUpFront : t.LayVigUpFront) ? 0 : 1, nullptr);
  connect(c.upFront, &QButtonGroup::idClicked, this, [this, side](int id) { ChangeUpFront(side, id == 0); });
  form->addRow(options);
  return box;
}

// When the engine refuses, the session still holds the old rounding and the list is set back to
// it. The list is connected by activated, which setCurrentIndex does not emit, so the reset does
// not call this method again.
void ConfigureWindow::ChangeRounding(rs::VigSide side, int rounding) {
  if (rs::ChangeVigRounding(s_, side, static_cast<int16_t>(rounding))) return;
  const rs::Table& t = s_.table;
  vig_[Side(side)].rounding->setCurrentIndex(side == rs::VigSide::Buy ? t.BuyVigRounding : t.LayVigRounding);
}

void ConfigureWindow::ChangeUpFront(rs::VigSide side, bool upFront) {
  if (rs::ChangeVigUpFront(s_, side, upFront)) return;
  // Checking a button from code does not emit idClicked, so this does not start a second request.
  vig_[Side(side)].upFront->button(1)->setChecked(true);  // back to "charged on a win"
}

QWidget* ConfigureWindow::BuildBetsPage() {
  auto* page = new QWidget;
  auto* layout = new QGridLayout(page);
  const rs::Table& t = s_.table;
  auto* limits = new QGroupBox(tr("Limits and odds"));
  auto* form = new QFormLayout(limits);
  minimum_ = AddNumberBox(QString::number(t.TableMinimum), kDigits);
  // The minimum goes into the session at every change: typing 25 stores 2 and then 25. Its check
  // against the maximum waits for done.
  connect(minimum_, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (!filling_)
      s_.table.TableMinimum = rs::WholeFromBox(text.toStdString(), 0, rs::BoxMaximum("TableMinimum"));
  });
  // Has no handler on purpose of order: the value is read in done and reaches the session through
  // ApplyConfigureClose, after the limits check.
  maximum_ = AddNumberBox(QString::number(t.TableMaximum), kDigits);
  form->addRow(tr("Table minimum:"), minimum_);
  form->addRow(tr("Table maximum:"), maximum_);
  // Pointers to members let one loop build all three boxes, each handler writing to its own field.
  // The three share the upper bound looked up under the name for 4 and 10.
  const std::array<std::pair<QString, double rs::Table::*>, 3> odds = {{
      {tr("Odds on 4 and 10:"), &rs::Table::OddsMultiple4and10},
      {tr("Odds on 5 and 9:"), &rs::Table::OddsMultiple5and9},
      {tr("Odds on 6 and 8:"), &rs::Table::OddsMultiple6and8},
  }};
  for (const auto& [caption, field] : odds) {
    QLineEdit* box = AddNumberBox(Plain(t.*field), kDecimal);
    connect(box, &QLineEdit::textEdited, this, [this, field](const QString& text) {
      s_.table.*field = rs::NumberFromBox(text.toStdString(), 0, rs::BoxMaximum("OddsMultiple4and10"));
    });
    form->addRow(caption, box);
  }
  // The position in the list is the stored mode number, so new entries belong at the end.
  QComboBox* rounding = AddList({tr("Auto select"), tr("X Flat w/ Minor Push"), tr("X Flat w/ Color Push"),
                                 tr("X Flat - Single Odds"), tr("Flat - Single Odds X")},
                                t.OddsRoundingMode);
  connect(rounding, &QComboBox::activated, this,
          [this](int index) { s_.table.OddsRoundingMode = static_cast<int16_t>(index); });
  form->addRow(tr("Odds method:"), rounding);
  auto* putBets = new QCheckBox(tr("Allow put bets"));
  putBets->setChecked(t.AllowPutBets);
  connect(putBets, &QCheckBox::toggled, this, [this](bool on) { s_.table.AllowPutBets = on; });
  form->addRow(putBets);

  auto* field = new QGroupBox(tr("Field and bar"));
  field->setLayout(new QVBoxLayout);
  AddOptions(field,
             {tr("Field 2 and 12 pay 2 to 1"), tr("Field 2 pays 3 to 1"), tr("Field 12 pays 3 to 1"),
              tr("Field 2 and 12 pay 3 to 1")},
             t.FieldRule, [](rs::Session& s, int id) { s.table.FieldRule = static_cast<int16_t>(id); });
  // A stored number other than 2 is shown as 12, and the session is not touched until a button is
  // clicked.
  AddOptions(field, {tr("Bar 2 on the don't side"), tr("Bar 12 on the don't side")}, t.BarNumber == 2 ? 0 : 1,
             [](rs::Session& s, int id) { s.table.BarNumber = id == 0 ? 2 : 12; });
  layout->addWidget(limits, 0, 0, 2, 1, Qt::AlignTop);
  layout->addWidget(field, 0, 1, Qt::AlignTop);
  layout->addWidget(BuildVigBox(rs::VigSide::Buy), 1, 1, Qt::AlignTop);
  layout->addWidget(BuildVigBox(rs::VigSide::Lay), 1, 2, Qt::AlignTop);
  return page;
}

QWidget* ConfigureWindow::BuildBankrollPage() {
  auto* page = new QWidget;
  auto* layout = new QGridLayout(page);
  allowNegative_ = new QCheckBox(tr("Allow negative bankroll amounts"));
  allowNegative_->setChecked(s_.table.AllowNegativeBankroll);
  // Uses clicked and not toggled, so that setting the box back below does not run the handler
  // again. The engine returns the setting that stands, which may differ from the one asked for.
  connect(allowNegative_, &QCheckBox::clicked, this, [this](bool on) {
    const bool stands = rs::SetAllowNegativeBankroll(s_, on);
    if (stands != on) allowNegative_->setChecked(stands);
  });
  layout->addWidget(allowNegative_, 0, 0, 1, 2);

  auto* atm = new QGroupBox(tr("ATM"));
  auto* form = new QFormLayout(atm);
  const std::array<QString, 3> captions = {tr("ATM net:"), tr("Bankroll:"), tr("Won or lost:")};
  // The figures stay blank here; the constructor fills them through RefreshAtmFigures, which
  // relies on this order of captions.
  for (size_t k = 0; k < atmFigures_.size(); ++k) {
    atmFigures_[k] = new QLabel;
    form->addRow(captions[k], atmFigures_[k]);
  }
  atmAmount_ = AddNumberBox(Plain(s_.windows.AtmAmount), kDigits);
  connect(atmAmount_, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (!filling_)
      s_.windows.AtmAmount = rs::WholeFromBox(text.toStdString(), 0, rs::BoxMaximum("AtmAmount"));
  });
  form->addRow(tr("Amount:"), atmAmount_);
  atm_[0] = new QPushButton(tr("&Withdraw"));
  atm_[1] = new QPushButton(tr("&Deposit"));
  auto* row = new QHBoxLayout;
  for (int kind = 0; kind < 2; ++kind) {
    row->addWidget(atm_[static_cast<size_t>(kind)]);
    connect(atm_[static_cast<size_t>(kind)], &QPushButton::clicked, this, [this, kind] {
      // Kind 0 withdraws and 1 deposits, matching the order of the buttons. The text of the box is
      // passed as it stands, and the figures are read again afterwards because the transfer may
      // have changed them.
      rs::AtmButton(s_, kind, atmAmount_->text().toStdString());
      RefreshAtmFigures();
    });
  }
  form->addRow(row);
  layout->addWidget(atm, 1, 0, Qt::AlignTop);

  auto* newGame = new QGroupBox(tr("A new game"));
  auto* column = new QVBoxLayout(newGame);
  // The options join the group's layout first, so the beginning bankroll row added later appears
  // below them.
  AddOptions(newGame,
             {tr("Starts with the beginning bankroll"), tr("Asks for the beginning bankroll"),
              tr("Carries the bankroll forward"), tr("Carries the bankroll and the ATM forward")},
             s_.game.NewGameBankrollRule,
             [](rs::Session& s, int id) { s.game.NewGameBankrollRule = static_cast<int16_t>(id); });
  beginning_ = AddNumberBox(Plain(s_.game.BeginningBankroll), kSigned);
  // The sole whole-number box here that takes a minus: its range runs the same distance below zero
  // as above.
  connect(beginning_, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (!filling_)
      s_.game.BeginningBankroll = rs::WholeFromBox(text.toStdString(), -rs::BoxMaximum("BeginningBankroll"),
                                                   rs::BoxMaximum("BeginningBankroll"));
  });
  auto* beginningRow = new QFormLayout;
  beginningRow->addRow(tr("Beginning bankroll:"), beginning_);
  column->addLayout(beginningRow);
  layout->addWidget(newGame, 1, 1, Qt::AlignTop);
  layout->setRowStretch(2, 1);
  return page;
}

void ConfigureWindow::RefreshAtmFigures() {
  const rs::AtmFigures f = rs::CurrentAtmFigures(s_);
  ShowSigned(atmFigures_[0], f.atmNet);
  ShowSigned(atmFigures_[1], f.bankroll);
  ShowSigned(atmFigures_[2], f.net);
}

void ConfigureWindow::FillCompList() {
  compList_->clear();
  // Bets are numbered from 1, so bet 1 is in row 0. The number also travels with the item, which
  // lets RunCompCommand collect bets without working from row positions.
  for (int bet = 1; bet <= rs::kBetCount; ++bet) {
    auto* item = new QListWidgetItem(Text(rs::CompListEntry(s_, bet)), compList_);
    item->setData(Qt::UserRole, bet);
  }
}

void ConfigureWindow::RunCompCommand(rs::CompCommand command) {
  std::vector<int> bets;
  for (QListWidgetItem* item : compList_->selectedItems())
    bets.push_back(item->data(Qt::UserRole).toInt());
  rs::ApplyCompCommand(s_, bets, command);
  // The texts are rewritten in place instead of refilling the list, which would lose the
  // selection; the user can go on to apply another command to the same bets. Row + 1 is the bet
  // number, so the list must not be sorted.
  for (int row = 0; row < compList_->count(); ++row)
    compList_->item(row)->setText(Text(rs::CompListEntry(s_, row + 1)));
  RefreshComps();
}

QWidget* ConfigureWindow::BuildCompsPage() {
  auto* page = new QWidget;
  auto* layout = new QGridLayout(page);
  compList_ = new QListWidget;
  compList_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  FillCompList();
  layout->addWidget(compList_, 0, 0, 3, 1);
  auto* buttons = new QVBoxLayout;
  const std::array<QString, 4> captions = {tr("Set to &Yes"), tr("Yes, but not o&dds"), tr("Set to &No"),
                                           tr("S&wap Yes and No")};
  // The counter is cast to a CompCommand, so the captions have to keep the order of that enum.
  for (size_t k = 0; k < compButtons_.size(); ++k) {
    compButtons_[k] = new QPushButton(captions[k]);
    const auto command = static_cast<rs::CompCommand>(k);
    connect(compButtons_[k], &QPushButton::clicked, this, [this, command] { RunCompCommand(command); });
    buttons->addWidget(compButtons_[k]);
  }
  auto* clear = new QPushButton(tr("C&lear selection"));
  connect(clear, &QPushButton::clicked, compList_, &QListWidget::clearSelection);
  buttons->addWidget(clear);
  buttons->addStretch();
  layout->addLayout(buttons, 0, 1);

  auto* basis = new QGroupBox(tr("Comps figured on"));
  basis->setLayout(new QVBoxLayout);
  QButtonGroup* basisOptions = AddOptions(
      basis, {tr("Theoretical loss"), tr("Total wagered"), tr("Average bet x hours played")},
      s_.stats.CompBasis, [](rs::Session& s, int id) { s.stats.CompBasis = static_cast<int16_t>(id); });
  // AddOptions connected its store function first, and Qt runs slots in the order of connection,
  // so the new basis is already in the session when the figures are computed.
  connect(basisOptions, &QButtonGroup::idClicked, this, [this] { RefreshComps(); });
  auto* form = new QFormLayout;
  rollsPerHour_ = AddNumberBox(QString::number(s_.stats.RollsPerHour), kDigits);
  // Waits for Enter or the loss of focus, so half-typed numbers are not taken. The box then shows
  // the number TakeRollsPerHour returned, which need not be the one typed, and selects it for
  // overtyping.
  connect(rollsPerHour_, &QLineEdit::editingFinished, this, [this] {
    rollsPerHour_->setText(QString::number(rs::TakeRollsPerHour(s_, rollsPerHour_->text().toStdString())));
    RefreshComps();
    rollsPerHour_->selectAll();
  });
  compPercent_ = AddNumberBox(Plain(s_.stats.CompPercent), kDecimal);
  connect(compPercent_, &QLineEdit::editingFinished, this, [this] {
    s_.stats.CompPercent = rs::NumberFromBox(compPercent_->text().toStdString(), 0, 100);
    RefreshComps();
  });
  hoursPlayed_ = new QLabel;
  form->addRow(tr("Rolls per hour:"), rollsPerHour_);
  form->addRow(tr("Hours played:"), hoursPlayed_);
  form->addRow(tr("Comp percent:"), compPercent_);
  // These captions must match the order of the figures from FormatComps, which RefreshComps copies
  // by index.
  const std::array<QString, 6> figures = {tr("Wagered:"),          tr("Decisions:"), tr("Average bet:"),
                                          tr("Theoretical loss:"), tr("Bet-hours:"), tr("Comp value:")};
  for (size_t k = 0; k < compFigures_.size(); ++k) {
    compFigures_[k] = new QLabel;
    form->addRow(figures[k], compFigures_[k]);
  }
  layout->addWidget(basis, 1, 1);
  layout->addLayout(form, 2, 1);
  return page;
}

// Recomputes the hours and all comp figures from the session, so callers must store their change
// first. It needs the labels made by BuildCompsPage.
void ConfigureWindow::RefreshComps() {
  hoursPlayed_->setText(Text(rs::HoursPlayedText(s_)));
  const rs::CompsTexts texts = rs::FormatComps(rs::ComputeComps(s_));
  for (size_t k = 0; k < compFigures_.size(); ++k)
    compFigures_[k]->setText(Text(texts.figures[k]));
}

QWidget* ConfigureWindow::BuildMiscPage() {
  auto* page = new QWidget;
  auto* layout = new QGridLayout(page);
  auto* rng = new QGroupBox(tr("Random number generator"));
  auto* form = new QFormLayout(rng);
  QStringList generators;
  for (int16_t g = 0; g < rs::kGeneratorCount; ++g)
    generators << Text(rs::GeneratorDisplayName(g));
  // Shows the generator that ActiveGenerator reports, while RngChoice is written when the user
  // picks an entry; opening the window leaves the stored choice alone.
  generator_ = AddList(generators, rs::ActiveGenerator(s_.dice));
  connect(generator_, &QComboBox::activated, this,
          [this](int index) { s_.dice.RngChoice = static_cast<int16_t>(index); });
  form->addRow(tr("Generator:"), generator_);
  auto* reseed = new QCheckBox(tr("Reseed each game"));
  reseed->setChecked(s_.dice.ReseedEachGame);
  connect(reseed, &QCheckBox::toggled, this, [this](bool on) { s_.dice.ReseedEachGame = on; });
  form->addRow(reseed);
  auto* seeding = new QWidget;
  seeding->setLayout(new QVBoxLayout);
  seeding->layout()->setContentsMargins(0, 0, 0, 0);
  AddOptions(seeding, {tr("Seed from the clock"), tr("Ask for seed")}, s_.dice.AskForSeed ? 1 : 0,
             [](rs::Session& s, int id) { s.dice.AskForSeed = id == 1; });
  form->addRow(seeding);
  seed_ = new QPushButton(tr("S&eed"));
  lastSeed_ = new QLabel(Plain(s_.dice.LastSeed));
  // The label is read back after the call, since LastSeed holds the outcome of the seeding.
  connect(seed_, &QPushButton::clicked, this, [this] {
    rs::SeedButton(s_);
    lastSeed_->setText(Plain(s_.dice.LastSeed));
  });
  form->addRow(seed_, lastSeed_);

  auto* misc = new QGroupBox(tr("Options"));
  auto* column = new QVBoxLayout(misc);
  auto* mouse = new QCheckBox(tr("Move the mouse to the buttons"));
  mouse->setChecked(s_.windows.MouseToButtons);
  connect(mouse, &QCheckBox::toggled, this, [this](bool on) { s_.windows.MouseToButtons = on; });
  auto* colour = new QCheckBox(tr("Print amounts in colour"));
  // Ticked when either colour is set. Toggling writes both: switching off and on again gives 9 and
  // 12, whatever values were there before.
  colour->setChecked(s_.windows.PositiveColour != 0 || s_.windows.NegativeColour != 0);
  connect(colour, &QCheckBox::toggled, this, [this](bool on) {
    s_.windows.PositiveColour = on ? 9 : 0;
    s_.windows.NegativeColour = on ? 12 : 0;
  });
  column->addWidget(mouse);
  column->addWidget(colour);
  const std::array<QString, 5> switches = {tr("Rule messages"), tr("Bankroll and limit messages"),
                                           tr("Vig, press and parlay notices"), tr("Auto-Bet message lines"),
                                           tr("Lost-bet notices")};
  for (size_t k = 0; k < messageSwitches_.size(); ++k) {
    messageSwitches_[k] = new QCheckBox(switches[k]);
    // Switch k shows bit k of the flags: a value of 5, binary 00101, ticks the first and third
    // boxes. Changes are collected in done.
    messageSwitches_[k]->setChecked((s_.table.MessageFlags >> k) & 1);
    column->addWidget(messageSwitches_[k]);
  }
  auto* landing = new QGroupBox(tr("Dice landing"));
  landing->setLayout(new QVBoxLayout);
  AddOptions(landing,
             {tr("Tumble on their home spots"), tr("Tumble over the table, then go home"),
              tr("Stay until a bet is decided"), tr("Stay until the next roll")},
             s_.dice.DiceLandingRule,
             [](rs::Session& s, int id) { rs::ChooseDiceLandingRule(s, static_cast<int16_t>(id)); });
  layout->addWidget(rng, 0, 0, Qt::AlignTop);
  layout->addWidget(misc, 0, 1, 2, 1, Qt::AlignTop);
  layout->addWidget(landing, 1, 0, Qt::AlignTop);
  return page;
}

// Runs for every way of ending the dialog through QDialog, accepted or rejected. Returning without
// the call to the base method is what keeps the window open.
void ConfigureWindow::done(int result) {
  const int32_t minimum = rs::WholeFromBox(minimum_->text().toStdString(), 0, rs::BoxMaximum("TableMinimum"));
  const int32_t maximum = rs::WholeFromBox(maximum_->text().toStdString(), 0, rs::BoxMaximum("TableMaximum"));
  const rs::LimitsProblem problem = rs::CheckConfigureLimits(minimum, maximum);
  if (problem != rs::LimitsProblem::None) {
    // The page is switched before the message appears, so the limits are in view behind it.
    tabs_->setCurrentIndex(rs::config_tab::kBets);
    // With a minimum of zero the maximum box is not at issue, so the focus is left where it was.
    if (problem != rs::LimitsProblem::MinimumZero) maximum_->setFocus();
    rs::ShowMessage(s_, rs::LimitsProblemText(problem), std::string(rs::kConfigureLimitsTitle),
                    rs::help_topic::kLimits, rs::msg::kOk);
    return;
  }
  rs::ConfigureClose close;
  // The minimum is missing from this bundle because its own handler has already stored it; the
  // maximum, chip values and switches have no handler and are gathered here.
  close.maximum = maximum;
  for (size_t k = 0; k < close.chipValues.size(); ++k)
    close.chipValues[k] =
        rs::WholeFromBox(chipValues_[k]->text().toStdString(), 0, rs::BoxMaximum("ChipValues"));
  for (size_t k = 0; k < close.messageSwitches.size(); ++k)
    close.messageSwitches[k] = messageSwitches_[k]->isChecked();
  rs::ApplyConfigureClose(s_, close, opened_);
  // Set on each successful close, whether or not a setting was changed.
  s_.run.GameModified = true;
  QDialog::done(result);
}

}  // namespace rs::app
