#include "save_game.h"

#include <cstdint>
#include <filesystem>
#include <system_error>
#include <vector>

#include "automation/strategy_text.h"
#include "exit_codes.h"
#include "game/game_file.h"
#include "game/game_file_records.h"
#include "platform/records.h"
#include "session.h"
#include "session_runner.h"
#include "trace_writer.h"

namespace rs::cli {
namespace fs = std::filesystem;
namespace {

// The program the session played, named by the player's own file: the run's private copies are
// gone when the desktop opens the game. A strategy text is no auto-bet file the game can name.
fs::path PlayedAutoBetFile(const RunInputs& in) {
  std::error_code ec;
  if (!in.bets.empty()) return IsAutoBetFilePath(in.bets) ? fs::absolute(in.bets, ec) : fs::path();
  if (in.game.empty()) return {};
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(in.game, kMaxGameFileBytes, bytes, ec)) return {};
  return ReadAutoBetReference(bytes);
}

}  // namespace

void AddSaveGameOption(CLI::App& run, RunInputs& in) {
  run.add_option("--save-game", in.saveGame,
                 "Game file (.crp) to save the game to as the session ends, for the desktop to open "
                 "(one session only); a strategy text's program is not named in it");
}

RunError SaveGameProblem(const RunInputs& in) {
  if (in.saveGame.empty()) return {};
  if (in.sessions != 1)
    return {kExitUsage,
            "--save-game saves the game of one session only; --sessions is " + std::to_string(in.sessions)};
  const std::string problem = TraceTargetProblem(in.saveGame);
  if (problem.empty()) return {};
  return {kExitFileRefused, "the game cannot be saved: " + problem};
}

std::string SaveSessionGame(Session& s, const RunInputs& in, const SessionResult& result) {
  // The session kept its own high and low while it played; the game keeps its running ones.
  if (result.game) {
    s.stats.BankrollHigh = result.game->bankrollHigh;
    s.stats.BankrollLow = result.game->bankrollLow;
  }
  s.autoBetEditor.CurrentAutoBetFile = PlayedAutoBetFile(in);
  s.autoBetEditor.AutoBetsUnsaved = false;
  std::error_code ec;
  if (SaveGame(s, in.saveGame, ec)) return {};
  return in.saveGame.string() + ": " + ec.message();
}

}  // namespace rs::cli
