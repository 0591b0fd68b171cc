// Any bytes as the hot-key file: refused, or a list whose every entry names a hot-key.
#include <cstdlib>

#include "automation/hot_keys.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  rs::fuzz::Game game;
  const auto path = rs::fuzz::WriteInput(data, size, "HotKeys.dta");
  if (!rs::LoadHotKeys(game.session.errors, game.session.hotKeys, path)) return 0;
  // What was read is written back unchanged in meaning: a second read of the saved list agrees.
  const std::vector<uint8_t> bytes = rs::HotKeyFileBytes(game.session.hotKeys);
  const auto again = rs::fuzz::WriteInput(bytes.data(), bytes.size(), "HotKeys.dta");
  rs::HotKeys reread;
  if (!rs::LoadHotKeys(game.session.errors, reread, again) || rs::HotKeyFileBytes(reread) != bytes)
    std::abort();
  return 0;
}
