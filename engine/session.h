// One game of Ravelstone: every record the subsystems share, and the frontend that shows it.
// There is no global state; the batch simulator runs one Session per thread.
#pragma once

#include "config/sound_settings.h"
#include "dice/dice_source.h"
#include "game/run_flags.h"
#include "platform/errors.h"
#include "platform/frontend.h"
#include "table/message.h"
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
  Errors errors;
};

}  // namespace rs
