/*
 * Checks the structural validation of Auto-Bet programs: which errors are found, at which line,
 * and how they are reported. Programs are written as short lists of line kinds that Build turns
 * into real lines. They then go through CheckAutoBets, which shows a message and, on an error,
 * moves the editor and the selection to the offending line. ConfirmReturn is tested on the same
 * kind of programs, for leaving the editor while a program may still be faulty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "automation/check.h"
#include "automation/codes.h"
#include "expect_message.h"
#include "platform/headless_frontend.h"
#include "session.h"

namespace rs {
namespace {

namespace k = line_kind;

constexpr int16_t kGoTo = -76;  // shorthand in the tables: a "Go to" action line

// Fills in the code that an action needs: kGoTo becomes an action line with the go-to code, and an
// action without text becomes a bet. An action with text keeps the default code.
AutoBetLine Line(int16_t kind, std::string text = {}) {
  AutoBetLine l;
  l.kind = kind == kGoTo ? k::kAction : kind;
  if (kind == kGoTo) l.code = action::kGoTo;
  if (kind == k::kAction && text.empty()) l.code = action::kBet;
  l.text = std::move(text);
  return l;
}

// As the cases use the kinds, 1 and 2 open a rule, 3 is an "and", 5 an "or", 11 a "then", 12 an
// "else", 13 a "do this", 20 a condition, 30 an action, 90 a label and 99 a comment.
struct Program {
  std::vector<int16_t> kinds;
  std::vector<std::string> texts = {};  // label names, by line
};

// The text list may be shorter than the kind list; lines past its end get an empty text.
AutoBet Build(const Program& p) {
  AutoBet bet;
  for (size_t i = 0; i < p.kinds.size(); ++i)
    bet.lines.push_back(Line(p.kinds[i], i < p.texts.size() ? p.texts[i] : ""));
  return bet;
}

// Follows the specific text in each structural error, so the tables hold just the part that
// differs.
const std::string kResolve = "\r\rThis must be resolved before Auto-Betting will work with these bets.";

TEST(AutoBetCheck, EachErrorWithItsTextTitleAndLine) {
  struct Case {
    const char* name;
    Program program;
    // Counted from 1, like the editor's top line.
    int line;
    std::string text;
    std::string title;
    // The label errors lead to help topic 554, the missing or misplaced blocks to 556.
    int32_t help;
  };
  const std::string dup = "The Label at the top of the screen appears more than once in your list.";
  const std::string missingLabel =
      "The \"Go to\" statement at the top of the screen references a Label that does not appear in your "
      "list.";
  const std::string labelPos =
      "The Label at the top of the screen is not allowed to appear between Condition Lines.";
  const std::string e6 = "The Start Action line at the top of the screen is not followed by an Action line.";
  const std::string e7 =
      "The Start Condition line at the top of the screen is not followed by a Condition line.";
  const std::string e8 =
      "The Condition block shown at the top of the screen has no Action block to go with it.";
  const std::string e9 =
      "The Action block shown at the top of the screen is not immediately preceded by a Condition block.";
  const std::string noStartCond =
      "The Condition line at the top of the screen is not associated with a Start Condition.";
  const std::string noStartAct =
      "The Action line at the top of the screen is not associated with a Start Action.";
  const std::string join =
      "The Start Condition line at the top of the screen is not preceded by a Condition line.";
  const std::string elseMsg =
      "The \"else\" Start Action line at the top of the screen must be immediately preceded by a \"then\" "
      "block "
      "of action lines.";
  const std::vector<Case> cases = {
      {"identical labels", {{90, 13, 30, 90}, {"A", "", "", "A"}}, 4, dup, "Duplicate Label", 554},
      {"go to without its label",
       {{13, kGoTo, 90}, {"", "Nowhere", "Elsewhere"}},
       2,
       missingLabel,
       "Missing Label",
       554},
      {"label between conditions",
       {{1, 20, 90, 3, 20, 11, 30}, {"", "", "L"}},
       3,
       labelPos,
       "Label Position",
       554},
      {"label before a condition", {{1, 90, 20, 11, 30}, {"", "L"}}, 2, labelPos, "Label Position", 554},
      {"program ends after then", {{1, 20, 11}}, 3, e6, "Missing Action Lines", 556},
      {"condition in a then block", {{1, 20, 11, 20}}, 3, e6, "Missing Action Lines", 556},
      {"starter after do this", {{13, 1}}, 1, e6, "Missing Action Lines", 556},
      {"when with nothing after", {{1}}, 1, e7, "Missing Condition Lines", 556},
      {"action after when", {{1, 30}}, 1, e7, "Missing Condition Lines", 556},
      {"then after when", {{2, 11, 30}}, 1, e7, "Missing Condition Lines", 556},
      {"conditions at the end", {{1, 20}}, 1, e8, "Missing Action Lines", 556},
      {"a new rule after conditions", {{1, 20, 2, 20, 11, 30}}, 1, e8, "Missing Action Lines", 556},
      {"do this after conditions", {{1, 20, 13, 30}}, 1, e8, "Missing Action Lines", 556},
      {"then without conditions", {{13, 30, 11, 30}}, 3, e9, "Missing Condition Lines", 556},
      {"a condition alone", {{20}}, 1, noStartCond, "Missing Start Condition", 556},
      {"an action alone", {{99, 30}}, 2, noStartAct, "Missing Start Action", 556},
      {"or first", {{5, 20, 11, 30}}, 1, join, "Missing Condition Lines", 556},
      {"and after actions", {{1, 20, 11, 30, 3, 20, 11, 30}}, 5, join, "Missing Condition Lines", 556},
      {"else after conditions", {{1, 20, 12, 30}}, 3, elseMsg, "Missing Action Lines", 556},
      {"else after else", {{1, 20, 11, 30, 12, 30, 12, 30}}, 7, elseMsg, "Missing Action Lines", 556},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessFrontend fe;
    Session s{fe};
    AutoBet program = Build(c.program);
    program.lines.front().selected = true;
    LineEditor editor;
    EXPECT_FALSE(CheckAutoBets(s, program, editor));
    ExpectOneMessage(fe, c.text + kResolve, c.title, c.help);
    ASSERT_FALSE(fe.messages.empty());
    EXPECT_EQ(fe.messages[0].flags, 513);
    // The messages speak of the line "at the top of the screen", so the editor has to be scrolled
    // to exactly that line for the text to be true.
    EXPECT_EQ(editor.topLine, c.line);
    for (size_t i = 0; i < program.lines.size(); ++i) {
      EXPECT_EQ(program.lines[i].selected, static_cast<int>(i) + 1 == c.line) << "line " << i + 1;
    }
  }
}

TEST(AutoBetCheck, SoundProgramsAreAccepted) {
  // In the fourth program the go-to text "top " finds the label "Top", so that lookup ignores case
  // and the trailing blank. The duplicate check is stricter about what counts as equal, which is
  // why "Same" and "same" may stand together.
  const std::vector<Program> programs = {
      {{13, 30, 30}},
      {{1, 20, 20, 11, 30, 12, 30}},
      {{99, 1, 20, 3, 20, 5, 20, 7, 20, 11, 30, 2, 20, 4, 20, 6, 20, 8, 20, 11, 30}},
      {{90, 1, 20, 11, kGoTo, 99, 90, 13, 30}, {"Top", "", "", "", "top ", "", "Bottom"}},
      {{90, 90, 13, 30}, {"Same", "same"}},  // labels differing in case are distinct to the check
      {{1, 20, 11, 30, 13, 30, 2, 20, 11, 30}},
  };
  for (const Program& p : programs) {
    HeadlessFrontend fe;
    Session s{fe};
    AutoBet program = Build(p);
    LineEditor editor;
    // CheckStructure returns a value for an error alone; CheckAutoBets adds the message, which
    // also appears when the program is sound.
    EXPECT_FALSE(CheckStructure(program).has_value());
    EXPECT_TRUE(CheckAutoBets(s, program, editor));
    ExpectOneMessage(fe, "Your bets are acceptable for Auto-Betting.", "Auto-Bet", 640);
    EXPECT_EQ(fe.messages.at(0).flags, 257);
  }
}

// An empty program counts as not acceptable, but gets a message of its own without the sentence
// about resolving errors.
TEST(AutoBetCheck, EmptyProgram) {
  HeadlessFrontend fe;
  Session s{fe};
  AutoBet program;
  LineEditor editor;
  EXPECT_FALSE(CheckAutoBets(s, program, editor));
  ExpectOneMessage(fe, "You have no Auto-Bets listed.", "Auto-Bet", 556);
  EXPECT_EQ(fe.messages.at(0).flags, 1);
}

// ConfirmReturn takes the box by reference: answering yes to a failing program clears it and lets
// the editor close, answering no leaves both as they were. With the box already clear there is
// nothing to switch off, so even a failing program closes without a question.
TEST(AutoBetCheck, ReturnAsksToSwitchAutoBettingOff) {
  struct Case {
    const char* name;
    Program program;
    bool box;
    int button;  // 1 Yes, 2 No
    // The expected return value: whether the editor may be left.
    bool closes;
    bool boxAfter;
    // Number of messages expected. A sound program gives 0 here, unlike in CheckAutoBets, which
    // reports success.
    size_t asked;
  };
  const std::vector<Case> cases = {
      {"failing, yes", {{1, 20}}, true, 1, true, false, 1},
      {"failing, no", {{1, 20}}, true, 2, false, true, 1},
      {"failing, box clear", {{1, 20}}, false, 1, true, false, 0},
      {"sound", {{13, 30}}, true, 1, true, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessFrontend fe;
    Session s{fe};
    fe.Script(c.button);
    AutoBet program = Build(c.program);
    LineEditor editor;
    bool box = c.box;
    EXPECT_EQ(ConfirmReturn(s, program, editor, box), c.closes);
    EXPECT_EQ(box, c.boxAfter);
    ASSERT_EQ(fe.messages.size(), c.asked);
    // Without a message there is no first element to look at.
    if (c.asked == 0) continue;
    // The error and the question share one message: the specific text, the common sentence, then
    // the offer to deactivate.
    EXPECT_EQ(fe.messages[0].text,
              "The Condition block shown at the top of the screen has no Action block to go with it." +
                  kResolve +
                  "\r\rWould you like to deactivate Auto-betting and return to the game table anyway?");
    EXPECT_EQ(fe.messages[0].title, "Missing Action Lines");
    EXPECT_EQ(fe.messages[0].flags, 8710);
  }
}

}  // namespace
}  // namespace rs
