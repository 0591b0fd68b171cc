// The Auto-Bet window's commands beyond editing the list: the labels and flags lists beside it,
// New, the save question, the window's options, Return, and what the table does when the window
// closes (the offer of the initializing run).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "automation/lines.h"

namespace rs {

struct Session;

inline constexpr std::string_view kNoLabels = "*** No labels in use ***";
inline constexpr std::string_view kUntitledAutoBets = "untitled";

// The names of the label lines, in list order.
std::vector<std::string> LabelNames(const AutoBet& program);

// The flag names the program uses join the flags list (False) when it does not hold them yet.
void NoteFlagNames(Session& s);

// New (and the table's clearing of the program): no lines, the cursor on line 1, the flags list
// emptied, no file. The program counts as changed but not as unsaved.
void ClearAutoBets(Session& s);

// "default.bet", the program saved with the default game, is no file of the player's: Save asks for
// a name instead.
bool IsDefaultAutoBetFile(const std::filesystem::path& file);

// Writes the program to path, which becomes its file; a failure is recorded and told, and the
// program stays unsaved.
bool SaveAutoBetsTo(Session& s, const std::filesystem::path& path);

// Before New and Open while the program is unsaved: "Save Auto-Bets?" with Yes, No and Cancel.
// Yes without the question when the program is saved.
int16_t AskToSaveAutoBets(Session& s);

// The window's options; each marks the game modified.
void SetShowSteps(Session& s, bool on);
// Show messages is the value 8 of MessageFlags; only that value changes.
bool AutoBetMessagesShown(const Session& s);
void SetAutoBetMessagesShown(Session& s, bool on);
void SetLineNumbersShown(Session& s, bool on);

// The auto-bet box: automatic betting on or off; the program counts as changed.
void SetAutoBetActive(Session& s, bool on);

// Return (also the window's close box): with the box ticked, a program that fails the check asks
// whether to switch auto-betting off and return anyway. A changed program is then kept, silently,
// as "active.tmp". False when the window stays open.
bool ReturnFromAutoBets(Session& s);

// After the Auto-Bet window closed: a changed program with the box ticked offers the initializing
// run ("Would you like to bypass initializing?"); a change marks the game modified and is then
// forgotten.
void AfterAutoBetWindow(Session& s);

// "Auto-Bet line #" and the line being run, while a run is in progress; empty otherwise.
std::string AutoBetLineNotice(const Session& s);

}  // namespace rs
