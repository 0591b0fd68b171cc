// The house edge of every bet, worked out exactly from the 36 rolls of two dice and the payoffs and
// rules the game is set to (payoff ratios, field rule, bar number, vig rate and when it is charged).
//
// Bets that stay up until they win or lose (line, come, place, buy, lay, odds, hardways, Big 6 and 8)
// are measured per decision: rolls that leave the bet alone are not counted, and a push counts as a
// decision that neither wins nor loses. One-roll bets (field, propositions, hops) are measured per roll.
// The edge is the player's expected loss as a share of the money put at risk: the bet plus any vig taken
// when it is made. The vig is taken at exactly its rate, as on a bet whose vig comes out in whole dollars;
// winnings are not rounded down.
#pragma once

#include <optional>

namespace rs {

struct Session;

enum class EdgeBasis : signed char { PerDecision, PerRoll };

struct HouseEdge {
  double edge = 0;  // a fraction: 0.0141 is 1.41%; below 0 the edge is the player's
  EdgeBasis basis = EdgeBasis::PerDecision;
};

// Bets 1..83; nothing for any other index.
std::optional<HouseEdge> BetHouseEdge(const Session& s, int bet);

// A line bet (Pass Line, Come, Don't Pass, Don't Come) backed by the full odds the table's multiples
// allow on every point: the flat bet's expected loss over everything wagered. Nothing for other bets.
std::optional<double> LineBetWithFullOddsEdge(const Session& s, int bet);

}  // namespace rs
