// Reading a number out of typed text the way the classic Val does: the leading number, else 0.
#pragma once

#include <string_view>

namespace rs {

// Leading blanks are skipped; then an optional sign, digits and one decimal point are read as far as
// they go ("12abc" is 12, "-3.5" is -3.5, "" and "abc" are 0).
double ValueOfText(std::string_view text);

}  // namespace rs
