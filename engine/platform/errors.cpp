/*
 * Each record replaces the text before it but raises the count, so a caller can compare counts to
 * see how many steps failed.
 */
#include "platform/errors.h"

namespace rs {

void RecordError(Errors& errors, std::string_view description, int number, std::string_view place) {
  errors.LastErrorText = std::string(description) + ", Error #" + std::to_string(number) + "\r" +
                         " occurred, at: " + std::string(place);
  ++errors.Count;
}

void RecordErrorText(Errors& errors, std::string_view text) {
  errors.LastErrorText = std::string(text);
  ++errors.Count;
}

}  // namespace rs
