/*
 * Paints one frame of the game over the drawn layout, in table coordinates, leaving the scaling to
 * the transform the caller has set on the painter. PaintTable runs the layers in a fixed order,
 * and a later layer covers an earlier one where they overlap. The helpers share one painter and
 * mostly leave pen, brush and font as they last set them, so a layer that draws text or shapes
 * sets its own first. Bets appear as chips or as printed amounts, and both ways use the same test
 * for bets the player cannot see.
 */
#include "main_window/table_painter.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include "art/sprites.h"
#include "art/table_geometry.h"
#include "dice/dice_roll_file.h"
#include "dice/roll_board.h"
#include "game/status_strip.h"
#include "platform/number_format.h"
#include "session.h"
#include "table/bet_commands.h"
#include "table/catalogue_setup.h"
#include "table/chips.h"
#include "table/markers.h"

namespace rs::app {
namespace {

const QColor kDarkGrey(128, 128, 128);

// Any colour number other than the two named ones comes out black, so an unknown value still gives
// readable text.
QColor PaletteColour(int n) {
  switch (n) {
    case strip_colour::kPositive:
      return QColor(0, 0, 255);
    case strip_colour::kNegative:
      return QColor(220, 0, 0);
    default:
      return Qt::black;
  }
}

// The size is set in pixels, not points, so the text keeps its proportion to the table whatever
// the screen's resolution: 12 points give 16 pixels, 8.25 give 11.
QFont PointFont(double points, bool bold = false) {
  QFont f(QStringLiteral("DejaVu Sans"));
  f.setPixelSize(PixelsOfPoints(points));
  f.setBold(bold);
  return f;
}

// Text whose top-left corner is at (x, y).
void TextAt(QPainter& p, int x, int y, const QString& text) {
  // drawText places the baseline at the given y, so the ascent is added to turn a top edge into a
  // baseline.
  const QFontMetrics m(p.font());
  p.drawText(QPoint(x, y + m.ascent()), text);
}

// A banner or instruction: a dark grey copy under the black text, in a smaller type where the
// text, shadow included, would reach past `right`.
void ShadowedText(QPainter& p, int x, int y, int shadow, const QString& text, double points,
                  int right = kTableWidth) {
  QFont font = PointFont(points, true);
  // The shadow offset counts towards the width because the grey copy reaches that much further
  // right. The type shrinks a point at a time and stops at 8 or just below, so a very long text
  // can still pass the limit.
  while (points > 8 && x + shadow + QFontMetrics(font).horizontalAdvance(text) > right) {
    points -= 1;
    font = PointFont(points, true);
  }
  p.setFont(font);
  // The shadow goes first, or it would cover the black text.
  p.setPen(kDarkGrey);
  TextAt(p, x + shadow, y + shadow, text);
  p.setPen(Qt::black);
  TextAt(p, x, y, text);
}

// Bets the player cannot see: under the panel not shown, or a bought Place bet.
bool Unseen(const rs::Table& t, int i) {
  // ShownBet gives the bet that stands for i on the picture; when that is another bet, i itself is
  // not drawn, so the same money does not appear twice.
  return HiddenByPanel(t.HopPanelShown, i) || ShownBet(t, i) != i;
}

// The puck is drawn without a point too: Point 0 has its own spot and makes the last argument
// false.
void Puck(QPainter& p, const rs::Session& s, Sprites& sprites) {
  const Spot at = PuckSpot(s.table.Point);
  sprites.DrawPuck(p, at.x, at.y, s.table.Point != 0);
}

// The top rail over the number boxes, where the puck stands when a point is on, and the stickman's
// corner above the propositions: the only places without bets where the call and the board go.
constexpr Box kTopRail = {176, 2, 498, 50};
constexpr Box kRollBoard = {503, 3, 637, 49};
const QColor kBoardText(240, 200, 80);

// The stickman's call of the last roll, in the part of the rail the puck leaves free.
void StickCall(QPainter& p, const rs::Session& s) {
  // Age 0 is the newest roll on the board.
  const QString call = QString::fromStdString(rs::StickCallText(rs::RollOnBoard(s.roll.board, 0)));
  if (call.isEmpty()) return;
  const Spot puck = PuckSpot(s.table.Point);
  QRect free(kTopRail.left, kTopRail.top, kTopRail.Width(), kTopRail.Height());
  // The puck's right edge past the rail's left edge means that it stands in the rail. The rail is
  // then split around it with a gap of 4 pixels on each side, and the call takes the wider part.
  if (puck.x + kPuckSize > kTopRail.left) {
    const QRect left(kTopRail.left, kTopRail.top, puck.x - 4 - kTopRail.left, kTopRail.Height());
    const QRect right(puck.x + kPuckSize + 4, kTopRail.top, kTopRail.right - puck.x - kPuckSize - 4,
                      kTopRail.Height());
    free = left.width() >= right.width() ? left : right;
  }
  const int flags = Qt::AlignCenter | Qt::TextWordWrap;
  // Tries 10 points down to 6 and keeps the first size whose wrapped text fits the free part. At 6
  // the loop ends without measuring, so the call is drawn even if it does not fit.
  for (double points = 10; points >= 6; points -= 1) {
    p.setFont(PointFont(points, true));
    if (points <= 6 || free.contains(p.boundingRect(free, flags, call))) break;
  }
  p.setPen(kBoardText);
  p.drawText(free, flags, call);
}

// The last ten totals, newest first in two rows of five; a hard way stands in a white box, a seven
// is red. The set-dice chips take the corner while they are shown.
void Board(QPainter& p, const rs::Session& s, bool setDiceShown) {
  if (setDiceShown || s.roll.board.count == 0) return;
  const QRect frame(kRollBoard.left, kRollBoard.top, kRollBoard.Width(), kRollBoard.Height());
  p.setPen(QColor(200, 200, 200));
  p.setBrush(QColor(8, 60, 34));
  p.drawRoundedRect(frame, 4, 4);
  constexpr int kColumns = 5;
  const int cellWidth = kRollBoard.Width() / kColumns;
  const int cellHeight = kRollBoard.Height() / 2;
  // Age gives the cell: the remainder by five is the column and the quotient the row, so age 7
  // stands in the third column of the second row.
  for (int age = 0; age < rs::RollBoard::kSize; ++age) {
    const rs::BoardRoll roll = rs::RollOnBoard(s.roll.board, age);
    // A total of 0 marks a place with no roll yet; the older places after it are not looked at.
    if (roll.total() == 0) break;
    const QRect cell(kRollBoard.left + (age % kColumns) * cellWidth,
                     kRollBoard.top + (age / kColumns) * cellHeight, cellWidth, cellHeight);
    const QRect mark = cell.adjusted(3, 2, -3, -2);
    if (roll.hard()) {
      p.setPen(Qt::NoPen);
      p.setBrush(Qt::white);
      p.drawRoundedRect(mark, 3, 3);
    }
    p.setFont(PointFont(age == 0 ? 10 : 8.25, age == 0));
    // A hard way is tested first because its white box needs black figures; the light board colour
    // would hardly show on it.
    p.setPen(roll.hard() ? QColor(Qt::black) : roll.total() == 7 ? QColor(255, 110, 110) : kBoardText);
    p.drawText(cell, Qt::AlignCenter, QString::number(roll.total()));
  }
  // The board's fill or a hard way's white would otherwise stay in the shared painter and fill the
  // next shape drawn without a brush of its own.
  p.setBrush(Qt::NoBrush);
}

// Draws the chip records in their stored order, so where chips overlap the later record lies on
// top.
void Chips(QPainter& p, const rs::Session& s, Sprites& sprites, int style) {
  const rs::Table& t = s.table;
  for (const rs::ChipRecord& c : t.Chips) {
    const int i = c.BetIndex;
    // A record with index 0 belongs to no bet and is passed over.
    if (i == 0 || (IsBet(i) && Unseen(t, i))) continue;
    // A chip stack is drawn only while it has one of the visible slots. A negative stack is left
    // to StackAmounts, which prints it as a number.
    if (IsChipStack(i) && (rs::StackSlot(t, i) == 0 || t.BetAmount[i] < 0)) continue;
    sprites.DrawChip(p, c.x, c.y, c.type, style);
  }
}

// Where and how big an amount is printed instead of chips.
struct AmountStyle {
  int dx = -10;
  int dy = -6;
  double points = 12;
  bool bold = false;
};

// Chooses offset and type size so that a long amount stays near its bet. The offsets count from
// the chip position, and the tests run in order, the first match deciding. A Place bet of 50000 is
// printed at 12 points, one of 250000 at 9 and one of 1500000 at 8.25.
AmountStyle AmountStyleOf(int i, int32_t amount) {
  const bool huge = amount > 999999;
  if (IsDontComePoint(i)) return {-10, -14, huge ? 8.25 : 9.0, false};
  if (IsDontComeOdds(i)) return {-10, -10, huge ? 8.25 : 9.0, false};
  if (IsComePoint(i)) return {-10, -1, huge ? 8.25 : 9.0, false};
  if (IsComeOdds(i)) return {-10, -5, huge ? 8.25 : 9.0, false};
  if (InRange(i, bet::kWhirl, bet::kHop55)) return {-10, i == bet::kWhirl ? -7 : -8, 10.0, true};
  // kCandE lies in this range of indexes but is taken out here, so that it reaches the three-step
  // sizes further down.
  if (InRange(i, bet::kHard4, bet::kHorn) && i != bet::kCandE) {
    // From seven digits on the type gets smaller and the text starts 3 pixels lower; kSeven and
    // kCraps keep the full size at any amount.
    const bool shrinks = huge && i != bet::kSeven && i != bet::kCraps;
    return {-10, shrinks ? -3 : -6, shrinks ? 9.0 : 12.0, false};
  }
  if (i == bet::kDontPassOdds) return {-60, -6, 12.0, false};
  if (IsLay(i) || IsPlace(i) || IsBuy(i) || i == bet::kDontCome || i == bet::kCandE)
    return {-10, -6, amount > 999999 ? 8.25 : amount > 99999 ? 9.0 : 12.0, false};
  return {};
}

// The counterpart of Chips when amounts are shown as numbers. Bets of 0 are left blank, and the
// pen is set once because each number is white.
void AmountsAsNumbers(QPainter& p, const rs::Session& s) {
  const rs::Table& t = s.table;
  p.setPen(Qt::white);
  for (int i = 1; i <= kBetCount; ++i) {
    if (t.BetAmount[i] == 0 || Unseen(t, i)) continue;
    const AmountStyle a = AmountStyleOf(i, t.BetAmount[i]);
    p.setFont(PointFont(a.points, a.bold));
    TextAt(p, static_cast<int>(t.ChipX[i]) + a.dx, static_cast<int>(t.ChipY[i]) + a.dy,
           QString::fromStdString(PlainNumber(t.BetAmount[i])));
  }
}

// Stacks shown as numbers (and negative stacks, which chips cannot show).
void StackAmounts(QPainter& p, const rs::Session& s, bool allStacks) {
  const rs::Table& t = s.table;
  for (int k = 1; k <= 4; ++k) {
    const int i = t.VisibleStack[k];
    if (!IsChipStack(i)) continue;
    const int32_t amount = t.BetAmount[i];
    // A negative stack is printed in either mode, a positive one only with allStacks, and a zero
    // never. With chips on the table, -50 appears in bold red while 200 is left to its chips.
    if (amount >= 0 && !(allStacks && amount != 0)) continue;
    p.setFont(PointFont(12, amount < 0));
    p.setPen(amount < 0 ? QColor(255, 60, 60) : Qt::white);
    TextAt(p, static_cast<int>(t.ChipX[i]) - 10, static_cast<int>(t.ChipY[i]) - 9,
           QString::fromStdString(PlainNumber(amount)));
  }
}

// Labels the four visible slots with the number of the stack each one holds, counted from
// kChipStack0. Numbers of two digits get a smaller type to fit the slot.
void StackNumbers(QPainter& p, const rs::Session& s) {
  const rs::Table& t = s.table;
  for (int k = 1; k <= 4; ++k) {
    const int number = t.VisibleStack[k] - bet::kChipStack0;
    const Box slot = StackSlotBox(k);
    p.setFont(PointFont(number >= 10 ? 8.25 : 9, true));
    p.setPen(Qt::white);
    p.drawText(QRect(slot.left, slot.top + 2, slot.Width(), 14), Qt::AlignCenter, QString::number(number));
  }
}

// The loop number is both the place in the rack and the chip type drawn there, so the two must
// stay in step.
void RackChips(QPainter& p, Sprites& sprites, int style) {
  for (int chip = 1; chip <= 5; ++chip) {
    const Box b = RackChipBox(chip);
    sprites.DrawChip(p, 16, (b.top + b.bottom) / 2, chip, style);
  }
}

// Fills both rows of the set-dice corner, with chip type 3 in the first row and type 4 in the
// second.
void SetDiceChips(QPainter& p, Sprites& sprites, int style) {
  for (int row = 0; row < 2; ++row)
    for (int x : kSetDiceColumnX)
      sprites.DrawChip(p, x, kSetDiceRowY[row], row == 0 ? 3 : 4, style);
}

// Selections 1 to 5 are rack chips and 7 to 10 the visible stacks, so 8 means slot 2. Other
// values, 6 among them, draw nothing unless they are one of the three tools.
void SelectedChip(QPainter& p, const rs::Session& s, Sprites& sprites, int style) {
  const int chip = s.table.SelectedChip;
  const Spot at = kSelectedChipSpot;
  if (InRange(chip, 1, 5)) {
    sprites.DrawChip(p, at.x, at.y, chip, style);
  } else if (InRange(chip, 7, 10)) {
    // A stack has no chip picture of its own: chip type 1 stands for it, with the stack's number
    // printed in black on top.
    sprites.DrawChip(p, at.x, at.y, 1, style);
    const int number = s.table.VisibleStack[chip - 6] - bet::kChipStack0;
    p.setFont(PointFont(number >= 10 ? 8.25 : 9, true));
    p.setPen(Qt::black);
    p.drawText(QRect(at.x - 11, at.y - 11, 22, 22), Qt::AlignCenter, QString::number(number));
  } else if (chip == bet::kBuyTool || chip == bet::kCallOffTool || chip == bet::kCallOnTool) {
    const rs::MarkerKind kind = chip == bet::kBuyTool      ? rs::MarkerKind::Buy
                                : chip == bet::kCallOnTool ? rs::MarkerKind::On
                                                           : rs::MarkerKind::Off;
    sprites.DrawMarker(p, at.x - 9, at.y - 9, kind);
  }
}

// The markers are worked out from the session anew at each paint, so there is no stored list to
// keep up to date.
void Markers(QPainter& p, const rs::Session& s, Sprites& sprites) {
  const rs::MarkerList list = DrawMarkers(s);
  for (const rs::Marker& m : list.view())
    sprites.DrawMarker(p, m.x, m.y, m.kind);
}

void Dice(QPainter& p, Sprites& sprites, const rs::DicePicture& d) {
  sprites.DrawDie(p, d.x1, d.y1, d.face1, d.style);
  sprites.DrawDie(p, d.x2, d.y2, d.face2, d.style);
}

void RecorderIndicator(QPainter& p, const rs::Session& s) {
  // Recording is asked first and wins the label; playback shows only when nothing is being
  // recorded.
  const bool recording = RecorderRecording(s);
  if (!recording && !RecorderPlaying(s)) return;
  const QRect r(kRecorderSpot.left + 1, kRecorderSpot.top + 1, 51, 26);
  p.setPen(QPen(Qt::white, 1));
  p.setBrush(recording ? QColor(170, 0, 0) : QColor(0, 60, 170));
  p.drawRoundedRect(r, 4, 4);
  p.setFont(PointFont(7, true));
  p.drawText(r, Qt::AlignCenter, recording ? QStringLiteral("REC") : QStringLiteral("PLAY"));
}

// Draws the segments side by side, each in its own colour, with the font the caller has set. A
// segment too long for the room left is cut with an ellipsis, and x moves on by the width of the
// cut text, not of the full one.
void StatusLine(QPainter& p, int x, int y, const rs::StatusLine& line, int maxRight) {
  const QFontMetrics m(p.font());
  for (const rs::StatusSegment& seg : line) {
    const QString text = m.elidedText(QString::fromStdString(seg.text), Qt::ElideRight, maxRight - x);
    p.setPen(PaletteColour(seg.colour));
    TextAt(p, x, y, text);
    x += m.horizontalAdvance(text);
  }
}

// The left text ends 4 pixels before the right column starts, so a long message is shortened
// instead of running into it.
void StatusStripText(QPainter& p, rs::Session& s) {
  const rs::StatusStrip strip = TableStatus(s);
  p.setFont(PointFont(8.25));
  for (int line = 0; line < 2; ++line) {
    StatusLine(p, kStripLeftX, kStripLineY[line] - 1, strip.left[line], kStripRightX - 4);
    StatusLine(p, kStripRightX, kStripLineY[line] - 1, strip.right[line], kStatusStrip.right - 3);
  }
}

}  // namespace

void PaintTable(QPainter& p, rs::Session& s, Sprites& sprites, const TablePicture& picture) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  if (picture.background) p.drawPixmap(QRect(0, 0, kTableWidth, kTableHeight), *picture.background);
  // During Hyper-Drive the frame ends after this banner, leaving the bets, dice and status strip
  // undrawn.
  if (s.run.HyperDriveRunning) {
    ShadowedText(p, 115, 185, 3, QStringLiteral("Hyper-Drive Active"), 30);
    return;
  }
  // During a run the table shows only when the steps are shown or a hot-key runs.
  const bool hotKeyRun = s.run.AutoBetRunning && s.autoBetRun.HotKeyRun;
  if (s.run.AutoBetRunning && !s.autoBetRun.ShowSteps && !hotKeyRun) {
    ShadowedText(p, 165, 185, 3, QStringLiteral("Auto-Betting"), 30);
    return;
  }
  const int style = picture.chipStyle;
  StackNumbers(p, s);
  RackChips(p, sprites, style);
  if (picture.setDiceShown) SetDiceChips(p, sprites, style);
  RecorderIndicator(p, s);
  Puck(p, s, sprites);
  StickCall(p, s);
  Board(p, s, picture.setDiceShown);
  if (s.table.ShowAmounts)
    AmountsAsNumbers(p, s);
  else
    Chips(p, s, sprites, style);
  // Called in both modes, since a negative stack needs its number even when chips are shown.
  StackAmounts(p, s, s.table.ShowAmounts);
  Markers(p, s, sprites);
  Dice(p, sprites, picture.dice);
  SelectedChip(p, s, sprites, style);
  const rs::ClickInstruction instruction = ClickModeInstruction(s.table.ClickMode);
  if (!instruction.text.empty())
    ShadowedText(p, instruction.x, instruction.y, kInstructionShadow,
                 QString::fromLatin1(instruction.text.data(), static_cast<int>(instruction.text.size())),
                 kInstructionPoints, kNumberBoxArea.right);  // kept off the propositions
  StatusStripText(p, s);
  // Comes last so that the banner lies over the table, which stays visible during a hot-key run.
  if (hotKeyRun) ShadowedText(p, 210, 185, 3, QStringLiteral("Hot-Key"), 30);
}

}  // namespace rs::app
