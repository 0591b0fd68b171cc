// The builder half of the Auto-Bet window: the pick lists with their separator rows and the small
// input boxes that each choice shows or hides, for start conditions, conditions, start actions,
// actions and labels. A Log button hands the line the engine built from the choices to the window,
// which then waits for the player to click where it goes.
#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "automation/builders.h"
#include "automation/lines.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace rs {
struct Session;
}

namespace rs::app {

class LineBuilders : public QWidget {
  Q_OBJECT

 public:
  LineBuilders(rs::Session& session, QWidget* parent);

  // A line built by one of the Log buttons.
  std::function<void(const rs::AutoBetLine& line)> onLogged;
  // The wave-file box's browse button: the chosen path, or nothing when cancelled.
  std::function<std::string()> chooseWaveFile;

  // The choices of a line loaded back into the builders (a double-click in the list).
  void Load(const rs::LineChoices& choices);
  // The labels the "Go to" list offers.
  void SetLabels(const std::vector<std::string>& labels);
  // Placing mode: the inputs are put away until the line has its place.
  void SetPlacing(bool placing);

  rs::ConditionChoice ConditionChoice() const;
  rs::ActionChoice ActionChoice() const;

 private:
  QWidget* BuildStartConditionRow();
  QWidget* BuildConditionRows();
  QWidget* BuildStartActionRow();
  QWidget* BuildActionRows();
  QWidget* BuildLabelRow();
  void SubjectChosen();
  void ComparisonChosen();
  void SecondSubjectChosen();
  void ActionChosen();
  void SourceChosen();
  void TargetChosen();
  void ShowValueUnit();
  void Log(std::optional<rs::AutoBetLine> line);
  void LogLabel();

  rs::Session& s_;
  QStackedWidget* pages_ = nullptr;
  QWidget* inputs_ = nullptr;
  QLabel* placingHint_ = nullptr;
  QComboBox* startCondition_ = nullptr;
  QComboBox* subject_ = nullptr;
  QLineEdit* subjectNumber_ = nullptr;
  QLabel* subjectUnit_ = nullptr;
  QLineEdit* flagName_ = nullptr;
  QComboBox* truth_ = nullptr;
  QComboBox* comparison_ = nullptr;
  QLineEdit* value_ = nullptr;
  QLabel* valueUnit_ = nullptr;
  QComboBox* second_ = nullptr;
  QLineEdit* secondNumber_ = nullptr;
  QLabel* secondUnit_ = nullptr;
  QComboBox* startAction_ = nullptr;
  QComboBox* action_ = nullptr;
  QComboBox* goToLabel_ = nullptr;
  QLineEdit* actionFlag_ = nullptr;
  QComboBox* actionTruth_ = nullptr;
  QLineEdit* amount_ = nullptr;
  QLabel* ofCaption_ = nullptr;
  QComboBox* source_ = nullptr;
  QLineEdit* sourceNumber_ = nullptr;
  QLabel* sourceUnit_ = nullptr;
  QLineEdit* stackNumber_ = nullptr;
  QLabel* targetCaption_ = nullptr;
  QLineEdit* message_ = nullptr;
  QPushButton* browseWave_ = nullptr;
  QComboBox* target_ = nullptr;
  QLineEdit* targetNumber_ = nullptr;
  QLineEdit* label_ = nullptr;
};

}  // namespace rs::app
