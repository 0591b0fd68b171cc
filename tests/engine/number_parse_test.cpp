/*
 * Checks how ValueOfText turns typed text into a number.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/number_parse.h"

namespace rs {
namespace {

// Reading stops at the first character that doesn't fit, so 1e5 gives 1, and text with no digits
// gives 0.
TEST(NumberParse, ReadsTheLeadingNumber) {
  const std::vector<std::pair<std::string, double>> cases = {
      {"25", 25},     {"  250", 250},  {"-3.5", -3.5}, {"+7", 7},  {"12abc", 12},
      {"1.2.3", 1.2}, {"", 0},         {"abc", 0},     {"-", 0},   {".", 0},
      {".5", 0.5},    {"-.25", -0.25}, {"007", 7},     {"1e5", 1}, {"9999999999", 9999999999.0},
  };
  for (const auto& [text, value] : cases)
    EXPECT_EQ(ValueOfText(text), value) << '"' << text << '"';
}

}  // namespace
}  // namespace rs
