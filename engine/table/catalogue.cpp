/*
 * Holds the built-in description of the bets as one constant table indexed by bet number, and the
 * wording for working states. Catalogue hands out entries by reference; WriteCatalogue copies
 * names, ratios and chip positions from them into a table, and SetComeOutDefaults copies the
 * come-out states. Row order is therefore part of the data: moving a row gives its name, price and
 * position to another bet number. The groups of six run 4, 5, 6, 8, 9, 10, which the index offsets
 * between groups rely on.
 */
#include "table/bets.h"

#include <array>

namespace rs {
namespace {

// Short names keep the rows below to one line each. T marks the flat, lay, place and buy bets
// together with the field, Big 6 and Big 8; O marks the propositions and hops, 52 to 83; N marks
// the odds bets and the empty entry 0. WriteCatalogue does not copy this column into the table, so
// it has to be read through Catalogue.
constexpr MinimumKind T = MinimumKind::TableMinimum;
constexpr MinimumKind O = MinimumKind::OneDollar;
constexpr MinimumKind N = MinimumKind::None;
// These fill the come-out column, which takes effect while there is no point. Place, buy and come
// odds rest then, whereas lay bets and don't come odds keep working. A row left out at the end of
// the array would still compile, but would be zero-filled: a null name and the state CalledOff.
constexpr BetState W = BetState::Working;
constexpr BetState NW = BetState::NotWorking;

// Pass Line Odds and Don't Pass Odds start at 1 to 1; they take the ratio of the point's come or
// don't come odds when a point is established.
constexpr std::array<CatalogueEntry, kBetCount + 1> kCatalogue = {{
    {"", 1, 1, N, W, 0, 0},
    {"Lay 4", 1, 2, T, W, 189, 65},               // 1
    {"Lay 5", 2, 3, T, W, 243, 65},               // 2
    {"Lay 6", 5, 6, T, W, 297, 65},               // 3
    {"Lay 8", 5, 6, T, W, 351, 65},               // 4
    {"Lay 9", 2, 3, T, W, 405, 65},               // 5
    {"Lay 10", 1, 2, T, W, 459, 65},              // 6
    {"Don't Come 4", 1, 1, T, W, 189, 90},        // 7
    {"Don't Come 5", 1, 1, T, W, 243, 90},        // 8
    {"Don't Come 6", 1, 1, T, W, 297, 90},        // 9
    {"Don't Come 8", 1, 1, T, W, 351, 90},        // 10
    {"Don't Come 9", 1, 1, T, W, 405, 90},        // 11
    {"Don't Come 10", 1, 1, T, W, 459, 90},       // 12
    {"Don't Come 4 Odds", 1, 2, N, W, 189, 99},   // 13
    {"Don't Come 5 Odds", 2, 3, N, W, 243, 99},   // 14
    {"Don't Come 6 Odds", 5, 6, N, W, 297, 99},   // 15
    {"Don't Come 8 Odds", 5, 6, N, W, 351, 99},   // 16
    {"Don't Come 9 Odds", 2, 3, N, W, 405, 99},   // 17
    {"Don't Come 10 Odds", 1, 2, N, W, 459, 99},  // 18
    {"Come 4", 1, 1, T, W, 189, 140},             // 19
    {"Come 5", 1, 1, T, W, 243, 140},             // 20
    {"Come 6", 1, 1, T, W, 297, 140},             // 21
    {"Come 8", 1, 1, T, W, 351, 140},             // 22
    {"Come 9", 1, 1, T, W, 405, 140},             // 23
    {"Come 10", 1, 1, T, W, 459, 140},            // 24
    {"Come 4 Odds", 2, 1, N, NW, 189, 131},       // 25
    {"Come 5 Odds", 3, 2, N, NW, 243, 131},       // 26
    {"Come 6 Odds", 6, 5, N, NW, 297, 131},       // 27
    {"Come 8 Odds", 6, 5, N, NW, 351, 131},       // 28
    {"Come 9 Odds", 3, 2, N, NW, 405, 131},       // 29
    {"Come 10 Odds", 2, 1, N, NW, 459, 131},      // 30
    {"Place 4", 9, 5, T, NW, 189, 165},           // 31
    {"Place 5", 7, 5, T, NW, 243, 165},           // 32
    {"Place 6", 7, 6, T, NW, 297, 165},           // 33
    {"Place 8", 7, 6, T, NW, 351, 165},           // 34
    {"Place 9", 7, 5, T, NW, 405, 165},           // 35
    {"Place 10", 9, 5, T, NW, 459, 165},          // 36
    {"Buy 4", 2, 1, T, NW, 189, 165},             // 37
    {"Buy 5", 3, 2, T, NW, 243, 165},             // 38
    {"Buy 6", 6, 5, T, NW, 297, 165},             // 39
    {"Buy 8", 6, 5, T, NW, 351, 165},             // 40
    {"Buy 9", 3, 2, T, NW, 405, 165},             // 41
    {"Buy 10", 2, 1, T, NW, 459, 165},            // 42
    {"Pass Line", 1, 1, T, W, 354, 360},          // 43
    {"Pass Line Odds", 1, 1, N, NW, 354, 387},    // 44
    {"Come", 1, 1, T, NW, 354, 210},              // 45
    {"Don't Pass", 1, 1, T, W, 354, 329},         // 46
    {"Don't Pass Odds", 1, 1, N, NW, 327, 329},   // 47
    {"Don't Come", 1, 1, T, NW, 135, 165},        // 48
    {"Field", 1, 1, T, W, 354, 297},              // 49
    {"Big 6", 1, 1, T, W, 104, 287},              // 50
    {"Big 8", 1, 1, T, W, 130, 328},              // 51
    {"Hard 4", 7, 1, O, W, 524, 204},             // 52
    {"Hard 6", 9, 1, O, W, 587, 204},             // 53
    {"Hard 8", 9, 1, O, W, 587, 243},             // 54
    {"Hard 10", 7, 1, O, W, 524, 243},            // 55
    {"Two", 30, 1, O, W, 587, 282},               // 56
    {"Three", 15, 1, O, W, 524, 282},             // 57
    {"Seven", 4, 1, O, W, 524, 126},              // 58
    {"Eleven", 15, 1, O, W, 524, 321},            // 59
    {"Twelve", 30, 1, O, W, 587, 321},            // 60
    {"Craps", 7, 1, O, W, 524, 165},              // 61
    {"C and E", 1, 1, O, W, 463, 356},            // 62
    {"Horn", 1, 4, O, W, 553, 360},               // 63
    {"Whirl", 1, 5, O, W, 524, 360},              // 64
    {"Over 7", 1, 1, O, W, 524, 113},             // 65
    {"Under 7", 1, 1, O, W, 587, 113},            // 66
    {"Hop 1-3", 15, 1, O, W, 524, 138},           // 67
    {"Hop 1-4", 15, 1, O, W, 524, 188},           // 68
    {"Hop 1-5", 15, 1, O, W, 587, 138},           // 69
    {"Hop 1-6", 15, 1, O, W, 587, 213},           // 70
    {"Hop 2-2", 30, 1, O, W, 524, 163},           // 71
    {"Hop 2-3", 15, 1, O, W, 524, 213},           // 72
    {"Hop 2-4", 15, 1, O, W, 587, 188},           // 73
    {"Hop 2-5", 15, 1, O, W, 587, 238},           // 74
    {"Hop 2-6", 15, 1, O, W, 587, 313},           // 75
    {"Hop 3-3", 30, 1, O, W, 587, 163},           // 76
    {"Hop 3-4", 15, 1, O, W, 587, 263},           // 77
    {"Hop 3-5", 15, 1, O, W, 587, 338},           // 78
    {"Hop 3-6", 15, 1, O, W, 524, 238},           // 79
    {"Hop 4-4", 30, 1, O, W, 587, 288},           // 80
    {"Hop 4-5", 15, 1, O, W, 524, 263},           // 81
    {"Hop 4-6", 15, 1, O, W, 524, 313},           // 82
    {"Hop 5-5", 30, 1, O, W, 524, 288},           // 83
}};

}  // namespace

// An index outside 1 to 83, such as the bankroll at 0 or a chip stack at 100, gets the empty
// entry: no name, 1 to 1, no minimum. Callers thus need no range check, but cannot tell a wrong
// index from the result. The reference points into constant static storage and stays valid for the
// whole run.
const CatalogueEntry& Catalogue(int i) {
  return kCatalogue[IsBet(i) ? i : 0];
}

// The returned strings are literals, so the caller must not free them.
const char* WorkingStateText(BetState w) {
  switch (w) {
    case BetState::CalledOff:
      return "called OFF";
    case BetState::NotWorking:
      return "not working";
    case BetState::Working:
      return "working";
    case BetState::CalledOn:
      return "called ON";
  }
  // Reached only by a number outside the four states, which the enum's 16-bit type can hold; the
  // text then falls back to the ordinary state.
  return "working";
}

}  // namespace rs
