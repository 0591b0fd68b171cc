// The standard 16-colour palette the system's colour numbers index (0 black, 7 light grey, 8 dark grey,
// 9 light blue, 11 light cyan, 12 light red, 15 white).
#pragma once

#include <QColor>
#include <array>

namespace rs::app {

inline QColor PaletteColour(int n) {
  static const std::array<QColor, 16> kPalette = {
      QColor(0, 0, 0),       QColor(0, 0, 128),   QColor(0, 128, 0),   QColor(0, 128, 128),
      QColor(128, 0, 0),     QColor(128, 0, 128), QColor(128, 128, 0), QColor(192, 192, 192),
      QColor(128, 128, 128), QColor(0, 0, 255),   QColor(0, 255, 0),   QColor(0, 255, 255),
      QColor(255, 0, 0),     QColor(255, 0, 255), QColor(255, 255, 0), QColor(255, 255, 255)};
  return n >= 0 && n < 16 ? kPalette[static_cast<size_t>(n)] : kPalette[0];
}

}  // namespace rs::app
