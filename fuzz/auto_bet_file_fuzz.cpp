// Any bytes as an auto-bet file: the reader refuses or loads, and a loaded program passes the check.
#include "automation/auto_bet_file.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  rs::fuzz::Game game;
  game.frontend.Script(1);  // yes to converting an older layout
  const auto path = rs::fuzz::WriteInput(data, size, "input.bet");
  std::error_code ec;
  rs::LoadAutoBetFile(game.session, path, rs::AutoBetLoadMode::Open, ec);
  rs::PasteAutoBetFile(game.session, path, 1, ec);
  return 0;
}
