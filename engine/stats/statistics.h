// Recording the statistics of every roll and every bet decision. The roll engine calls these in
// order: BeginRollStatistics, RecordRoll, RecordPass/RecordMiss/RecordBarredMiss, RecordBetWon/
// RecordBetLost for each decided bet, EndRollStatistics.
#pragma once

#include "session.h"

namespace rs {

// Snapshots the table, clears the per-roll fields and moves the phantom come/don't come bets using
// the previous roll (roll.RollTotal and roll.RollPoint before the roll engine updates them).
void BeginRollStatistics(Stats& st, Roll& roll, const Table& t);

// Counts the roll in every category and gap histogram; dice that are not dice are not counted.
void RecordRoll(Stats& st, int die1, int die2, int pointBefore);

// The line decisions, in the hand statistics.
void RecordPass(Stats& st, bool pointWasOn);
void RecordMiss(Stats& st, bool pointWasOn);
// A come-out craps on the bar number.
void RecordBarredMiss(Stats& st);

// The actual wager of a decided bet with money on it; its phantom $1 wager is recorded with the
// roll's (RecordPhantomRoll).
void RecordBetWon(Stats& st, const Table& t, int i, double amountWon);
void RecordBetLost(Stats& st, const Table& t, int i);

// Counts the bankroll of this roll and takes the bankroll history sample.
void EndRollStatistics(Stats& st, BankrollHistory& h, const Table& t, bool hyperDrive);

// A new game: everything zero, the bankroll high and low at the current bankroll.
void ResetStatistics(Session& s);

}  // namespace rs
