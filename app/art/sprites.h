// The table's small pictures — chips, dice, the BUY/LAY/ON/OFF markers and the puck — drawn by code
// once into cached pixmaps. Sizes are in the table's 640 x 440 pixel grid; the pixmaps carry the
// device pixel ratio so they stay sharp on high-DPI screens.
#pragma once

#include <QPixmap>
#include <map>
#include <vector>

#include "table/markers.h"

class QPainter;

namespace rs::app {

inline constexpr int kChipSize = 22;  // a chip covers 22 x 22 pixels centred on its point
inline constexpr int kDieSize = 32;   // a die covers 32 x 32 pixels from its top-left corner
inline constexpr int kPuckSize = 39;
inline constexpr int kChipTypes = 6;  // 1..5 the chips of 1, 5, 25, 100, 500; 6 the large-amount marker
inline constexpr int kArtStyles = 7;  // chip styles and dice styles are both 1..7

// The pips of a face (1..6) as cells of a 3 x 3 grid, column then row from the top left.
const std::vector<QPoint>& DiePips(int face);

class Sprites {
 public:
  explicit Sprites(qreal devicePixelRatio = 1.0);

  qreal devicePixelRatio() const { return ratio_; }

  // Out-of-range types, faces and styles are drawn as the nearest valid one, never refused.
  const QPixmap& Chip(int type, int style);
  const QPixmap& Die(int face, int style);
  const QPixmap& Marker(rs::MarkerKind kind);
  const QPixmap& Puck(bool on);

  // A chip centred on (x, y); a die, marker or puck with its top-left corner at (x, y).
  void DrawChip(QPainter& painter, int x, int y, int type, int style);
  void DrawDie(QPainter& painter, int x, int y, int face, int style);
  void DrawMarker(QPainter& painter, int x, int y, rs::MarkerKind kind);
  void DrawPuck(QPainter& painter, int x, int y, bool on);

 private:
  const QPixmap& Cached(int key, int size, void (*paint)(QPainter&, int, int), int a, int b);

  qreal ratio_;
  std::map<int, QPixmap> cache_;
};

}  // namespace rs::app
