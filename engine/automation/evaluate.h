// Running the auto-bet program: the initializing run and the run after every roll. Conditions are
// decided against the table, the roll and the counters; actions change bets only through the
// placement rules.
#pragma once

#include "automation/auto_bet_state.h"

namespace rs {

struct Session;

// Runs the program once from top to bottom.
void RunAutoBet(Session& s);

// The run a changed program gets before the next roll (when the Auto-Bet window returns, and when a
// new game keeps the program), with "Initializing Auto-Bet" true for its length. Nothing happens
// while auto-betting is off or the program has no lines.
void RunInitializingAutoBet(Session& s);

// The lines changed: the next run compiles them again.
void AutoBetProgramChanged(Session& s);

// A flag that was True becomes "True, unchanged" or "turned False"; one that was False becomes
// "turned True" or "False, unchanged".
void SetFlag(AutoBetFlag& flag, bool value);

// What a condition line decides now: its truth and whether it has just now become true.
struct Verdict {
  bool truth = false;
  bool just = false;
};
Verdict EvaluateCondition(const Session& s, const ProgramStep& condition);

}  // namespace rs
