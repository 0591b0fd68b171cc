// Help topics carry live figures: a page says what a bet pays and what it costs the player under the
// payoff settings of the game being played, not under some fixed table's rules.
#pragma once

#include <string>
#include <string_view>

namespace rs {

struct Session;

// Returns the topic's HTML with every `{{payoff:N}}` replaced by bet N's current payoff ("7 to 6") and every
// `{{edge:N}}` by its house edge ("1.52%"). A token that is not one of these, or names no bet, stays as written
// so a typo shows on the page instead of vanishing.
std::string ExpandHelpTopic(const Session& s, std::string_view html);

}  // namespace rs
