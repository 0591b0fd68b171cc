/*
 * Scans the given folders, puts files into a chip, dice, win or stickman list by extension, and
 * picks a default choice for each kind. The lists are emptied at the start of a search, so a
 * second search drops what the first found. Choices are positions counted from 1 in those lists,
 * so they are set once the lists are full, and the call paths are derived last, from the chosen
 * stickman prefix.
 */
#include "config/sound_sets.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <system_error>

#include "config/sound_settings.h"

namespace rs {

namespace fs = std::filesystem;

namespace {

// An error ends the listing quietly: a missing folder gives no files, and the search goes on with
// the next folder.
std::vector<fs::path> FilesByName(const fs::path& folder) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec)) files.push_back(it->path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

// A set is named by its first call: prefix + "01.stk"; the prefix is the name less six characters.
void AddStackSet(SoundSettings& sound, const fs::path& file) {
  const std::string name = file.filename().string();
  // The prefix must not be empty: "ab01.stk" gives "ab" behind its folder, while a bare "01.stk"
  // names no set.
  if (name.size() <= 6 || name.compare(name.size() - 6, 6, "01.stk") != 0) return;
  const std::string prefix = (file.parent_path() / name.substr(0, name.size() - 6)).string();
  if (std::find(sound.StackSoundSets.begin(), sound.StackSoundSets.end(), prefix) ==
      sound.StackSoundSets.end())
    sound.StackSoundSets.push_back(prefix);
}

void AddSoundFile(SoundSettings& sound, const fs::path& file) {
  const std::string extension = file.extension().string();
  if (extension == ".chp") sound.ChipSoundFiles.push_back(file.string());
  if (extension == ".dce") sound.DiceSoundFiles.push_back(file.string());
  if (extension == ".win") sound.WinSoundFiles.push_back(file.string());
  if (extension == ".stk") AddStackSet(sound, file);
}

// Four or more files choose the fourth, one to three the first, and an empty list gives 0, no
// sound.
int16_t ChipOrDiceDefault(size_t count) {
  return count > 3 ? 4 : count >= 1 ? 1 : 0;
}

}  // namespace

void FindSoundSets(SoundSettings& sound, const std::vector<fs::path>& folders) {
  sound.ChipSoundFiles.clear();
  sound.DiceSoundFiles.clear();
  sound.WinSoundFiles.clear();
  sound.StackSoundSets.clear();
  for (const fs::path& folder : folders) {
    for (const fs::path& file : FilesByName(folder))
      AddSoundFile(sound, file);
  }
  sound.DiceSound = ChipOrDiceDefault(sound.DiceSoundFiles.size());
  sound.ChipSound = ChipOrDiceDefault(sound.ChipSoundFiles.size());
  sound.WinSound = sound.WinSoundFiles.size() > 1 ? 2 : sound.WinSoundFiles.size() == 1 ? 1 : 0;
  sound.StackSoundSet = sound.StackSoundSets.empty() ? 0 : 1;
  RebuildStackSoundFiles(sound);
}

void RebuildStackSoundFiles(SoundSettings& sound) {
  const std::string* prefix = ChosenSoundFile(sound.StackSoundSets, sound.StackSoundSet);
  for (int n = 1; n <= 17; ++n) {
    // Two digits and the closing zero fill this exactly, as n stops at 17.
    char number[3];
    std::snprintf(number, sizeof number, "%02d", n);
    sound.StackSoundFiles[static_cast<size_t>(n)] = prefix ? *prefix + number + ".stk" : std::string();
  }
}

}  // namespace rs
