// What the bankroll window and its printout draw, as data: the plot's columns (fill segment and
// bankroll line of each sample), the cursors, the labels and figures around the plot, and the
// questions about graphs waiting to be printed. The screen and the paper draw the same columns.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rs {

struct Session;
struct BankrollHistory;

// One sample of the page, at x = sample - 1.
struct GraphColumn {
  int x = 0;
  bool filled = false;     // a fill segment from fillFrom to fillTo is drawn
  bool aboveLine = false;  // the bankroll lies above the second line: the fill-above colour
  int fillFrom = 0;        // the second line's row
  int fillTo = 0;
  int lineFrom = 0;  // the bankroll line from (x - 1, lineFrom) to (x, lineTo)
  int lineTo = 0;
};

// The page's columns, in sample order. On paper the rows are held to the plot (0..300).
std::vector<GraphColumn> GraphColumns(const Session& s, bool clampToPlot);
// The column of sample i (1..HistoryCount) after a sample whose bankroll row was previousRow.
GraphColumn GraphColumnAt(const Session& s, int i, int previousRow, bool clampToPlot);
// The second line's value at sample i: the average line, or the break-even level.
double SecondLineValue(const Session& s, int i);

// Value label k (0..6) down the left of the plot, and the roll numbers at the page's ends.
double GraphValueLabel(const BankrollHistory& h, int k);
int32_t PageFirstRoll(const BankrollHistory& h);
int32_t PageLastRoll(const BankrollHistory& h);

// A cursor (1 or 2): its plot row, -1 when it lies beyond the page's last sample.
int CursorRow(const Session& s, int cursor);
// A cursor's scroll bar moved: the cursor goes to position (held to the page) and reads the second
// line while Ctrl is held, else the bankroll; with Shift the other cursor joins it on the opposite
// line.
void MoveGraphCursor(BankrollHistory& h, int cursor, int position, bool ctrl, bool shift);
// A press on the plot (or in a cursor's strip) at column x puts the cursor there.
void PlaceGraphCursor(BankrollHistory& h, int cursor, int x);

// "Rolls:  n", then "Bankroll:  d" when both cursors lie on samples.
std::string CursorRollsText(const Session& s);
std::string CursorBankrollText(const Session& s);

// "120 roll moving average", or for length 0 "All rolls average" ("All rolls moving average" as
// the window opens).
std::string AverageCaption(const BankrollHistory& h, bool opening);

// The figures of the information panel.
std::string RollsFigure(int32_t rolls);  // "#,#\  ;-#,#;0"
std::string HoursFigure(const Session& s);
// Hours played: rolls over the rolls counted as one hour.
double HoursPlayed(const Session& s);

// Graphs that fit on one printed page of the given height: at least one.
int16_t GraphsPerPageFor(double pageHeightTwips);

// The graph printed last, offered when auto-print is on and rolls were made since: true on Yes.
bool AskPrintLastGraph(Session& s);
// "... graphs will fit on a page. ... Would you like to finish printing now?" while a printed page
// holds graphs: true on Yes.
bool AskFinishPrinting(Session& s);

// The moving-average prompt; an accepted value becomes the length (forced into 0..525), a
// cancelled one changes nothing.
void AskAverageLength(Session& s);

}  // namespace rs
