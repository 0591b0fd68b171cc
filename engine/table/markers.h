// The BUY, LAY, ON and OFF markers over the bets, as a list the painter draws.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "table/bets.h"

namespace rs {

struct Session;

enum class MarkerKind : int8_t { Buy, Lay, On, Off };

// A 17 x 17 sprite: the mask is combined with AND, then the picture with XOR.
inline constexpr int kMarkerSize = 17;
inline constexpr int kMarkerMaskX = 410;
inline constexpr int kMarkerMaskY = 0;
inline constexpr int kMarkerPictureX = 393;
// The picture's row on the sprite sheet, by MarkerKind.
inline constexpr int kMarkerPictureY[4] = {0, 51, 34, 17};

struct Marker {
  MarkerKind kind = MarkerKind::Buy;
  int16_t bet = 0;
  int16_t x = 0;  // top-left pixel on the table picture
  int16_t y = 0;
  bool operator==(const Marker&) const = default;
};

// A bet carries at most a BUY or LAY marker and an ON or OFF marker.
inline constexpr int kMaxMarkers = 2 * kBetCount;

struct MarkerList {
  std::array<Marker, kMaxMarkers> items{};
  int count = 0;
  std::span<const Marker> view() const { return {items.data(), static_cast<std::size_t>(count)}; }
};

// The markers to draw, in drawing order; none while an auto-bet run is in progress. Bets hidden by
// the proposition panel shown get none.
MarkerList DrawMarkers(const Session& s);

}  // namespace rs
