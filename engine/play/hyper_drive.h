// Hyper-Drive: fast automatic play without drawing. There is no loop of its own: it is the
// HyperDriveRunning flag plus the roll loop of the roll engine.
#pragma once

#include <string>

namespace rs {

struct Session;

// Where fast play is started from: the bankroll window or the game scheduler.
enum class HyperDriveSource { BankrollWindow, Scheduler };

// The start button. Pressed while fast play runs, it stops it after the roll in progress. Returns
// when fast play has ended (or did not start).
void StartHyperDrive(Session& s, HyperDriveSource source);

// Why the auto-bet program, switched on, cannot run unattended: a line would ask the player.
enum class UnattendedBlock { None, YesNoQuestion, GetInput };
UnattendedBlock InteractiveAutoBets(const Session& s);
// The "Hyper-Drive" notice of a block; empty for None.
std::string UnattendedBlockText(UnattendedBlock block);

// True when the auto-bet program may run unattended; otherwise says why, and false.
bool AutoBetsRunUnattended(Session& s);

// The live figures, after every roll of fast play.
void ShowHyperDriveStatus(Session& s);

// The end sequence: the stop reason shown, the chips rebuilt, the table repainted.
void EndHyperDrive(Session& s);

// Any command of the main window during fast play asks this instead; true when the player said Yes.
bool AskToStopHyperDrive(Session& s);

}  // namespace rs
