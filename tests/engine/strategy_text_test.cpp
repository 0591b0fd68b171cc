/*
 * Checks that an auto-bet program survives as plain text. Builder functions make lines from
 * pick-list codes, WriteStrategyText turns them into text, and ReadStrategyText must return equal
 * lines or else an error with a line number and what it expected. Other tests go through
 * LoadStrategyFile, which tells text from the saved format by the file's extension, or play a
 * program that was read to see that it acts as its text says. Reading takes a Session, so each
 * test makes its own.
 */
#include "automation/strategy_text.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "automation/auto_bet_file.h"
#include "automation/builders.h"
#include "automation/check.h"
#include "automation/codes.h"
#include "automation/evaluate.h"
#include "dice/generators.h"
#include "platform/headless_frontend.h"
#include "play/hyper_drive.h"
#include "session.h"
#include "stats/statistics_state.h"
#include "table/bets.h"
#include "table/catalogue_setup.h"
#include "temp_folder.h"

namespace rs {
namespace {

namespace fs = std::filesystem;

// The order of the members matters. They are initialised as declared and destroyed in reverse, and
// the session is handed fe when it is made, so fe has to exist before it and outlast it.
struct Fixture {
  HeadlessFrontend fe;
  Session s{fe};
};

// Shortens the tables below: only the subject is required, and the other fields default to 0,
// empty or true. The right-hand side of a comparison is given as value, or as second with
// secondNumber: C(1401, 25, "", true, 17, 0, 1600, 3) sets subject 1401 with number 25 against
// subject 1600 with number 3.
ConditionChoice C(int32_t subject, int32_t number = 0, std::string flag = {}, bool truth = true,
                  int32_t cmp = 0, double value = 0, int32_t second = 0, int32_t secondNumber = 0) {
  return {subject, number, std::move(flag), truth, cmp, value, second, secondNumber};
}

// Does the same for actions. The braces fill ActionChoice by position, so the arguments have to
// stay in the order of its fields.
ActionChoice A(int32_t code, double amount = 0, int32_t source = 0, int32_t sourceNumber = 0,
               int32_t target = 0, int32_t targetNumber = 0, std::string text = {}, bool truth = true) {
  return {code, amount, source, sourceNumber, target, targetNumber, std::move(text), truth};
}

// The fields a file keeps and the text shown, for comparing programs.
void ExpectSameLines(const AutoBet& read, const AutoBet& built) {
  // An ASSERT, because the loop below indexes both vectors by the size of the built one. The
  // display is compared along with the stored fields, so a line may not come back with the right
  // codes under a different wording.
  ASSERT_EQ(read.lines.size(), built.lines.size());
  for (size_t i = 0; i < built.lines.size(); ++i) {
    const AutoBetLine& a = read.lines[i];
    const AutoBetLine& b = built.lines[i];
    SCOPED_TRACE(b.display);
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_EQ(a.code, b.code);
    EXPECT_EQ(a.text, b.text);
    EXPECT_EQ(a.amount, b.amount);
    EXPECT_EQ(a.source, b.source);
    EXPECT_EQ(a.sourceNumber, b.sourceNumber);
    EXPECT_EQ(a.target, b.target);
    EXPECT_EQ(a.targetNumber, b.targetNumber);
    EXPECT_EQ(a.display, b.display);
  }
}

// Writes the program, reads it back, and expects the same lines and the same text again.
void ExpectRoundTrip(Session& s, const AutoBet& program) {
  // Writing again from what was read shows that the text is stable: a second conversion changes
  // nothing, down to the blanks. A refusal's line number and expectation go into the failure
  // message, which otherwise would not say where reading stopped.
  const std::string text = WriteStrategyText(program);
  StrategyTextError error;
  const std::optional<AutoBet> read = ReadStrategyText(s, text, error);
  ASSERT_TRUE(read.has_value()) << "line " << error.lineNumber << ": " << error.expected;
  ExpectSameLines(*read, program);
  EXPECT_EQ(WriteStrategyText(*read), text);
}

AutoBet ProgramOfEveryKind(Session& s) {
  AutoBet p;
  // ASSERT_TRUE returns from the function it stands in and needs that function to return void,
  // which this lambda does and the enclosing function does not. A line the builder refuses
  // therefore fails the test and is left out, while the lines after it are still added. The size
  // printed tells how many lines came before it.
  const auto add = [&p](std::optional<AutoBetLine> line) {
    ASSERT_TRUE(line.has_value()) << p.lines.size();
    p.lines.push_back(std::move(*line));
  };
  for (int16_t kind : {1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13})
    add(BuildStartLine(kind));
  // The rows vary the fields: a bare subject, a comparison with a value, one with a second subject
  // and its number, the fraction 2.5, the negative -3.25. The flag name hot "streak" contains the
  // very character that encloses flag names in the text, and it must still come back whole.
  for (const ConditionChoice& c : std::vector<ConditionChoice>{C(9999),
                                                               C(1300),
                                                               C(1309),
                                                               C(1304, 0, "", true, 31),
                                                               C(1306, 0, "", true, 48),
                                                               C(1400, 0, "", true, 13, 500),
                                                               C(1401, 0, "", true, 15, 100),
                                                               C(1401, 25, "", true, 17, 0, 1600, 3),
                                                               C(1400, 0, "", true, 19, 0, 1401, 0),
                                                               C(1405, 0, "", true, 13, 2.5),
                                                               C(1307),
                                                               C(1308),
                                                               C(1500, 0, "hot \"streak\"", false),
                                                               C(1501, 0, "", true),
                                                               C(1502, 0, "", false),
                                                               C(1503, 0, "", true, 24, 2),
                                                               C(1504, 0, "", true, 23, 0),
                                                               C(1600, 7, "", true, 11, -3.25),
                                                               C(1601, 99, "", true, 22, 0, 1220),
                                                               C(1020, 0, "", true, 14, 5),
                                                               C(1120, 0, "", true, 18, 0, 1006),
                                                               C(1006, 0, "", true, 1, 0),
                                                               C(1006, 0, "", true, 2, 1),
                                                               C(1106, 0, "", true, 3, 4),
                                                               C(1205, 0, "", true, 25, 2),
                                                               C(43, 0, "", true, 4, 1),
                                                               C(44, 0, "", true, 21, 0, 43),
                                                               C(45, 0, "", true, 12, 10),
                                                               C(2011, 0, "", true, 5, 0),
                                                               C(2011, 0, "", true, 6, 3),
                                                               C(2007, 0, "", true, 9, 1),
                                                               C(2013, 0, "", true, 10, 12),
                                                               C(2021, 0, "", true, 8, 2),
                                                               C(2002, 0, "", true, 7, 0)}) {
    add(BuildCondition(s, c));
  }
  // The texts are chosen for what could be lost between quotes: inner quotes with a semicolon, an
  // empty text, which must not be taken for a missing one, and the two blanks in "Lucky  one",
  // which must both survive although spacing elsewhere in a line is free. The amounts include the
  // fractions 12.5 and 0.5.
  for (const ActionChoice& a : std::vector<ActionChoice>{A(10, 5, 0, 0, bet::kPassLine),
                                                         A(11, 50, 1600, 4, 1600, 9),
                                                         A(12, 10, 1401, 0, bet::kCome),
                                                         A(14, 0, 1401, 20, 1004),
                                                         A(15, 0, 1600, 2, 1602),
                                                         A(17, 0, 44, 0, 1601, 0),
                                                         A(20, 1, 0, 0, 1007),
                                                         A(31, 25, 1400, 0, bet::kField),
                                                         A(38, 0, 1601, 1, 1008),
                                                         A(40, 2, 0, 0, 1000),
                                                         A(43, 0, 1400, 0, 45),
                                                         A(50, 2, 0, 0, 1009),
                                                         A(58, 0, 45, 0, 1003),
                                                         A(82, 0, 0, 0, 0, 0, "Keep going?"),
                                                         A(85, 0, 0, 0, 1600, 5),
                                                         A(79, 0, 0, 0, 0, 0, "Up \"big\";"),
                                                         A(79, 0, 0, 0, 0, 0, ""),
                                                         A(84, 0, 0, 0, 1),
                                                         A(83, 0, 0, 0, 33),
                                                         A(70, 0, 0, 0, 36),
                                                         A(71, 0, 0, 0, 1006),
                                                         A(72, 0, 0, 0, 49),
                                                         A(73, 0, 0, 0, 1001),
                                                         A(74, 0, 0, 0, 2017),
                                                         A(74, 0, 0, 0, 2016),
                                                         A(75),
                                                         A(76, 0, 0, 0, 0, 0, "Top"),
                                                         A(86),
                                                         A(77, 0, 0, 0, 0, 0, "hot", false),
                                                         A(78, 0, 0, 0, 0, 0, "", true),
                                                         A(87, 0, 0, 0, 0, 12, "Lucky  one"),
                                                         A(89, 0, 0, 0, 0, 0, "x;"),
                                                         A(88),
                                                         A(80, 0, 0, 0, 0, 0, "chips.wav"),
                                                         A(81),
                                                         A(90, 0, 0, 0, 0),
                                                         A(90, 0, 0, 0, 3),
                                                         A(91, 0, 0, 0, 0, 0, "", false),
                                                         A(92),
                                                         A(93, 100),
                                                         A(94, 12.5, 1401, 7),
                                                         A(95, 0.5),
                                                         A(96, 100, 1600, 0)}) {
    add(BuildAction(s, a));
  }
  // Labels follow no fixed wording, so these resemble other lines on purpose. "Bankroll check"
  // opens like a condition, and the comment, marked by its leading apostrophe, contains a whole
  // action. Both must come back as what they are.
  add(BuildLabel(s, p, "Top", 80));
  add(BuildLabel(s, p, "Bankroll check", 80));
  add(BuildLabel(s, p, "'a comment: Bet $ 5 on Field", 80));
  return p;
}

TEST(StrategyText, EveryKindOfLineReadsBackAsItWasBuilt) {
  Fixture f;
  const AutoBet program = ProgramOfEveryKind(f.s);
  ExpectRoundTrip(f.s, program);
  EXPECT_EQ(FirstLineTextCannotCarry(program), 0);
  EXPECT_TRUE(f.fe.messages.empty()) << "reading shows no builder message";
}

// Every row of every pick list: texts that begin like others ("Come", "Come 4", "Come 4 Odds";
// "Bankroll", "Bankroll average") must each come back as themselves.
TEST(StrategyText, EveryChoiceOfThePickListsReadsBack) {
  Fixture f;
  AutoBet p;
  // Here a choice the builder refuses is simply skipped, because the loops below combine codes
  // without knowing which combinations are valid. The lower limit of 500 lines before the round
  // trip keeps that from hiding a builder that refuses nearly everything.
  const auto add = [&p](std::optional<AutoBetLine> line) {
    if (line) p.lines.push_back(std::move(*line));
  };
  for (const CodeText& subject : ConditionSubjectList()) {
    if (subject.code == 0) continue;
    const std::vector<CodeText> comparisons = ComparisonList(subject.code);
    const int32_t number = IsStackOperand(subject.code)                ? 3
                           : subject.code == subject::kBankrollAverage ? 10
                                                                       : 0;
    // The window's hidden boxes are empty: a value only where the line shows one.
    const std::string flag = subject.code == subject::kFlag ? "f" : "";
    if (comparisons.empty()) add(BuildCondition(f.s, C(subject.code, number, flag, true)));
    for (const CodeText& cmp : comparisons) {
      const double value = ComparesPointNumbers(cmp.code) ? 0 : 2;
      // Both a value and the second subject 1400 are passed, so the same call serves comparisons
      // with an amount and comparisons with another subject.
      if (cmp.code != 0) add(BuildCondition(f.s, C(subject.code, number, "", true, cmp.code, value, 1400)));
    }
  }
  // The left side and comparison 17 stay fixed so that only the right-hand operand changes. The 4
  // is there for operands that need a number, as the 6 is for the sources below.
  for (const CodeText& second : SecondSubjectList())
    add(BuildCondition(f.s, C(1400, 0, "", true, 17, 0, second.code, 4)));
  for (const CodeText& source : SourceList())
    add(BuildAction(f.s, A(13, 0, source.code, 6, 1000)));
  for (const ActionCode& a : kActions) {
    if (a.code == 0) continue;
    const std::vector<CodeText> targets = TargetList(a.code);
    // An action without a target list is built once with target 0, the others once for each
    // target. Amount, source, target number and text are filled in every time, so that whatever a
    // given action needs is present.
    if (targets.empty()) add(BuildAction(f.s, A(a.code, 3, 1400, 0, 0, 1, "t")));
    for (const CodeText& t : targets)
      add(BuildAction(f.s, A(a.code, 3, 43, 0, t.code, 8, "t")));
  }
  ASSERT_GT(p.lines.size(), 500u);
  ExpectRoundTrip(f.s, p);
}

TEST(StrategyText, HandWrittenLinesNeedNotCopyTheBlanks) {
  Fixture f;
  // Mixes what editors and people leave in a text: a byte order mark, both kinds of line end, a
  // tab, trailing blanks, comments, an empty line, and no line end at the close. Of the 11 lines
  // typed, two comments and the empty one are dropped, which leaves 8 in the program.
  const std::string text =
      "\xEF\xBB\xBF# pass line\r\n"
      "When . . .\r\n"
      "\t  Next roll is a Come-out roll\r\n"
      "\n"
      "   # an indented comment\n"
      "then . . .\n"
      "Bet $5 on Pass Line   \n"
      "Any 11 has rolled each times\n"
      "Simulated hours are greater than 2\n"
      "Withdraw 100 $ from the ATM\n"
      "Bankroll (all roll average) is less than $ 10";
  StrategyTextError error;
  const auto program = ReadStrategyText(f.s, text, error);
  ASSERT_TRUE(program.has_value()) << "line " << error.lineNumber << ": " << error.expected;
  ASSERT_EQ(program->lines.size(), 8u);
  const std::string k10(10, ' ');
  // The displays show the builders' own spacing and not what was typed: "Bet $5 on Pass Line"
  // gains its ten leading blanks and the one after the dollar sign, and " then . . ." its single
  // leading blank.
  EXPECT_EQ(program->lines[2].display, " then . . .");
  EXPECT_EQ(program->lines[3].display, k10 + "Bet $ 5 on Pass Line");
  EXPECT_EQ(program->lines[4].display, k10 + "Any 11  has rolled each times");
  EXPECT_EQ(program->lines[5].display, k10 + "Simulated hours are greater than  2");
  EXPECT_EQ(program->lines[6].display, k10 + "Withdraw 100  $ from the ATM");
  EXPECT_EQ(program->lines[6].code, action::kAtmWithdraw);
}

TEST(StrategyText, ARefusedLineGivesItsNumberAndWhatWasExpected) {
  struct Case {
    std::string text;
    int32_t line;
    std::string expected;
  };
  // Each limit is met just past its edge: 100 for a stack number, 1000 for a roll count, 81
  // characters for a label, 257 for a line. Label names are compared without regard to case, so
  // START repeats start. The text with a null character is given its length of 10, since a plain
  // literal would end after "When".
  const std::vector<Case> cases = {
      {"When . . .\nBankroll is greater $ 100", 2, "a comparison at \"is greater $ 100\""},
      {"# c\n\nBet $ 5 on Pass Lin", 3, "a target at \"Pass Lin\""},
      {"Bet $ five on Field", 1, "an amount at \"five on Field\""},
      // The display shows 15 significant digits, so a longer number would come back as another.
      {"Bet $ 33333333333333333 on Come", 1, "an amount of at most 15 significant digits"},
      {"Bankroll is greater than $ 100 dollars", 1, "the end of the line at \"dollars\""},
      {"Chip-Stack # 100 is equal to $ 5", 1, "a chip-stack number from 0 to 99 at \"100 is equal to $ 5\""},
      {"Bankroll ( 1000 roll average ) is less than $ 5", 1, "a number of rolls from 0 to 999"},
      {"Flag \"\" is True", 1, "a flag name in double quotes"},
      {"Flag \"hot\" is Maybe", 1, "\"is True\" or \"is False\" at \"is Maybe\""},
      {"Set flag \"hot\"", 1, "\"to True\" or \"to False\" at the end of the line"},
      {"Go to", 1, "a label name at the end of the line"},
      {"Show message: Hello", 1, "a text in double quotes at \"Hello\""},
      {"Call OFF Pass Line", 1, "a target at \"Pass Line\""},
      {"Add $ 5 to Field", 1, "\"on\" at \"to Field\""},
      {" Start\n  then . . .\n Start", 3, "a label name not used before"},
      {" start\n START", 2, "a label name not used before"},
      {" " + std::string(81, 'x'), 1, "a label name of at most 80 characters"},
      // What echoes the line back is cut, so that a megabyte of bad input is not repeated.
      {"Bet $ 5 on " + std::string(200, 'x'), 1, "a target at \"" + std::string(40, 'x') + "...\""},
      {"When . . .\n" + std::string(257, 'x'), 2, "a line of at most 256 characters"},
      {"When . . .\n  Bet $ 5 on Field\n\x7f\x45\x4c\x46\x02\x01", 3, "text, not binary data"},
      {std::string("When\0. . .", 10), 1, "text, not binary data"},
      // Any text reads as labels; without a rule it is no program.
      {"", 0, "no rule at all"},
      {"# a comment\n\n", 0, "no rule at all"},
      {"root:x:0:0:root:/root:/bin/bash\ndaemon:x:1:1:daemon:/usr/sbin:/usr/sbin/nologin\n", 0,
       "no rule at all"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Fixture f;
    StrategyTextError error;
    EXPECT_FALSE(ReadStrategyText(f.s, c.text, error).has_value());
    EXPECT_EQ(error.lineNumber, c.line);
    // Searching for the expected part lets a row give only the telling words of a longer message.
    // The full message is printed on failure.
    EXPECT_NE(error.expected.find(c.expected), std::string::npos) << error.expected;
  }
  EXPECT_EQ(StrategyTextMessage("a/b.txt", {4, "a target"}), "a/b.txt, line 4: expected a target");
  EXPECT_EQ(StrategyTextMessage("a/b.txt", {0, "a rule"}), "a/b.txt: expected a rule");
}

// A line that reads as no condition or action is a label; one that began like one is a mistake,
// unless it is written where labels stand, one blank in.
TEST(StrategyText, LabelsAndMistypedLines) {
  Fixture f;
  StrategyTextError error;
  // The single leading blank decides the second line: it marks a label, so "Bankroll check" is not
  // tried as a condition. An apostrophe makes a comment at a deeper indent too. "When . . ." is
  // there because labels alone would be refused for want of a rule.
  const auto labels =
      ReadStrategyText(f.s, "Loop\n Bankroll check\n  'Bankroll is low\nAny bets?\nWhen . . .", error);
  ASSERT_TRUE(labels.has_value()) << error.expected;
  ASSERT_EQ(labels->lines.size(), 5u);
  EXPECT_EQ(labels->lines[0].kind, line_kind::kLabel);
  EXPECT_EQ(labels->lines[1].kind, line_kind::kLabel);
  EXPECT_EQ(labels->lines[1].text, "Bankroll check");
  EXPECT_EQ(labels->lines[2].kind, line_kind::kComment);
  EXPECT_EQ(labels->lines[3].kind, line_kind::kLabel);
  // Without the leading blank the same words are taken as a condition that begins with Bankroll
  // and lacks its comparison, which is what the error reports.
  EXPECT_FALSE(ReadStrategyText(f.s, "Bankroll check", error).has_value());
  EXPECT_NE(error.expected.find("a comparison"), std::string::npos);
}

// The stack a naming line shows in its text is the one it names when the program runs.
TEST(StrategyText, ANamingLineNamesTheStackItShows) {
  Fixture f;
  StrategyTextError error;
  const std::string text = LineDisplay(*BuildStartLine(line_kind::kDoThis)) + "\n" +
                           "          Name Chip-Stack # 5 as \"Nest egg\"\n";
  const auto program = ReadStrategyText(f.s, text, error);
  ASSERT_TRUE(program.has_value()) << error.expected;
  f.s.autoBet = *program;
  // Running the program tests more than the text could: a stack number kept in the wrong field
  // might still be displayed correctly. Stack 5 must receive the name, and stack 0, where a lost
  // number would end up, must stay unnamed.
  RunAutoBet(f.s);
  EXPECT_EQ(f.s.autoBetRun.ChipStackName[5], "Nest egg");
  EXPECT_EQ(f.s.autoBetRun.ChipStackName[0], "");
}

// Lines from files may hold what no builder writes; converting those to text would change them.
TEST(StrategyText, LinesTheTextCannotCarryAreFound) {
  Fixture f;
  const auto good = BuildCondition(f.s, C(43, 0, "", true, 1, 2));
  // The builder accepts this name for a label, yet once written out the line would be read as an
  // action, so the problem shows only on the way to text.
  const auto label = BuildLabel(f.s, {}, "Return", 80);
  ASSERT_TRUE(good && label);
  // This line and the next each differ from the good condition in a single field, so that nothing
  // else can be the reason they are reported.
  AutoBetLine negated = *good;
  negated.code = 60;  // "has not won", which only files carry
  AutoBetLine stray = *good;
  stray.target = 5;
  AutoBetLine hash = *label;
  hash.text = "#5";
  const std::vector<std::pair<AutoBetLine, const char*>> cases = {{negated, "a negated comparison"},
                                                                  {stray, "a field the builder leaves 0"},
                                                                  {*label, "a label that reads as an action"},
                                                                  {hash, "a label the text would skip"}};
  for (const auto& [line, why] : cases) {
    AutoBet p;
    // The good line goes first, so the answer of 2 also shows that the position counts from 1.
    // That leaves 0 free to mean that every line can be written, as the test of all kinds of line
    // expects.
    p.lines = {*good, line};
    EXPECT_EQ(FirstLineTextCannotCarry(p), 2) << why;
  }
}

fs::path Fixtures() {
  return fs::path(RAVELSTONE_SOURCE_DIR) / "tests" / "fixtures" / "autobet";
}

TEST(StrategyText, FilesAreReadByTheirExtension) {
  Fixture f;
  TempFolder dir;
  const AutoBet program = ProgramOfEveryKind(f.s);
  std::error_code ec;
  ASSERT_TRUE(SaveAutoBetFile(program, dir.path / "p.BET", false, ec)) << ec.message();
  { std::ofstream(dir.path / "p.txt") << WriteStrategyText(program); }
  // Leaves a one-line program in the session as a marker. LoadStrategyFile is given the session to
  // read with, and the size of 1 checked below shows that it hands back the result without storing
  // it there.
  f.s.autoBet.lines = {*BuildStartLine(13)};
  // The extension in capitals must be recognised too, and both files must yield the same program,
  // compared by the text written from each.
  for (const char* name : {"p.BET", "p.txt"}) {
    SCOPED_TRACE(name);
    std::string refusal;
    const auto read = LoadStrategyFile(f.s, dir.path / name, refusal, ec);
    ASSERT_TRUE(read.has_value()) << refusal;
    EXPECT_EQ(read->lines.size(), program.lines.size());
    EXPECT_EQ(WriteStrategyText(*read), WriteStrategyText(program));
    EXPECT_EQ(f.s.autoBet.lines.size(), 1u) << "the session's program is left alone";
  }
}

TEST(StrategyText, AnOlderFileIsConvertedWithoutTouchingIt) {
  Fixture f;
  TempFolder dir;
  // Works on a copy in an empty folder, so that the count of directory entries below means
  // something: exactly one entry shows that the conversion left no new file behind. The bytes read
  // beforehand show that the copy itself was not rewritten.
  const fs::path old = dir.CopyIn(Fixtures() / "older.log");
  const auto before = ReadBytes(old);
  std::string refusal;
  std::error_code ec;
  const auto read = LoadStrategyFile(f.s, old, refusal, ec);
  ASSERT_TRUE(read.has_value()) << refusal;
  EXPECT_FALSE(read->lines.empty());
  EXPECT_EQ(ReadBytes(old), before);
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path), fs::directory_iterator()), 1)
      << "no .bet or .bak beside it";
}

TEST(StrategyText, RefusedFilesSayWhyAndNameTheFile) {
  struct Case {
    fs::path path;
    std::string refusal;
  };
  TempFolder dir;
  { std::ofstream(dir.path / "bad.txt") << "When . . .\n  Bankroll is big\n"; }
  const fs::path foreign = dir.CopyIn(Fixtures() / "foreign.bet");
  const std::vector<Case> cases = {
      {dir.path / "bad.txt",
       (dir.path / "bad.txt").string() + ", line 2: expected a comparison at \"is big\""},
      {foreign, foreign.string() + "\nhas either been corrupted or is not a true Ravelstone Auto-Bet file."},
      {dir.path / "missing.txt", (dir.path / "missing.txt").string() + ": "},
      {dir.path / "missing.bet", (dir.path / "missing.bet").string() + ": "},
      // A pipe would wait for ever for a writer, and a device never ends: neither is opened.
      {dir.path / "pipe.txt", (dir.path / "pipe.txt").string() + ": Not a regular file"},
      {dir.path / "pipe.bet", (dir.path / "pipe.bet").string() + ": Not a regular file"},
      {"/dev/zero", "/dev/zero: Not a regular file"},
      {dir.path, dir.path.string() + ": Not a regular file"},
  };
  // The table above only names the pipes, so they have to be made before the first load. Each
  // extension gets one, because the refusal must hold for text and for the saved format alike.
  for (const char* pipe : {"pipe.txt", "pipe.bet"})
    ASSERT_EQ(::mkfifo((dir.path / pipe).c_str(), 0600), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    Fixture f;
    std::string refusal;
    std::error_code ec;
    EXPECT_FALSE(LoadStrategyFile(f.s, c.path, refusal, ec).has_value());
    // Only the beginning is compared, since what follows the colon for a missing file is the
    // system's own wording and may differ between platforms.
    EXPECT_EQ(refusal.substr(0, c.refusal.size()), c.refusal);
  }
}

// The strategies shipped with the program: each reads, passes the check and bets when played.
TEST(StrategyText, ShippedStrategiesReadCheckAndPlay) {
  const fs::path folder = fs::path(RAVELSTONE_SOURCE_DIR) / "assets" / "strategies";
  int shipped = 0;
  for (const auto& entry : fs::directory_iterator(folder)) {
    if (entry.path().extension() != ".txt") continue;
    ++shipped;
    SCOPED_TRACE(entry.path().filename());
    Fixture f;
    std::string refusal;
    std::error_code ec;
    std::optional<AutoBet> program = LoadStrategyFile(f.s, entry.path(), refusal, ec);
    ASSERT_TRUE(program.has_value()) << refusal;
    // The structure is checked while program still owns its lines. Further down they are moved
    // into the session, after which program must not be used for checks.
    const auto failure = CheckStructure(*program);
    EXPECT_FALSE(failure.has_value()) << (failure ? failure->text : "");
    std::ifstream in(entry.path());
    std::string first;
    std::getline(in, first);
    EXPECT_TRUE(first.starts_with("# ")) << "opens with a comment on what it does";

    f.s.autoBet = std::move(*program);
    f.s.run.AutoBetActive = true;
    Bankroll(f.s.table) = 1000;
    // A fixed seed gives the same rolls on every run, so whether the limits below are reached is
    // not a matter of luck.
    RndSeedPB(f.s.dice, 11);
    f.s.autoPlay.AutoPlayRollCount = f.s.autoPlay.AutoPlayRollsLeft = 300;
    StartHyperDrive(f.s, HyperDriveSource::BankrollWindow);
    // Both limits lie far below the 300 rolls asked for, which leaves room for a strategy that
    // ends its play early or bets seldom, while one that never gets a bet decided still fails.
    EXPECT_GT(f.s.stats.RollCount[0], 20);
    double decided = 0;
    // Bet numbers start at 1 and kBetCount is the last of them, hence the <= and the skipped entry
    // 0.
    for (int i = 1; i <= kBetCount; ++i)
      decided += f.s.stats.DecidedStats[i][stat::kCount];
    EXPECT_GT(decided, 10) << "bets were placed and decided";
  }
  // Guards against a folder with no strategies in it, where the loop would check nothing and the
  // test would pass.
  EXPECT_GE(shipped, 5);
}

}  // namespace
}  // namespace rs
