#include "table/input_box.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace rs {
namespace {

struct KeyCase {
  std::string text;
  TextSelection selection;
  char key;
  InputKind kind;
  bool passes;
};

TEST(InputBoxKeys, FilterTable) {
  using K = InputKind;
  const std::vector<KeyCase> cases = {
      // Digits and backspace; everything else but "-" and "." is dropped.
      {"12", {2, 0}, '5', K::Amount, true},
      {"12", {2, 0}, '\b', K::Amount, true},
      {"12", {2, 0}, 'a', K::Amount, false},
      {"12", {2, 0}, ' ', K::Amount, false},
      {"12", {2, 0}, '+', K::Amount, false},
      // A minus sign only at the start and only once.
      {"12", {0, 0}, '-', K::Amount, true},
      {"12", {1, 0}, '-', K::Amount, false},
      {"-12", {0, 0}, '-', K::Amount, false},
      {"-12", {0, 1}, '-', K::Amount, true},  // replaces the one there
      {"", {0, 0}, '-', K::SeedRng3, true},
      // A decimal point once, and only where a fraction is allowed.
      {"12", {2, 0}, '.', K::SeedRng1or2, true},
      {"1.2", {3, 0}, '.', K::SeedRng1or2, false},
      {"1.2", {1, 1}, '.', K::SeedRng1or2, true},
      {"12", {2, 0}, '.', K::Amount, false},
      {"12", {2, 0}, '.', K::SeedRng3, false},
      {"12", {2, 0}, '.', K::SeedRng4or5, false},
      // At the maximum length only a selection lets a key through.
      {"123456789", {9, 0}, '1', K::Amount, false},
      {"123456789", {0, 3}, '1', K::Amount, true},
      {"123456789", {9, 0}, '\b', K::Amount, true},
      {"12345678", {8, 0}, '1', K::Amount, true},
      // Seed lengths: seven characters (eight with a minus), six (seven) for the third generator.
      {"1234567", {7, 0}, '1', K::SeedRng1or2, false},
      {"123456", {6, 0}, '1', K::SeedRng1or2, true},
      {"-1234567", {8, 0}, '1', K::SeedRng4or5, false},
      {"-123456", {7, 0}, '1', K::SeedRng4or5, true},
      {"1234567", {0, 0}, '-', K::SeedRng4or5, false},
      {"123456", {6, 0}, '1', K::SeedRng3, false},
      {"-123456", {7, 0}, '1', K::SeedRng3, false},
      {"-12345", {6, 0}, '1', K::SeedRng3, true},
      {"123456", {5, 1}, '1', K::SeedRng3, true},
      {"1234567", {7, 0}, '1', K::Amount, true},
      // A selection reaching past the text is cut to it.
      {"-12", {0, 99}, '-', K::Amount, true},
      {"12", {-4, 1}, '-', K::Amount, true},
      {"12", {7, 3}, '-', K::Amount, false},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE("\"" + c.text + "\" key '" + std::string(1, c.key) + "' at " +
                 std::to_string(c.selection.start));
    EXPECT_EQ(InputKeyPasses(c.text, c.selection, c.key, c.kind, kAmountMaxLength), c.passes);
  }
}

}  // namespace
}  // namespace rs
