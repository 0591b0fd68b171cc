// Recording the statistics of every roll and every bet decision. The roll engine calls these in
// order: BeginRollStatistics, RecordRoll, RecordPass/RecordMiss/RecordBarredMiss, RecordBetWon/
// RecordBetLost for each decided bet with money on it (stats/decision_record.h; its phantom $1 wager
// is recorded with the roll's, RecordPhantomRoll), EndRollStatistics.
#pragma once

#include "session.h"
#include "stats/decision_record.h"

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

// Counts the bankroll of this roll and takes the bankroll history sample.
void EndRollStatistics(Stats& st, BankrollHistory& h, const Table& t, bool hyperDrive);

// Adds every decision still pending into DecidedStats, WonStats and LostStats, the phantom wager's and
// the actual wager's. Every reader of those tables calls this first.
void FlushStatistics(Stats& st);

// A new game: everything zero, the bankroll high and low at the current bankroll.
void ResetStatistics(Session& s);

}  // namespace rs
