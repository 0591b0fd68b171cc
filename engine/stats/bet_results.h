// The bet results: the decided, won and lost figures of a chosen set of bets, summed over the
// player's actual wagers or over the phantom $1 wager, with the net and its share of what was decided.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "session.h"
#include "stats/shown_figures.h"

namespace rs {

struct BetResultsChoice {
  std::array<bool, kBetCount + 1> selected{};  // by bet index; entry 0 unused
  bool phantom = false;                        // the phantom $1 wagers instead of the actual ones
};

inline constexpr int kResultsRows = 10;

struct ResultsRow {
  const char* caption = "";
  std::string decided;
  std::string won;
  std::string lost;
  ShownFigure net;    // won - lost, dark blue, light red when won < lost
  ShownFigure share;  // net / decided with "#,#.00 %;-#,#.00 %;0 %"
};

struct BetResultsFigures {
  int selectedCount = 0;
  std::string currentWagered;   // the bets' amounts now
  std::string lastRollWagered;  // their amounts when the last roll began
  std::string totalRolls;
  std::string rollsPerHour;
  std::string hours;
  std::array<ResultsRow, kResultsRows> rows;
};

// The column headings of the table, over the captions and the five value columns.
inline constexpr std::array<const char*, 6> kResultsHeadings = {"",     "Decided", "Won",
                                                                "Lost", "Amount",  "Percent"};

BetResultsFigures ComputeBetResults(Session& s, const BetResultsChoice& choice);

// "Results of actual decided wagers for this bet:", "Combined results of continuous phantom $1
// wagers for these 3 bets:" and the like.
std::string BetResultsHeading(const BetResultsChoice& choice);

// The choice as the window remembers it between openings: "S" or a blank for each bet in order,
// then "1" when the phantom wagers were chosen. A shorter or longer text restores what it holds.
std::string EncodeResultsChoice(const BetResultsChoice& choice);
BetResultsChoice DecodeResultsChoice(std::string_view text);

}  // namespace rs
