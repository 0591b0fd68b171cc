#include "automation/hot_key_run.h"

#include <system_error>
#include <utility>

#include "automation/auto_bet_file.h"
#include "automation/evaluate.h"
#include "automation/hot_keys.h"
#include "session.h"

namespace rs {

bool RunHotKey(Session& s, char key) {
  const HotKeyEntry* entry = FindHotKey(s.hotKeys, key);
  if (!entry) return false;
  // The player's program is kept in memory rather than read back from "active.tmp", so that a
  // snapshot that was never written, or cannot be read, cannot lose it.
  AutoBet players = s.autoBet;
  s.autoBetRun.InitializingRun = true;
  s.autoBetRun.HotKeyRun = true;
  std::error_code ec;
  const AutoBetLoad load = LoadAutoBetFile(s, entry->file, AutoBetLoadMode::Silent, ec);
  if (ec) {
    ReportHotKeyFileMissing(s, ec);
  } else if (load.LoadResult != 0) {
    AutoBetProgramChanged(s);
    RunAutoBet(s);
  }
  s.autoBet = std::move(players);
  AutoBetProgramChanged(s);
  s.autoBetRun.InitializingRun = false;
  s.autoBetRun.HotKeyRun = false;
  return true;
}

}  // namespace rs
