/*
 * Tests the builders that turn a user's choices into auto-bet program lines, and the list
 * operations on those lines. A ConditionChoice or ActionChoice goes into BuildCondition or
 * BuildAction, which gives either a finished line with its display text or nothing, sometimes with
 * a message that HeadlessFrontend collects. ChoicesOfLine goes the other way, so a line can be
 * built again from its own fields. The later tests edit an AutoBet through a LineEditor, which
 * carries cursor, clipboard and change flags from one call to the next, so their steps depend on
 * order.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "automation/builders.h"
#include "automation/codes.h"
#include "automation/evaluate.h"
#include "automation/line_list.h"
#include "expect_message.h"
#include "platform/headless_frontend.h"
#include "session.h"

namespace rs {
namespace {

// The ten blanks that condition and action displays begin with. A line of kind 30 without other
// fields displays as just these blanks, which the copy test relies on.
const std::string k10(10, ' ');

// Fills a ConditionChoice by position, so the parameters must stay in the order of its fields. The
// defaults let a row give just what its subject needs: C(1502, 0, "", true) has no comparison and
// no second subject.
ConditionChoice C(int32_t subject, int32_t number = 0, std::string flag = {}, bool truth = true,
                  int32_t cmp = 0, double value = 0, int32_t second = 0, int32_t secondNumber = 0) {
  return {subject, number, std::move(flag), truth, cmp, value, second, secondNumber};
}

// Fills an ActionChoice by position, like C. Source comes before target, each as a code followed
// by its number: A(11, 10, 1400, 0, 1600, 5) takes 10 % of source 1400 and bets it on target 1600,
// number 5.
ActionChoice A(int32_t code, double amount = 0, int32_t source = 0, int32_t sourceNumber = 0,
               int32_t target = 0, int32_t targetNumber = 0, std::string text = {}, bool truth = true) {
  return {code, amount, source, sourceNumber, target, targetNumber, std::move(text), truth};
}

TEST(AutoBetLines, CodeTablesKeepTheirExactTexts) {
  EXPECT_EQ(kSeparator45.size(), 45u);
  EXPECT_EQ(kSeparator46.size(), 46u);
  EXPECT_EQ(kSeparator48.size(), 48u);
  // The trailing blank belongs to the stored text. A display adds its own blank after the subject,
  // which is why "Any 11  has rolled 3 times" is expected with two blanks further down. The same
  // code as a second subject ends the line and has no trailing blank.
  EXPECT_EQ(SubjectText(2011), "Any 11 ");
  EXPECT_EQ(SubjectText(1006), "Any Come Odds bet ");
  EXPECT_EQ(SecondSubjectText(1006), "Any Come Odds bet");
  EXPECT_EQ(SubjectText(43), "Pass Line");
  // Codes 60 to 63 stand for the negated forms of comparisons 1 to 4, so 62 gives 3. A code
  // outside that range comes back unchanged.
  for (int32_t code = 60; code <= 63; ++code)
    EXPECT_EQ(NegatedBase(code), code - 59);
  EXPECT_EQ(NegatedBase(5), 5);
  EXPECT_EQ(ComparisonText(1101, 1), "have won");
  EXPECT_EQ(ComparisonText(1405, 13), "are greater than ");
  EXPECT_TRUE(ComparisonText(1220, 23).empty()) << "the chip-stack total offers no count comparisons";
  EXPECT_EQ(ComparisonText(1201, 24), "number more than");
  // Checks the targets by exclusion: a new entry passes unless its code is 1002, 1004, 1600 or
  // above, or within 7 to 12, 19 to 24 or 43 to 48.
  const std::vector<CodeText> calls = TargetList(action::kCallOff);
  for (const CodeText& t : calls) {
    EXPECT_TRUE(t.code != 1002 && t.code != 1004 && t.code < 1600 && !(t.code >= 7 && t.code <= 12) &&
                !(t.code >= 19 && t.code <= 24) && !(t.code >= 43 && t.code <= 48))
        << t.text;
  }
  EXPECT_EQ(TargetList(action::kBuyPlaceBet).size(), 6u);
  // Separator rows stand after 18, 28, 38, 48, 58, 83, 81 and 92.
  std::vector<int32_t> before;
  // A row with code 0 is a separator, and it is recorded by the code of the row above it, so the
  // scan starts at the second row. The expected list has 83 before 81 because it follows table
  // order, not numeric order.
  for (size_t i = 1; i < kActions.size(); ++i) {
    if (kActions[i].code == 0) before.push_back(kActions[i - 1].code);
  }
  EXPECT_EQ(before, (std::vector<int32_t>{18, 28, 38, 48, 58, 83, 81, 92}));
}

TEST(AutoBetLines, StartLinesAreIndentedByKind) {
  const std::vector<std::pair<int16_t, std::string>> cases = {
      {1, " When . . ."},
      {2, " While . . ."},
      {3, "          and when . . ."},
      {4, "          and while . . ."},
      {5, "     or when . . ."},
      {8, "     xor while . . ."},
      {11, " then . . ."},
      {12, "     else . . ."},
      {13, " Do this . . ."},
  };
  for (const auto& [kind, display] : cases) {
    // The kind alone decides the indentation and text. A number that is no start line, such as 9,
    // gives an empty optional instead of a default line.
    const auto line = BuildStartLine(kind);
    ASSERT_TRUE(line.has_value()) << kind;
    EXPECT_EQ(line->display, display);
    EXPECT_EQ(line->kind, kind);
  }
  EXPECT_FALSE(BuildStartLine(9).has_value());
}

// Builds each choice in a fresh session and compares the whole display. LineDisplay is then run on
// the finished line to show that the stored text can be made again from the line's fields, without
// the choice that produced it.
TEST(AutoBetLines, ConditionDisplays) {
  struct Case {
    ConditionChoice c;
    std::string display;
  };
  // The comparison code decides which other fields count. With 13 or 15 the value is shown, as in
  // "is greater than $ 500"; with 17 or 19 the second subject takes its place. For subject 1401
  // the number is the length of the average, and 0 reads as "all roll". A value of 0 with "has
  // won" reads as "each times", and a value of 1 gives the singular "1 time".
  const std::vector<Case> cases = {
      {C(9999), "Initializing Auto-Bet"},
      {C(1303, 0, "", true, 36), "A Point is established on the number 6"},
      {C(1400, 0, "", true, 13, 500), "Bankroll is greater than $ 500"},
      {C(1401, 0, "", true, 15, 100), "Bankroll ( all roll average ) is less than $ 100"},
      {C(1401, 25, "", true, 17, 0, 1600, 3), "Bankroll ( 25 roll average ) is equal to Chip-Stack # 3"},
      {C(1400, 0, "", true, 19, 0, 1401, 10), "Bankroll is greater than Bankroll ( 10 roll average )"},
      {C(1405, 0, "", true, 13, 2.5), "Simulated hours are greater than  2.5"},
      {C(1500, 0, "hot", false), "Flag \"hot\" is False"},
      {C(1502, 0, "", true), "All Flags are True"},
      {C(1503, 0, "", true, 24, 2), "Total True Flags number more than 2"},
      {C(1600, 7, "", true, 11, 0), "Chip-Stack # 7 is equal to $ 0"},
      {C(1006, 0, "", true, 1, 0), "Any Come Odds bet  has won each times"},
      {C(1106, 0, "", true, 17, 0, 1006), "All Come Odds bets are equal to Any Come Odds bet"},
      {C(43, 0, "", true, 4, 1), "Pass Line has lost more than 1 time"},
      {C(2011, 0, "", true, 5, 3), "Any 11  has rolled 3 times"},
      {C(2007, 0, "", true, 9, 1), "Any 7 has rolled in the last 1 roll"},
      {C(1220, 0, "", true, 15, 20), "Total Chip-Stacks are less than $ 20"},
  };
  for (const Case& c : cases) {
    HeadlessFrontend fe;
    Session s{fe};
    const auto line = BuildCondition(s, c.c);
    ASSERT_TRUE(line.has_value()) << c.display;
    EXPECT_EQ(line->display, k10 + c.display);
    EXPECT_EQ(line->kind, line_kind::kCondition);
    EXPECT_EQ(LineDisplay(*line), line->display) << "the display follows from the fields";
  }
}

TEST(AutoBetLines, ConditionFields) {
  HeadlessFrontend fe;
  Session s{fe};
  // The name is trimmed before it is stored, and the truth value goes into amount, with -1 for
  // true.
  const auto flag = BuildCondition(s, C(1500, 0, " hot ", true));
  ASSERT_TRUE(flag.has_value());
  EXPECT_EQ(flag->text, "hot");
  EXPECT_EQ(flag->amount, -1);
  // Comparison 21 compares against a second subject, so the typed value 99 is dropped and amount
  // is stored as 0. A 99 left there would make two lines with the same meaning differ.
  const auto vs = BuildCondition(s, C(1601, 12, "", true, 21, 99, 1600, 4));
  ASSERT_TRUE(vs.has_value());
  EXPECT_EQ(vs->source, 1601);
  EXPECT_EQ(vs->sourceNumber, 12);
  EXPECT_EQ(vs->code, 21);
  EXPECT_EQ(vs->amount, 0);
  EXPECT_EQ(vs->target, 1600);
  EXPECT_EQ(vs->targetNumber, 4);
}

TEST(AutoBetLines, ConditionsThatBuildNothing) {
  struct Case {
    const char* name;
    ConditionChoice c;
    bool message;
  };
  // Just the missing flag name is worth a message; the other rows are refused silently. The stack
  // rows show that 100 and -1 are out of range for the first subject, and 100 for the second. Code
  // 60 is refused although NegatedBase knows it: a choice must give the plain comparison together
  // with its truth value.
  const std::vector<Case> cases = {
      {"flag without a name", C(1500, 0, "  "), true},
      {"separator row", C(0), false},
      {"stack number 100", C(1600, 100, "", true, 13, 5), false},
      {"negative stack number", C(1600, -1, "", true, 13, 5), false},
      {"second stack number 100", C(1400, 0, "", true, 17, 0, 1601, 100), false},
      {"comparison not offered", C(1400, 0, "", true, 1, 2), false},
      {"negation from outside", C(43, 0, "", true, 60, 2), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessFrontend fe;
    Session s{fe};
    EXPECT_FALSE(BuildCondition(s, c.c).has_value());
    // An empty text stands for no message at all, so the silent rows are checked too.
    ExpectOneMessage(fe, c.message ? "You need to enter a Flag name." : "", "Log Condition", 558);
  }
}

TEST(AutoBetLines, ActionDisplays) {
  struct Case {
    ActionChoice c;
    std::string display;
  };
  // Which fields matter depends on the action code. Actions 75 and 81 need nothing else, 77 uses
  // text and truth, and 90 uses the target as the mode, 0 being "Manual". In 82 a semicolon typed
  // at the end moves outside the quotes: "Again?;" is shown as "Again?"; with the semicolon last.
  const std::vector<Case> cases = {
      {A(10, 25, 0, 0, 43), "Bet $ 25 on Pass Line"},
      {A(11, 10, 1400, 0, 1600, 5), "Bet % of 10 Bankroll on Chip-Stack # 5"},
      {A(33, 0, 1401, 0, 1006), "Subtract the highest of: Bankroll ( all roll average ) from All Place bets"},
      {A(47, 0, 1601, 8, 31), "Multiply by the average of: Chip-Stack ref # 8 Place 4"},
      {A(79, 0, 0, 0, 0, 0, "Hello"), "Show message: \"Hello\""},
      {A(82, 0, 0, 0, 0, 0, "Again?;"), "Yes/No question: \"Again?\";"},
      {A(84, 0, 0, 0, 1602), "Show message: Value of All Chip-Stacks"},
      {A(74, 0, 0, 0, 2013), "Reset rolls the Hard 4"},
      {A(75), "Stop Auto-Rolling / Hyper-Drive"},
      {A(76, 0, 0, 0, 0, 0, "Top"), "Go to Top"},
      {A(77, 0, 0, 0, 0, 0, "hot", false), "Set flag \"hot\" to False"},
      {A(78, 0, 0, 0, 0, 0, "", true), "Set all flags to True"},
      {A(87, 0, 0, 0, 0, 12, "Nest egg"), "Name Chip-Stack # 12 as \"Nest egg\""},
      {A(80, 0, 0, 0, 0, 0, "/sounds/win.wav"), "Play sound: \"/sounds/win.wav\""},
      {A(81), "Invoke \"Show Steps\""},
      {A(90, 0, 0, 0, 0), "Set Auto-Handle Winnings to \"Manual\""},
      {A(90, 0, 0, 0, 3), "Set Auto-Handle Winnings to \"Press 1 Unit\""},
      {A(93, 50), "Withdraw 50  $ from the ATM"},
      {A(96, 20, 43), "Deposit 20 % of Pass Line in the ATM"},
  };
  for (const Case& c : cases) {
    HeadlessFrontend fe;
    Session s{fe};
    const auto line = BuildAction(s, c.c);
    ASSERT_TRUE(line.has_value()) << c.display;
    EXPECT_EQ(line->display, k10 + c.display);
    EXPECT_EQ(LineDisplay(*line), line->display);
    // A successful build must be silent, since a message would interrupt the user for a valid
    // choice.
    EXPECT_TRUE(fe.messages.empty());
  }
}

TEST(AutoBetLines, ActionFields) {
  HeadlessFrontend fe;
  Session s{fe};
  // Action 16 with a source keeps that source's display text in the line's text, in addition to
  // its code and number.
  const auto lowest = BuildAction(s, A(16, 0, 1600, 9, 43));
  ASSERT_TRUE(lowest.has_value());
  EXPECT_EQ(lowest->text, "Chip-Stack # 9") << "the source's display text";
  EXPECT_EQ(lowest->sourceNumber, 9);
  const auto truth = BuildAction(s, A(91, 0, 0, 0, 0, 0, "", true));
  ASSERT_TRUE(truth.has_value());
  EXPECT_EQ(truth->amount, -1);
  // The stack number arrives as the target number, 3, but the finished line keeps it as the source
  // number and leaves the target number at 0. Code that reads a naming line must look at
  // sourceNumber.
  const auto named = BuildAction(s, A(89, 0, 0, 0, 0, 3, "Safe"));
  ASSERT_TRUE(named.has_value());
  EXPECT_EQ(named->sourceNumber, 3) << "where the evaluator and the files keep the stack to name";
  EXPECT_EQ(named->targetNumber, 0);
  EXPECT_EQ(named->text, "Safe");
}

// A built "Name Chip-Stack #" line names the stack its display shows.
TEST(AutoBetLines, ANamingLineNamesTheStackItShows) {
  HeadlessFrontend fe;
  Session s{fe};
  s.autoBet.lines = {*BuildStartLine(line_kind::kDoThis), *BuildAction(s, A(87, 0, 0, 0, 0, 12, "Nest egg"))};
  RunAutoBet(s);
  // Stack 12 is the one displayed. Stack 0 is checked as well because a run that read the line's
  // targetNumber, which is 0, would put the name there.
  EXPECT_EQ(s.autoBetRun.ChipStackName[12], "Nest egg");
  EXPECT_EQ(s.autoBetRun.ChipStackName[0], "");
}

// A double-click loads a line back into the builders: building again from those choices gives the
// same line, field by field.
TEST(AutoBetLines, ChoicesOfALineBuildItAgain) {
  HeadlessFrontend fe;
  Session s{fe};
  // Covers the different ways fields are used: numbered averages, a second subject, flags by name
  // and all together, quoted text with a semicolon, and a naming line whose number moves from
  // target to source.
  std::vector<AutoBetLine> lines = {
      *BuildStartLine(line_kind::kAndWhile),
      *BuildStartLine(line_kind::kElse),
      *BuildCondition(s, C(1401, 25, "", true, 17, 0, 1600, 3)),
      *BuildCondition(s, C(1500, 0, "hot", false)),
      *BuildCondition(s, C(1502, 0, "", true)),
      *BuildCondition(s, C(1006, 0, "", true, 1, 0)),
      *BuildCondition(s, C(1303, 0, "", true, 36)),
      *BuildAction(s, A(33, 0, 1401, 0, 1006)),
      *BuildAction(s, A(11, 10, 1400, 0, 1600, 5)),
      *BuildAction(s, A(87, 0, 0, 0, 0, 12, "Nest egg")),
      *BuildAction(s, A(77, 0, 0, 0, 0, 0, "hot", false)),
      *BuildAction(s, A(90, 0, 0, 0, 3)),
      *BuildAction(s, A(96, 20, 43)),
      *BuildAction(s, A(16, 0, 1600, 9, 43)),
      *BuildAction(s, A(79, 0, 0, 0, 0, 0, "Hello;")),
  };
  // The label goes into the program before the comment is built, so the comment is accepted in a
  // program that already has a label.
  AutoBet program;
  program.lines.push_back(*BuildLabel(s, program, "Top", 40));
  lines.push_back(program.lines.back());
  lines.push_back(*BuildLabel(s, program, "'a note", 40));
  for (const AutoBetLine& line : lines) {
    SCOPED_TRACE(line.display);
    const LineChoices c = ChoicesOfLine(line);
    ASSERT_EQ(c.kind, line.kind);
    std::optional<AutoBetLine> again;
    // Each kind goes back to its own builder. Labels are rebuilt against an empty AutoBet, because
    // in the program that already holds "Top" the same name would be refused as a duplicate.
    if (line.kind == line_kind::kCondition)
      again = BuildCondition(s, c.condition);
    else if (line.kind == line_kind::kAction)
      again = BuildAction(s, c.action);
    else if (line.kind == line_kind::kLabel || line.kind == line_kind::kComment)
      again = BuildLabel(s, AutoBet{}, c.label, 40);
    else
      again = BuildStartLine(c.kind);
    ASSERT_TRUE(again.has_value());
    // The display alone would not be enough: two lines can look alike and still keep a stack
    // number in different fields, so the stored fields are compared one by one.
    EXPECT_EQ(again->display, line.display);
    EXPECT_EQ(again->code, line.code);
    EXPECT_EQ(again->text, line.text);
    EXPECT_EQ(again->amount, line.amount);
    EXPECT_EQ(again->source, line.source);
    EXPECT_EQ(again->sourceNumber, line.sourceNumber);
    EXPECT_EQ(again->target, line.target);
    EXPECT_EQ(again->targetNumber, line.targetNumber);
  }
  EXPECT_TRUE(fe.messages.empty());
}

TEST(AutoBetLines, ActionsThatBuildNothing) {
  struct Case {
    const char* name;
    ActionChoice c;
    std::string message;
    int32_t help;
  };
  // The two missing names give a message, each with its own help number. Choices with a code or
  // number outside the lists are refused without one, which is written here as an empty text and
  // help 0.
  const std::vector<Case> cases = {
      {"go to without a label", A(76, 0, 0, 0, 0, 0, " "), "You need to enter a label to go to.", 554},
      {"set flag without a name", A(77), "You need to enter a Flag name.", 558},
      {"separator row", A(0), "", 0},
      {"chip stack 100", A(10, 5, 0, 0, 1600, 100), "", 0},
      {"named stack 100", A(87, 0, 0, 0, 0, 100, "x"), "", 0},
      {"source stack -1", A(11, 5, 1600, -1, 43), "", 0},
      {"pass line cannot be called off", A(71, 0, 0, 0, 43), "", 0},
      {"no such mode", A(90, 0, 0, 0, 6), "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessFrontend fe;
    Session s{fe};
    EXPECT_FALSE(BuildAction(s, c.c).has_value());
    ExpectOneMessage(fe, c.message, "Log Action", c.help);
  }
}

TEST(AutoBetLines, LabelsAndComments) {
  AutoBet program;
  // The existing label gets a kind and a text but no display, so the duplicate check has to find
  // it by its text.
  program.lines.emplace_back();
  program.lines[0].kind = line_kind::kLabel;
  program.lines[0].text = "Start";
  struct Case {
    const char* typed;
    size_t maxLength;
    int16_t kind;  // 0: refused
    std::string text;
    std::string message;
  };
  // Blanks are trimmed before anything else is decided, so "   " counts as empty. A leading
  // apostrophe makes a comment, and the apostrophe stays in the text. Names are compared without
  // regard to case, so "START" clashes with "Start". The length limit applies before the
  // comparison, as the row with limit 5 shows.
  const std::vector<Case> cases = {
      {"  Loop  ", 40, line_kind::kLabel, "Loop", ""},
      {"'start again", 40, line_kind::kComment, "'start again", ""},
      {"START", 40, 0, "", "That label name is already in use."},
      {"Starting", 5, 0, "", "That label name is already in use."},  // cut to "Start" first
      {"   ", 40, 0, "", "You must enter a label name."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    HeadlessFrontend fe;
    Session s{fe};
    const auto line = BuildLabel(s, program, c.typed, c.maxLength);
    ExpectOneMessage(fe, c.message, "Log Label", 554);
    ASSERT_EQ(line.has_value(), c.kind != 0);
    // A refused label has no fields to compare; its message has already been checked above.
    if (!line) continue;
    EXPECT_EQ(line->kind, c.kind);
    EXPECT_EQ(line->text, c.text);
    EXPECT_EQ(line->display, " " + c.text);
  }
}

// A program of start lines only, named by kind, for the list operations.
AutoBet Program(const std::vector<int16_t>& kinds) {
  AutoBet p;
  for (int16_t k : kinds) {
    AutoBetLine l;
    l.kind = k;
    // The display is worked out from the kind, so the kind must be set first. FindText searches
    // these displays in the find test.
    l.display = LineDisplay(l);
    // The text is the line's starting position, counted from 1. The size is read before the line
    // is added, so the first line gets "1". Moves and deletions then show up in the order of the
    // numbers.
    l.text = std::to_string(p.lines.size() + 1);
    p.lines.push_back(l);
  }
  return p;
}

std::string Texts(const AutoBet& p) {
  std::string out;
  for (const AutoBetLine& l : p.lines)
    out += l.text + (l.selected ? "*" : "") + " ";
  return out;
}

TEST(AutoBetLines, CutCopyPasteAndDelete) {
  AutoBet p = Program({13, 30, 30, 30});
  LineEditor e;
  ClickLine(p, e, 2, ClickKind::Plain);
  ClickLine(p, e, 3, ClickKind::Extend);
  // The copied text is the two displays, each ended by a carriage return and line feed, the last
  // one included. The lines themselves go to the editor's clipboard.
  EXPECT_EQ(CopySelected(p, e), std::string(k10) + "\r\n" + k10 + "\r\n");
  EXPECT_EQ(e.clipboard.size(), 2u);
  CutSelected(p, e);
  EXPECT_EQ(Texts(p), "1 4 ");
  EXPECT_TRUE(e.AutoBetsChanged && e.AutoBetsUnsaved);
  ClickLine(p, e, 3, ClickKind::Plain);  // below the last line: the insertion point is the end
  EXPECT_FALSE(HasSelection(p));
  // The pasted lines go in at the insertion point and become the selection, replacing the earlier
  // one.
  ASSERT_TRUE(PasteLines(p, e));
  EXPECT_EQ(Texts(p), "1 4 2* 3* ");
  ClickLine(p, e, 1, ClickKind::Toggle);
  EXPECT_EQ(DeleteSelected(p, e), 3);
  EXPECT_EQ(Texts(p), "4 ");
  SelectAll(p);
  EXPECT_EQ(DeleteSelected(p, e), 1);
  // In an empty list the insertion point after the end is position 1.
  EXPECT_EQ(e.cursorLine, 1);
}

TEST(AutoBetLines, InsertingStopsAtTheLineLimit) {
  AutoBet p;
  // One line short of the limit, so two more cannot fit but one can.
  p.lines.resize(kMaxAutoBetLines - 1);
  LineEditor e;
  const std::vector<AutoBetLine> two(2);
  // Insertion is all or nothing: the first of the two lines would fit, yet neither goes in and the
  // program is not marked unsaved.
  EXPECT_FALSE(InsertLines(p, e, 1, two));
  EXPECT_EQ(p.lines.size(), static_cast<size_t>(kMaxAutoBetLines - 1));
  EXPECT_FALSE(e.AutoBetsUnsaved);
  // Reaching the limit exactly is allowed.
  EXPECT_TRUE(InsertLines(p, e, 1, std::span(two).first(1)));
  EXPECT_EQ(p.lines.size(), static_cast<size_t>(kMaxAutoBetLines));
}

TEST(AutoBetLines, MovingTheSelection) {
  struct Case {
    int before;
    bool moves;
    std::string after;
  };
  const std::vector<Case> cases = {{1, true, "2* 4* 1 3 5 "},
                                   {6, true, "1 3 5 2* 4* "},
                                   {5, true, "1 3 2* 4* 5 "},
                                   {2, false, "1 2* 3 4* 5 "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    AutoBet p = Program({13, 30, 30, 30, 30});
    LineEditor e;
    // One dummy line on the clipboard. A move done as cut and paste would leave two lines there,
    // so the size shows whether the clipboard was touched.
    e.clipboard.resize(1);
    ClickLine(p, e, 2, ClickKind::Plain);
    ClickLine(p, e, 4, ClickKind::Toggle);
    EXPECT_EQ(MoveSelected(p, e, c.before), c.moves);
    EXPECT_EQ(Texts(p), c.after);
    EXPECT_EQ(e.clipboard.size(), 1u) << "a drag leaves the clipboard alone";
  }
}

TEST(AutoBetLines, FindWrapsAroundInBothDirections) {
  AutoBet p = Program({1, 2, 1, 13});  // When, While, When, Do this
  HeadlessFrontend fe;
  Session s{fe};
  LineEditor e;
  struct Step {
    const char* text;
    FindDirection dir;
    int found;  // 0: not found
  };
  // The steps share one editor, and each search goes on from the line the last one found. Next
  // finds 1, then 3, then wraps to 1; Previous from 1 wraps to 3; "do this" going back from 3
  // passes 2 and 1 and wraps to 4. Changing the order of the steps changes the expected lines.
  const std::vector<Step> steps = {
      {"when", FindDirection::Next, 1},        {"WHEN", FindDirection::Next, 3},
      {"when", FindDirection::Next, 1},        {"when", FindDirection::Previous, 3},
      {"do this", FindDirection::Previous, 4}, {"else", FindDirection::Next, 0}};
  for (const Step& st : steps) {
    SCOPED_TRACE(st.text);
    // Messages pile up in the shared frontend, so they are cleared before each search to let the
    // last step see its own alone.
    fe.messages.clear();
    EXPECT_EQ(FindText(s, p, e, st.text, st.dir), st.found != 0);
    if (st.found == 0) {
      ExpectOneMessage(fe, "Text not found.", "Search Results", 620);
      continue;
    }
    // A hit is scrolled to the top and becomes the whole selection; the loop checks that the
    // earlier hit is no longer selected.
    EXPECT_EQ(e.topLine, st.found);
    for (size_t i = 0; i < p.lines.size(); ++i)
      EXPECT_EQ(p.lines[i].selected, static_cast<int>(i) + 1 == st.found);
  }
  fe.messages.clear();
  // Searching for nothing fails quietly, without the "not found" message.
  EXPECT_FALSE(FindText(s, p, e, "", FindDirection::Next));
  EXPECT_TRUE(fe.messages.empty());
}

TEST(AutoBetLines, CursorStaysInTheListAndVisible) {
  AutoBet p = Program(std::vector<int16_t>(40, 30));
  LineEditor e;
  MoveCursor(p, e, kVisibleRows);
  EXPECT_EQ(e.cursorLine, 19);
  EXPECT_EQ(e.topLine, 2);
  // With 40 lines the cursor stops at 41, the insertion point below the last line. Going back
  // stops at 1 and pulls the top line with it.
  MoveCursor(p, e, 100);
  EXPECT_EQ(e.cursorLine, 41);
  MoveCursor(p, e, -100);
  EXPECT_EQ(e.cursorLine, 1);
  EXPECT_EQ(e.topLine, 1);
}

TEST(AutoBetLines, RowShadingAlternatesByRule) {
  struct Case {
    std::vector<int16_t> kinds;
    std::vector<int16_t> shades;
  };
  // Shades 0 and 1 alternate from rule to rule. In the first row, kinds 1 to 12 form one rule with
  // shade 0, kind 2 starts the next with shade 1, kind 3 continues it, and 13 goes back to 0.
  // Kinds 90 and 99 have fixed shades 3 and 4 and do not advance the alternation: the 30 after 99
  // keeps the 0 from before it.
  const std::vector<Case> cases = {
      {{1, 20, 11, 30, 12, 30, 2, 20, 3, 20, 11, 30, 13, 30}, {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 0, 0}},
      {{90, 13, 30, 99, 30, 1, 20, 11, 30}, {3, 0, 0, 4, 0, 1, 1, 1, 1}},
      {{13, 30, 20, 30, 11}, {0, 0, 1, 0, 1}},  // a line that does not continue the rule starts another
  };
  for (const Case& c : cases) {
    AutoBet p = Program(c.kinds);
    ComputeShades(p);
    std::vector<int16_t> shades;
    for (const AutoBetLine& l : p.lines)
      shades.push_back(l.shade);
    EXPECT_EQ(shades, c.shades);
  }
}

}  // namespace
}  // namespace rs
