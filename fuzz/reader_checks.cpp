/*
 * Runs raw bytes through a reader inside a fresh headless game and judges what comes back. The
 * file checks first empty the folder and write the bytes there, so two checks must not use one
 * folder at the same time. An input the reader refuses counts as a pass; an accepted game, hot-key
 * list or strategy text is written out and read again to see that it holds. The auto-bet and dice
 * roll checks always return true, so only a crash or a sanitizer report fails them.
 */
#include "reader_checks.h"

#include <stdlib.h>

#include <fstream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "automation/auto_bet_file.h"
#include "automation/evaluate.h"
#include "automation/hot_keys.h"
#include "automation/strategy_text.h"
#include "dice/dice_roll_file.h"
#include "game/game_file.h"
#include "platform/headless_frontend.h"
#include "play/hyper_drive.h"
#include "session.h"

namespace rs::fuzz {
namespace {

namespace fs = std::filesystem;

// Leftovers of the last input (a converted file, a ".bak") would change what the next one reads.
fs::path WriteInput(std::span<const uint8_t> bytes, const fs::path& folder, const char* name) {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(folder, ec))
    fs::remove_all(entry.path(), ec);
  const fs::path path = folder / name;
  // The stream is a temporary, destroyed at the end of this statement, so the file is flushed and
  // closed before a reader opens the path.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return path;
}

struct Game {
  // Members are built in the order declared, so the frontend must stand before the session that is
  // given it.
  HeadlessFrontend frontend;
  Session session{frontend};
  explicit Game(const fs::path& folder) {
    session.folders.data = folder;
    session.folders.assets = folder;
  }
};

// The counts are compared first so that b.lines[i] stays in range; a line's selected mark is not
// compared.
bool SameLines(const AutoBet& a, const AutoBet& b) {
  if (a.lines.size() != b.lines.size()) return false;
  for (size_t i = 0; i < a.lines.size(); ++i) {
    const AutoBetLine& x = a.lines[i];
    const AutoBetLine& y = b.lines[i];
    if (x.kind != y.kind || x.code != y.code || x.text != y.text || x.amount != y.amount ||
        x.source != y.source || x.sourceNumber != y.sourceNumber || x.target != y.target ||
        x.targetNumber != y.targetNumber || x.display != y.display)
      return false;
  }
  return true;
}

constexpr int32_t kRollsPlayed = 16;

}  // namespace

bool AutoBetFileHolds(std::span<const uint8_t> bytes, const fs::path& folder) {
  Game game(folder);
  game.frontend.Script(1);  // yes to converting an older layout
  const fs::path path = WriteInput(bytes, folder, "input.bet");
  std::error_code ec;
  LoadAutoBetFile(game.session, path, AutoBetLoadMode::Open, ec);
  // Runs whether or not the open succeeded, so the paste also meets a game that loaded nothing.
  PasteAutoBetFile(game.session, path, 1, ec);
  return true;
}

bool DiceRollFileHolds(std::span<const uint8_t> bytes, const fs::path& folder) {
  Game game(folder);
  game.frontend.Script(1);  // yes to converting an older layout
  const fs::path path = WriteInput(bytes, folder, "input.rol");
  if (!StartPlayback(game.session, path)) return true;
  // Stops at the first answer other than a roll, and after 64 rolls however long the file is.
  for (int roll = 0; roll < 64; ++roll)
    if (ReadPlaybackRoll(game.session) != PlaybackResult::Roll) break;
  PasteRollsFromFile(game.session, path);
  CloseDiceRollFile(game.session);
  return true;
}

bool GameFileHolds(std::span<const uint8_t> bytes, const fs::path& folder) {
  Game game(folder);
  const fs::path path = WriteInput(bytes, folder, "input.crp");
  std::error_code ec;
  if (LoadGame(game.session, path, ec) != kGameLoaded) return true;
  // A loaded game is a whole game: saved and read back it loads again.
  const fs::path again = folder / "again.crp";
  if (!SaveGame(game.session, again, ec)) return false;
  // A second game, so that nothing left over in the first can help the load.
  Game second(folder);
  return LoadGame(second.session, again, ec) == kGameLoaded;
}

bool HotKeysHold(std::span<const uint8_t> bytes, const fs::path& folder) {
  Game game(folder);
  const fs::path path = WriteInput(bytes, folder, "HotKeys.dta");
  if (!LoadHotKeys(game.session.errors, game.session.hotKeys, path)) return true;
  // What was read is written back unchanged in meaning: a second read of the saved list agrees.
  const std::vector<uint8_t> saved = HotKeyFileBytes(game.session.hotKeys);
  // This empties the folder, the first file included; the bytes to compare are already in memory.
  const fs::path again = WriteInput(saved, folder, "HotKeys.dta");
  HotKeys reread;
  return LoadHotKeys(game.session.errors, reread, again) && HotKeyFileBytes(reread) == saved;
}

bool StrategyTextHolds(std::span<const uint8_t> bytes, const fs::path& folder) {
  Game game(folder);
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  StrategyTextError error;
  const std::optional<AutoBet> program = ReadStrategyText(game.session, text, error);
  if (!program) return !error.expected.empty();
  // The text form carries every line it reads: written and read again, the lines are the same.
  const std::string written = WriteStrategyText(*program);
  const std::optional<AutoBet> again = ReadStrategyText(game.session, written, error);
  // The texts are compared as well, which can catch a difference that SameLines passes over.
  if (!again || !SameLines(*program, *again) || WriteStrategyText(*again) != written) return false;
  Session& s = game.session;
  s.autoBet = *program;
  AutoBetProgramChanged(s);
  s.run.AutoBetActive = true;
  s.autoPlay.AutoPlayRollCount = s.autoPlay.AutoPlayRollsLeft = kRollsPlayed;
  StartHyperDrive(s, HyperDriveSource::Scheduler);
  return true;
}

const fs::path& TargetFolder() {
  static const fs::path folder = [] {
    std::string pattern = (fs::temp_directory_path() / "ravelstone-fuzz-XXXXXX").string();
    // mkdtemp writes the chosen name over the six X's in place, so it needs a writable string.
    if (::mkdtemp(pattern.data()) == nullptr) ::abort();
    return fs::path(pattern);
  }();
  return folder;
}

}  // namespace rs::fuzz
