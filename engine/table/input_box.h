// The key filter of the message window's numeric input box: what may be typed depends on the kind
// of number asked for.
#pragma once

#include <string_view>

#include "platform/frontend.h"

namespace rs {

// Nine digits stay within 32 bits, whatever they are.
inline constexpr int kAmountMaxLength = 9;

inline constexpr char kBackspace = '\b';

// The selected part of the box's text; nothing is selected when length is 0.
struct TextSelection {
  int start = 0;
  int length = 0;
};

// Whether `key` typed into `text` with `selection` is let through to the box.
bool InputKeyPasses(std::string_view text, TextSelection selection, char key, InputKind kind, int maxLength);

}  // namespace rs
