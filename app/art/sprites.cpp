/*
 * Paints each small picture the first time it is asked for and then serves it from a map. The
 * public getters clamp their arguments, fold them into one integer key and pass Cached a paint
 * function with two plain integers. The paint functions index their colour tables unchecked, so
 * they depend on that clamping. The Draw methods only place the finished pixmaps on the caller's
 * painter. Nothing is evicted, but the keys limit the map to 90 entries: 42 chips, 42 dice, 4
 * markers and 2 pucks.
 */
#include "art/sprites.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <numbers>
#include <vector>

namespace rs::app {
namespace {

// Chip colours by type (1, 5, 25, 100, 500, then the large-amount marker).
const QColor kChipColour[kChipTypes + 1] = {{},
                                            QColor(236, 236, 228),
                                            QColor(196, 32, 36),
                                            QColor(30, 138, 60),
                                            QColor(28, 28, 30),
                                            QColor(112, 48, 160),
                                            QColor(222, 176, 40)};
// Runs parallel to kChipColour; the blank entry 0 lets the type 1..6 serve as the index in both.
const char* const kChipLabel[kChipTypes + 1] = {"", "1", "5", "25", "100", "500", "$"};

// The two light chips, 1 and 6, take dark blue marks; the darker ones take near-white marks, so
// the rim contrasts with the body.
QColor EdgeColour(int type) {
  return type == 1 || type == 6 ? QColor(40, 60, 150) : QColor(245, 245, 240);
}
QColor TextColour(int type) {
  return type == 1 || type == 6 ? QColor(20, 20, 20) : QColor(255, 255, 255);
}

// The angle is in radians. Painter y grows downwards, so growing angles run clockwise from the
// right-hand side.
QPointF OnCircle(double radius, double angle) {
  return {radius * std::cos(angle), radius * std::sin(angle)};
}

// The seven chip styles differ in how the rim is marked.
void PaintRim(QPainter& p, int type, int style, double r) {
  // The marks below are placed around (0, 0), so the caller must already have moved the origin to
  // the chip's centre.
  const QColor edge = EdgeColour(type);
  p.setPen(Qt::NoPen);
  p.setBrush(edge);
  switch (style) {
    case 1:  // six rectangular inserts
      for (int k = 0; k < 6; ++k) {
        // Rotations add up on the painter, so each insert starts again from the saved state; k = 2
        // then stands at exactly 120 degrees.
        p.save();
        p.rotate(60.0 * k);
        p.drawRect(QRectF(r - 3.2, -1.8, 3.0, 3.6));
        p.restore();
      }
      break;
    case 2:  // eight thin stripes
      for (int k = 0; k < 8; ++k) {
        p.save();
        p.rotate(45.0 * k);
        p.drawRect(QRectF(r - 3.4, -0.8, 3.2, 1.6));
        p.restore();
      }
      break;
    case 3:  // a ring of dots
      for (int k = 0; k < 12; ++k)
        p.drawEllipse(OnCircle(r - 1.8, k * std::numbers::pi / 6), 0.9, 0.9);
      break;
    case 4:  // a solid outer ring
      // The pen is centred on its path: with r = 10.5 the ring runs at radius 8.9 and covers 7.9
      // to 9.9.
      p.setPen(QPen(edge, 2.0));
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(QPointF(0, 0), r - 1.6, r - 1.6);
      break;
    case 5:  // four wide blocks
      for (int k = 0; k < 4; ++k) {
        p.save();
        // The extra 45 degrees puts the blocks on the diagonals instead of at top, bottom and
        // sides.
        p.rotate(90.0 * k + 45.0);
        p.drawRect(QRectF(r - 3.4, -3.0, 3.2, 6.0));
        p.restore();
      }
      break;
    case 6:  // a dashed ring
      p.setPen(QPen(edge, 1.6, Qt::DashLine));
      p.setBrush(Qt::NoBrush);
      p.drawEllipse(QPointF(0, 0), r - 1.8, r - 1.8);
      break;
    // Style 7 lands here, because Chip clamps the style to 1..7.
    default:  // triangles pointing inwards
      for (int k = 0; k < 6; ++k) {
        p.save();
        p.rotate(60.0 * k);
        QPolygonF tri;
        tri << QPointF(r - 0.4, -2.2) << QPointF(r - 0.4, 2.2) << QPointF(r - 3.6, 0);
        p.drawPolygon(tri);
        p.restore();
      }
      break;
  }
}

void PaintChip(QPainter& p, int type, int style) {
  // The half pixel leaves room for the outline: 22 / 2 - 0.5 = 10.5, and half of the one-pixel pen
  // brings it to 11, the pixmap's edge.
  const double r = kChipSize / 2.0 - 0.5;
  p.translate(kChipSize / 2.0, kChipSize / 2.0);
  p.setPen(QPen(QColor(0, 0, 0, 170), 1.0));
  p.setBrush(kChipColour[type]);
  p.drawEllipse(QPointF(0, 0), r, r);
  PaintRim(p, type, style, r);
  // The inlay with the value.
  p.setPen(QPen(EdgeColour(type), 0.8));
  // The black chip's inlay is lifted to grey, so that its white value stays readable.
  p.setBrush(type == 4 ? QColor(78, 78, 84) : kChipColour[type].lighter(112));
  // With its pen the inlay reaches 6.7 from the centre (10.5 - 4.2 + 0.4). The deepest rim mark,
  // the triangle tip, stops at 6.9, so the two do not touch.
  p.drawEllipse(QPointF(0, 0), r - 4.2, r - 4.2);
  QFont font(QStringLiteral("Sans"));
  // The three-digit labels "100" and "500" get the smaller size so that they fit the inlay.
  font.setPixelSize(std::strlen(kChipLabel[type]) > 2 ? 6 : 8);
  font.setBold(true);
  p.setFont(font);
  p.setPen(TextColour(type));
  p.drawText(QRectF(-r, -r, 2 * r, 2 * r), Qt::AlignCenter, QString::fromLatin1(kChipLabel[type]));
}

struct DieLook {
  QColor body;
  QColor pip;
  double corner;
};

// Seven dice sets: body, pip colour and how round the corners are.
const DieLook kDieLook[kArtStyles + 1] = {{},
                                          {QColor(250, 250, 246), QColor(20, 20, 20), 5.0},
                                          {QColor(200, 30, 40), QColor(255, 255, 255), 4.0},
                                          {QColor(30, 30, 34), QColor(250, 250, 250), 5.0},
                                          {QColor(30, 120, 60), QColor(255, 255, 255), 4.0},
                                          {QColor(40, 80, 180), QColor(255, 255, 255), 6.0},
                                          {QColor(246, 238, 210), QColor(190, 20, 30), 2.0},
                                          {QColor(240, 200, 40), QColor(30, 30, 30), 8.0}};

void PaintDie(QPainter& p, int face, int style) {
  const DieLook& look = kDieLook[style];
  const QRectF body(1, 1, kDieSize - 2, kDieSize - 2);
  p.setPen(QPen(look.body.darker(170), 1.0));
  p.setBrush(look.body);
  p.drawRoundedRect(body, look.corner, look.corner);
  // A soft highlight along the top-left edge gives the die some depth.
  p.setPen(QPen(look.body.lighter(135), 1.0));
  // The highlight is shortened by half the corner radius at each end to stay on the straight part
  // of the edge: a radius of 8 gives x = 7 to 24.
  p.drawLine(QPointF(3 + look.corner / 2, 2.5), QPointF(kDieSize - 4 - look.corner / 2, 2.5));
  p.setPen(Qt::NoPen);
  p.setBrush(look.pip);
  const double step = 8.5;
  // Puts the middle grid cell on the die's centre: 16 - 8.5 = 7.5, so pips fall at 7.5, 16 and
  // 24.5.
  const double origin = kDieSize / 2.0 - step;
  // The single pip of face 1 is drawn larger in style 6.
  const double radius = face == 1 && style == 6 ? 4.2 : 2.8;
  for (const QPoint cell : DiePips(face))
    p.drawEllipse(QPointF(origin + cell.x() * step, origin + cell.y() * step), radius, radius);
}

// The unnamed last parameter is there to match the function type that Cached calls.
void PaintMarker(QPainter& p, int kind, int) {
  struct Look {
    QColor fill;
    QColor text;
    const char* label;
  };
  // The order must follow the numeric values of MarkerKind, because Marker casts the kind straight
  // to this index.
  static const Look kLooks[4] = {{QColor(255, 214, 40), QColor(0, 0, 0), "BUY"},
                                 {QColor(255, 140, 30), QColor(0, 0, 0), "LAY"},
                                 {QColor(255, 255, 255), QColor(0, 0, 0), "ON"},
                                 {QColor(20, 20, 20), QColor(255, 255, 255), "OFF"}};
  const Look& look = kLooks[kind];
  p.setPen(QPen(QColor(0, 0, 0), 1.0));
  p.setBrush(look.fill);
  p.drawEllipse(QRectF(0.5, 0.5, rs::kMarkerSize - 1, rs::kMarkerSize - 1));
  QFont font(QStringLiteral("Sans"));
  font.setPixelSize(std::strlen(look.label) > 2 ? 5 : 7);
  font.setBold(true);
  p.setFont(font);
  p.setPen(look.text);
  p.drawText(QRectF(0, 0, rs::kMarkerSize, rs::kMarkerSize), Qt::AlignCenter,
             QString::fromLatin1(look.label));
}

// The flag arrives as an integer, 0 or 1, because Cached passes two ints to every paint function.
void PaintPuck(QPainter& p, int on, int) {
  const QColor fill = on ? QColor(255, 255, 255) : QColor(20, 20, 20);
  const QColor text = on ? QColor(0, 0, 0) : QColor(255, 255, 255);
  p.setPen(QPen(on ? QColor(0, 0, 0) : QColor(200, 200, 200), 1.5));
  p.setBrush(fill);
  p.drawEllipse(QRectF(1, 1, kPuckSize - 2, kPuckSize - 2));
  // This pen also colours the word drawn below, as no other pen is set in between.
  p.setPen(QPen(text, 1.0));
  p.setBrush(Qt::NoBrush);
  p.drawEllipse(QRectF(4.5, 4.5, kPuckSize - 9, kPuckSize - 9));
  QFont font(QStringLiteral("Sans"));
  font.setPixelSize(12);
  font.setBold(true);
  p.setFont(font);
  p.drawText(QRectF(0, 0, kPuckSize, kPuckSize), Qt::AlignCenter,
             on ? QStringLiteral("ON") : QStringLiteral("OFF"));
}

}  // namespace

// A ratio below 1 is raised to 1, so a pixmap has at least as many device pixels as table pixels.
Sprites::Sprites(qreal devicePixelRatio) : ratio_(std::max<qreal>(devicePixelRatio, 1.0)) {}

// On a hit only the key counts; size, paint, a and b are ignored, so two different pictures must
// not share a key. The returned reference stays valid as the cache grows, because a std::map does
// not move its elements on insertion.
const QPixmap& Sprites::Cached(int key, int size, void (*paint)(QPainter&, int, int), int a, int b) {
  auto found = cache_.find(key);
  if (found != cache_.end()) return found->second;
  // The size here is in device pixels: a chip at ratio 1.5 gets 33 x 33, while the paint function
  // still works in 22 x 22.
  QPixmap pixmap(QSize(size, size) * ratio_);
  pixmap.setDevicePixelRatio(ratio_);
  // A new QPixmap has undefined contents, so it is cleared before painting; the corners around the
  // round pictures stay transparent.
  pixmap.fill(Qt::transparent);
  {
    // The inner block ends the painter before the pixmap is moved into the map; a paint device
    // must not be moved away under an active painter.
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    paint(painter, a, b);
  }
  return cache_.emplace(key, std::move(pixmap)).first->second;
}

const QPixmap& Sprites::Chip(int type, int style) {
  type = std::clamp(type, 1, kChipTypes);
  style = std::clamp(style, 1, kArtStyles);
  // Chip type 3 in style 7 gets key 137. The style has one decimal digit, so with styles of 10 and
  // more keys would collide: type 1 style 11 would equal type 2 style 1.
  return Cached(100 + type * 10 + style, kChipSize, PaintChip, type, style);
}

const QPixmap& Sprites::Die(int face, int style) {
  face = std::clamp(face, 1, 6);
  style = std::clamp(style, 1, kArtStyles);
  return Cached(200 + face * 10 + style, kDieSize, PaintDie, face, style);
}

const QPixmap& Sprites::Marker(rs::MarkerKind kind) {
  // An unexpected enum value is pulled into 0..3, the range of the marker table.
  const int k = std::clamp(static_cast<int>(kind), 0, 3);
  return Cached(300 + k, rs::kMarkerSize, PaintMarker, k, 0);
}

const QPixmap& Sprites::Puck(bool on) {
  return Cached(400 + (on ? 1 : 0), kPuckSize, PaintPuck, on, 0);
}

// Centred so that a chip at (23, 415) covers the square whose top-left corner is (12, 404).
void Sprites::DrawChip(QPainter& painter, int x, int y, int type, int style) {
  painter.drawPixmap(x - kChipSize / 2, y - kChipSize / 2, Chip(type, style));
}

void Sprites::DrawDie(QPainter& painter, int x, int y, int face, int style) {
  // The painter honours the pixmap's device pixel ratio, so a die of 64 device pixels at ratio 2
  // still covers 32 table pixels.
  painter.drawPixmap(x, y, Die(face, style));
}

void Sprites::DrawMarker(QPainter& painter, int x, int y, rs::MarkerKind kind) {
  painter.drawPixmap(x, y, Marker(kind));
}

void Sprites::DrawPuck(QPainter& painter, int x, int y, bool on) {
  painter.drawPixmap(x, y, Puck(on));
}

// The face is not checked and must lie in 0..6, with 0 giving no pips. The lists are static, so
// the returned reference stays valid between calls.
const std::vector<QPoint>& DiePips(int face) {
  static const std::vector<QPoint> kPips[7] = {{},
                                               {{1, 1}},
                                               {{0, 0}, {2, 2}},
                                               {{0, 0}, {1, 1}, {2, 2}},
                                               {{0, 0}, {2, 0}, {0, 2}, {2, 2}},
                                               {{0, 0}, {2, 0}, {1, 1}, {0, 2}, {2, 2}},
                                               {{0, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {2, 2}}};
  return kPips[face];
}

}  // namespace rs::app
