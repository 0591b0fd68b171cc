#include "table/message_layout.h"

#include <algorithm>

namespace rs {

namespace {

// The fixed parts of the window: the margins and the border beside the label, the space for the
// button row below it, the row's distance from the label and the spacing of the buttons.
constexpr int kWidthMarginTwips = 2055;
constexpr int kHeightBelowLabelPx = 108;
constexpr int kButtonRowGapPx = 25;
constexpr int kInputBoxHeightPx = 13;
constexpr int kButtonPitchPx = 65;
constexpr int kButtonInsetPx = 4;
constexpr int kIconGapPx = 15;

void PlaceButtons(const MessageRequest& request, int rowTop, MessageLayout& l) {
  const int shown =
      static_cast<int>(std::count(std::begin(request.buttonShown), std::end(request.buttonShown), true));
  int x = l.windowWidthPx / 2 - (kButtonPitchPx * shown) / 2;
  for (int i = 0; i < msg::kButtonCount; ++i) {
    if (!request.buttonShown[i]) continue;
    l.button[i] = {x + kButtonInsetPx, rowTop};
    x += kButtonPitchPx;
  }
}

}  // namespace

MessageLayout LayOutMessage(const MessageRequest& request, int labelWidthPx, int labelHeightPx,
                            int twipsPerPixel) {
  const int tpp = std::max(1, twipsPerPixel);
  MessageLayout l;
  l.wrap = labelWidthPx > kMessageWrapWidthPx;
  l.labelWidthPx = l.wrap ? kMessageWrapWidthPx : labelWidthPx;
  l.label = {kMessageLabelLeftPx, kMessageLabelTopPx};
  l.windowWidthTwips = l.labelWidthPx * tpp + kWidthMarginTwips;
  l.windowWidthPx = l.windowWidthTwips / tpp;
  const int labelBottom = kMessageLabelTopPx + labelHeightPx;
  const int inputShift = request.inputBox ? kInputBoxHeightPx : 0;
  l.windowHeightPx = labelBottom + kHeightBelowLabelPx + inputShift;
  l.windowHeightTwips = l.windowHeightPx * tpp;
  l.inputBox = {(l.windowWidthPx - kMessageInputBoxWidthPx) / 2, labelBottom};
  l.icon = {kMessageLabelLeftPx + l.labelWidthPx + kIconGapPx, kMessageLabelTopPx};
  PlaceButtons(request, labelBottom + kButtonRowGapPx + inputShift, l);
  return l;
}

}  // namespace rs
