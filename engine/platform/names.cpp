/*
 * Trims, upper-cases and compares names one byte at a time; SameName compares trimmed views and
 * makes no copies.
 */
#include "platform/names.h"

#include <algorithm>
#include <cctype>

namespace rs {

// The result points into the caller's characters, which must outlive it; a text of blanks alone
// gives an empty view.
std::string_view TrimBlanks(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && blank(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && blank(text.back()))
    text.remove_suffix(1);
  return text;
}

std::string UpperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out)
    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return out;
}

bool SameName(std::string_view a, std::string_view b) {
  a = TrimBlanks(a);
  b = TrimBlanks(b);
  // Both ends are passed, so a name never equals its own longer beginning.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
  });
}

}  // namespace rs
