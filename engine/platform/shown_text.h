// A value quoted back in a message, cut to a length a person reads at a glance: a refusal must not
// echo a megabyte of bad input.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace rs {

inline constexpr std::size_t kShownTextLength = 40;

inline std::string Shortened(std::string_view text, std::size_t most = kShownTextLength) {
  if (text.size() <= most) return std::string(text);
  return std::string(text.substr(0, most)) + "...";
}

}  // namespace rs
