// The drawn craps layout: felt, lines, labels and every bet area, painted by code from the geometry
// table in the table's own 640 x 440 pixel grid. This is the background everything else is painted
// over; it changes only with the options below.
#pragma once

#include <QPixmap>
#include <cstdint>

class QPainter;

namespace rs::app {

struct ArtOptions {
  bool hopPanel = false;
  int16_t fieldRule = 0;   // bit 0: a field 2 pays triple; bit 1: a field 12 pays triple
  int16_t barNumber = 12;  // the don't bets push on this come-out craps number
  bool operator==(const ArtOptions&) const = default;
};

// Paints the whole layout in table coordinates.
void PaintTableArt(QPainter& painter, const ArtOptions& options);

// The layout as a pixmap of the table's size times the device pixel ratio.
QPixmap TableArtPixmap(const ArtOptions& options, qreal devicePixelRatio);

}  // namespace rs::app
