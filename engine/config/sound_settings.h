// The sound choices of the configuration and the sound files found for each kind.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace rs {

struct SoundSettings {
  bool SoundOff = false;
  bool AutoBetSoundOff = false;
  // 0 none, k the k-th file of its kind in the lists below.
  int16_t ChipSound = 0;
  int16_t DiceSound = 0;
  int16_t WinSound = 0;
  int16_t StackSoundSet = 0;
  // Full paths of the sound files found, in directory order.
  std::vector<std::string> ChipSoundFiles;
  std::vector<std::string> DiceSoundFiles;
  std::vector<std::string> WinSoundFiles;
  // The stickman-call sets found: each a folder and file-name prefix, "01.stk" .. "17.stk" follow.
  std::vector<std::string> StackSoundSets;
  // The stickman calls of the chosen set, entries 1..17; all empty when no set is chosen.
  std::array<std::string, 18> StackSoundFiles;
};

// The file of choice k (1-based) in a list, or empty when k names none.
inline const std::string* ChosenSoundFile(const std::vector<std::string>& files, int16_t k) {
  return k >= 1 && static_cast<size_t>(k) <= files.size() ? &files[static_cast<size_t>(k) - 1] : nullptr;
}

}  // namespace rs
