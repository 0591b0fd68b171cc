// The notices of the table rules: shown with one OK button, only when their category is on and
// Hyper-Drive is not running. Callers test the category before building a text.
#pragma once

#include <cstdint>
#include <string>

namespace rs {

struct Session;

namespace category {
inline constexpr int16_t kRules = 1;
inline constexpr int16_t kBankroll = 2;
inline constexpr int16_t kVig = 4;
inline constexpr int16_t kAutoBet = 8;
inline constexpr int16_t kLostBets = 16;
}  // namespace category

inline constexpr char kCR = '\r';  // the system's line break inside message texts
inline constexpr char kQuote = '"';

bool CategoryOn(const Session& s, int16_t category);

// Shows an OK notice; counts it in s.change.MessagesShown.
void ShowNotice(Session& s, std::string text, std::string title, int32_t helpId);

// "<BetName> Bet", the title of the messages about bet i.
std::string BetTitle(const Session& s, int i);

}  // namespace rs
