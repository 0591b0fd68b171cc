#include "platform/number_parse.h"

#include <cctype>
#include <cstdlib>
#include <string>

namespace rs {

double ValueOfText(std::string_view text) {
  size_t pos = 0;
  while (pos < text.size() && (text[pos] == ' ' || text[pos] == '\t'))
    ++pos;
  std::string number;
  if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) number += text[pos++];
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
  return std::strtod(number.c_str(), nullptr);
}

}  // namespace rs
