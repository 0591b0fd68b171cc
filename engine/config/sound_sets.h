// Finding the sound sets at start-up: chip, dice and win sounds and the stickman-call sets, looked
// up in the shipped sounds and in the player's data folder.
#pragma once

#include <filesystem>
#include <vector>

namespace rs {

struct SoundSettings;

// Fills the file lists from the folders, in order, each folder's files by name (a listing of a
// Linux folder has no stable order of its own), and chooses the default sets.
void FindSoundSets(SoundSettings& sound, const std::vector<std::filesystem::path>& folders);

// The 17 stickman calls of the chosen set; all empty when none is chosen or the choice names none.
void RebuildStackSoundFiles(SoundSettings& sound);

}  // namespace rs
