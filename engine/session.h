// One game of Ravelstone: every record the subsystems share, and the frontend that shows it.
// There is no global state; the batch simulator runs one Session per thread.
#pragma once

#include "automation/auto_bet_state.h"
#include "automation/auto_play.h"
#include "automation/hot_keys.h"
#include "automation/line_list.h"
#include "automation/lines.h"
#include "config/sound_settings.h"
#include "dice/dice_source.h"
#include "dice/recorder_state.h"
#include "dice/roll_state.h"
#include "game/file_window_state.h"
#include "game/folders.h"
#include "game/game_state.h"
#include "game/run_flags.h"
#include "game/window_settings.h"
#include "platform/errors.h"
#include "platform/frontend.h"
#include "stats/bankroll_history_state.h"
#include "stats/statistics_state.h"
#include "stats/stats_windows_state.h"
#include "table/message.h"
#include "table/settle_state.h"
#include "table/table_state.h"

namespace rs {

struct Session {
  // A session starts at the start-up defaults, with the bet catalogue written.
  explicit Session(Frontend& frontend);

  Frontend* frontend;
  Table table;
  BetChange change;
  Messages msg;
  RunFlags run;
  SoundSettings sound;
  DiceSource dice;
  Roll roll;
  Settlement settle;
  AutoPlay autoPlay;
  AutoBet autoBet;
  AutoBetRun autoBetRun;
  LineEditor autoBetEditor;
  HotKeys hotKeys;
  Recorder recorder;
  Stats stats;
  BankrollHistory history;
  GameState game;
  Errors errors;
  Folders folders;
  WindowSettings windows;
  StatsWindows statsWindows;
  FileChoices files;
};

}  // namespace rs
