/*
 * Turns choices made in combo boxes and text boxes into auto-bet lines, with one builder each for
 * start conditions, conditions, start actions, actions, and labels or comments. A choice runs a
 * chain of handlers that refill the dependent lists and show the inputs it needs: subject,
 * comparison, second subject; or action, then source and target. A Log button gathers the inputs,
 * has the engine build the line and passes a successful result to onLogged. Load() goes the other
 * way and fills the inputs from an existing line.
 */
#include "automation/line_builders.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include "automation/codes.h"
#include "platform/names.h"
#include "platform/number_format.h"
#include "platform/number_parse.h"
#include "session.h"

namespace rs::app {
namespace {

// These words are shown in place of 0. The validator patterns of the boxes spell them out again,
// so a change here must be made there too.
constexpr std::string_view kAll = "all";
constexpr std::string_view kEach = "each";
constexpr std::string_view kAverageUnit = "roll average )";

QString Q(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

// Both tests are needed: a row with code 0 but ordinary text stays choosable.
bool IsSeparator(const rs::CodeText& row) {
  return row.code == 0 && row.text.starts_with("---");
}

// The rows of a pick list, separator rows shown but not choosable.
void Fill(QComboBox* box, const std::vector<rs::CodeText>& rows) {
  // Without the block, clearing and adding would run the connected handlers on a half-filled list.
  // The price is that no handler hears of the new choice, so callers must run the dependent step
  // themselves.
  const QSignalBlocker block(box);
  box->clear();
  // The cast works because a QComboBox has a QStandardItemModel unless it is given another model.
  auto* model = qobject_cast<QStandardItemModel*>(box->model());
  for (const rs::CodeText& row : rows) {
    box->addItem(Q(row.text), row.code);
    if (IsSeparator(row)) model->item(box->count() - 1)->setFlags(Qt::NoItemFlags);
  }
  // The first row becomes the choice, but a leading separator or an empty list leaves none, which
  // Code() reports as -1.
  box->setCurrentIndex(rows.empty() || IsSeparator(rows.front()) ? -1 : 0);
}

template <size_t N>
std::vector<rs::CodeText> Rows(const std::array<rs::CodeText, N>& list) {
  return {list.begin(), list.end()};
}

int32_t Code(const QComboBox* box) {
  return box->currentIndex() < 0 ? -1 : box->currentData().toInt();
}

// Chooses the row by its code. If the code is missing, the present choice stays without notice.
// The enabled test keeps code 0 from landing on a separator, which has that code too. Signals are
// not blocked here, so a real change of row runs the connected handler.
void Select(QComboBox* box, int32_t code) {
  for (int i = 0; i < box->count(); ++i) {
    auto* model = qobject_cast<QStandardItemModel*>(box->model());
    if (box->itemData(i).toInt() == code && model->item(i)->isEnabled()) {
      box->setCurrentIndex(i);
      return;
    }
  }
}

QComboBox* Combo(const char* name, int minimumChars) {
  auto* box = new QComboBox;
  box->setObjectName(QString::fromLatin1(name));
  box->setMaxVisibleItems(20);
  box->setMinimumContentsLength(minimumChars);
  // The width comes from minimumChars and not from the items, so refilling a list does not shift
  // the inputs beside it.
  box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  return box;
}

QLineEdit* Box(const char* name, const QString& pattern, int width) {
  auto* box = new QLineEdit;
  box->setObjectName(QString::fromLatin1(name));
  // The validator is a child of the box and is deleted with it.
  box->setValidator(new QRegularExpressionValidator(QRegularExpression(pattern), box));
  // A width of 0 or less leaves the size to the layout.
  if (width > 0) box->setFixedWidth(width);
  return box;
}

QLineEdit* NumberBox(const char* name) {
  // At most two digits, so 0 to 99.
  return Box(name, QStringLiteral("\\d{0,2}"), 34);
}

QLineEdit* AmountBox(const char* name) {
  // An optional minus sign, up to nine digits and up to six decimals, as in -1250.5. Every part
  // may be absent, so the box can also be empty.
  return Box(name, QStringLiteral("-?\\d{0,9}(\\.\\d{0,6})?"), 80);
}

QLabel* Caption(const char* name) {
  auto* label = new QLabel;
  label->setObjectName(QString::fromLatin1(name));
  return label;
}

QPushButton* LogButton(const char* name) {
  auto* button = new QPushButton(QObject::tr("Log"));
  button->setObjectName(QString::fromLatin1(name));
  button->setAutoDefault(false);
  return button;
}

// A row of a builder's inputs; its Log button, when it has one, ends the row at the right edge, so
// that the Log buttons stand in one column.
QHBoxLayout* Row(std::initializer_list<QWidget*> widgets, QWidget* log = nullptr) {
  auto* row = new QHBoxLayout;
  row->setContentsMargins(0, 0, 0, 0);
  for (QWidget* w : widgets)
    row->addWidget(w);
  row->addStretch(1);
  if (log) row->addWidget(log);
  return row;
}

// Boxes showing "all" or "each" are read through here too. Handlers that rewrite a box from its
// own number keep the word only because it reads as 0.
double Number(const QLineEdit* box) {
  return rs::ValueOfText(box->text().toStdString());
}

// "all" (the whole game) or a roll count, as the average's number box shows it.
void ShowRollCount(QLineEdit* box, int rolls) {
  box->setText(rolls == 0 ? Q(kAll) : QString::number(rolls));
}

// A number box shown empty reads as 0, so it says so.
void ShowNumberBox(QLineEdit* box, bool shown) {
  box->setVisible(shown);
  if (shown && box->text().isEmpty()) box->setText(QStringLiteral("0"));
}

// Zero appears as "each" only for comparisons where the engine gives it that meaning; for the
// others it appears as a plain number.
void ShowValue(QLineEdit* box, int32_t comparison, double value) {
  if (value == 0 && rs::ZeroMeansEach(comparison))
    box->setText(Q(kEach));
  else
    box->setText(QString::fromStdString(rs::PlainNumber(value)));
}

}  // namespace

LineBuilders::LineBuilders(rs::Session& session, QWidget* parent) : QWidget(parent), s_(session) {
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(0, 0, 0, 0);
  inputs_ = new QWidget;
  auto* rows = new QVBoxLayout(inputs_);
  rows->setContentsMargins(0, 0, 0, 0);
  rows->setSpacing(3);
  rows->addWidget(BuildStartConditionRow());
  rows->addWidget(BuildConditionRows());
  rows->addWidget(BuildStartActionRow());
  rows->addWidget(BuildActionRows());
  rows->addWidget(BuildLabelRow());
  placingHint_ =
      new QLabel(tr("Click in the list where the new line goes (below the last line to add it at "
                    "the end)."));
  placingHint_->setObjectName(QStringLiteral("lblPlacing"));
  placingHint_->setStyleSheet(QStringLiteral("color: #000080; font-weight: bold;"));
  placingHint_->setAlignment(Qt::AlignCenter);
  // The hint takes the inputs' place while a line waits for its place, so nothing below moves.
  pages_ = new QStackedWidget;
  pages_->addWidget(inputs_);
  pages_->addWidget(placingHint_);
  outer->addWidget(pages_);
  // Fill() blocks signals, so no handler has run yet and the dependent lists are still empty.
  // These two calls fill them and set what is visible. They touch widgets from several rows, so
  // they must follow all the Build calls.
  SubjectChosen();
  ActionChosen();
}

QWidget* LineBuilders::BuildStartConditionRow() {
  auto* w = new QWidget;
  startCondition_ = Combo("cboStartCondition", 14);
  Fill(startCondition_, Rows(rs::kStartConditions));
  QPushButton* log = LogButton("cmdLogStartCondition");
  connect(log, &QPushButton::clicked, this,
          [this] { Log(rs::BuildStartLine(static_cast<int16_t>(Code(startCondition_)))); });
  auto* title = new QLabel(tr("Start condition:"));
  title->setMinimumWidth(100);
  w->setLayout(Row({title, startCondition_}, log));
  return w;
}

QWidget* LineBuilders::BuildConditionRows() {
  auto* w = new QWidget;
  auto* grid = new QVBoxLayout(w);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(2);
  subject_ = Combo("cboSubject", 28);
  Fill(subject_, rs::ConditionSubjectList());
  subjectNumber_ = Box("txtSubjectNumber", QStringLiteral("\\d{0,3}|all"), 40);
  subjectUnit_ = Caption("lblSubjectUnit");
  flagName_ = Box("txtFlagName", QStringLiteral(".{0,80}"), 120);
  // This list and the comparison list stay empty here, because their rows depend on the subject;
  // SubjectChosen() fills them.
  truth_ = Combo("cboTruth", 8);
  comparison_ = Combo("cboComparison", 22);
  value_ = Box("txtValue", QStringLiteral("-?\\d{0,9}(\\.\\d{0,6})?|each"), 80);
  valueUnit_ = Caption("lblValueUnit");
  second_ = Combo("cboSecondSubject", 22);
  Fill(second_, rs::SecondSubjectList());
  secondNumber_ = Box("txtSecondNumber", QStringLiteral("\\d{0,3}|all"), 40);
  secondUnit_ = Caption("lblSecondUnit");
  QPushButton* log = LogButton("cmdLogCondition");
  auto* title = new QLabel(tr("Condition:"));
  title->setMinimumWidth(100);
  auto* indent = new QLabel;
  indent->setMinimumWidth(100);
  grid->addLayout(Row({title, subject_, subjectNumber_, subjectUnit_, flagName_, truth_}, log));
  grid->addLayout(Row({indent, comparison_, value_, valueUnit_, second_, secondNumber_, secondUnit_}));
  connect(subject_, &QComboBox::currentIndexChanged, this, [this] { SubjectChosen(); });
  connect(comparison_, &QComboBox::currentIndexChanged, this, [this] { ComparisonChosen(); });
  connect(second_, &QComboBox::currentIndexChanged, this, [this] { SecondSubjectChosen(); });
  // textEdited comes only from typing, not from setText(), so code that sets the value has to
  // refresh the unit itself.
  connect(value_, &QLineEdit::textEdited, this, [this] { ShowValueUnit(); });
  // On leaving the box the text is rewritten in its standard form, so a typed 0 turns into "each"
  // where the comparison allows it.
  connect(value_, &QLineEdit::editingFinished, this,
          [this] { ShowValue(value_, Code(comparison_), Number(value_)); });
  // One handler serves both boxes and asks the combo box that belongs to the box being left. For a
  // bankroll average, a typed 0 becomes "all"; a stack number is left as typed.
  for (QLineEdit* rolls : {subjectNumber_, secondNumber_})
    connect(rolls, &QLineEdit::editingFinished, this, [this, rolls] {
      const bool average =
          (rolls == subjectNumber_ ? Code(subject_) : Code(second_)) == rs::subject::kBankrollAverage;
      if (average) ShowRollCount(rolls, static_cast<int>(Number(rolls)));
    });
  connect(log, &QPushButton::clicked, this, [this] { Log(rs::BuildCondition(s_, ConditionChoice())); });
  return w;
}

QWidget* LineBuilders::BuildStartActionRow() {
  auto* w = new QWidget;
  startAction_ = Combo("cboStartAction", 14);
  Fill(startAction_, Rows(rs::kStartActions));
  QPushButton* log = LogButton("cmdLogStartAction");
  connect(log, &QPushButton::clicked, this,
          [this] { Log(rs::BuildStartLine(static_cast<int16_t>(Code(startAction_)))); });
  auto* title = new QLabel(tr("Start action:"));
  title->setMinimumWidth(100);
  w->setLayout(Row({title, startAction_}, log));
  return w;
}

// Creates the inputs of all actions at once in two rows; ActionChosen() then shows those that the
// chosen action uses.
QWidget* LineBuilders::BuildActionRows() {
  auto* w = new QWidget;
  auto* grid = new QVBoxLayout(w);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(2);
  action_ = Combo("cboAction", 28);
  std::vector<rs::CodeText> actions;
  for (const rs::ActionCode& a : rs::kActions)
    actions.push_back({a.code, a.text});
  Fill(action_, actions);
  goToLabel_ = Combo("cboGoToLabel", 14);
  actionFlag_ = Box("txtActionFlag", QStringLiteral(".{0,80}"), 120);
  actionTruth_ = Combo("cboActionTruth", 8);
  // True must stay the first row: ActionChoice() and Load() go by the index, not by the code.
  Fill(actionTruth_, {{-1, rs::kToTrue}, {1, rs::kToFalse}});
  amount_ = AmountBox("txtAmount");
  ofCaption_ = Caption("lblOf");
  source_ = Combo("cboSource", 18);
  Fill(source_, rs::SourceList());
  sourceNumber_ = Box("txtSourceNumber", QStringLiteral("\\d{0,3}|all"), 40);
  sourceUnit_ = Caption("lblSourceUnit");
  stackNumber_ = NumberBox("txtStackNumber");
  targetCaption_ = Caption("lblTargetCaption");
  message_ = Box("txtMessage", QStringLiteral(".{0,80}"), 220);
  browseWave_ = new QPushButton(tr("Browse..."));
  browseWave_->setObjectName(QStringLiteral("cmdBrowseWave"));
  browseWave_->setAutoDefault(false);
  target_ = Combo("cboTarget", 18);
  targetNumber_ = NumberBox("txtTargetNumber");
  QPushButton* log = LogButton("cmdLogAction");
  auto* title = new QLabel(tr("Action:"));
  title->setMinimumWidth(100);
  auto* indent = new QLabel;
  indent->setMinimumWidth(100);
  grid->addLayout(Row({title, action_, goToLabel_, actionFlag_, actionTruth_, amount_, ofCaption_, source_,
                       sourceNumber_, sourceUnit_},
                      log));
  grid->addLayout(Row({indent, stackNumber_, targetCaption_, message_, browseWave_, target_, targetNumber_}));
  connect(action_, &QComboBox::currentIndexChanged, this, [this] { ActionChosen(); });
  connect(source_, &QComboBox::currentIndexChanged, this, [this] { SourceChosen(); });
  connect(target_, &QComboBox::currentIndexChanged, this, [this] { TargetChosen(); });
  connect(sourceNumber_, &QLineEdit::editingFinished, this, [this] {
    if (Code(source_) == rs::subject::kBankrollAverage)
      ShowRollCount(sourceNumber_, static_cast<int>(Number(sourceNumber_)));
  });
  connect(browseWave_, &QPushButton::clicked, this, [this] {
    // Without a chooser the button does nothing, and an empty path keeps the present text. The
    // path goes into the message box, which serves as the file name when the action plays a sound.
    if (!chooseWaveFile) return;
    const std::string path = chooseWaveFile();
    if (!path.empty()) message_->setText(QString::fromStdString(path));
  });
  connect(log, &QPushButton::clicked, this, [this] { Log(rs::BuildAction(s_, ActionChoice())); });
  return w;
}

QWidget* LineBuilders::BuildLabelRow() {
  auto* w = new QWidget;
  label_ = Box("txtLabel", QStringLiteral(".{0,80}"), 220);
  QPushButton* log = LogButton("cmdLogLabel");
  connect(log, &QPushButton::clicked, this, [this] { LogLabel(); });
  auto* title = new QLabel(tr("Label or 'comment:"));
  title->setMinimumWidth(100);
  w->setLayout(Row({title, label_}, log));
  return w;
}

// Shows the inputs that suit the subject and refills the truth and comparison lists, then passes
// control down the chain.
void LineBuilders::SubjectChosen() {
  const int32_t code = Code(subject_);
  const rs::SubjectInput input = rs::InputOfSubject(code);
  ShowNumberBox(subjectNumber_,
                input == rs::SubjectInput::RollCount || input == rs::SubjectInput::StackNumber);
  // Stack numbers have two digits, roll counts three. setMaxLength() cuts a longer text at once,
  // so 120 rolls turns into stack 12.
  subjectNumber_->setMaxLength(input == rs::SubjectInput::StackNumber ? 2 : 3);
  subjectUnit_->setText(input == rs::SubjectInput::RollCount ? Q(kAverageUnit) : QString());
  subjectUnit_->setVisible(input == rs::SubjectInput::RollCount);
  // Must follow ShowNumberBox(), which puts 0 into an empty box; here that 0 becomes "all".
  if (input == rs::SubjectInput::RollCount)
    ShowRollCount(subjectNumber_, static_cast<int>(Number(subjectNumber_)));
  flagName_->setVisible(input == rs::SubjectInput::FlagAndTruth);
  const bool truth = input == rs::SubjectInput::FlagAndTruth || input == rs::SubjectInput::Truth ||
                     input == rs::SubjectInput::TruthPlural;
  truth_->setVisible(truth);
  if (truth) {
    const bool plural = input == rs::SubjectInput::TruthPlural;
    // Refilling goes back to the first row, so the index is kept: "is False" becomes "are False"
    // and not "are True". The very first time the list is empty and its index of -1 is raised to
    // 0.
    const int kept = std::max(0, truth_->currentIndex());
    Fill(truth_, {{-1, plural ? "are True" : "is True"}, {1, plural ? "are False" : "is False"}});
    truth_->setCurrentIndex(kept);
  }
  // Taken before the refill clears the list. The comparison is found again by its code, since its
  // position can differ from subject to subject; if the new list lacks it, the choice made by
  // Fill() stands.
  const int32_t kept = Code(comparison_);
  Fill(comparison_, rs::ComparisonList(code));
  comparison_->setVisible(comparison_->count() > 0);
  Select(comparison_, kept);
  // Called directly because Fill() is silent and Select() signals only when the row changes. If it
  // did signal, this second run gives the same result.
  ComparisonChosen();
}

// A comparison needs a second subject, a typed value, or neither when it compares point numbers.
// An empty list or a code that is not positive counts as no comparison and hides all of these
// inputs.
void LineBuilders::ComparisonChosen() {
  const int32_t code = comparison_->count() > 0 ? Code(comparison_) : 0;
  const bool hasComparison = comparison_->count() > 0 && code > 0;
  const bool withSubject = hasComparison && rs::ComparesWithSubject(code);
  const bool withValue = hasComparison && !withSubject && !rs::ComparesPointNumbers(code);
  value_->setVisible(withValue);
  valueUnit_->setVisible(withValue);
  second_->setVisible(withSubject);
  // Only an empty box is given a value, so what was typed survives a change of comparison.
  if (withValue && value_->text().isEmpty()) ShowValue(value_, code, 0);
  ShowValueUnit();
  SecondSubjectChosen();
}

void LineBuilders::SecondSubjectChosen() {
  const int32_t code = Code(second_);
  // Worked out again from the comparison, because this also runs on its own when the second
  // subject changes. While the second subject is hidden, its number box and unit are hidden too.
  const bool shown = comparison_->count() > 0 && rs::ComparesWithSubject(Code(comparison_));
  const bool stack = shown && rs::IsStackOperand(code);
  const bool average = shown && code == rs::subject::kBankrollAverage;
  ShowNumberBox(secondNumber_, stack || average);
  secondNumber_->setMaxLength(stack ? 2 : 3);
  secondUnit_->setVisible(average);
  secondUnit_->setText(Q(kAverageUnit));
  if (average) ShowRollCount(secondNumber_, static_cast<int>(Number(secondNumber_)));
}

// The unit depends on both the comparison and the number, so this has to run after a change of
// either.
void LineBuilders::ShowValueUnit() {
  const rs::ValueParts parts = rs::ComparisonValue(Code(comparison_), Number(value_));
  valueUnit_->setText(Q(parts.unit));
}

// The action's input bits decide what is shown. Without a known action the bits are 0 and the
// captions empty, which hides everything that depends on them.
void LineBuilders::ActionChosen() {
  const rs::ActionCode* a = rs::FindAction(Code(action_));
  const uint16_t in = a ? a->inputs : 0;
  const rs::ActionWords words = a ? rs::ActionWordsOf(*a) : rs::ActionWords{};
  goToLabel_->setVisible(in & rs::action_input::kLabel);
  actionFlag_->setVisible(in & rs::action_input::kFlagName);
  actionTruth_->setVisible(in & rs::action_input::kTruth);
  amount_->setVisible(in & rs::action_input::kAmount);
  ofCaption_->setText(Q(rs::TrimBlanks(words.ofCaption)));
  ofCaption_->setVisible(!words.ofCaption.empty());
  source_->setVisible(in & rs::action_input::kSource);
  ShowNumberBox(stackNumber_, in & rs::action_input::kStackName);
  targetCaption_->setText(Q(words.targetCaption));
  targetCaption_->setVisible(!words.targetCaption.empty());
  // One box serves both as the message and as the name of a stack, so either bit shows it.
  message_->setVisible(in & (rs::action_input::kMessage | rs::action_input::kStackName));
  browseWave_->setVisible(a && a->code == rs::action::kPlaySound);
  // The targets differ between actions, so the list is refilled and the earlier target looked up
  // again by its code.
  const int32_t keptTarget = Code(target_);
  Fill(target_, rs::TargetList(a ? a->code : 0));
  Select(target_, keptTarget);
  target_->setVisible(in & rs::action_input::kTarget);
  // Both are needed here: the source box may have to appear or vanish though its choice is the
  // same, and the refilled target list sent no signal.
  SourceChosen();
  TargetChosen();
}

void LineBuilders::SourceChosen() {
  const int32_t code = Code(source_);
  const rs::ActionCode* a = rs::FindAction(Code(action_));
  // The source keeps its choice while hidden, so the action's bit is tested before the code is
  // given any weight.
  const bool shown = a && (a->inputs & rs::action_input::kSource);
  const bool stack = shown && rs::IsStackOperand(code);
  const bool average = shown && code == rs::subject::kBankrollAverage;
  ShowNumberBox(sourceNumber_, stack || average);
  sourceNumber_->setMaxLength(stack ? 2 : 3);
  sourceUnit_->setText(Q(kAverageUnit));
  sourceUnit_->setVisible(average);
  if (average) ShowRollCount(sourceNumber_, static_cast<int>(Number(sourceNumber_)));
}

void LineBuilders::TargetChosen() {
  const rs::ActionCode* a = rs::FindAction(Code(action_));
  // Auto-handling of winnings gets no number box, even when the code of its target reads as a
  // stack.
  const bool stackTarget = a && (a->inputs & rs::action_input::kTarget) &&
                           a->code != rs::action::kAutoHandleWinnings && rs::IsStackOperand(Code(target_));
  ShowNumberBox(targetNumber_, stackTarget);
}

// Reads hidden inputs as well, so a field that the chosen subject does not show can carry a value
// left over from an earlier choice.
rs::ConditionChoice LineBuilders::ConditionChoice() const {
  rs::ConditionChoice c;
  c.subject = Code(subject_);
  c.number = static_cast<int32_t>(Number(subjectNumber_));
  c.flagName = flagName_->text().toStdString();
  // Read by index: the first row is true, and so is an empty list with its index of -1.
  c.truth = truth_->currentIndex() <= 0;
  // A subject without comparisons gives 0 here, not the -1 that Code() returns for an empty list.
  c.comparison = comparison_->count() > 0 ? Code(comparison_) : 0;
  c.value = Number(value_);
  c.secondSubject = Code(second_);
  c.secondNumber = static_cast<int32_t>(Number(secondNumber_));
  return c;
}

rs::ActionChoice LineBuilders::ActionChoice() const {
  rs::ActionChoice c;
  c.action = Code(action_);
  c.amount = Number(amount_);
  c.source = Code(source_);
  c.sourceNumber = static_cast<int32_t>(Number(sourceNumber_));
  c.target = Code(target_);
  const rs::ActionCode* a = rs::FindAction(c.action);
  const uint16_t in = a ? a->inputs : 0;
  // Actions that name a stack have their own number box; the others use the one beside the target.
  // Both end up in the same field.
  c.targetNumber =
      static_cast<int32_t>(Number(in & rs::action_input::kStackName ? stackNumber_ : targetNumber_));
  // The text field is shared by the label, the flag name and the message. If an action had several
  // of these bits, the last one tested would win.
  if (in & rs::action_input::kLabel) c.text = goToLabel_->currentText().toStdString();
  if (in & rs::action_input::kFlagName) c.text = actionFlag_->text().toStdString();
  if (in & (rs::action_input::kMessage | rs::action_input::kStackName))
    c.text = message_->text().toStdString();
  c.truth = actionTruth_->currentIndex() <= 0;
  return c;
}

// An empty line means that the engine built none, and then nothing is reported.
void LineBuilders::Log(std::optional<rs::AutoBetLine> line) {
  if (line && onLogged) onLogged(*line);
}

void LineBuilders::LogLabel() {
  // The name must fit its box: it is cut from the end until it does.
  const QFontMetrics metrics(label_->font());
  // The 8 pixels allow for the frame and margins of the box: at a width of 220 there is room for
  // 212.
  const int room = label_->width() - 8;
  const QString typed = label_->text().trimmed();
  int fits = static_cast<int>(typed.size());
  while (fits > 0 && metrics.horizontalAdvance(typed.left(fits)) > room)
    --fits;
  // The text is passed whole, together with the number of characters that fit. That number is at
  // least 1, even for an empty text.
  Log(rs::BuildLabel(s_, s_.autoBet, typed.toStdString(), static_cast<size_t>(std::max(fits, 1))));
}

// Replaces the label list but keeps the chosen name if it is still there. Otherwise the first
// label is chosen, or none when the list is empty. No handler is connected to this box, so signals
// need no blocking.
void LineBuilders::SetLabels(const std::vector<std::string>& labels) {
  const QString kept = goToLabel_->currentText();
  goToLabel_->clear();
  for (const std::string& name : labels)
    goToLabel_->addItem(QString::fromStdString(name));
  const int at = goToLabel_->findText(kept);
  if (at >= 0) goToLabel_->setCurrentIndex(at);
}

// Only the visible page changes; the inputs keep their contents while the line waits for its
// place.
void LineBuilders::SetPlacing(bool placing) {
  pages_->setCurrentWidget(placing ? static_cast<QWidget*>(placingHint_) : inputs_);
}

// Fills only the builder that matches the kind of the line; the other builders keep what they had.
void LineBuilders::Load(const rs::LineChoices& choices) {
  const int16_t kind = choices.kind;
  if (rs::IsStartCondition(kind)) Select(startCondition_, kind);
  if (rs::IsStartAction(kind)) Select(startAction_, kind);
  if (kind == rs::line_kind::kLabel || kind == rs::line_kind::kComment)
    label_->setText(QString::fromStdString(choices.label));
  if (kind == rs::line_kind::kCondition) {
    const rs::ConditionChoice& c = choices.condition;
    // The subject comes first, since its handler refills the comparison list and sets the length
    // limit of the number box. Done later, it could undo or cut what is set below.
    Select(subject_, c.subject);
    if (rs::InputOfSubject(c.subject) == rs::SubjectInput::RollCount)
      ShowRollCount(subjectNumber_, c.number);
    else
      subjectNumber_->setText(QString::number(c.number));
    flagName_->setText(QString::fromStdString(c.flagName));
    // Index 0 is true and 1 is false, the same order that ConditionChoice() reads.
    truth_->setCurrentIndex(c.truth ? 0 : 1);
    Select(comparison_, c.comparison);
    ShowValue(value_, c.comparison, c.value);
    Select(second_, c.secondSubject);
    if (c.secondSubject == rs::subject::kBankrollAverage)
      ShowRollCount(secondNumber_, c.secondNumber);
    else
      secondNumber_->setText(QString::number(c.secondNumber));
    // Select() is silent when the row was already current, and setText() does not count as typing,
    // so visibility and unit are brought up to date here.
    ComparisonChosen();
  }
  if (kind == rs::line_kind::kAction) {
    const rs::ActionChoice& a = choices.action;
    // The action comes first, since its handler refills the target list in which the target is
    // looked up below.
    Select(action_, a.action);
    amount_->setText(QString::fromStdString(rs::PlainNumber(a.amount)));
    Select(source_, a.source);
    if (a.source == rs::subject::kBankrollAverage)
      ShowRollCount(sourceNumber_, a.sourceNumber);
    else
      sourceNumber_->setText(QString::number(a.sourceNumber));
    Select(target_, a.target);
    // Both boxes get the number, because ActionChoice() reads one or the other depending on the
    // action.
    targetNumber_->setText(QString::number(a.targetNumber));
    stackNumber_->setText(QString::number(a.targetNumber));
    const rs::ActionCode* code = rs::FindAction(a.action);
    const uint16_t in = code ? code->inputs : 0;
    if (in & rs::action_input::kLabel)
      goToLabel_->setCurrentIndex(goToLabel_->findText(QString::fromStdString(a.text)));
    if (in & rs::action_input::kFlagName) actionFlag_->setText(QString::fromStdString(a.text));
    if (in & (rs::action_input::kMessage | rs::action_input::kStackName))
      message_->setText(QString::fromStdString(a.text));
    actionTruth_->setCurrentIndex(a.truth ? 0 : 1);
    // Needed when the same action was already chosen, as its handler has then not run for the
    // newly loaded source and target.
    ActionChosen();
  }
}

}  // namespace rs::app
