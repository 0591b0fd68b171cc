/*
 * Paints the table background in layers, where later layers cover earlier ones. PaintTableArt lays
 * down the rail, the rack column and the stickman's corner, then walks Areas() and picks a helper
 * by area code, and ends with the status strip. The helpers leave their pens, brushes and fonts
 * set and undo only their own rotations, so each sets what it needs and PaintTableArt restores the
 * caller's painter at the end. TableArtPixmap runs the same painting into a new pixmap.
 */
#include "art/table_art.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include "art/sprites.h"
#include "art/table_geometry.h"
#include "table/bets.h"

namespace rs::app {
namespace {

const QColor kFelt(12, 104, 52);
const QColor kFeltDark(8, 78, 38);
const QColor kRail(92, 52, 24);
const QColor kRailLight(134, 82, 40);
const QColor kLine(238, 238, 226);
const QColor kGold(246, 212, 92);
const QColor kRed(214, 44, 40);
const QColor kStrip(192, 192, 192);

// Moves the outline to pixel centres so that one-pixel lines stay sharp: a box from 500 to 639 is
// drawn from 500.5 to 638.5.
QRectF Inner(const Box& b) {
  return QRectF(b.left + 0.5, b.top + 0.5, b.Width() - 1.0, b.Height() - 1.0);
}

QFont Font(qreal points, bool bold = true) {
  QFont f(QStringLiteral("DejaVu Sans"));
  // Despite the parameter's name the size is in pixels, which ties the text to the table grid
  // instead of the screen's DPI. Fractions are cut off.
  f.setPixelSize(static_cast<int>(points));
  f.setBold(bold);
  return f;
}

void Outline(QPainter& p, const Box& b, qreal width = 1.5) {
  p.setPen(QPen(kLine, width));
  p.setBrush(Qt::NoBrush);
  p.drawRect(Inner(b));
}

void Label(QPainter& p, const QRectF& r, const QString& text, qreal size, const QColor& colour,
           int align = Qt::AlignCenter) {
  // The font is bold here, and word wrap is added to any alignment, so a label too wide for its
  // box breaks at spaces.
  p.setFont(Font(size));
  p.setPen(colour);
  p.drawText(r, align | Qt::TextWordWrap, text);
}

void Rail(QPainter& p) {
  // Covers the whole table first. TableArtPixmap relies on this, as it does not clear its pixmap.
  p.fillRect(QRect(0, 0, kTableWidth, kTableHeight), kRail);
  // The felt inside the rail; the rack column and the status strip sit on the rail.
  p.fillRect(QRect(31, 0, kTableWidth - 31, 405), kFelt);
  p.fillRect(QRect(0, 0, 31, kTableHeight), kRailLight.darker(130));
  p.setPen(QPen(kRailLight, 2));
  p.drawLine(31, 0, 31, 405);
  p.drawLine(31, 405, kTableWidth, 405);
}

void RackColumn(QPainter& p) {
  // The chip-stack slots, sunk into the rail.
  for (int slot = 1; slot <= 4; ++slot) {
    // The one-pixel offsets skip the box's exclusive left and top bounds: slot 1 is filled from y
    // = 181 to 230.
    const Box b = StackSlotBox(slot);
    p.fillRect(QRectF(b.left + 1, b.top + 1, b.Width() - 1, b.Height() - 1), kRail.darker(150));
  }
  p.setPen(QPen(kRailLight.lighter(120), 1));
  p.setBrush(kRail.darker(170));
  // The tray encloses the five boxes of RackChipBox, which run from y = 233 to 358; its numbers
  // are written out and must move with them.
  p.drawRoundedRect(QRectF(3.5, 232.5, 25, 127), 4, 4);
  Label(p, QRectF(0, 4, 31, 20), QStringLiteral("STACKS"), 6, kGold);
  Label(p, QRectF(0, 361, 31, 20), QStringLiteral("RACK"), 7, kGold);
  p.setPen(QPen(kRailLight.lighter(130), 1));
  p.setBrush(kFeltDark);
  // A well of 27 pixels centred on kSelectedChipSpot: 9.5 + 13.5 = 23 and 401.5 + 13.5 = 415.
  p.drawRoundedRect(QRectF(9.5, 401.5, 27, 27), 4, 4);
}

void NumberBoxes(QPainter& p) {
  static const char* kNumberLabels[6] = {"4", "5", "SIX", "8", "NINE", "10"};
  for (int c = 0; c < 6; ++c) {
    const Box col = NumberColumn(c);
    Outline(p, col);
    const QRectF middle(col.left, 91, col.Width(), 24);
    // The words "SIX" and "NINE" in columns 2 and 4 take a smaller font than the digits to fit the
    // column.
    Label(p, middle, QString::fromLatin1(kNumberLabels[c]), c == 2 || c == 4 ? 15 : 22, kGold);
    p.setPen(QPen(kLine, 1));
    // The two lines lie on the inner edges of the lay and place bands, 77 and 152 in the
    // geometry's band table. They are written out here, so a changed band needs a change here too.
    p.drawLine(QPointF(col.left + 1, 77.5), QPointF(col.right - 1, 77.5));
    p.drawLine(QPointF(col.left + 1, 152.5), QPointF(col.right - 1, 152.5));
    Label(p, QRectF(col.left, 53, col.Width(), 11), QStringLiteral("LAY"), 7, kLine);
    Label(p, QRectF(col.left, 166, col.Width(), 11), QStringLiteral("PLACE"), 7, kLine);
  }
}

// A die face drawn small on the felt, for the bar number and the proposition labels.
void SmallDie(QPainter& p, qreal x, qreal y, int face, qreal size = 12) {
  p.setPen(QPen(Qt::black, 0.8));
  p.setBrush(Qt::white);
  p.drawRoundedRect(QRectF(x, y, size, size), 2, 2);
  // Four steps span the die, so with size 12 the pips sit 3, 6 and 9 pixels from the corner.
  const qreal step = size / 4;
  p.setBrush(Qt::black);
  p.setPen(Qt::NoPen);
  for (const QPoint cell : DiePips(face))
    p.drawEllipse(QPointF(x + step * (1 + cell.x()), y + step * (1 + cell.y())), size / 12, size / 12);
}

void DontPassBar(QPainter& p, const Area& a, int16_t barNumber) {
  Outline(p, a.box);
  // A bar number of 2 shows a pair of ones; any other value shows a pair of sixes.
  const int face = barNumber == 2 ? 1 : 6;
  // Two areas share this code and are told apart by shape. The wide one, 265 x 25, keeps 40 pixels
  // at its right free of text for the two dice.
  if (a.box.Width() > a.box.Height()) {
    Label(p, Inner(a.box).adjusted(0, 0, -40, 0), QString::fromLatin1(a.label), 10, kLine);
    SmallDie(p, a.box.right - 38, a.box.top + 7, face);
    SmallDie(p, a.box.right - 22, a.box.top + 7, face);
    return;
  }
  // The tall box has no label of its own, so the text is written here, turned a quarter clockwise
  // about the box's centre. In the turned system the box's height becomes the text's width.
  p.save();
  p.translate(a.box.left + a.box.Width() / 2.0, a.box.top + a.box.Height() / 2.0);
  p.rotate(90);
  Label(p, QRectF(-a.box.Height() / 2.0, -10, a.box.Height(), 20), QStringLiteral("DON'T PASS BAR"), 9,
        kLine);
  // The dice use plain table coordinates, so the rotation has to be undone first.
  p.restore();
  SmallDie(p, a.box.left + 6, a.box.bottom - 34, face);
  SmallDie(p, a.box.left + 6, a.box.bottom - 19, face);
}

void Field(QPainter& p, const Area& a, int16_t fieldRule) {
  Outline(p, a.box);
  const QRectF r = Inner(a.box);
  // The numbers that pay even money, between the two markers.
  p.setFont(Font(11));
  p.setPen(kGold);
  // The text takes the gap between the markers less 14 pixels on each side: from 192 + 40 + 14 =
  // 246 to 389 - 14 = 375.
  const qreal between = kFieldTwoMarker.x + kFieldMarkerWidth + 14;
  p.drawText(QRectF(between, r.top() + 10, kFieldTwelveMarker.x - 14 - between, 16), Qt::AlignCenter,
             QStringLiteral("3 · 4 · 9 · 10 · 11"));
  // The markers for 2 and 12 say what they pay.
  const auto marker = [&](Spot at, const char* number, bool triple) {
    const QRectF m(at.x, at.y, kFieldMarkerWidth, kFieldMarkerHeight);
    p.setPen(QPen(kLine, 1));
    p.setBrush(triple ? kRed : kFeltDark);
    p.drawEllipse(m);
    p.setFont(Font(10));
    p.setPen(Qt::white);
    p.drawText(m, Qt::AlignCenter, QString::fromLatin1(number));
    p.setFont(Font(7, false));
    p.drawText(QRectF(at.x - 5, at.y + 20, kFieldMarkerWidth + 10, 10), Qt::AlignCenter,
               triple ? QStringLiteral("PAYS TRIPLE") : QStringLiteral("PAYS DOUBLE"));
  };
  // Each marker tests its own bit, so rule 1 marks only the 2 as triple, rule 2 only the 12 and
  // rule 3 both.
  marker(kFieldTwoMarker, "2", fieldRule & 1);
  marker(kFieldTwelveMarker, "12", fieldRule & 2);
  Label(p, QRectF(r.left(), r.bottom() - 18, r.width(), 16), QString::fromLatin1(a.label), 13, kLine);
}

void PassLine(QPainter& p, const Area& a) {
  // Without outlines the three pass line rectangles, whose inner edges meet at 249.5 and 79.5,
  // look like one bent band.
  p.setPen(Qt::NoPen);
  p.setBrush(kFeltDark);
  p.drawRect(Inner(a.box));
  // The labelled piece prints its label. Of the two without one, the 198-pixel piece gets upright
  // text and the 127-pixel piece stays blank.
  if (a.label[0] != '\0')
    Label(p, Inner(a.box), QString::fromLatin1(a.label), 15, kLine);
  else if (a.box.Height() > 150) {
    p.save();
    p.translate(a.box.left + a.box.Width() / 2.0, a.box.top + a.box.Height() / 2.0);
    p.rotate(-90);
    Label(p, QRectF(-a.box.Height() / 2.0, -12, a.box.Height(), 24), QStringLiteral("PASS LINE"), 15, kLine);
    p.restore();
  }
}

void Tool(QPainter& p, const Area& a) {
  p.setPen(QPen(kLine, 1));
  // The last colour serves the call-off tool, the remaining code that PaintTableArt sends here.
  p.setBrush(a.code == area::kBuyTool      ? QColor(40, 90, 200)
             : a.code == area::kCallOnTool ? QColor(240, 240, 240)
                                           : QColor(30, 30, 30));
  const QRectF r = Inner(a.box).adjusted(3, 3, -3, -3);
  p.drawEllipse(r);
  p.setFont(Font(9));
  p.setPen(a.code == area::kCallOnTool ? Qt::black : Qt::white);
  p.drawText(r, Qt::AlignCenter, QString::fromLatin1(a.label));
}

void PropositionCell(QPainter& p, const Area& a) {
  p.setPen(QPen(kLine, 1));
  p.setBrush(kFeltDark);
  p.drawRect(Inner(a.box));
  // Keeps the cell's left 18 pixels clear of text.
  const QRectF r = Inner(a.box).adjusted(18, 0, 0, 0);
  const QColor colour = a.code == bet::kSeven || a.code == bet::kCraps || a.code == bet::kOver7 ||
                                a.code == bet::kUnder7 || a.code == bet::kWhirl
                            ? kRed.lighter(150)
                            : kGold;
  Label(p, r, QString::fromLatin1(a.label), a.panel == Panel::Hop ? 8 : 10, colour);
}

void StickmanCorner(QPainter& p, bool hopPanel) {
  Label(p, QRectF(500, 60, 140, 20), QStringLiteral("RAVELSTONE"), 12, kGold);
  Label(p, QRectF(500, 80, 140, 16), QStringLiteral("PROPOSITIONS"), 8, kLine);
  p.setPen(QPen(kLine, 1));
  p.setBrush(kFeltDark.darker(120));
  p.drawRect(QRectF(500.5, kPanelCaptionTop + 0.5, 139, 392 - kPanelCaptionTop - 1));
  // The caption names the panel that is not showing, the one a click on this strip would switch
  // to.
  Label(p, QRectF(500, kPanelCaptionTop + 1, 140, 392 - kPanelCaptionTop - 2),
        hopPanel ? QStringLiteral("STANDARD PANEL") : QStringLiteral("HOP PANEL"), 8, kLine);
}

void OtherArea(QPainter& p, const Area& a) {
  Outline(p, a.box);
  if (a.label[0] != '\0')
    Label(p, Inner(a.box).adjusted(2, 2, -2, -2), QString::fromLatin1(a.label), 12, kLine);
}

}  // namespace

void PaintTableArt(QPainter& p, const ArtOptions& options) {
  p.save();
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  Rail(p);
  RackColumn(p);
  StickmanCorner(p, options.hopPanel);
  for (const Area& a : Areas()) {
    if (a.panel == Panel::Recorder) continue;
    // Together these two tests let exactly one proposition panel through; both cover the same part
    // of the table.
    if (a.panel == Panel::Standard && options.hopPanel) continue;
    if (a.panel == Panel::Hop && !options.hopPanel) continue;
    // Area codes and bet indices can share one switch because the area codes lie above the bets'
    // 1..83.
    switch (a.code) {
      // Already painted before the loop by StickmanCorner and RackColumn; the default branch would
      // draw outlines over them.
      case area::kStickman:
      case area::kRack:
        break;
      case area::kNumberBoxes:
        // Draws all six columns at once and takes its positions from NumberColumn, not from the
        // area's box.
        NumberBoxes(p);
        break;
      case area::kDontPassBar:
        DontPassBar(p, a, options.barNumber);
        break;
      case bet::kField:
        Field(p, a, options.fieldRule);
        break;
      case bet::kPassLine:
        PassLine(p, a);
        break;
      case area::kBuyTool:
      case area::kCallOffTool:
      case area::kCallOnTool:
        Tool(p, a);
        break;
      default:
        if (a.panel == Panel::Standard || a.panel == Panel::Hop)
          PropositionCell(p, a);
        else
          OtherArea(p, a);
        break;
    }
  }
  // The status strip's panel on the rail.
  p.setPen(QPen(kRailLight, 1));
  p.setBrush(kStrip);
  p.drawRect(Inner(kStatusStrip));
  p.restore();
}

QPixmap TableArtPixmap(const ArtOptions& options, qreal devicePixelRatio) {
  QPixmap pixmap(QSize(kTableWidth, kTableHeight) * devicePixelRatio);
  // Set before the painter is created, so that painting runs in table units and is scaled to
  // device pixels.
  pixmap.setDevicePixelRatio(devicePixelRatio);
  QPainter painter(&pixmap);
  PaintTableArt(painter, options);
  return pixmap;
}

}  // namespace rs::app
