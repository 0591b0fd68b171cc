/*
 * Expands the double-brace tokens of a help page into text worked out from the session's table at
 * the moment of the call. ExpandHelpTopic finds each token, TokenText splits it at its colon and
 * picks the function for its kind, and the payoff and edge functions supply the words. An empty
 * string is the shared signal for "not known", and it makes the scanner leave the token as
 * written, so a function reached from here must not return empty text for a valid answer.
 */
#include "stats/help_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

#include "platform/number_format.h"
#include "session.h"
#include "stats/house_edge.h"

namespace rs {
namespace {

std::string Ratio(int num, int den) {
  return std::to_string(num) + " to " + std::to_string(den);
}

std::string RatioOf(const Table& t, int i) {
  return Ratio(t.PayoffNum[i], t.PayoffDen[i]);
}

std::string FieldPayoff(const Table& t) {
  // Bit 1 of the rule raises the 2 and bit 2 raises the 12, so rule 2 reads "2 to 1 on 2, 3 to 1
  // on 12". The field's edge in house_edge.cpp tests the same bits.
  const int two = (t.FieldRule & 1) ? 3 : 2;
  const int twelve = (t.FieldRule & 2) ? 3 : 2;
  return "1 to 1 on 3, 4, 9, 10 or 11, " + Ratio(two, 1) + " on 2, " + Ratio(twelve, 1) + " on 12";
}

// The odds on the point take the ratio of the come or don't come odds on that number; with no point
// each pair of numbers has its own.
std::string LineOddsPayoff(const Table& t, int odds, int firstOddsOfNumbers) {
  if (t.Point != 0) return RatioOf(t, odds);
  // Three consecutive entries are read, for 4, 5 and 6; the 10, 9 and 8 are described with the
  // same ratios.
  return RatioOf(t, firstOddsOfNumbers) + " on 4 or 10, " + RatioOf(t, firstOddsOfNumbers + 1) +
         " on 5 or 9, " + RatioOf(t, firstOddsOfNumbers + 2) + " on 6 or 8";
}

std::string PercentText(double fraction) {
  double percent = fraction * 100;
  if (std::fabs(percent) < 0.005) percent = 0;  // never "-0.00%"
  char text[32];
  std::snprintf(text, sizeof text, "%.2f%%", percent);
  return text;
}

std::string FullOddsEdgeText(const Session& s, int bet) {
  const std::optional<double> edge = LineBetWithFullOddsEdge(s, bet);
  return edge ? PercentText(*edge) : std::string();
}

std::string Dollars(double amount) {
  return "$" + FormatNumber(amount, kMoneyWholeFormat);
}

std::string VigChargedText(bool upFront) {
  return upFront ? "when the bet is made" : "only when the bet wins";
}

std::string VigRoundingText(int16_t rounding) {
  if (rounding == 1) return "rounded down to a whole dollar";
  if (rounding == 2) return "rounded up to a whole dollar";
  // Any value other than 1 or 2 is described this way.
  return "rounded to the nearest whole dollar, a half dollar rounding down";
}

std::string SettingText(const Table& t, std::string_view name) {
  if (name == "OddsMultiple4and10") return PlainNumber(t.OddsMultiple4and10) + "x";
  if (name == "OddsMultiple5and9") return PlainNumber(t.OddsMultiple5and9) + "x";
  if (name == "OddsMultiple6and8") return PlainNumber(t.OddsMultiple6and8) + "x";
  // Rates are held as fractions, so 0.05 is written as 5%.
  if (name == "BuyVigRate") return PlainNumber(t.BuyVigRate * 100) + "%";
  if (name == "LayVigRate") return PlainNumber(t.LayVigRate * 100) + "%";
  if (name == "BuyVigUpFront") return VigChargedText(t.BuyVigUpFront);
  if (name == "LayVigUpFront") return VigChargedText(t.LayVigUpFront);
  if (name == "BuyVigRounding") return VigRoundingText(t.BuyVigRounding);
  if (name == "LayVigRounding") return VigRoundingText(t.LayVigRounding);
  if (name == "BarNumber") return std::to_string(t.BarNumber);
  if (name == "TableMinimum") return Dollars(t.TableMinimum);
  if (name == "TableMaximum") return Dollars(t.TableMaximum);
  if (name == "AllowPutBets") return t.AllowPutBets ? "allowed" : "not allowed";
  return {};
}

std::optional<int> BetNumber(std::string_view text) {
  int n = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  // The whole argument must be a number: from_chars skips no leading space and stops at the first
  // other character, so " 33", "33x" and an empty argument are all refused, as is a number too
  // large for int.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return n;
}

// The text of one token's inside ("edge:33"); empty when it is not a token this page knows.
std::string TokenText(const Session& s, std::string_view token) {
  const size_t colon = token.find(':');
  if (colon == std::string_view::npos) return {};
  const std::string_view kind = token.substr(0, colon);
  const std::string_view argument = token.substr(colon + 1);
  // Settings are answered before the number is parsed, because their argument is a name.
  if (kind == "setting") return SettingText(s.table, argument);
  const std::optional<int> bet = BetNumber(argument);
  if (!bet) return {};
  if (kind == "payoff") return PayoffText(s, *bet);
  if (kind == "edge") return EdgeText(s, *bet);
  if (kind == "fulloddsedge") return FullOddsEdgeText(s, *bet);
  return {};
}

}  // namespace

std::string PayoffText(const Session& s, int bet) {
  const Table& t = s.table;
  // This check must stay ahead of RatioOf, which indexes the payoff arrays with the bet number.
  if (!IsBet(bet)) return {};
  switch (bet) {
    case bet::kField:
      return FieldPayoff(t);
    case bet::kPassLineOdds:
      return LineOddsPayoff(t, bet, bet::kCome4Odds);
    case bet::kDontPassOdds:
      return LineOddsPayoff(t, bet, bet::kDontCome4Odds);
    // These split the bet into a share per number: what is written is the whole bet's net win.
    case bet::kCandE:
      // Half the bet is lost when the other half wins: 7/2 - 1/2 = 3 and 15/2 - 1/2 = 7. These
      // fixed texts must agree with the share payoffs in house_edge.cpp.
      return "3 to 1 on 2, 3 or 12, 7 to 1 on 11";
    case bet::kHorn:
      // Four shares: 30/4 - 3/4 = 27/4, and 15/4 - 3/4 = 3.
      return "27 to 4 on 2 or 12, 3 to 1 on 3 or 11";
    case bet::kWhirl:
      // Five shares: 30/5 - 4/5 = 26/5, 15/5 - 4/5 = 11/5, and on 7 the 4/5 won equals the 4/5
      // lost.
      return "26 to 5 on 2 or 12, 11 to 5 on 3 or 11, nothing won or lost on 7";
    default:
      return RatioOf(t, bet);
  }
}

std::string EdgeText(const Session& s, int bet) {
  const std::optional<HouseEdge> edge = BetHouseEdge(s, bet);
  // An edge of zero still gives "0.00%", which is not empty, so its token is replaced.
  return edge ? PercentText(edge->edge) : std::string();
}

std::string ExpandHelpTopic(const Session& s, std::string_view html) {
  std::string out;
  out.reserve(html.size());
  size_t at = 0;
  while (at < html.size()) {
    const size_t open = html.find("{{", at);
    if (open == std::string_view::npos) break;
    const size_t close = html.find("}}", open + 2);
    // Braces that never close end the scan, and the final append copies them with the rest of the
    // page.
    if (close == std::string_view::npos) break;
    out.append(html.substr(at, open - at));
    const std::string text = TokenText(s, html.substr(open + 2, close - open - 2));
    if (text.empty()) {
      // In "{{x {{edge:33}}" the first braces pair with the only closing ones and fail; resuming
      // just after them lets the inner token still be found.
      out.append(html.substr(open, 2));  // not a token: keep it and look again just after its braces
      at = open + 2;
      continue;
    }
    out += text;
    // The scan moves on in the source page, so inserted text is never searched for tokens itself.
    at = close + 2;
  }
  out.append(html.substr(at));
  return out;
}

}  // namespace rs
