// The Auto-Play window "frmAutoPlay": continuous rolling with its roll count, delay and stop list,
// the automatic full odds, the handling of winning bets, the automatic adjustment of amounts with
// its four biases, the place-bets-off and redraw boxes, and the come-out working defaults. The
// options are the engine's; the window shows them and forwards each change.
#pragma once

#include <QDialog>
#include <array>

#include "automation/auto_play_options.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;

namespace rs {
struct Session;
}

namespace rs::app {

class AutoPlayWindow : public QDialog {
  Q_OBJECT

 public:
  AutoPlayWindow(rs::Session& session, QWidget* parent = nullptr);

  QCheckBox* autoPlayBox() const { return autoPlay_; }
  QLineEdit* rollsBox() const { return rolls_; }
  QLineEdit* delayBox() const { return delay_; }
  QLabel* rollsLeftLabel() const { return rollsLeft_; }
  QListWidget* stopList() const { return stops_; }
  QListWidget* workingList() const { return working_; }
  QComboBox* biasList(int k) const { return biases_[static_cast<size_t>(k)]; }
  QButtonGroup* adjustOptions() const { return adjust_; }
  QButtonGroup* settleOptions() const { return settle_; }

  // OK, also the close box: the biases are stored and a new adjustment mode is applied.
  void Ok();

 protected:
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* BuildRolling();
  QWidget* BuildOdds();
  QWidget* BuildSettle();
  QWidget* BuildAdjust();
  QWidget* BuildWorking();
  void Load();
  void RollsEdited();
  void DelayEdited();
  void ShowRollsLeft();
  void FillWorking();
  std::vector<int> SelectedBets() const;
  void EnableBiases();

  rs::Session& s_;
  bool loading_ = false;
  int16_t modeAtOpening_ = 0;
  QCheckBox* autoPlay_ = nullptr;
  QLineEdit* rolls_ = nullptr;
  QLineEdit* delay_ = nullptr;
  QLabel* rollsLeft_ = nullptr;
  QListWidget* stops_ = nullptr;
  QCheckBox* takeOdds_ = nullptr;
  QCheckBox* layOdds_ = nullptr;
  QCheckBox* placeOff_ = nullptr;
  QCheckBox* restack_ = nullptr;
  QButtonGroup* settle_ = nullptr;
  QButtonGroup* adjust_ = nullptr;
  std::array<QComboBox*, rs::kBiasLists> biases_{};
  QListWidget* working_ = nullptr;
};

}  // namespace rs::app
