// Where the parts of the message window go, computed from the measured text label so that the
// desktop window only measures and places.
#pragma once

#include <array>

#include "platform/frontend.h"
#include "table/message.h"

namespace rs {

inline constexpr int kMessageLabelLeftPx = 16;
inline constexpr int kMessageLabelTopPx = 16;
// A wider text is wrapped at this width and grows downwards instead.
inline constexpr int kMessageWrapWidthPx = 329;
inline constexpr int kMessageInputBoxWidthPx = 105;

struct PixelPoint {
  int x = 0;
  int y = 0;
};

struct MessageLayout {
  bool wrap = false;     // the label wraps its words
  int labelWidthPx = 0;  // the label's width after the wrap rule
  int windowWidthTwips = 0;
  int windowWidthPx = 0;
  int windowHeightTwips = 0;
  int windowHeightPx = 0;
  PixelPoint label;
  PixelPoint inputBox;                                 // meaningful when the request shows it
  PixelPoint icon;                                     // meaningful when the request has an icon
  std::array<PixelPoint, msg::kButtonCount> button{};  // meaningful for the shown buttons
};

// Lays out the window for a label whose longest line measures labelWidthPx unwrapped, and whose
// height is labelHeightPx at the width used (measured wrapped at kMessageWrapWidthPx when wider).
MessageLayout LayOutMessage(const MessageRequest& request, int labelWidthPx, int labelHeightPx,
                            int twipsPerPixel);

}  // namespace rs
