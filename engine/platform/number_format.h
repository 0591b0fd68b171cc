// Numbers and dates written as text for the player: the sectioned number formats, money, the plain
// conversion used when amounts are joined into messages, and the date and time of printed reports.
// Used only when a text is shown.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/errors.h"

namespace rs {

// Writes value with a format of up to three sections "positive;negative;zero".
// In a section: "#" optional digit, "0" forced digit, "," before the point turns on thousands
// separators, the first "." is the decimal point, "%" multiplies by 100 and is written, "\" takes
// the next character literally, anything else is literal text. The negative section writes the
// absolute value (its "-" is its own text); without it a negative value gets a leading "-". A missing
// or empty zero section formats zero with the positive section. A value is rounded half away from
// zero to its section's decimals and keeps its sign's section even when it rounds to nothing.
// The decimal point is written only before a written fraction digit ("#.##" gives "5" for 5).
// "Standard" names "#,##0.00"; an empty format gives PlainNumber. NaN and infinities give "".
std::string FormatNumber(double value, std::string_view format);

// Whole dollars with thousands separators, a leading "-" below zero and "0" for zero.
inline constexpr std::string_view kMoneyWholeFormat = "#,#;-#,#;0";

// An amount with thousands separators: "#,#.00;-#,#.00;0.00" when it has a fractional part, else
// "#,#;-#,#;0". A value that is not finite or not below 1e15 in size gives "" and records an
// "Overflow" error.
std::string FormatMoney(Errors& errors, double value);

// The plain conversion: no separators, whole values without a point, up to 15 significant digits,
// exponent form from 1E+15 and below 1E-04 ("1.25", "-7", "0.3" for 0.1 + 0.2).
std::string PlainNumber(double value);

// PlainNumber with a leading blank when the value is not negative (" 3").
std::string StrNumber(double value);

// A moment of the local calendar and clock, as the frontend reads it.
struct CivilTime {
  int32_t year = 2000;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;   // 0..23
  int minute = 0;
  int second = 0;
};

// The "Medium Date" format: day, the month's first three letters and two year digits ("07-Mar-26").
std::string FormatMediumDate(const CivilTime& t);

// The time on a twelve-hour clock with seconds ("3:05:09 PM", "12:00:00 AM" for midnight).
std::string FormatTime(const CivilTime& t);

// The date and time that close a printed report's first line: "07-Mar-26, 3:05:09 PM".
std::string FormatPrintedAt(const CivilTime& t);

// Every "&" written twice, so that a label shows the text literally.
std::string EscapeAmpersands(std::string_view text);

}  // namespace rs
