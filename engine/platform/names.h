// Labels and flags are matched by their names with the blanks around them trimmed and letter case
// ignored; the list's Find ignores letter case too.
#pragma once

#include <string>
#include <string_view>

namespace rs {

std::string_view TrimBlanks(std::string_view text);
std::string UpperCase(std::string_view text);
bool SameName(std::string_view a, std::string_view b);

}  // namespace rs
