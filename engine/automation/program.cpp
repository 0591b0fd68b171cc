#include "automation/program.h"
#include "platform/names.h"

#include <algorithm>
#include <cctype>

#include "automation/auto_bet_state.h"
#include "automation/codes.h"
#include "automation/lines.h"

namespace rs {
namespace {

bool IsAction(const AutoBetLine& l, int32_t code) {
  return l.kind == line_kind::kAction && l.code == code;
}

MessageFamily FamilyOf(const AutoBetLine& l) {
  if (l.kind != line_kind::kAction) return MessageFamily::None;
  if (l.code == action::kShowMessage || l.code == action::kValueMessage) return MessageFamily::Message;
  if (l.code == action::kYesNoQuestion || l.code == action::kValueQuestion) return MessageFamily::Question;
  return MessageFamily::None;
}

// A "Get input" line goes on with the text of the message lines before it.
bool ContinuesMessage(const AutoBetLine& l) {
  return FamilyOf(l) == MessageFamily::Message || IsAction(l, action::kGetInput);
}

bool UsesText(const AutoBetLine& l) {
  if (l.kind != line_kind::kAction) return false;
  switch (l.code) {
    case action::kShowMessage:
    case action::kYesNoQuestion:
    case action::kPlaySound:
    case action::kNameChipStack:
    case action::kNameChipStackRef:
      return true;
    default:
      return false;
  }
}

bool UsesFlag(const AutoBetLine& l) {
  return (l.kind == line_kind::kCondition && l.source == subject::kFlag) || IsAction(l, action::kSetFlag);
}

int32_t FindOrAddFlag(std::vector<AutoBetFlag>& flags, const std::string& name) {
  for (size_t k = 0; k < flags.size(); ++k)
    if (SameName(flags[k].name, name)) return static_cast<int32_t>(k);
  flags.push_back({std::string(TrimBlanks(name)), flag_state::kFalse});
  return static_cast<int32_t>(flags.size() - 1);
}

int32_t FindLabel(const std::vector<AutoBetLine>& lines, const std::string& name) {
  for (size_t k = 0; k < lines.size(); ++k)
    if (lines[k].kind == line_kind::kLabel && SameName(lines[k].text, name)) return static_cast<int32_t>(k);
  return -1;
}

void SetFamily(ProgramStep& step, const std::vector<AutoBetLine>& lines, size_t k) {
  const AutoBetLine& l = lines[k];
  const AutoBetLine* prev = k > 0 ? &lines[k - 1] : nullptr;
  const AutoBetLine* next = k + 1 < lines.size() ? &lines[k + 1] : nullptr;
  step.family = FamilyOf(l);
  if (step.family == MessageFamily::Question) {
    step.familyStarts = !prev || FamilyOf(*prev) != MessageFamily::Question;
    step.familyEnds = !next || FamilyOf(*next) != MessageFamily::Question;
  } else if (ContinuesMessage(l)) {
    step.familyStarts = !prev || FamilyOf(*prev) != MessageFamily::Message;
    step.familyEnds = IsAction(l, action::kGetInput) || !next || !ContinuesMessage(*next);
  }
}

// Only the highest, lowest and average lines read the accumulators, so only their groups clear them.
bool StartsGroup(const std::vector<AutoBetLine>& lines, size_t k) {
  const AutoBetLine& l = lines[k];
  if (l.kind != line_kind::kAction || !ReadsAccumulators(l.code)) return false;
  if (k == 0) return true;
  const AutoBetLine& p = lines[k - 1];
  return p.kind != line_kind::kAction || p.code != l.code || p.target != l.target ||
         p.targetNumber != l.targetNumber;
}

}  // namespace

void AddFlagNames(const AutoBet& program, std::vector<AutoBetFlag>& flags) {
  for (const AutoBetLine& l : program.lines)
    if (UsesFlag(l)) FindOrAddFlag(flags, l.text);
}

Program CompileProgram(const AutoBet& program, std::vector<AutoBetFlag>& flags) {
  const std::vector<AutoBetLine>& lines = program.lines;
  Program p;
  p.steps.reserve(lines.size());
  for (size_t k = 0; k < lines.size(); ++k) {
    const AutoBetLine& l = lines[k];
    ProgramStep step{l.kind, l.code, l.source, l.sourceNumber, l.target, l.targetNumber, l.amount};
    if (IsAction(l, action::kGoTo)) step.jump = FindLabel(lines, l.text);
    if (UsesFlag(l)) step.flag = FindOrAddFlag(flags, l.text);
    if (UsesText(l)) {
      step.text = static_cast<int32_t>(p.texts.size());
      p.texts.push_back(std::string(TrimBlanks(l.text)));
    }
    if (IsAction(l, action::kGetInput)) {
      step.text = static_cast<int32_t>(p.texts.size());
      p.texts.push_back(l.display.size() > 34 ? l.display.substr(34) : std::string());
    }
    SetFamily(step, lines, k);
    step.groupStarts = StartsGroup(lines, k);
    p.steps.push_back(step);
  }
  return p;
}

}  // namespace rs
