/*
 * Brings the session up at program start and puts it away at the end, with the default game as the
 * link between runs. Start-up steps don't stop at a failure: each goes into the error record, and
 * the count decides at the end whether play can begin. Leaving depends on the save, and scratch
 * files go after it succeeds.
 */
#include "game/startup.h"

#include <system_error>

#include "automation/auto_bet_file.h"
#include "automation/hot_keys.h"
#include "config/sound_sets.h"
#include "dice/dice_roll_file.h"
#include "dice/generators.h"
#include "game/game_file.h"
#include "session.h"

namespace rs {

namespace fs = std::filesystem;

namespace {

constexpr const char* kStartupPlace = "Sub Main";
constexpr int kStartupErrorsTolerated = 5;

void RecordStartupError(Session& s, const std::error_code& ec) {
  RecordError(s.errors, ec.message(), ec.value(), kStartupPlace);
}

// True when the game was read; a loaded game has kept its program as "active.tmp" already.
bool LoadDefaultGame(Session& s) {
  const fs::path game = DefaultGameFile(s);
  std::error_code ec;
  if (!fs::exists(game, ec)) return false;  // the first run of a new player
  const bool loaded = LoadGame(s, game, ec) == kGameLoaded;
  // Tested apart from the result, so an error reported by the load is recorded whatever it
  // returned.
  if (ec) RecordStartupError(s, ec);
  return loaded;
}

void KeepActiveSnapshot(Session& s) {
  std::error_code ec;
  if (!SaveActiveSnapshot(s.autoBet, s.folders.data / "active.tmp", ec)) RecordStartupError(s, ec);
}

}  // namespace

StartupOutcome StartProgram(Session& s) {
  // The count may not be zero on entry, so start-up is judged by the difference.
  const int errorsBefore = s.errors.Count;
  SeedAtStartUp(s);
  s.run.TableRedrawFlag = true;
  std::error_code ec;
  if (!EnsureDataFolder(s.folders, ec)) RecordStartupError(s, ec);
  FindSoundSets(s.sound, {s.folders.assets / "sounds", s.folders.data});
  LoadHotKeys(s.errors, s.hotKeys, s.folders.data / "HotKeys.dta");
  // With no default game read, nothing has written the snapshot yet, so it is made here from the
  // auto-bets as they stand.
  if (!LoadDefaultGame(s)) KeepActiveSnapshot(s);

  StartupOutcome outcome;
  // Five new errors still let the program run; the sixth stops it, with the latest text as the
  // message.
  if (s.errors.Count - errorsBefore > kStartupErrorsTolerated) {
    outcome.unableToContinue = true;
    outcome.message = s.errors.LastErrorText;
  }
  return outcome;
}

ExitOutcome EndProgram(Session& s) {
  ExitOutcome outcome;
  outcome.saved = SaveGame(s, DefaultGameFile(s), outcome.error);
  if (outcome.saved) RemoveScratchFiles(s);
  return outcome;
}

void RemoveScratchFiles(Session& s) {
  CloseDiceRollFile(s);
  std::error_code ec;
  fs::remove(RollClipboardPath(s.folders.data), ec);
  DeleteActiveSnapshot(s.folders.data / "active.tmp", ec);
}

}  // namespace rs
