#include "platform/number_parse.h"

#include <cctype>
#include <charconv>
#include <string>

namespace rs {

double ValueOfText(std::string_view text) {
  size_t pos = 0;
  while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t'))
    ++pos;
  std::string number;
  if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) {
    if (text[pos] == '-') number += '-';
    ++pos;
  }
  bool point = false;
  for (; pos < text.size(); ++pos) {
    const char c = text[pos];
    if (c == '.' && !point) {
      point = true;
    } else if (!std::isdigit(static_cast<unsigned char>(c))) {
      break;
    }
    number += c;
  }
  // from_chars reads the same in every locale; a text with no digits is 0.
  double value = 0;
  std::from_chars(number.data(), number.data() + number.size(), value);
  return value;
}

}  // namespace rs
