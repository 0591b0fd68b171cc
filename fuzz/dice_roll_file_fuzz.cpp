// Any bytes as a dice roll file: opened (converted when it looks old), played back and pasted.
#include "dice/dice_roll_file.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  rs::fuzz::Game game;
  game.frontend.Script(1);  // yes to converting an older layout
  const auto path = rs::fuzz::WriteInput(data, size, "input.rol");
  if (!rs::StartPlayback(game.session, path)) return 0;
  for (int roll = 0; roll < 64; ++roll) {
    if (rs::ReadPlaybackRoll(game.session) != rs::PlaybackResult::Roll) break;
  }
  rs::PasteRollsFromFile(game.session, path);
  rs::CloseDiceRollFile(game.session);
  return 0;
}
