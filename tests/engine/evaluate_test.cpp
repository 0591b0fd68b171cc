/*
 * Exercises the Auto-Bet interpreter on programs built line by line in code. A single condition is
 * compiled and judged by EvaluateCondition; a whole program is put into a Session and run by
 * RunAutoBet, after which the tests read bets, chip stacks, flags, messages or traced steps from
 * the session and its headless frontend. A condition's verdict has two halves, whether it is true
 * and whether it just became so, and the second depends on state from before the roll, so setups
 * often fix both the present and the earlier value. Chip stacks serve as counters that show which
 * branches ran. Two randomized tests compare a fast route with a plain one on equal input.
 */
#include "automation/evaluate.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "automation/codes.h"
#include "automation/program.h"
#include "platform/headless_frontend.h"
#include "play/roll_engine.h"
#include "preset_dice.h"
#include "session.h"
#include "stats/rolls_since.h"
#include "table/catalogue_setup.h"

namespace rs {
namespace {

AutoBetLine Starter(int16_t kind) {
  AutoBetLine l;
  l.kind = kind;
  return l;
}

// The subject goes into `source`, because a condition reads it; `target` is used only when the
// right-hand side is another bet instead of `amount`. A subject such as 1600, which stands for a
// numbered chip stack, also needs `sourceNumber`, and callers set that on the returned line.
AutoBetLine Cond(int32_t subject, int32_t code, double amount = 0, int32_t target = 0,
                 std::string text = {}) {
  AutoBetLine l;
  l.kind = line_kind::kCondition;
  l.source = subject;
  l.code = code;
  l.amount = amount;
  l.target = target;
  l.text = std::move(text);
  return l;
}

// The order of the defaulted arguments follows how often the tests need them, not the order of the
// fields. `target` is what the action changes and `source` is where it reads an amount. Each has
// its own stack number, so a slip between the last two arguments still compiles but names a stack
// on the other side of the action.
AutoBetLine Act(int32_t code, int32_t target = 0, double amount = 0, std::string text = {},
                int32_t source = 0, int16_t sourceNumber = 0, int16_t targetNumber = 0) {
  AutoBetLine l;
  l.kind = line_kind::kAction;
  l.code = code;
  l.target = target;
  l.amount = amount;
  l.text = std::move(text);
  l.source = source;
  l.sourceNumber = sourceNumber;
  l.targetNumber = targetNumber;
  return l;
}

// "Add $" on chip stack n.
AutoBetLine AddToStack(int16_t n, double amount) {
  return Act(20, 1600, amount, {}, 0, 0, n);
}

AutoBetLine Label(std::string name) {
  AutoBetLine l;
  l.kind = line_kind::kLabel;
  l.text = std::move(name);
  return l;
}

constexpr int kField = bet::kField;
constexpr int kStack1 = bet::kChipStack0 + 1;
// The place bets lie in a row for 4, 5, 6, 8, 9 and 10, so two past the first is the 6, and
// `kPlace6 + 1` is the place 8, not a 7.
constexpr int kPlace6 = bet::kPlace4 + 2;

// A session as it stands just after a roll the program has not seen yet: five rolls are counted
// and four seen. The bankroll is 1000 both now and in the amounts kept from the last roll, so a
// bankroll condition counts as old news until a test changes one of the two. The frontend is
// declared before the session that refers to it, so it is built first and destroyed last.
struct Fixture {
  HeadlessFrontend fe;
  Session s{fe};
  Fixture() {
    Bankroll(s.table) = 1000;
    s.roll.AmountAfterRoll[0] = 1000;
    s.stats.RollCount[0] = 5;
    s.autoBetRun.RollCountSeen = 4;
  }
  // AutoBetProgramChanged has to come between storing the lines and running them, so that the run
  // works from these lines and not from what an earlier call in the same test left. The rest of
  // the session is kept between calls, which the tests with two runs rely on.
  void Run(std::vector<AutoBetLine> lines) {
    s.autoBet.lines = std::move(lines);
    AutoBetProgramChanged(s);
    RunAutoBet(s);
  }
  // Judges one condition without running a program, so nothing is bet and no line is walked. The
  // flags are passed to the compiler, so a setup has to fill them before this is called; a flag
  // condition is looked up by name among them.
  Verdict Decide(const AutoBetLine& line) {
    AutoBet one;
    one.lines = {line};
    const Program p = CompileProgram(one, s.autoBetRun.flags);
    return EvaluateCondition(s, p.steps[0]);
  }
};

// Every row starts from a fresh Fixture, changes a few fields and states both halves of the
// verdict. In no row does `just` hold without `truth`.
TEST(Evaluate, Conditions) {
  struct Case {
    const char* name;
    void (*setup)(Session&);
    AutoBetLine line;
    bool truth;
    bool just;
  };
  // Example: with 400 kept from before and 1000 now, "above 500" was false and is true, so it is
  // just true; with 1000 on both sides it is true but not new. A streak is judged backwards in the
  // same way: 3 wins with a decision on the last roll means 2 before it, so "more than 2" is new.
  // For "a 7 has rolled" the rise from 2 to 3 is what makes it new, although the count was above 0
  // already. Flag names match whatever their case and trailing spaces, as "hot " finds "Hot".
  const std::vector<Case> cases = {
      {"bankroll rises past the value", [](Session& s) { s.roll.AmountAfterRoll[0] = 400; },
       Cond(1400, 13, 500), true, true},
      {"bankroll stays above the value", [](Session&) {}, Cond(1400, 13, 500), true, false},
      {"all place bets above $10 ignore empty ones", [](Session& s) { s.table.BetAmount[kPlace6] = 12; },
       Cond(1107, 13, 10), true, true},
      {"all place bets above $10 with none up", [](Session&) {}, Cond(1107, 13, 10), false, false},
      {"all place bets above $10, one below",
       [](Session& s) {
         s.table.BetAmount[kPlace6] = 12;
         s.table.BetAmount[kPlace6 + 1] = 6;
       },
       Cond(1107, 13, 10), false, false},
      {"any come bet has won",
       [](Session& s) {
         s.stats.WinLossStreak[bet::kCome4 + 1] = 1;
         s.stats.DecidedLastRoll.Set(bet::kCome4 + 1, true);
       },
       Cond(1005, 1, 0), true, true},
      {"won more than twice, just passed",
       [](Session& s) {
         s.stats.WinLossStreak[kField] = 3;
         s.stats.DecidedLastRoll.Set(kField, true);
       },
       Cond(kField, 2, 2), true, true},
      {"point established on 6",
       [](Session& s) {
         s.table.Point = 6;
         s.roll.RollPoint = 0;
       },
       Cond(1303, 36), true, true},
      {"point decided against 4 or 10",
       [](Session& s) {
         s.roll.RollTotal = 7;
         s.roll.RollPoint = 10;
       },
       Cond(1305, 46), true, true},
      {"point decided for: not on a seven",
       [](Session& s) {
         s.roll.RollTotal = 7;
         s.roll.RollPoint = 10;
       },
       Cond(1304, 31), false, false},
      {"a 7 has rolled",
       [](Session& s) {
         s.stats.OutcomeCount[7] = 3;
         s.stats.OutcomeCountBefore[7] = 2;
       },
       Cond(2007, 5, 0), true, true},
      {"no 7 in the last 10 rolls",
       [](Session& s) {
         SetRollsSince(s.stats, 7, 10);
         s.stats.OutcomeCount[0] = 20;
       },
       Cond(2007, 10, 10), true, true},
      {"two place bets up",
       [](Session& s) {
         s.table.BetAmount[kPlace6] = 12;
         s.table.BetAmount[kPlace6 + 1] = 12;
       },
       Cond(1207, 23, 2), true, true},
      {"flag just turned True",
       [](Session& s) {
         s.autoBetRun.flags = {{"Hot", flag_state::kTurnedTrue}};
       },
       Cond(1500, 0, -1, 0, "hot "), true, true},
      {"flag True for a while",
       [](Session& s) {
         s.autoBetRun.flags = {{"Hot", flag_state::kTrue}};
       },
       Cond(1500, 0, -1, 0, "HOT"), true, false},
      {"more than one simulated hour", [](Session& s) { s.stats.RollCount[0] = 121; }, Cond(1405, 13, 1),
       true, true},
      {"place 6 above place 8",
       [](Session& s) {
         s.table.BetAmount[kPlace6] = 12;
         s.table.BetAmount[kPlace6 + 1] = 6;
       },
       Cond(kPlace6, 19, 0, kPlace6 + 1), true, true},
      {"each roll: not in the initializing run", [](Session& s) { s.autoBetRun.InitializingRun = true; },
       Cond(1300, 0), false, false},
      {"each roll: after a roll", [](Session&) {}, Cond(1300, 0), true, true},
  };
  // The setup runs before Decide because the condition is compiled there with the flags as they
  // are at that moment.
  for (const Case& c : cases) {
    Fixture f;
    c.setup(f.s);
    const Verdict v = f.Decide(c.line);
    EXPECT_EQ(v.truth, c.truth) << c.name;
    EXPECT_EQ(v.just, c.just) << c.name;
  }
}

// A rule of two while-blocks joined by "xor" acts when exactly one is true.
// The quick readers of a single bet's streak and of a count of bets holding money against the plain
// range walk, reached by a trait that the quick readers decline and the walk does not read, on random
// tables, streaks and first or later rolls.
TEST(Evaluate, QuickReadersAgreeWithTheRangeWalk) {
  // The fixed seed makes a failing round come back on the next run with the same standard library;
  // the round number in the message is then enough to find it.
  std::mt19937 rng(14);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  Fixture f;
  AutoBet lines;
  for (int32_t code = 1; code <= 4; ++code) {
    lines.lines.push_back(Cond(kPlace6, code, 0));
    lines.lines.push_back(Cond(kPlace6, code, 2));
    lines.lines.push_back(Cond(kPlace6, 60 + code, 1));
  }
  // The numbers 0 to 2 lie at the low end of the possible count of 0 to 6 bets, where a bet
  // gaining or losing its money often carries the count across the limit.
  for (int32_t code : {comparison::kNumber, comparison::kNumberMoreThan, comparison::kNumberLessThan})
    for (double n : {0.0, 1.0, 2.0})
      lines.lines.push_back(Cond(subject::kTotalGroup + bet_group::kPlace, code, n));
  const Program p = CompileProgram(lines, f.s.autoBetRun.flags);
  for (int round = 0; round < 300; ++round) {
    // The present and the earlier amount are drawn apart from each other, each 0, 6 or 12, so bets
    // appear, vanish, change and stay as they were. Streak and last decision are independent too,
    // which also gives pairs such as a streak of 0 with a decision on the last roll.
    for (int i = bet::kPlace4; i < bet::kPlace4 + 6; ++i) {
      f.s.table.BetAmount[i] = pick(0, 2) * 6;
      f.s.roll.AmountAfterRoll[i] = pick(0, 2) * 6;
      f.s.stats.WinLossStreak[i] = pick(-3, 3);
      f.s.stats.DecidedLastRoll.Set(i, pick(0, 1) == 1);
    }
    f.s.stats.RollCount[0] = pick(0, 3) == 0 ? 0 : 5;
    for (const ProgramStep& quick : p.steps) {
      ProgramStep plain = quick;
      // The trait is added to a copy, and relation and amount stay equal, so both calls judge the
      // same question on the same session and a mismatch can only come from the way of reading. If
      // a quick reader came to accept this trait, the two calls would take the same route and the
      // test would prove nothing.
      plain.subject.traits |= range_trait::kOutsidePlace;
      const Verdict a = EvaluateCondition(f.s, quick);
      const Verdict b = EvaluateCondition(f.s, plain);
      ASSERT_EQ(a.truth, b.truth) << "round " << round << ", relation " << static_cast<int>(quick.relation);
      ASSERT_EQ(a.just, b.just) << "round " << round << ", relation " << static_cast<int>(quick.relation);
    }
  }
}

// A random program of block lines, each mostly followed by what it opens (bankroll conditions or
// additions to chip stacks 1 to 6), now and then by the other.
std::vector<AutoBetLine> RandomBlocks(std::mt19937& rng) {
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  constexpr int16_t kOpeners[] = {line_kind::kWhen,     line_kind::kWhile,   line_kind::kAndWhen,
                                  line_kind::kAndWhile, line_kind::kOrWhen,  line_kind::kOrWhile,
                                  line_kind::kXorWhen,  line_kind::kXorWhile};
  // "Then" is listed twice, so it comes up in half of the action blocks, which favours the block
  // that one of the shortcuts passes over.
  constexpr int16_t kActionBlocks[] = {line_kind::kThen, line_kind::kThen, line_kind::kElse,
                                       line_kind::kDoThis};
  auto condition = [&] {
    return Cond(subject::kBankroll, comparison::kMoneyFirst + pick(0, 5), pick(0, 4) * 250);
  };
  // The amounts are 1, 11 and 21, never 0, so an addition that ran can be told from one that was
  // skipped.
  auto addition = [&] { return AddToStack(static_cast<int16_t>(pick(1, 6)), pick(1, 3) * 10 - 9); };
  std::vector<AutoBetLine> lines;
  const int blocks = pick(1, 10);
  for (int k = 0; k < blocks; ++k) {
    const bool opener = pick(0, 1) == 0;
    lines.push_back(Starter(opener ? kOpeners[pick(0, 7)] : kActionBlocks[pick(0, 3)]));
    // About one block in six stays empty and the others get one or two lines. The comparison is
    // made before the `?:`, so an opener gets a condition in five cases of six, and an action
    // block gets one in one case of six.
    for (int n = pick(0, 5) == 0 ? 0 : pick(1, 2); n > 0; --n)
      lines.push_back(opener == (pick(0, 5) != 0) ? condition() : addition());
  }
  return lines;
}

// The walk's shortcuts (a run of lines passed in one step, the "Then" of a false block passed with
// its actions) against the walk line by line that the open steps window makes, on random programs.
TEST(Evaluate, ShortcutsAgreeWithTheLineByLineWalk) {
  std::mt19937 rng(21);
  for (int round = 0; round < 3000; ++round) {
    const std::vector<AutoBetLine> program = RandomBlocks(rng);
    // Both bankrolls are multiples of 250 from 0 to 1000, as are the amounts in the conditions, so
    // equality and the edges of "more" and "less" are met often.
    const int32_t bankroll = std::uniform_int_distribution<int>(0, 4)(rng) * 250;
    const int32_t before = std::uniform_int_distribution<int>(0, 4)(rng) * 250;
    // Runs the program in a fixture of its own, so the first run leaves no bets or counters for
    // the second; only ShowSteps differs between the two. The line number where the walk ended is
    // returned with the stacks, since two walks could add the same amounts and still stop at
    // different places.
    auto stacks = [&](bool stepsWindow) {
      Fixture f;
      f.s.autoBetRun.ShowSteps = stepsWindow;
      Bankroll(f.s.table) = bankroll;
      f.s.roll.AmountAfterRoll[0] = before;
      f.Run(program);
      std::vector<int32_t> amounts;
      for (int n = 1; n <= 6; ++n)
        amounts.push_back(f.s.table.BetAmount[bet::kChipStack0 + n]);
      amounts.push_back(f.s.autoBetRun.AutoBetLineNumber);
      return amounts;
    };
    ASSERT_EQ(stacks(false), stacks(true)) << "round " << round;
  }
}

// All four combinations are run. With stacks of 1 and 0 the first block is true and the second
// false, so the field gets 5; with 1 and 1 both are true and it stays at 0, which is where "xor"
// parts from "or".
TEST(Evaluate, XorActsOnExactlyOneBlock) {
  for (const int a : {0, 1})
    for (const int b : {0, 1}) {
      Fixture f;
      f.s.table.BetAmount[kStack1] = a;
      f.s.table.BetAmount[kStack1 + 1] = b;
      AutoBetLine first = Cond(1600, 11, 1), second = Cond(1600, 11, 1);
      first.sourceNumber = 1;
      second.sourceNumber = 2;
      f.Run({Starter(line_kind::kWhile), first, Starter(line_kind::kXorWhile), second,
             Starter(line_kind::kThen), Act(20, kField, 5)});
      EXPECT_EQ(f.s.table.BetAmount[kField], (a ^ b) ? 5 : 0) << a << b;
    }
}

// A when-block fires only on the run its condition became true; else runs otherwise.
TEST(Evaluate, WhenFiresOnlyWhenItBecomesTrue) {
  Fixture f;
  const std::vector<AutoBetLine> program = {Starter(line_kind::kWhen), Cond(1400, 13, 500),
                                            Starter(line_kind::kThen), AddToStack(1, 1),
                                            Starter(line_kind::kElse), AddToStack(2, 1)};
  f.s.roll.AmountAfterRoll[0] = 400;
  f.Run(program);
  f.s.roll.AmountAfterRoll[0] = 1000;
  f.Run(program);
  EXPECT_EQ(f.s.table.BetAmount[kStack1], 1);
  EXPECT_EQ(f.s.table.BetAmount[kStack1 + 1], 1);
}

// The jump "sub" finds the label "Sub", so labels match whatever their case. The subroutine adds
// 10, the return leads to the line after the jump, which adds 1, and the total is 11. The jump to
// "End" is needed: without it the walk would run on into the subroutine and add 10 once more,
// giving 21.
TEST(Evaluate, GoToAndReturn) {
  Fixture f;
  f.Run({Starter(line_kind::kDoThis), Act(76, 0, 0, "sub"), AddToStack(1, 1), Act(76, 0, 0, "End"),
         Label("Sub"), Starter(line_kind::kDoThis), AddToStack(1, 10), Act(86), Label("End")});
  EXPECT_EQ(f.s.table.BetAmount[kStack1], 11);
}

// The loop has no way out, so only LineLimit ends it; the low limit keeps the test short. In fast
// play the abort is left in StopMessage and in the error log, and rolling stops with it. The last
// check asks that events were still handled while the loop ran, at least once per kEventInterval
// lines.
TEST(Evaluate, EndlessGoToAbortsFastPlay) {
  Fixture f;
  f.s.run.HyperDriveRunning = true;
  f.s.run.KeepRolling = true;
  f.s.autoBetRun.LineLimit = 5000;
  f.Run({Label("Top"), Starter(line_kind::kDoThis), Act(76, 0, 0, "top")});
  EXPECT_EQ(f.s.run.StopMessage, "Auto-Bet error.  Possible infinite loop.");
  EXPECT_FALSE(f.s.run.KeepRolling);
  EXPECT_FALSE(f.s.run.AutoBetRunning);
  EXPECT_NE(f.s.errors.LastErrorText.find("occurred, at: Run Auto-Bet"), std::string::npos);
  EXPECT_GE(f.fe.eventPumps, 5000 / kEventInterval);
}

// The player's interrupt, looked at every so many lines, ends an endless loop without an error.
TEST(Evaluate, PlayerInterruptsAnEndlessLoop) {
  Fixture f;
  f.fe.whileProcessingEvents = [&f] { f.s.run.AutoBetRunning = false; };
  f.Run({Label("Top"), Starter(line_kind::kDoThis), Act(76, 0, 0, "top")});
  EXPECT_LE(f.fe.eventPumps, 2) << "stopped at the first event point, then the pause at the end of a run";
  EXPECT_FALSE(f.s.run.AutoBetRunning);
  EXPECT_TRUE(f.s.errors.LastErrorText.empty());
  EXPECT_TRUE(f.fe.messages.empty());
}

// Outside fast play the abort is shown; a "Go to" loop piling up returns ends the same way.
TEST(Evaluate, EndlessGoToShowsTheAbort) {
  Fixture f;
  f.s.autoBetRun.LineLimit = 5000;
  f.Run({Label("A"), Starter(line_kind::kDoThis), Act(76, 0, 0, "A"), Act(86)});
  ASSERT_FALSE(f.fe.messages.empty());
  EXPECT_EQ(f.fe.messages.back().title, "Auto-Bet Abort");
  EXPECT_NE(f.fe.messages.back().text.find("Error #"), std::string::npos);
}

// Each row lists the amounts expected afterwards by bet number; bets it does not list are not
// checked. Consecutive "highest of" lines for one target work together: 20 and 30 give 30, and the
// adding form counts from the amount before the first line, so 5 becomes 35 and not 55. Division
// drops the fraction: 10 times 3 is 30, and a quarter of that, 7.5, leaves 7. With the point on 9,
// bet 35 is left out when place bets are kept off the point.
TEST(Evaluate, Actions) {
  struct Case {
    const char* name;
    void (*setup)(Session&);
    std::vector<AutoBetLine> actions;
    std::vector<std::pair<int, int32_t>> amounts;
  };
  const std::vector<Case> cases = {
      {"bet on the outside place bets",
       [](Session&) {},
       {Act(10, 1008, 10)},
       {{31, 10}, {32, 10}, {33, 0}, {34, 0}, {35, 10}, {36, 10}}},
      {"place bets off the point",
       [](Session& s) {
         s.table.PlaceOffPoint = true;
         s.table.BetAmount[bet::kPassLine] = 10;
         s.table.Point = 9;
       },
       {Act(10, 1008, 10)},
       {{31, 10}, {32, 10}, {35, 0}, {36, 10}}},
      {"bet the highest of two",
       [](Session& s) {
         s.table.BetAmount[kStack1] = 20;
         s.table.BetAmount[kStack1 + 1] = 30;
       },
       {Act(13, kField, 0, {}, 1600, 1), Act(13, kField, 0, {}, 1600, 2)},
       {{kField, 30}}},
      {"add the highest of two to the starting amount",
       [](Session& s) {
         s.table.BetAmount[kStack1] = 20;
         s.table.BetAmount[kStack1 + 1] = 30;
         s.table.BetAmount[kField] = 5;
       },
       {Act(23, kField, 0, {}, 1600, 1), Act(23, kField, 0, {}, 1600, 2)},
       {{kField, 35}}},
      {"bet a percentage of the bankroll", [](Session&) {}, {Act(11, kField, 2.5, {}, 1400)}, {{kField, 25}}},
      {"multiply and divide",
       [](Session& s) { s.table.BetAmount[kField] = 10; },
       {Act(40, kField, 3), Act(50, kField, 4)},
       {{kField, 7}}},
      {"divide by zero does nothing",
       [](Session& s) { s.table.BetAmount[kField] = 10; },
       {Act(50, kField, 0)},
       {{kField, 10}}},
      {"subtract from a chip stack",
       [](Session& s) { s.table.BetAmount[kStack1] = 10; },
       {Act(30, 1600, 4, {}, 0, 0, 1)},
       {{kStack1, 6}}},
      {"ATM withdrawal", [](Session&) {}, {Act(93, 0, 100)}, {{bet::kBankroll, 1100}}},
  };
  for (const Case& c : cases) {
    Fixture f;
    c.setup(f.s);
    // The "Do this" line in front makes the actions run without any condition.
    std::vector<AutoBetLine> program = {Starter(line_kind::kDoThis)};
    program.insert(program.end(), c.actions.begin(), c.actions.end());
    f.Run(program);
    for (const auto& [i, amount] : c.amounts)
      EXPECT_EQ(f.s.table.BetAmount[i], amount) << c.name << " " << i;
  }
}

// One run changes many kinds of state, and each is then checked where it is kept. Target 2017
// clears slot 16 and must leave slot 17 alone, so a code is not always 2000 plus the slot, though
// 2007 does read slot 7. The stack name is stored without the spaces around it.
TEST(Evaluate, SettingsFlagsAndCounters) {
  Fixture f;
  f.s.stats.OutcomeCount[16] = 3;
  f.s.stats.OutcomeCount[17] = 4;
  f.s.stats.WinLossStreak[kField] = 2;
  f.Run({Starter(line_kind::kDoThis), Act(77, 0, -1, "Hot"), Act(74, 2017), Act(73, 1000), Act(90, 4),
         Act(91, 0, -1), Act(87, 0, 0, " Savings ", 0, 3)});
  ASSERT_EQ(f.s.autoBetRun.flags.size(), 1u);
  EXPECT_EQ(f.s.autoBetRun.flags[0].FlagState, flag_state::kTurnedTrue);
  EXPECT_EQ(f.s.stats.OutcomeCount[16], 0);
  EXPECT_EQ(f.s.stats.OutcomeCount[17], 4);
  EXPECT_EQ(f.s.stats.WinLossStreak[kField], 0);
  EXPECT_EQ(f.s.table.SettleMode, 4);
  EXPECT_TRUE(f.s.table.AutoTakeFullOdds);
  EXPECT_EQ(f.s.autoBetRun.ChipStackName[3], "Savings");
  // The next roll ages the flag: True, but no longer news.
  f.s.stats.RollCount[0] = 6;
  f.Run(
      {Starter(line_kind::kWhen), Cond(1500, 0, -1, 0, "hot"), Starter(line_kind::kThen), AddToStack(1, 1)});
  EXPECT_EQ(f.s.autoBetRun.flags[0].FlagState, flag_state::kTrue);
  EXPECT_EQ(f.s.table.BetAmount[kStack1], 0);
}

// The answer is scripted before the run, because the question is asked in the middle of it. The
// "when" block further down already sees the Yes and adds 5. The second run answers No, and the
// stack staying at 5 shows that the earlier Yes does not carry over.
TEST(Evaluate, QuestionAnswerSeenLaterInTheSameRun) {
  Fixture f;
  f.fe.Script(msg::kYesButton);
  const std::vector<AutoBetLine> program = {Starter(line_kind::kDoThis), Act(82, 0, 0, "Press on?"),
                                            Starter(line_kind::kWhen),   Cond(1307, 0),
                                            Starter(line_kind::kThen),   AddToStack(1, 5)};
  f.Run(program);
  EXPECT_EQ(f.s.table.BetAmount[kStack1], 5);
  ASSERT_FALSE(f.fe.messages.empty());
  EXPECT_EQ(f.fe.messages.back().text, "Press on?");
  EXPECT_EQ(f.fe.messages.back().flags, 1030);
  f.fe.Script(msg::kNoButton);
  f.Run(program);
  EXPECT_EQ(f.s.table.BetAmount[kStack1], 5);
}

// Three neighbouring message lines end up in one box, with a single space between the pieces. The
// semicolon closing the first piece is not shown, and the amount of stack 1 is put in as plain
// digits.
TEST(Evaluate, MessageLinesJoin) {
  Fixture f;
  f.s.table.BetAmount[kStack1] = 25;
  f.Run({Starter(line_kind::kDoThis), Act(79, 0, 0, "Stack one holds;"), Act(84, 1600, 0, {}, 0, 0, 1),
         Act(79, 0, 0, "dollars")});
  ASSERT_FALSE(f.fe.messages.empty());
  EXPECT_EQ(f.fe.messages.back().text, "Stack one holds 25 dollars");
  EXPECT_EQ(f.fe.messages.back().title, "Auto-Bet");
}

TEST(Evaluate, FastPlayStops) {
  Fixture f;
  f.s.run.HyperDriveRunning = f.s.run.KeepRolling = true;
  f.Run({Starter(line_kind::kDoThis), Act(75)});
  EXPECT_EQ(f.s.run.StopMessage, "Stopped by Auto-Bet command.");
  EXPECT_FALSE(f.s.run.KeepRolling);

  // A second fixture, since the first has already been stopped. With no money and no negative
  // bankroll allowed, the addition is refused, and in fast play that ends the run. `rfind(text, 0)
  // == 0` tests only how the message begins.
  Fixture broke;
  broke.s.run.HyperDriveRunning = broke.s.run.KeepRolling = true;
  broke.s.table.AllowNegativeBankroll = false;
  Bankroll(broke.s.table) = 0;
  broke.Run({Starter(line_kind::kDoThis), AddToStack(1, 1)});
  EXPECT_EQ(broke.s.table.BetAmount[kStack1], 0);
  EXPECT_EQ(broke.s.run.StopMessage.rfind("Hyper-Drive has stopped because you have no bankroll", 0), 0u);
  EXPECT_FALSE(broke.s.run.AutoBetRunning);
}

// The program is reached through the roll engine here, not through Fixture::Run. The last check
// fixes an order: the amounts kept for the next roll are taken after the program has acted, so
// they hold its dollar. Taken earlier, the next roll would see the program's own bet as a change.
TEST(Evaluate, RollEngineRunsTheProgramAfterEachRoll) {
  Fixture f;
  f.s.stats.RollCount[0] = 0;
  f.s.autoBetRun.RollCountSeen = 0;
  f.s.run.AutoBetActive = true;
  f.s.autoBet.lines = {Starter(line_kind::kWhen), Cond(1300, 0), Starter(line_kind::kThen), AddToStack(1, 1)};
  test::RollPresetDice(f.s, 2, 3);
  EXPECT_EQ(f.s.table.BetAmount[kStack1], 1);
  EXPECT_EQ(f.s.autoBetRun.RollCountSeen, 1);
  EXPECT_EQ(f.s.roll.AmountAfterRoll[kStack1], 1);
}

}  // namespace
}  // namespace rs

namespace rs {
namespace {

// With "Show Steps" on, every evaluated line waits in the steps window with what it did.
TEST(EvaluateSteps, TracedLinesAndTheirStatus) {
  HeadlessFrontend fe;
  Session s(fe);
  s.autoBetRun.ShowSteps = true;
  s.run.AutoBetActive = true;
  AutoBetLine start;
  start.kind = line_kind::kDoThis;
  start.display = " Do this . . .";
  AutoBetLine ret;
  ret.kind = line_kind::kAction;
  ret.code = 86;
  ret.display = "          Return";
  s.autoBet.lines = {start, ret};
  AutoBetProgramChanged(s);
  RunAutoBet(s);
  ASSERT_EQ(fe.steps.size(), 2u);
  EXPECT_EQ(fe.steps[0].lineLabel, "Line #1");
  EXPECT_EQ(fe.steps[0].display, " Do this . . .");
  EXPECT_EQ(fe.steps[1].lineLabel, "Line #2");
  EXPECT_EQ(fe.steps[1].status,
            "Status: This statement will be ignored since it was not encountered as a result of a \"Go to\" "
            "statement.  Processing will resume with the next line in order.");
  EXPECT_TRUE(s.run.AutoBetActive);

  // The frontend now answers the first step with Stop. The traces are cleared first, so the steps
  // of the earlier run are not counted again.
  fe.steps.clear();
  fe.stopAtStep = 1;
  RunAutoBet(s);
  EXPECT_FALSE(s.run.AutoBetActive) << "Stop unticks automatic betting";

  s.run.HyperDriveRunning = true;
  fe.steps.clear();
  RunAutoBet(s);
  EXPECT_TRUE(fe.steps.empty()) << "nothing is traced in Hyper-Drive";
}

// Each kind of line shows what it did; lines passed over and labels show nothing, and "Show Steps"
// shows its own line.
TEST(EvaluateSteps, EachLineShowsWhatItDid) {
  HeadlessFrontend fe;
  Session s(fe);
  s.run.AutoBetActive = true;
  s.stats.RollCount[0] = 1;
  s.roll.AmountAfterRoll[0] = 1000;  // the bankroll before the roll; it is 0 now
  s.autoBet.lines = {Starter(line_kind::kDoThis),
                     Act(action::kShowSteps),
                     Starter(line_kind::kWhile),
                     Cond(subject::kBankroll, comparison::kMoneyFirst + 2, 500),  // greater: false
                     Starter(line_kind::kThen),
                     AddToStack(1, 1),
                     Starter(line_kind::kWhile),
                     Cond(subject::kBankroll, comparison::kMoneyFirst + 4, 500),  // less: just now
                     Starter(line_kind::kAndWhile),
                     Cond(subject::kBankroll, comparison::kMoneyFirst + 2, -1),  // greater: still
                     Starter(line_kind::kThen),
                     Act(action::kGoTo, 0, 0, "Sub"),
                     Label("Sub"),
                     Starter(line_kind::kDoThis),
                     Act(action::kReturn)};
  for (size_t k = 0; k < s.autoBet.lines.size(); ++k)
    s.autoBet.lines[k].display = "line " + std::to_string(k + 1);
  AutoBetProgramChanged(s);
  RunAutoBet(s);
  const std::string block = "Status: ";
  const std::string taken = "Status: Action taken.";
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"Line #2", taken},
      {"Line #3", block},
      {"Line #4", "Status: Condition is false. "},
      {"Line #5", block},
      {"Line #7", block},
      {"Line #8", "Status: Condition is true (just now occurred). "},
      {"Line #9", block},
      {"Line #10", "Status: Condition is true (not a new occurrance). "},
      {"Line #11", block},
      {"Line #12", taken},
      {"Line #14", block},
      {"Line #15", taken},
      {"Line #14", block},
      {"Line #15",
       "Status: This statement will be ignored since it was not encountered as a result of a \"Go to\" "
       "statement.  Processing will resume with the next line in order."},
  };
  std::vector<std::pair<std::string, std::string>> shown;
  for (const StepTrace& step : fe.steps) {
    // Cutting the six characters of "Line #" leaves the number, which ties each label to the text
    // given to that line above.
    EXPECT_EQ(step.display, "line " + step.lineLabel.substr(6));
    shown.emplace_back(step.lineLabel, step.status);
  }
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(s.table.BetAmount[kStack1], 0) << "the skipped action did nothing";
}

}  // namespace
}  // namespace rs
