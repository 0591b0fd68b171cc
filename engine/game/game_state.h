// The figures of one game: how it started and which file it belongs to.
#pragma once

#include <cstdint>
#include <string>

namespace rs {

// How a new game finds its bankroll.
namespace bankroll_rule {
inline constexpr int16_t kBeginning = 0;  // start with BeginningBankroll
inline constexpr int16_t kAsk = 1;        // ask the player for it
inline constexpr int16_t kCarry = 2;      // carry the bankroll forward
inline constexpr int16_t kCarryAtm = 3;   // carry the bankroll and AtmNet forward
}  // namespace bankroll_rule

inline constexpr const char* kProgramCaption = "Ravelstone";

struct GameState {
  double BeginningBankroll = 0;
  int16_t NewGameBankrollRule = bankroll_rule::kBeginning;
  std::string CurrentGameFile;            // the game file last loaded or saved; empty for a new game
  std::string Caption = kProgramCaption;  // the main window's caption
};

}  // namespace rs
