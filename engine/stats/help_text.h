// Help topics carry live figures: a page says what a bet pays and what it costs the player under the
// payoff settings of the game being played, not under some fixed table's rules.
#pragma once

#include <string>
#include <string_view>

namespace rs {

struct Session;

// Returns the topic's HTML with its tokens replaced:
//   {{payoff:N}}       bet N's current payoff ("7 to 6"; the field, C and E, Horn, Whirl and the line
//                      odds with no point give one payoff per number)
//   {{edge:N}}         bet N's house edge ("1.52%"), see stats/house_edge.h
//   {{fulloddsedge:N}} a line bet's edge when backed by full odds (N = 43, 45, 46 or 48)
//   {{setting:Name}}   a rule of the table in words: OddsMultiple4and10, OddsMultiple5and9,
//                      OddsMultiple6and8 ("2x"), BuyVigRate, LayVigRate ("5%"), BuyVigUpFront,
//                      LayVigUpFront, BuyVigRounding, LayVigRounding, BarNumber, TableMinimum,
//                      TableMaximum ("$1,000"), AllowPutBets
// A token that is not one of these, or names no bet or setting, stays as written so that a typo shows on
// the page instead of vanishing.
std::string ExpandHelpTopic(const Session& s, std::string_view html);

// The payoff and edge texts of bet N (1..83) as the tokens write them; empty for any other index.
std::string PayoffText(const Session& s, int bet);
std::string EdgeText(const Session& s, int bet);

}  // namespace rs
