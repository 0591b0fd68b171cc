#include "platform/number_format.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace rs {
namespace {

constexpr std::string_view kStandardName = "Standard";
constexpr std::string_view kStandardFormat = "#,##0.00";
constexpr std::string_view kMoneyFractionFormat = "#,#.00;-#,#.00;0.00";
// From here on a double no longer holds every whole dollar, so the text would lie.
constexpr double kMoneyLimit = 1e15;
// Both the plain conversion and the rounding of formats see a value as this many digits, so that
// 1.005 rounds as it is written rather than as its binary neighbour 1.00499...
constexpr int kSignificantDigits = 15;

enum class TokenKind { kDigit, kForcedDigit, kPoint, kComma, kPercent, kLiteral };

struct Token {
  TokenKind kind;
  char ch;
};

struct Section {
  std::string_view text;
  bool minus;  // the section has no negative form of its own
};

// What a section asks of the number, measured before anything is written.
struct Layout {
  size_t wholeSlots = 0;
  size_t wholeForced = 0;  // whole digits always written: from the leftmost "0" to the point
  size_t fractionSlots = 0;
  size_t fractionForced = 0;  // fraction digits always written: up to the last "0"
  int percents = 0;
  bool grouping = false;
};

// The rounded magnitude in decimal digits.
struct Digits {
  std::string whole;     // no leading zeros; empty below one
  std::string fraction;  // exactly the section's decimals
};

// Splits at each ";" that is not taken literally; a missing section stays empty.
std::array<std::string_view, 3> SplitSections(std::string_view format) {
  std::array<std::string_view, 3> parts{};
  size_t count = 0;
  size_t start = 0;
  for (size_t i = 0; i <= format.size() && count < parts.size(); ++i) {
    if (i + 1 < format.size() && format[i] == '\\') {
      ++i;
    } else if (i == format.size() || format[i] == ';') {
      parts[count++] = format.substr(start, i - start);
      start = i + 1;
    }
  }
  return parts;
}

Section PickSection(double value, std::string_view format) {
  const std::array<std::string_view, 3> parts = SplitSections(format);
  if (value < 0) return parts[1].empty() ? Section{parts[0], true} : Section{parts[1], false};
  if (value == 0 && !parts[2].empty()) return {parts[2], false};
  return {parts[0], false};
}

TokenKind KindOf(char c, bool& seenPoint) {
  switch (c) {
    case '#':
      return TokenKind::kDigit;
    case '0':
      return TokenKind::kForcedDigit;
    case ',':
      return seenPoint ? TokenKind::kLiteral : TokenKind::kComma;
    case '%':
      return TokenKind::kPercent;
    case '.':
      if (seenPoint) return TokenKind::kLiteral;
      seenPoint = true;
      return TokenKind::kPoint;
    default:
      return TokenKind::kLiteral;
  }
}

std::vector<Token> Tokenize(std::string_view section) {
  std::vector<Token> tokens;
  bool seenPoint = false;
  for (size_t i = 0; i < section.size(); ++i) {
    if (section[i] != '\\') {
      tokens.push_back({KindOf(section[i], seenPoint), section[i]});
    } else if (i + 1 < section.size()) {
      tokens.push_back({TokenKind::kLiteral, section[++i]});
    }
  }
  return tokens;
}

// A forced slot after the point forces the fraction up to itself; before the point it forces every
// whole slot from itself to the point.
void CountSlot(Layout& layout, bool forced, bool afterPoint) {
  if (afterPoint) {
    ++layout.fractionSlots;
    if (forced) layout.fractionForced = layout.fractionSlots;
    return;
  }
  ++layout.wholeSlots;
  if (forced || layout.wholeForced > 0) ++layout.wholeForced;
}

Layout Measure(const std::vector<Token>& tokens) {
  Layout layout;
  bool afterPoint = false;
  for (const Token& t : tokens) {
    switch (t.kind) {
      case TokenKind::kDigit:
      case TokenKind::kForcedDigit:
        CountSlot(layout, t.kind == TokenKind::kForcedDigit, afterPoint);
        break;
      case TokenKind::kPoint:
        afterPoint = true;
        break;
      case TokenKind::kComma:
        layout.grouping = true;
        break;
      case TokenKind::kPercent:
        ++layout.percents;
        break;
      case TokenKind::kLiteral:
        break;
    }
  }
  return layout;
}

// Adds one in the last place of a digit string.
void CarryOne(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  digits.insert(digits.begin(), '1');
}

// Rounds a finite magnitude half away from zero to the given decimals.
Digits RoundedDigits(double magnitude, size_t decimals) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.*e", kSignificantDigits - 1, magnitude);
  std::string mantissa(1, buffer[0]);
  mantissa.append(buffer + 2, kSignificantDigits - 1);
  const long kept = std::atol(std::strchr(buffer, 'e') + 1) + 1 + static_cast<long>(decimals);
  std::string scaled;  // magnitude x 10^decimals, rounded to a whole number
  if (kept >= 0) {
    scaled = mantissa.substr(0, static_cast<size_t>(kept));
    scaled.resize(static_cast<size_t>(kept), '0');
    if (kept < kSignificantDigits && mantissa[static_cast<size_t>(kept)] >= '5') CarryOne(scaled);
  }
  if (scaled.size() <= decimals) scaled.insert(0, decimals + 1 - scaled.size(), '0');
  Digits digits{scaled.substr(0, scaled.size() - decimals), scaled.substr(scaled.size() - decimals)};
  digits.whole.erase(0, digits.whole.find_first_not_of('0'));
  return digits;
}

// Walks a section's tokens once, putting each digit where its placeholder stands.
class SectionWriter {
 public:
  SectionWriter(const Layout& layout, Digits digits) : layout_(layout), digits_(std::move(digits)) {
    if (digits_.whole.size() < layout_.wholeForced) {
      digits_.whole.insert(0, layout_.wholeForced - digits_.whole.size(), '0');
    }
    const size_t last = digits_.fraction.find_last_not_of('0');
    fractionShown_ = std::max(layout_.fractionForced, last == std::string::npos ? 0 : last + 1);
  }

  std::string Write(const std::vector<Token>& tokens) {
    for (const Token& t : tokens) {
      switch (t.kind) {
        case TokenKind::kDigit:
        case TokenKind::kForcedDigit:
          WriteSlot();
          break;
        case TokenKind::kPoint:
          WritePoint();
          break;
        case TokenKind::kComma:
          break;
        case TokenKind::kPercent:
        case TokenKind::kLiteral:
          out_ += t.ch;
          break;
      }
    }
    return std::move(out_);
  }

 private:
  // A fraction slot writes its digit while digits are due. A whole slot writes every digit left of
  // the whole slots still to come, so the first one also takes the digits the format has no room for.
  void WriteSlot() {
    if (afterPoint_) {
      if (fractionSeen_ < fractionShown_) out_ += digits_.fraction[fractionSeen_];
      ++fractionSeen_;
      return;
    }
    const size_t slotsRight = layout_.wholeSlots - ++wholeSeen_;
    WriteWholeUpTo(digits_.whole.size() > slotsRight ? digits_.whole.size() - slotsRight : 0);
  }

  // Without whole slots the whole digits stand at the point. A point with no fraction digit after
  // it is left out: "5." is no way to show five.
  void WritePoint() {
    WriteWholeUpTo(digits_.whole.size());
    if (fractionShown_ > 0) out_ += '.';
    afterPoint_ = true;
  }

  void WriteWholeUpTo(size_t end) {
    for (; nextWhole_ < end; ++nextWhole_) {
      out_ += digits_.whole[nextWhole_];
      const size_t left = digits_.whole.size() - 1 - nextWhole_;
      if (layout_.grouping && left > 0 && left % 3 == 0) out_ += ',';
    }
  }

  const Layout& layout_;
  Digits digits_;
  std::string out_;
  size_t fractionShown_ = 0;
  size_t nextWhole_ = 0;
  size_t wholeSeen_ = 0;
  size_t fractionSeen_ = 0;
  bool afterPoint_ = false;
};

}  // namespace

std::string FormatNumber(double value, std::string_view format) {
  if (format.empty()) return std::isfinite(value) ? PlainNumber(value) : std::string();
  if (format == kStandardName) format = kStandardFormat;
  const Section section = PickSection(value, format);
  const std::vector<Token> tokens = Tokenize(section.text);
  const Layout layout = Measure(tokens);
  const double magnitude = std::fabs(value) * std::pow(100.0, layout.percents);
  if (!std::isfinite(magnitude)) return {};
  std::string text = SectionWriter(layout, RoundedDigits(magnitude, layout.fractionSlots)).Write(tokens);
  return section.minus ? "-" + text : text;
}

std::string FormatMoney(Errors& errors, double value) {
  if (!std::isfinite(value) || std::fabs(value) >= kMoneyLimit) {
    RecordError(errors, "Overflow", 6, "Format number with Commas");
    return {};
  }
  return FormatNumber(value, value == std::trunc(value) ? kMoneyWholeFormat : kMoneyFractionFormat);
}

std::string PlainNumber(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  char buffer[40];
  // Adding 0.0 turns a negative zero into zero, which has no sign to show.
  std::snprintf(buffer, sizeof buffer, "%.*G", kSignificantDigits, value + 0.0);
  return buffer;
}

std::string StrNumber(double value) {
  if (value < 0) return PlainNumber(value);
  std::string text(1, ' ');
  text += PlainNumber(value);
  return text;
}

std::string FormatMediumDate(const CivilTime& t) {
  static constexpr const char* kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const int month = std::clamp(t.month, 1, 12);
  const int year = static_cast<int>(((t.year % 100) + 100) % 100);
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d-%s-%02d", std::clamp(t.day, 1, 31), kMonths[month - 1], year);
  return buffer;
}

std::string FormatTime(const CivilTime& t) {
  const int hour = std::clamp(t.hour, 0, 23);
  const int twelve = hour % 12 == 0 ? 12 : hour % 12;
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "%d:%02d:%02d %s", twelve, std::clamp(t.minute, 0, 59),
                std::clamp(t.second, 0, 59), hour < 12 ? "AM" : "PM");
  return buffer;
}

std::string FormatPrintedAt(const CivilTime& t) {
  return FormatMediumDate(t) + ", " + FormatTime(t);
}

std::string EscapeAmpersands(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    out += c;
    if (c == '&') out += '&';
  }
  return out;
}

}  // namespace rs
