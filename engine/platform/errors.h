// The last-error text: a failed step records what went wrong and where, for the about window.
#pragma once

#include <string>
#include <string_view>

namespace rs {

struct Errors {
  std::string LastErrorText;
  int Count = 0;
};

// Builds "<description>, Error #<number>" CR " occurred, at: <place>".
void RecordError(Errors& errors, std::string_view description, int number, std::string_view place);
// A recorded text without an error number (the generators' own check).
void RecordErrorText(Errors& errors, std::string_view text);

}  // namespace rs
