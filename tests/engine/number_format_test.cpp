/*
 * Pins down the text written for numbers, money, dates and menu captions. FormatNumber works from
 * a format with sections for positive, negative and zero values, FormatMoney chooses between whole
 * and cents layouts and reports overflow through Errors, and PlainNumber and StrNumber write the
 * value without a format. The tests are tables of value and exact expected text, so a changed
 * blank, sign or separator fails.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/number_format.h"

namespace rs {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinity = std::numeric_limits<double>::infinity();

struct FormatCase {
  double value;
  const char* format;
  const char* expected;
};

TEST(NumberFormat, FormatNumberWritesEachSectionAsTheFormatAsks) {
  const std::vector<FormatCase> cases = {
      // The everyday whole-number format.
      {0, "#,#;-#,#;0", "0"},
      {-0.0, "#,#;-#,#;0", "0"},
      {5, "#,#;-#,#;0", "5"},
      {999, "#,#;-#,#;0", "999"},
      {1000, "#,#;-#,#;0", "1,000"},
      {1234567, "#,#;-#,#;0", "1,234,567"},
      {-1234567, "#,#;-#,#;0", "-1,234,567"},
      {-1234567.5, "#,#;-#,#;0", "-1,234,568"},
      {2.5, "#,#;-#,#;0", "3"},
      {-2.5, "#,#;-#,#;0", "-3"},
      {0.5, "#,#;-#,#;0", "1"},
      {1e20, "#,#;-#,#;0", "100,000,000,000,000,000,000"},
      // Not zero, so the sign's own section, which has no digit to write.
      {0.4, "#,#;-#,#;0", ""},
      {-0.4, "#,#;-#,#;0", "-"},
      {1e-300, "#,#;-#,#;0", ""},
      // Money with cents.
      {0, "#,#.00;-#,#.00;0.00", "0.00"},
      {1234.5, "#,#.00;-#,#.00;0.00", "1,234.50"},
      {-1234567.5, "#,#.00;-#,#.00;0.00", "-1,234,567.50"},
      {0.5, "#,#.00;-#,#.00;0.00", ".50"},
      {0.125, "#,#.00;-#,#.00;0.00", ".13"},
      {1.005, "#,#.00;-#,#.00;0.00", "1.01"},
      {2.675, "#,#.00;-#,#.00;0.00", "2.68"},
      {999.995, "#,#.00;-#,#.00;0.00", "1,000.00"},
      {-0.004, "#,#.00;-#,#.00;0.00", "-.00"},
      // Optional decimals; the point goes when no fraction digit follows.
      {5.25, "#,#.##;-#,#;0", "5.25"},
      {5.1, "#,#.##;-#,#;0", "5.1"},
      {5, "#,#.##;-#,#;0", "5"},
      {5.001, "#,#.##;-#,#;0", "5"},
      {1234.567, "#,#.##;-#,#;0", "1,234.57"},
      {-1234.567, "#,#.##;-#,#;0", "-1,235"},
      {0, "#,#.##;-#,#;0", "0"},
      {0.5, "#,#.##;-#,#.00;0", ".5"},
      {-0.5, "#,#.##;-#,#.00;0", "-.50"},
      {1.0005, "#,#.###;-#,#.###;0", "1.001"},
      {-2.5, "#,#.###;-#,#.###;0", "-2.5"},
      {-1.666, "#,#.##;-#,#.##;0", "-1.67"},
      // Literal blanks after the number.
      {1234, "#,#\\  ;-#,#;0", "1,234  "},
      {-1234, "#,#\\  ;-#,#;0", "-1,234"},
      {0, "#,#\\  ;-#,#;0", "0"},
      // Each section with its own decimals and separators.
      {12.345, "#,#.00;-#,#;0", "12.35"},
      {-12.5, "#,#.00;-#,#;0", "-13"},
      {-1234.4, "#,#.00;-#;0", "-1234"},
      {1234.4, "#,#.00;-#;0", "1,234.40"},
      // Percentages scale by 100.
      {0.2, "#,#.00%;-#,#.00%;0%", "20.00%"},
      {-0.05, "#,#.00%;-#,#.00%;0%", "-5.00%"},
      {12.3456, "#,#.00%;-#,#.00%;0%", "1,234.56%"},
      {0, "#,#.00%;-#,#.00%;0%", "0%"},
      {0.5, "#,#.00 %;-#,#.00 %;0 %", "50.00 %"},
      {0, "#,#.00 %;-#,#.00 %;0 %", "0 %"},
      // A forced units digit and a literal prefix.
      {0.5, "$#,0.00;-#,#.00;0", "$0.50"},
      {1234.5, "$#,0.00;-#,#.00;0", "$1,234.50"},
      {-3.25, "$#,0.00;-#,#.00;0", "-3.25"},
      {0, "$#,0.00;-#,#.00;0", "0"},
      {5, "000", "005"},
      {5, "\\#0", "#5"},
      // The named format of the roll frequency window.
      {1234.5, "Standard", "1,234.50"},
      {0, "Standard", "0.00"},
      {-0.5, "Standard", "-0.50"},
      {100.0 / 3, "Standard", "33.33"},
      // Missing sections.
      {-2.25, "0.0", "-2.3"},
      {-0.04, "0.0", "-0.0"},
      {0, "#;(#)", ""},
      {-5, "#;(#)", "(5)"},
      {-5, "0;;\\z\\e\\r\\o", "-5"},
      {0, "0;;\\z\\e\\r\\o", "zero"},
      {1.25, "", "1.25"},
      // Nothing sensible to write.
      {kNaN, "#,#;-#,#;0", ""},
      {-kInfinity, "#,#;-#,#;0", ""},
      {kNaN, "", ""},
  };
  for (const FormatCase& c : cases) {
    // Value and format are both printed on failure, since many cases share one format.
    EXPECT_EQ(FormatNumber(c.value, c.format), c.expected) << c.value << " with \"" << c.format << "\"";
  }
}

constexpr const char* kOverflowText = "Overflow, Error #6\r occurred, at: Format number with Commas";

// On overflow the expected text is empty and the error is recorded instead.
struct MoneyCase {
  double value;
  const char* expected;
  bool overflow;
};

// Whether cents appear depends on the double itself, not on its rounded text: 100 * 0.07 is
// slightly more than 7, so it is written 7.00, while 1234 has no cents. Amounts of 1e15 and
// beyond, on either side of zero, and NaN and infinity count as overflow; 999,999,999,999,999
// still fits.
TEST(NumberFormat, FormatMoneyShowsCentsOnlyForFractions) {
  const std::vector<MoneyCase> cases = {
      {0, "0", false},
      {1234, "1,234", false},
      {-1234, "-1,234", false},
      {2147483647, "2,147,483,647", false},
      {1234.5, "1,234.50", false},
      {-0.25, "-.25", false},
      {0.1 + 0.2, ".30", false},
      {100 * 0.07, "7.00", false},
      {999999999999999, "999,999,999,999,999", false},
      {1e15, "", true},
      {-1e15, "", true},
      {kNaN, "", true},
      {kInfinity, "", true},
  };
  for (const MoneyCase& c : cases) {
    // A fresh Errors for each case, so that Count is 0 or 1 and no text is left from the case
    // before.
    Errors errors;
    EXPECT_EQ(FormatMoney(errors, c.value), c.expected) << c.value;
    EXPECT_EQ(errors.LastErrorText, c.overflow ? kOverflowText : "") << c.value;
    EXPECT_EQ(errors.Count, c.overflow ? 1 : 0) << c.value;
  }
}

struct PlainCase {
  double value;
  const char* plain;
  const char* str;
};

// Both write at most 15 significant digits, which turns 0.1 + 0.2 into 0.3, and switch to an
// exponent at 1E+15. StrNumber keeps a place for the sign: a blank stands there when there is no
// minus, before NaN too, and minus zero is written as plain 0.
TEST(NumberFormat, PlainAndStrNumberWriteTheValueAsItIs) {
  const std::vector<PlainCase> cases = {
      {3, "3", " 3"},
      {-7, "-7", "-7"},
      {0, "0", " 0"},
      {-0.0, "0", " 0"},
      {1000, "1000", " 1000"},
      {2147483647, "2147483647", " 2147483647"},
      {1.25, "1.25", " 1.25"},
      {0.1 + 0.2, "0.3", " 0.3"},
      {1.0 / 3, "0.333333333333333", " 0.333333333333333"},
      {-1234567.5, "-1234567.5", "-1234567.5"},
      {999999999999999, "999999999999999", " 999999999999999"},
      {1e15, "1E+15", " 1E+15"},
      {0.0001, "0.0001", " 0.0001"},
      {-0.00001, "-1E-05", "-1E-05"},
      {kNaN, "NaN", " NaN"},
      {-kInfinity, "-Infinity", "-Infinity"},
  };
  for (const PlainCase& c : cases) {
    EXPECT_EQ(PlainNumber(c.value), c.plain) << c.value;
    EXPECT_EQ(StrNumber(c.value), c.str) << c.value;
  }
}

// Doubling goes by single characters, so an existing pair becomes four; text must therefore be
// escaped once and no more.
TEST(NumberFormat, EscapeAmpersandsDoublesEachAmpersand) {
  EXPECT_EQ(EscapeAmpersands(""), "");
  EXPECT_EQ(EscapeAmpersands("no ampersand"), "no ampersand");
  EXPECT_EQ(EscapeAmpersands("C:\\R&D\\a&b.crp"), "C:\\R&&D\\a&&b.crp");
  EXPECT_EQ(EscapeAmpersands("&&"), "&&&&");
}

// The year is cut to its last two digits, so 2105 prints as 05. Day, minutes and seconds are
// padded to two digits but the hour is not: 15:05:09 becomes 3:05:09 PM.
TEST(NumberFormat, PrintedDatesUseTheMediumDateAndATwelveHourClock) {
  struct DateCase {
    CivilTime when;
    const char* printed;
  };
  const std::vector<DateCase> cases = {
      {{2026, 3, 7, 15, 5, 9}, "07-Mar-26, 3:05:09 PM"},
      {{2026, 12, 31, 23, 59, 59}, "31-Dec-26, 11:59:59 PM"},
      {{2000, 1, 1, 0, 0, 0}, "01-Jan-00, 12:00:00 AM"},     // midnight is twelve in the morning
      {{1999, 6, 15, 12, 30, 0}, "15-Jun-99, 12:30:00 PM"},  // noon is twelve in the afternoon
      {{2105, 10, 2, 9, 1, 2}, "02-Oct-05, 9:01:02 AM"},
  };
  for (const DateCase& c : cases)
    EXPECT_EQ(FormatPrintedAt(c.when), c.printed);
  EXPECT_EQ(FormatMediumDate({2026, 2, 9, 0, 0, 0}), "09-Feb-26");
  EXPECT_EQ(FormatTime({2026, 2, 9, 1, 2, 3}), "1:02:03 AM");
}

}  // namespace
}  // namespace rs
