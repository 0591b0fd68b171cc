/*
 * Checks how the sound files found in a list of folders become the choices and file lists of
 * SoundSettings. The tests fill temporary folders with stub files, run FindSoundSets on a fresh
 * SoundSettings and read the fields it set. The last test also changes StackSoundSet by hand,
 * after which RebuildStackSoundFiles has to run to bring StackSoundFiles into line.
 */
#include "config/sound_sets.h"

#include <gtest/gtest.h>

#include <fstream>

#include "config/sound_settings.h"
#include "temp_folder.h"

namespace rs {
namespace {

namespace fs = std::filesystem;

void Touch(const fs::path& folder, std::initializer_list<const char*> names) {
  for (const char* name : names)
    std::ofstream(folder / name) << "RIFF";
}

TEST(SoundSetsTest, ListsEachKindAndChoosesTheDefaults) {
  // The expected choice depends on the kind as well as the count: four chip files give 4 and two
  // win files give 2, but two dice files give 1. With no file of a kind the choice is 0.
  const struct {
    const char* name;
    std::initializer_list<const char*> files;
    int16_t chip, dice, win, stack;
  } cases[] = {
      {"none", {}, 0, 0, 0, 0},
      {"one of each", {"a.chp", "a.dce", "a.win", "callers01.stk"}, 1, 1, 1, 1},
      {"many", {"a.chp", "b.chp", "c.chp", "d.chp", "a.dce", "b.dce", "a.win", "b.win"}, 4, 1, 2, 0},
  };
  for (const auto& c : cases) {
    TempFolder folder;
    Touch(folder.path, c.files);
    SoundSettings sound;
    FindSoundSets(sound, {folder.path});
    EXPECT_EQ(sound.ChipSound, c.chip) << c.name;
    EXPECT_EQ(sound.DiceSound, c.dice) << c.name;
    EXPECT_EQ(sound.WinSound, c.win) << c.name;
    EXPECT_EQ(sound.StackSoundSet, c.stack) << c.name;
  }
}

TEST(SoundSetsTest, FilesComeInFolderOrderThenByName) {
  TempFolder shipped, own;
  Touch(shipped.path, {"roll.dce", "bounce.dce"});
  Touch(own.path, {"clatter.dce"});
  SoundSettings sound;
  // The missing folder adds nothing and does not stop the search. Names are sorted within a
  // folder, not across folders, so clatter.dce comes after roll.dce.
  FindSoundSets(sound, {shipped.path, own.path, shipped.path / "missing"});
  const std::vector<std::string> expected = {(shipped.path / "bounce.dce").string(),
                                             (shipped.path / "roll.dce").string(),
                                             (own.path / "clatter.dce").string()};
  EXPECT_EQ(sound.DiceSoundFiles, expected);
}

TEST(SoundSetsTest, StickmanCallsOfTheChosenSetAreNumberedFromOne) {
  TempFolder folder;
  Touch(folder.path, {"bob01.stk", "bob02.stk", "amy01.stk", "odd.stk"});
  SoundSettings sound;
  FindSoundSets(sound, {folder.path});
  ASSERT_EQ(sound.StackSoundSets.size(), 2u);
  EXPECT_EQ(sound.StackSoundFiles[1], (folder.path / "amy01.stk").string());
  // No amy17.stk exists: the path is built from the set's name and the call number.
  EXPECT_EQ(sound.StackSoundFiles[17], (folder.path / "amy17.stk").string());

  sound.StackSoundSet = 2;
  RebuildStackSoundFiles(sound);
  EXPECT_EQ(sound.StackSoundFiles[9], (folder.path / "bob09.stk").string());

  sound.StackSoundSet = 3;  // a stored choice that names no set found
  RebuildStackSoundFiles(sound);
  EXPECT_TRUE(sound.StackSoundFiles[1].empty());
}

}  // namespace
}  // namespace rs
