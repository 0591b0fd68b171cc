/*
 * Builds the pick lists of the builders from the tables of codes.h and the bet catalogue, and
 * finds the text of a code by searching those same lists. A code therefore has a text only where a
 * list offers it, and the text of a comparison or target depends on the subject or action it
 * belongs to. Lists are built anew on each call, and nothing is kept between calls. Code 0 marks a
 * separator row, which the searches refuse; the winnings-handling modes are the exception and are
 * looked up by index.
 */
#include "automation/codes.h"

#include <algorithm>
#include <span>

#include "table/bets.h"

namespace rs {
namespace {

// Which comparison list a subject offers.
enum class Comparisons : int8_t { None, Point, Singular, Hours, Count, Dice, Any, All, Total, Plural };

// Sorts a subject into the family whose comparisons fit it in meaning and grammar. Subjects that
// are complete statements, such as "On each roll", and the flags with a truth value end at None
// and get an empty list.
Comparisons ComparisonsOf(int32_t code) {
  if (code >= subject::kPointEstablished && code <= subject::kPointNotEstablished) return Comparisons::Point;
  if (code == subject::kBankroll || code == subject::kBankrollAverage || IsStackOperand(code) ||
      code == subject::kAnyChipStack) {
    return Comparisons::Singular;
  }
  if (code == subject::kSimulatedHours) return Comparisons::Hours;
  if (code == subject::kTotalTrueFlags || code == subject::kTotalFalseFlags) return Comparisons::Count;
  if (code == subject::kAllChipStacks || code == subject::kTotalChipStacks) return Comparisons::Plural;
  if (IsDiceOutcome(code)) return Comparisons::Dice;
  if (IsBet(code) || InRange(code, subject::kAnyGroup + 1, subject::kAnyGroup + 8)) return Comparisons::Any;
  if (InRange(code, subject::kAllGroup + 1, subject::kAllGroup + 8)) return Comparisons::All;
  if (InRange(code, subject::kTotalGroup + 1, subject::kTotalGroup + 8)) return Comparisons::Total;
  return Comparisons::None;
}

// Appends the groups of rows, a separator row between two groups.
void AppendGroups(std::vector<CodeText>& list, std::initializer_list<std::span<const CodeText>> groups,
                  std::string_view separator) {
  // The separator is added only when the list already has rows, so the first group of an empty
  // list has none above it, while dice outcomes added after the bets get one.
  for (std::span<const CodeText> group : groups) {
    if (!list.empty()) list.push_back({0, separator});
    list.insert(list.end(), group.begin(), group.end());
  }
}

// A bet's catalogue number, counted from 1, is also its code in the lists.
void AppendBets(std::vector<CodeText>& list, bool (*keep)(int)) {
  for (int i = 1; i <= kBetCount; ++i) {
    if (keep(i)) list.push_back({i, Catalogue(i).name});
  }
}

bool AnyBet(int) {
  return true;
}
bool PlaceBet(int i) {
  return IsPlace(i);
}
// Come and don't come points and the line bets cannot be called on or off.
bool CanBeCalled(int i) {
  return !IsDontComePoint(i) && !IsComePoint(i) && !InRange(i, bet::kPassLine, bet::kDontCome);
}

// The Any, All and Total items of the eight groups; the Any Come Odds item keeps its trailing blank
// only among the condition subjects.
void AppendBetGroups(std::vector<CodeText>& list, bool trimAny) {
  for (size_t g = 0; g < kBetGroups.size(); ++g) {
    const BetGroup& group = kBetGroups[g];
    // Entry 5 is group 6, so its three items get the codes 1006, 1106 and 1206.
    const int32_t n = static_cast<int32_t>(g) + 1;
    std::string_view any = group.any;
    // Shortens only the local view; the table text keeps its blank.
    if (trimAny && any.ends_with(' ')) any.remove_suffix(1);
    list.push_back({subject::kAnyGroup + n, any});
    list.push_back({subject::kAllGroup + n, group.all});
    list.push_back({subject::kTotalGroup + n, group.total});
  }
}

std::string_view TextIn(const std::vector<CodeText>& list, int32_t code) {
  // Without this test, code 0 would match the first separator row and return its dashes as a text.
  if (code == 0) return {};
  auto it = std::find_if(list.begin(), list.end(), [code](const CodeText& row) { return row.code == code; });
  return it == list.end() ? std::string_view{} : it->text;
}

}  // namespace

std::vector<CodeText> ConditionSubjectList() {
  std::vector<CodeText> list(kFixedSubjects.begin(), kFixedSubjects.end());
  list.insert(list.end(), kChipStackTotals.begin(), kChipStackTotals.end());
  // AppendBetGroups and AppendBets add no separators themselves, so the rows between the sections
  // are placed by hand.
  list.push_back({0, kSeparator46});
  AppendBetGroups(list, false);
  list.push_back({0, kSeparator46});
  AppendBets(list, AnyBet);
  AppendGroups(list, {kDiceOutcomes}, kSeparator46);
  return list;
}

std::vector<CodeText> ComparisonList(int32_t subject) {
  std::vector<CodeText> list;
  switch (ComparisonsOf(subject)) {
    case Comparisons::Point:
      // The point table carries its own separator rows and is copied as it stands.
      list.assign(kPointComparisons.begin(), kPointComparisons.end());
      break;
    case Comparisons::Singular:
      AppendGroups(list, {kMoneySingular, kSubjectSingular}, kSeparator46);
      break;
    case Comparisons::Hours:
      AppendGroups(list, {kHoursPlural, kSubjectPlural}, kSeparator46);
      break;
    case Comparisons::Count:
      AppendGroups(list, {kCountComparisons}, kSeparator46);
      break;
    case Comparisons::Dice:
      AppendGroups(list, {kDiceComparisons}, kSeparator46);
      break;
    case Comparisons::Any:
      AppendGroups(list, {kWonLostSingular, kMoneySingular, kSubjectSingular}, kSeparator46);
      break;
    case Comparisons::All:
      AppendGroups(list, {kWonLostPlural, kMoneyPlural, kSubjectPlural}, kSeparator46);
      break;
    case Comparisons::Total:
      // The one family with all four groups: the bets of a group can be compared by wins and
      // losses, money, a second subject or their number.
      AppendGroups(list, {kWonLostPlural, kMoneyPlural, kSubjectPlural, kCountComparisons}, kSeparator46);
      break;
    case Comparisons::Plural:
      AppendGroups(list, {kMoneyPlural, kSubjectPlural}, kSeparator46);
      break;
    case Comparisons::None:
      break;
  }
  return list;
}

std::vector<CodeText> SecondSubjectList() {
  std::vector<CodeText> list(kFixedSecondSubjects.begin(), kFixedSecondSubjects.end());
  // No separators are added here, and the blank after "Any Come Odds bet" is cut.
  AppendBetGroups(list, true);
  AppendBets(list, AnyBet);
  return list;
}

std::vector<CodeText> SourceList() {
  std::vector<CodeText> list(kFixedSources.begin(), kFixedSources.end());
  AppendBets(list, AnyBet);
  return list;
}

std::vector<CodeText> TargetList(int32_t actionCode) {
  std::vector<CodeText> list;
  const ActionCode* a = FindAction(actionCode);
  // An unknown action and one that takes no target both give an empty list.
  if (a == nullptr || !(a->inputs & action_input::kTarget)) return list;
  switch (actionCode) {
    case action::kBuyPlaceBet:
      AppendBets(list, PlaceBet);
      return list;
    case action::kResetRolls:
      return {kResetRollTargets.begin(), kResetRollTargets.end()};
    case action::kAutoHandleWinnings:
      return {kWinningsModes.begin(), kWinningsModes.end()};
    case action::kCallOff:
    case action::kCallOn:
      for (const CodeText& t : kFixedTargets) {
        // Leaves out the come and don't come bets but keeps their odds. The second test drops the
        // three chip-stack targets, whose codes 1600 to 1602 lie above those of the bet groups.
        if (t.code != target::kAllDontComeBets && t.code != target::kAllComeBets &&
            t.code < target::kChipStack)
          list.push_back(t);
      }
      AppendBets(list, CanBeCalled);
      return list;
    case action::kResetWinsLosses:
      for (const CodeText& t : kFixedTargets) {
        if (t.code < target::kChipStack) list.push_back(t);
      }
      AppendBets(list, AnyBet);
      return list;
    default:
      list.assign(kFixedTargets.begin(), kFixedTargets.end());
      AppendBets(list, AnyBet);
      return list;
  }
}

std::string_view SubjectText(int32_t code) {
  return TextIn(ConditionSubjectList(), code);
}

std::string_view SecondSubjectText(int32_t code) {
  return TextIn(SecondSubjectList(), code);
}

// The subject is needed because one code reads differently by family: 11 is "is equal to $" for
// the bankroll and "are equal to " for simulated hours.
std::string_view ComparisonText(int32_t subjectCode, int32_t code) {
  return TextIn(ComparisonList(subjectCode), code);
}

std::string_view SourceText(int32_t code) {
  return TextIn(SourceList(), code);
}

const ActionCode* FindAction(int32_t code) {
  // The separators in kActions have code 0 and must not be found as an action.
  if (code == 0) return nullptr;
  auto it =
      std::find_if(kActions.begin(), kActions.end(), [code](const ActionCode& a) { return a.code == code; });
  // Points into the constant table, so the caller may keep the pointer and must not free it.
  return it == kActions.end() ? nullptr : &*it;
}

std::string_view TargetText(int32_t actionCode, int32_t target) {
  // Mode 0 ("Manual") is a real choice, not a separator.
  if (actionCode == action::kAutoHandleWinnings) {
    // The mode is also the index into the table: 5 gives "Parlay", while -1 and 6 give an empty
    // text.
    return target >= 0 && target < static_cast<int32_t>(kWinningsModes.size()) ? kWinningsModes[target].text
                                                                               : std::string_view{};
  }
  return TextIn(TargetList(actionCode), target);
}

// Totals such as "Total True Flags" fall to None, since they need neither a flag name nor a truth
// value.
SubjectInput InputOfSubject(int32_t code) {
  switch (code) {
    case subject::kBankrollAverage:
      return SubjectInput::RollCount;
    case subject::kChipStack:
    case subject::kChipStackRef:
      return SubjectInput::StackNumber;
    case subject::kFlag:
      return SubjectInput::FlagAndTruth;
    case subject::kAnyFlag:
      return SubjectInput::Truth;
    case subject::kAllFlags:
      return SubjectInput::TruthPlural;
    default:
      return SubjectInput::None;
  }
}

}  // namespace rs
