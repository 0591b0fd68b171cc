// The dice roll window without its controls: the list's rows and scrolling, the position keys,
// mouse and box, the recorder options, rolls entered by hand, the edit menu's commands and their
// enabling, and what the printed listing holds. The block edits themselves are the dice roll
// file's.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "dice/dice_roll_file.h"
#include "platform/number_format.h"

namespace rs {

struct Session;

inline constexpr int32_t kRollListRows = 28;
inline constexpr int32_t kRollScrollRange = 30000;  // the scroll bar runs 1..30000 whatever the length
// The print font sizes the font size box keeps.
inline constexpr int16_t kMinPrintFontSize = 3;
inline constexpr int16_t kMaxPrintFontSize = 20;

// When the window becomes active: the file in use reopened and its length read, the positions cut
// to it and the first row moved so that the position shows; without a file every count is 0.
void ActivateDiceRollWindow(Session& s);

// |NextRollRecord - RollMark|, plus 1 when both lie inside the file.
int32_t SelectedCount(const Session& s);

// --- The list ---

struct RollRow {
  int32_t record = 0;
  bool past = true;      // beyond the last roll: only the background shows
  bool current = false;  // NextRollRecord
  bool selected = false;
  std::string number;  // the record number after a blank
  std::string dieOne;
  std::string dieTwo;
  std::string total;  // followed by "H" for a hard 4, 6, 8 or 10
};
// Row 0..27 of the list, from TopRow; reads only that record.
RollRow RollRowAt(Session& s, int32_t row);

// The scroll bar's value for TopRow, 1..30000.
int32_t RollScrollValue(const Session& s);
// A change of the scroll bar from `previous` to `value`: one row or one page for steps of 1 or 28,
// else a drag that puts the first row in proportion.
void ScrollRollList(Session& s, int32_t value, int32_t previous);

enum class RollKey { Up, Down, PageUp, PageDown };
// Moves the position; without `extend` the mark follows it.
void MoveRollPosition(Session& s, RollKey key, bool extend);
// A press on list row `row`; with `keepMark` (exactly Shift or Ctrl, or the right button) the
// selection runs from the old position. Nothing without a file in use.
void ClickRollRow(Session& s, int32_t row, bool keepMark);
// Enter in the position box: beyond the file goes to the append position, 0 to record 1.
void GoToRoll(Session& s, std::string_view text);
// The font size box at Enter or on leaving it, kept within 3..20.
int16_t TakePrintFontSize(Session& s, std::string_view text);

// --- Recorder and hand entry ---

// The recorder option Off, Record or Playback; recording and playback need a file in use, else the
// notice "You need to open a file name first." and Off again. The mode afterwards.
int16_t ChooseRecorderOption(Session& s, int16_t mode);
// A combination button (0 = 1-1 .. 20 = 6-6), or the random roll, at the position: inserted or
// written over as InsertMode says. False, with the notice, without a file in use.
bool EnterCombination(Session& s, int combination);
bool EnterRandomRoll(Session& s);

// --- Edit menu ---

struct DiceRollMenu {
  bool paste = false;      // the clipboard file holds rolls
  bool selection = false;  // copy, cut, delete and copy to a file
  bool selectAll = false;
  bool fileInUse = false;
};
DiceRollMenu DiceRollMenuState(const Session& s, const std::filesystem::path& dataFolder);
void SelectAllRolls(Session& s);
// Delete, then the first row and the position brought back inside the shorter file.
bool DeleteRollsCommand(Session& s);
bool CutRollsCommand(Session& s, const std::filesystem::path& dataFolder);
bool PasteRollsCommand(Session& s, const std::filesystem::path& dataFolder);

// --- Printing ---

// Why there is nothing to print, or none.
std::optional<std::string> RollPrintRefusal(Session& s);
// The whole file, or the selection with PrintSelectionOnly.
RollRange RollsToPrint(Session& s);

struct RollPrintLayout {
  int32_t columns = 1;  // at least one, whatever the font
  int32_t lines = 1;    // per column, at least one
  int32_t pages = 1;
};
// Columns from the page width less 100 twips, lines from the height below the heading.
RollPrintLayout LayOutRollPrint(double pageWidth, double pageHeight, double columnWidth, double headerHeight,
                                double lineHeight, int32_t rolls);
// The question before printing, with the roll and page counts.
std::string RollPrintQuestion(int32_t rolls, int32_t pages);
// The first line of every printed page.
std::string RollPrintHeading(const std::filesystem::path& file, const CivilTime& now);
// One printed roll: the record and two blanks, the pair or "-", the total, "H" for a hard way.
std::string RollPrintLine(int32_t record, uint8_t roll, bool numbers, bool pair);

}  // namespace rs
