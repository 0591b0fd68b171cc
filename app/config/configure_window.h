// The configuration window "frmConfigure": the table rules, limits, chips and dice, sounds,
// bankroll and ATM, comps and the generator, on six pages. Most controls store their setting the
// moment they change, through the engine's configuration rules; the limits, chip values and
// message switches are taken at close, once the limits pass.
#pragma once

#include <QDialog>
#include <array>

#include "art/sprites.h"
#include "config/configure.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTabWidget;

namespace rs {
struct Session;
}

namespace rs::app {

class QtFrontend;
class StylePicker;

class ConfigureWindow : public QDialog {
  Q_OBJECT

 public:
  ConfigureWindow(rs::Session& session, QtFrontend& frontend, QWidget* parent = nullptr);

  // The controls, by the setting they change, for the tests.
  QTabWidget* tabs() const { return tabs_; }
  QLineEdit* minimumBox() const { return minimum_; }
  QLineEdit* maximumBox() const { return maximum_; }
  QLineEdit* chipValueBox(int k) const { return chipValues_[static_cast<size_t>(k)]; }
  QLineEdit* atmAmountBox() const { return atmAmount_; }
  QLineEdit* beginningBankrollBox() const { return beginning_; }
  QLineEdit* rateBox(rs::VigSide side) const { return vig_[Side(side)].rate; }
  QComboBox* roundingList(rs::VigSide side) const { return vig_[Side(side)].rounding; }
  QButtonGroup* upFrontGroup(rs::VigSide side) const { return vig_[Side(side)].upFront; }
  QCheckBox* allowNegativeBox() const { return allowNegative_; }
  QPushButton* atmButton(int kind) const { return atm_[static_cast<size_t>(kind)]; }
  QLabel* atmFigure(int k) const { return atmFigures_[static_cast<size_t>(k)]; }
  QListWidget* compList() const { return compList_; }
  QPushButton* compButton(rs::CompCommand command) const {
    return compButtons_[static_cast<size_t>(command)];
  }
  QLineEdit* rollsPerHourBox() const { return rollsPerHour_; }
  QComboBox* generatorList() const { return generator_; }
  QPushButton* seedButton() const { return seed_; }
  QComboBox* soundList(rs::SoundKind kind) const { return sounds_[static_cast<size_t>(kind)].list; }
  QCheckBox* messageSwitch(int k) const { return messageSwitches_[static_cast<size_t>(k)]; }
  StylePicker* chipPicker() const { return chipPicker_; }

  // The close command: the limits are checked, and the window stays open when they fail.
  void done(int result) override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  struct VigControls {
    QLineEdit* rate = nullptr;
    QComboBox* rounding = nullptr;
    QButtonGroup* upFront = nullptr;  // id 0 up front, 1 on a win
  };
  struct SoundControls {
    QComboBox* list = nullptr;
    QPushButton* test = nullptr;
  };
  static size_t Side(rs::VigSide side) { return side == rs::VigSide::Buy ? 0 : 1; }

  QWidget* BuildChecksPage();
  QWidget* BuildSoundPage();
  QWidget* BuildBetsPage();
  QWidget* BuildVigBox(rs::VigSide side);
  QWidget* BuildBankrollPage();
  QWidget* BuildCompsPage();
  QWidget* BuildMiscPage();
  QButtonGroup* AddOptions(QWidget* page, const QStringList& captions, int checked,
                           void (*store)(rs::Session&, int));
  QLineEdit* AddNumberBox(const QString& text, const char* pattern);
  void FillSoundList(rs::SoundKind kind);
  void EnableSounds();
  void RefreshAtmFigures();
  void RefreshComps();
  void FillCompList();
  void RunCompCommand(rs::CompCommand command);
  void ChangeRounding(rs::VigSide side, int rounding);
  void ChangeUpFront(rs::VigSide side, bool upFront);

  rs::Session& s_;
  QtFrontend& frontend_;
  Sprites sprites_;
  rs::ConfigureOpened opened_;
  QTabWidget* tabs_ = nullptr;
  StylePicker* chipPicker_ = nullptr;
  StylePicker* dicePicker_ = nullptr;
  std::array<QLineEdit*, 5> chipValues_{};
  QCheckBox* soundOff_ = nullptr;
  QCheckBox* autoBetSoundOff_ = nullptr;
  std::array<SoundControls, 4> sounds_{};
  QLineEdit* minimum_ = nullptr;
  QLineEdit* maximum_ = nullptr;
  std::array<VigControls, 2> vig_{};
  QCheckBox* allowNegative_ = nullptr;
  QLineEdit* atmAmount_ = nullptr;
  QLineEdit* beginning_ = nullptr;
  std::array<QPushButton*, 2> atm_{};
  std::array<QLabel*, 3> atmFigures_{};
  QListWidget* compList_ = nullptr;
  std::array<QPushButton*, 4> compButtons_{};
  QLineEdit* rollsPerHour_ = nullptr;
  QLineEdit* compPercent_ = nullptr;
  QLabel* hoursPlayed_ = nullptr;
  std::array<QLabel*, 6> compFigures_{};
  QComboBox* generator_ = nullptr;
  QPushButton* seed_ = nullptr;
  QLabel* lastSeed_ = nullptr;
  std::array<QCheckBox*, 5> messageSwitches_{};
  bool filling_ = true;  // controls being filled from the settings store nothing
};

}  // namespace rs::app
