// Painting the game onto the table picture: the puck, chips (or amounts as numbers), markers, dice,
// the selected chip, the chip-stack labels, a pending click instruction and the status strip, all
// from the engine's data, over the drawn layout.
#pragma once

#include <QPixmap>

#include "platform/frontend.h"

class QPainter;

namespace rs {
struct Session;
}

namespace rs::app {

class Sprites;

struct TablePicture {
  const QPixmap* background = nullptr;  // the drawn layout
  rs::DicePicture dice;                 // where the dice are and what they show
  bool setDiceShown = false;            // the set-dice chips in the stickman's corner
  int chipStyle = 1;
};

// Paints everything in table coordinates (640 x 440).
void PaintTable(QPainter& painter, rs::Session& s, Sprites& sprites, const TablePicture& picture);

// The type size in pixels of a size given in points, as the table's texts are specified.
constexpr int PixelsOfPoints(double points) {
  return static_cast<int>(points * 4 / 3 + 0.5);
}

}  // namespace rs::app
