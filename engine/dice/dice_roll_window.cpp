/*
 * Turns key presses, clicks, scroll values and typed text into changes of a few numbers in the
 * session's recorder, and turns those numbers back into rows, menu states and print text. TopRow
 * is the first record shown, NextRollRecord the position, RollMark the other end of the selection,
 * and FileRollCount the length these are held against. Position and mark may stand one past the
 * last roll, where new rolls are appended. Edits go to the dice roll file's functions first, and
 * the view is adjusted after they succeed. ActivateDiceRollWindow comes before the rest, since it
 * refreshes the length and brings the position into view.
 */
#include "dice/dice_roll_window.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <system_error>

#include "dice/dice_combinations.h"
#include "dice/generators.h"
#include "platform/help_topics.h"
#include "platform/number_format.h"
#include "platform/number_parse.h"
#include "session.h"
#include "table/bet_messages.h"
#include "table/message.h"

namespace rs {
namespace {

bool FileInUse(const Session& s) {
  return !s.recorder.CurrentDiceRollFile.empty();
}

void Notify(Session& s, std::string text, std::string title) {
  ShowMessage(s, std::move(text), std::move(title), help_topic::kDiceRollFiles, msg::kOkNotice);
}

bool NeedsFile(Session& s, const char* title) {
  if (FileInUse(s)) return true;
  Notify(s, "You need to open a file name first.", title);
  return false;
}

// The upper bound is raised to 1 for an empty file because std::clamp needs a high limit no lower
// than its low one.
void KeepTopRowInFile(Recorder& r) {
  r.TopRow = std::clamp(r.TopRow, 1, std::max(r.FileRollCount, 1));
}

// After a roll entered by hand the new position stays on the last row.
void FollowPosition(Recorder& r) {
  // The list shows TopRow to TopRow + 27. With TopRow 1 and the position moved to 29, the
  // difference of 28 exceeds 27 and TopRow becomes 2, so 29 is the bottom row.
  if (r.NextRollRecord - r.TopRow > kRollListRows - 1) r.TopRow = r.NextRollRecord - (kRollListRows - 1);
}

bool EnterPair(Session& s, DicePair dice) {
  if (!NeedsFile(s, "Record Dice Rolls")) return false;
  // An InsertMode of 0 inserts; other values write over the roll at the position.
  if (!EnterRoll(s, dice.one, dice.two, s.windows.InsertMode == 0)) return false;
  FollowPosition(s.recorder);
  return true;
}

// After an edit that shortened the file: the first row and the position back inside it.
void AfterShortening(Recorder& r) {
  const int32_t count = r.FileRollCount;
  // An emptied file gives TopRow 0 here, which the next line lifts to 1.
  if (r.TopRow > count && r.TopRow != 1) r.TopRow = count;
  r.TopRow = std::max(r.TopRow, 1);
  r.NextRollRecord = std::min(r.NextRollRecord, count + 1);
  // The old mark may name a record that is gone, so it joins the position once that has been cut
  // to the append position.
  r.RollMark = r.NextRollRecord;
}

// The limits leave out 1-1 and 6-6, and also the 0-0 read from a gap that has not been filled.
bool HardWay(int one, int two) {
  return one == two && one >= 2 && one <= 5;
}

}  // namespace

void ActivateDiceRollWindow(Session& s) {
  Recorder& r = s.recorder;
  if (FileInUse(s)) {
    // Reopening comes first because it reads FileRollCount from the file, and the list and
    // selection depend on that count.
    ReopenDiceRollFile(s);
    // A mark of 0 means none set; joined to the position, it cannot stretch the selection down to
    // record 0.
    if (r.RollMark == 0) r.RollMark = r.NextRollRecord;
  } else {
    r.NextRollRecord = r.LastRollRecord = r.RollMark = r.FileRollCount = 0;
  }
  // A position out of view is put on the bottom row: position 40 gives TopRow 13. Position 5 would
  // give -22, and with no file the position 0 gives -27; the line after raises both to 1.
  if (r.NextRollRecord > r.TopRow + kRollListRows - 1 || r.NextRollRecord < r.TopRow)
    r.TopRow = r.NextRollRecord - (kRollListRows - 1);
  r.TopRow = std::max(r.TopRow, 1);
  s.windows.PrintFontSize = std::clamp(s.windows.PrintFontSize, kMinPrintFontSize, kMaxPrintFontSize);
}

int32_t SelectedCount(const Session& s) {
  const Recorder& r = s.recorder;
  const int32_t count = r.FileRollCount;
  // The append position holds no roll, so a selection ending there must not count it. In a file of
  // 10, position 5 and mark 3 give 2 + 1 = 3 rolls, while position 11 and mark 9 give 2, records 9
  // and 10. Position and mark together on one roll count as 1.
  const bool inside =
      r.NextRollRecord != 0 && r.RollMark != 0 && r.NextRollRecord <= count && r.RollMark <= count;
  return std::abs(r.NextRollRecord - r.RollMark) + (inside ? 1 : 0);
}

RollRow RollRowAt(Session& s, int32_t row) {
  const Recorder& r = s.recorder;
  RollRow shown;
  shown.record = r.TopRow + row;
  shown.current = FileInUse(s) && shown.record == r.NextRollRecord;
  const int32_t from = std::min(r.NextRollRecord, r.RollMark);
  const int32_t to = std::max(r.NextRollRecord, r.RollMark);
  shown.selected = r.NextRollRecord != 0 && r.RollMark != 0 && shown.record >= from && shown.record <= to &&
                   SelectedCount(s) != 0;
  // Returning here, or when the record cannot be read, leaves past true and the texts empty, so
  // the row shows as background.
  if (!FileInUse(s) || shown.record > r.FileRollCount) return shown;
  const std::optional<uint8_t> roll = RollAt(s, shown.record);
  if (!roll) return shown;
  const int one = DecodeDieOne(*roll);
  const int two = DecodeDieTwo(*roll);
  shown.past = false;
  shown.number = StrNumber(shown.record);
  shown.dieOne = std::to_string(one);
  shown.dieTwo = std::to_string(two);
  shown.total = std::to_string(one + two) + (HardWay(one, two) ? " H" : "");
  return shown;
}

int32_t RollScrollValue(const Session& s) {
  const Recorder& r = s.recorder;
  // Also keeps the division below from dividing by zero when the file has one roll.
  if (r.FileRollCount <= 1) return 1;
  // In a file of 101 rolls, TopRow 51 gives 50 / 100 * 30000 = 15000. TopRow 1 gives 0, which the
  // clamp lifts to 1.
  const double v = static_cast<double>(r.TopRow - 1) / (r.FileRollCount - 1) * kRollScrollRange;
  return std::clamp(static_cast<int32_t>(std::lround(v)), 1, kRollScrollRange);
}

void ScrollRollList(Session& s, int32_t value, int32_t previous) {
  Recorder& r = s.recorder;
  const int32_t step = value - previous;
  // Arrow and page steps are taken as rows rather than as a share of the range; otherwise one step
  // in a short file would round to no movement. A drag to 15000 in a file of 200 gives TopRow 100.
  if (step == 1 || step == -1 || step == kRollListRows || step == -kRollListRows) {
    r.TopRow += step;
  } else {
    r.TopRow = value <= 1 ? 1
                          : static_cast<int32_t>(
                                std::lround(static_cast<double>(value) * r.FileRollCount / kRollScrollRange));
  }
  KeepTopRowInFile(r);
}

void MoveRollPosition(Session& s, RollKey key, bool extend) {
  if (!FileInUse(s)) return;
  Recorder& r = s.recorder;
  const int32_t count = r.FileRollCount;
  switch (key) {
    case RollKey::Up:
      if (r.NextRollRecord > 1) --r.NextRollRecord;
      if (r.NextRollRecord < r.TopRow) --r.TopRow;
      break;
    case RollKey::Down:
      // The position may go one past the last roll, so that a roll can be appended there.
      if (r.NextRollRecord <= count) ++r.NextRollRecord;
      if (r.NextRollRecord - r.TopRow >= kRollListRows) ++r.TopRow;
      break;
    case RollKey::PageUp:
      r.NextRollRecord = r.NextRollRecord <= kRollListRows ? 1 : r.NextRollRecord - kRollListRows;
      if (r.NextRollRecord < r.TopRow) r.TopRow = std::max(1, r.TopRow - kRollListRows);
      break;
    case RollKey::PageDown:
      // In a file of 40, position 12 moves to 40 and position 13 goes to 41, the append position.
      // In a file shorter than a page the limit is negative or zero, so the position goes straight
      // to the end.
      r.NextRollRecord =
          r.NextRollRecord <= count - kRollListRows ? r.NextRollRecord + kRollListRows : count + 1;
      if (r.NextRollRecord - r.TopRow >= kRollListRows) r.TopRow += kRollListRows;
      break;
  }
  if (!extend) r.RollMark = r.NextRollRecord;
}

void ClickRollRow(Session& s, int32_t row, bool keepMark) {
  if (!FileInUse(s)) return;
  Recorder& r = s.recorder;
  // The old position must be saved before the next line overwrites it. From position 5, a click on
  // record 10 with keepMark selects records 5 to 10; without it the mark is moved again below.
  r.RollMark = r.NextRollRecord;
  r.NextRollRecord = std::min(r.TopRow + std::clamp(row, 0, kRollListRows - 1), r.FileRollCount + 1);
  if (!keepMark) r.RollMark = r.NextRollRecord;
}

void GoToRoll(Session& s, std::string_view text) {
  if (!FileInUse(s)) return;
  Recorder& r = s.recorder;
  const double typed = ValueOfText(text);
  // The comparison is made on the double, so a huge typed number goes to the append position
  // without being converted to a 32-bit integer.
  const int32_t record =
      typed > r.FileRollCount ? r.FileRollCount + 1 : std::max(1, static_cast<int32_t>(std::trunc(typed)));
  r.NextRollRecord = r.RollMark = record;
  // A record already in view leaves the list still. Otherwise it lands on the 14th row, near the
  // middle: record 100 gives TopRow 87.
  if (record < r.TopRow || record > r.TopRow + kRollListRows - 1) r.TopRow = std::max(1, record - 13);
}

int16_t TakePrintFontSize(Session& s, std::string_view text) {
  // Clamping before the conversion keeps a large typed number within int16_t; a fraction is then
  // cut, so 9.7 becomes 9.
  const double typed = std::clamp(ValueOfText(text), double{kMinPrintFontSize}, double{kMaxPrintFontSize});
  s.windows.PrintFontSize = static_cast<int16_t>(typed);
  return s.windows.PrintFontSize;
}

int16_t ChooseRecorderOption(Session& s, int16_t mode) {
  if (mode != recorder::kOff && !FileInUse(s)) {
    Notify(s, "You need to open a file name first.",
           mode == recorder::kRecording ? "Record Dice Rolls During Game Play"
                                        : "Playback Dice Rolls During Game Play");
    return s.recorder.DiceFileMode;
  }
  // The result is not tested; the mode read back afterwards tells the caller what is really set.
  SetDiceFileMode(s, mode);
  return s.recorder.DiceFileMode;
}

bool EnterCombination(Session& s, int combination) {
  if (combination < 0 || combination >= kDiceCombinations) return false;
  return EnterPair(s, DiceCombination(combination));
}

bool EnterRandomRoll(Session& s) {
  // Tested before the draw, so that no random roll is made when there is no file to take it.
  if (!NeedsFile(s, "Record Dice Rolls")) return false;
  return EnterPair(s, DrawHandRoll(s));
}

DiceRollMenu DiceRollMenuState(const Session& s, const std::filesystem::path& dataFolder) {
  std::error_code ec;
  const auto clipboard = std::filesystem::file_size(RollClipboardPath(dataFolder), ec);
  DiceRollMenu menu;
  // On failure file_size returns the largest value of its type, which is above 0, so the error
  // code has to be tested as well as the size.
  menu.paste = !ec && clipboard > 0 && FileInUse(s);
  menu.selection = SelectedCount(s) != 0;
  menu.selectAll = s.recorder.FileRollCount != 0;
  menu.fileInUse = FileInUse(s);
  return menu;
}

void SelectAllRolls(Session& s) {
  Recorder& r = s.recorder;
  if (r.FileRollCount == 0) return;
  // The position goes on the last roll, not the append position, so both ends lie inside the file
  // and SelectedCount equals FileRollCount.
  r.RollMark = 1;
  r.NextRollRecord = r.FileRollCount;
}

bool DeleteRollsCommand(Session& s) {
  if (!DeleteSelectedRolls(s)) return false;
  AfterShortening(s.recorder);
  return true;
}

bool CutRollsCommand(Session& s, const std::filesystem::path& dataFolder) {
  if (!CutRollsToClipboard(s, dataFolder)) return false;
  AfterShortening(s.recorder);
  return true;
}

bool PasteRollsCommand(Session& s, const std::filesystem::path& dataFolder) {
  // An insertion only lengthens the file and the position stays on the first inserted roll, so the
  // view needs no adjustment.
  return PasteClipboardRolls(s, dataFolder);
}

std::optional<std::string> RollPrintRefusal(Session& s) {
  if (!FileInUse(s) || s.recorder.FileRollCount == 0) return "There are no dice rolls to print.";
  if (s.windows.PrintSelectionOnly && SelectedCount(s) == 0)
    return "You haven't selected any dice rolls to print.";
  return std::nullopt;
}

RollRange RollsToPrint(Session& s) {
  if (s.windows.PrintSelectionOnly) return SelectedRolls(s);
  // An empty file gives 1 to 0, which RollRange counts as no rolls.
  return {1, s.recorder.FileRollCount};
}

RollPrintLayout LayOutRollPrint(double pageWidth, double pageHeight, double columnWidth, double headerHeight,
                                double lineHeight, int32_t rolls) {
  RollPrintLayout layout;
  // A large font on a small page would give no whole column or line; one of each always prints.
  if (columnWidth > 0) layout.columns = std::max(1, static_cast<int32_t>((pageWidth - 100) / columnWidth));
  if (lineHeight > 0)
    layout.lines = std::max(1, static_cast<int32_t>((pageHeight - headerHeight) / lineHeight));
  // The 64-bit type keeps the product and the rounding up below from overflowing. With 3 columns
  // of 50 lines, 301 rolls give (301 + 149) / 150 = 3 pages; 0 rolls still give 1.
  const int64_t perPage = int64_t{layout.columns} * layout.lines;
  layout.pages = static_cast<int32_t>(std::max<int64_t>(1, (rolls + perPage - 1) / perPage));
  return layout;
}

std::string RollPrintQuestion(int32_t rolls, int32_t pages) {
  const std::string cr(1, kCR);
  // StrNumber puts a blank before the number, which is why the words ahead of the page count end
  // without one.
  return "Number of rolls to be printed: " + StrNumber(rolls) + cr + cr +
         "Based on the options you've selected," + cr + "this should result in" + StrNumber(pages) +
         (pages == 1 ? " page." : " pages.") + cr + cr + "Are you ready to begin printing?";
}

std::string RollPrintHeading(const std::filesystem::path& file, const CivilTime& now) {
  return "Ravelstone Dice Roll File: " + file.string() + "    " + FormatMediumDate(now);
}

// Record 12 with 3-3 prints as "12  (3-3) 6 H" with numbers and pair, "12  - 6 H" with numbers
// alone, and " 6 H" with neither. The blank before the total comes from StrNumber.
std::string RollPrintLine(int32_t record, uint8_t roll, bool numbers, bool pair) {
  const int one = DecodeDieOne(roll);
  const int two = DecodeDieTwo(roll);
  std::string line = numbers ? std::to_string(record) + "  " : std::string();
  if (pair) {
    line += "(" + std::to_string(one) + "-" + std::to_string(two) + ")";
  } else if (numbers) {
    line += "-";
  }
  line += StrNumber(one + two) + " ";
  if (HardWay(one, two)) line += "H";
  return line;
}

}  // namespace rs
