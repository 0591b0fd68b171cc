#include "art/sprites.h"

#include <QPainter>
#include <algorithm>

namespace rs::app {
namespace {

void PaintChip(QPainter& p, int type, int) {
  p.setBrush(type == 6 ? Qt::yellow : Qt::white);
  p.drawEllipse(QRectF(0.5, 0.5, kChipSize - 1, kChipSize - 1));
}

void PaintDie(QPainter& p, int, int) {
  p.setBrush(Qt::white);
  p.drawRoundedRect(QRectF(0.5, 0.5, kDieSize - 1, kDieSize - 1), 5, 5);
}

void PaintMarker(QPainter& p, int, int) {
  p.setBrush(Qt::white);
  p.drawEllipse(QRectF(0.5, 0.5, rs::kMarkerSize - 1, rs::kMarkerSize - 1));
}

void PaintPuck(QPainter& p, int on, int) {
  p.setBrush(on ? Qt::white : Qt::black);
  p.drawEllipse(QRectF(0.5, 0.5, kPuckSize - 1, kPuckSize - 1));
}

}  // namespace

Sprites::Sprites(qreal devicePixelRatio) : ratio_(std::max<qreal>(devicePixelRatio, 1.0)) {}

const QPixmap& Sprites::Cached(int key, int size, void (*paint)(QPainter&, int, int), int a, int b) {
  auto found = cache_.find(key);
  if (found != cache_.end()) return found->second;
  QPixmap pixmap(QSize(size, size) * ratio_);
  pixmap.setDevicePixelRatio(ratio_);
  pixmap.fill(Qt::transparent);
  {
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    paint(painter, a, b);
  }
  return cache_.emplace(key, std::move(pixmap)).first->second;
}

const QPixmap& Sprites::Chip(int type, int style) {
  type = std::clamp(type, 1, kChipTypes);
  style = std::clamp(style, 1, kArtStyles);
  return Cached(100 + type * 10 + style, kChipSize, PaintChip, type, style);
}

const QPixmap& Sprites::Die(int face, int style) {
  face = std::clamp(face, 1, 6);
  style = std::clamp(style, 1, kArtStyles);
  return Cached(200 + face * 10 + style, kDieSize, PaintDie, face, style);
}

const QPixmap& Sprites::Marker(rs::MarkerKind kind) {
  return Cached(300 + static_cast<int>(kind), rs::kMarkerSize, PaintMarker, static_cast<int>(kind), 0);
}

const QPixmap& Sprites::Puck(bool on) {
  return Cached(400 + (on ? 1 : 0), kPuckSize, PaintPuck, on, 0);
}

void Sprites::DrawChip(QPainter& painter, int x, int y, int type, int style) {
  painter.drawPixmap(x - kChipSize / 2 + 1, y - kChipSize / 2 + 1, Chip(type, style));
}

void Sprites::DrawDie(QPainter& painter, int x, int y, int face, int style) {
  painter.drawPixmap(x, y, Die(face, style));
}

void Sprites::DrawMarker(QPainter& painter, int x, int y, rs::MarkerKind kind) {
  painter.drawPixmap(x, y, Marker(kind));
}

void Sprites::DrawPuck(QPainter& painter, int x, int y, bool on) {
  painter.drawPixmap(x, y, Puck(on));
}

}  // namespace rs::app
