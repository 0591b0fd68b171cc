// What every file reader must hold to for any bytes at all, one check per reader: the libFuzzer
// targets run them on generated inputs, and the tests replay the corpus kept beside them, so that
// a reader that fails on a known input never lands. A check returns false when the reader broke a
// promise (a loaded game that will not load again, a text that reads back as other lines); a
// crash or a sanitizer report is a failure too.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

namespace rs::fuzz {

// Each check writes its input as a file in `folder`, which it may fill and empty as it likes; the
// game it plays keeps its data in that folder too, so nothing outside it is read back or written.
using ReaderCheck = bool (*)(std::span<const uint8_t> bytes, const std::filesystem::path& folder);

// An auto-bet file: refused, or loaded and pasted (an older layout converted when it looks old).
bool AutoBetFileHolds(std::span<const uint8_t> bytes, const std::filesystem::path& folder);
// A dice roll file: opened (converted when it looks old), played back and pasted.
bool DiceRollFileHolds(std::span<const uint8_t> bytes, const std::filesystem::path& folder);
// A game file: refused with the game untouched, or loaded into a game that saves and loads again.
bool GameFileHolds(std::span<const uint8_t> bytes, const std::filesystem::path& folder);
// The hot-key file: refused, or a list that is written back and read again unchanged.
bool HotKeysHold(std::span<const uint8_t> bytes, const std::filesystem::path& folder);
// A strategy text: refused with a reason, or a program whose text reads back as the same lines and
// which plays a few rolls.
bool StrategyTextHolds(std::span<const uint8_t> bytes, const std::filesystem::path& folder);

struct Reader {
  std::string_view name;  // also the fuzz target's name and its corpus folder under fuzz/corpus
  ReaderCheck check;
};

inline constexpr Reader kReaders[] = {
    {"auto_bet_file", AutoBetFileHolds}, {"dice_roll_file", DiceRollFileHolds}, {"game_file", GameFileHolds},
    {"hot_keys", HotKeysHold},           {"strategy_text", StrategyTextHolds},
};

// A private folder for a fuzz target's inputs, made once per process.
const std::filesystem::path& TargetFolder();

}  // namespace rs::fuzz
