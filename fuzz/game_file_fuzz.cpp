// Any bytes as a game file: refused with the game untouched, or loaded into a game that saves.
#include <cstdlib>

#include "fuzz_input.h"
#include "game/game_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  rs::fuzz::Game game;
  const auto path = rs::fuzz::WriteInput(data, size, "input.crp");
  std::error_code ec;
  if (rs::LoadGame(game.session, path, ec) != rs::kGameLoaded) return 0;
  // A loaded game is a whole game: saved and read back it loads again.
  const auto again = rs::fuzz::Folder() / "again.crp";
  if (!rs::SaveGame(game.session, again, ec)) std::abort();
  rs::fuzz::Game second;
  if (rs::LoadGame(second.session, again, ec) != rs::kGameLoaded) std::abort();
  return 0;
}
