// A short game played through the engine from a dice roll file, for the tests of the statistics'
// figures and of the windows that show them.
//
// seven_rolls.rol holds 3-4, 2-2, 5-6, 1-3, 6-6, 2-3, 3-4. A new game starts with a $100 bankroll
// (money on the table counts in it); $10 goes on the Pass Line before each come-out roll that finds
// it empty, and $5 on the Field whenever it is empty. Winning bets stay up; the Field's 12 pays double.
//   roll 1  7  pass won +10, field lost -5 ......... bankroll 105
//   roll 2  4  point 4, field won +5 ............... 110
//   roll 3 11  field won +5 ........................ 115
//   roll 4  4  point made +10, field won +5 ........ 130
//   roll 5 12  craps: pass lost -10, field won +10 . 130
//   roll 6  5  point 5, field lost -5 .............. 125
//   roll 7  7  seven-out -10, field lost -5 ........ 110, then $10 on the Pass Line and $5 on the Field
// One hand of 7 rolls with 2 passes; 11 decisions (6 won, 5 lost) of $75 ($45 won, $35 lost).
#pragma once

#include <filesystem>
#include <string>

#include "dice/dice_roll_file.h"
#include "game/new_game.h"
#include "platform/headless_frontend.h"
#include "play/roll_engine.h"
#include "session.h"
#include "table/bets.h"
#include "table/placement.h"

namespace rs::test {

struct PlayedGame {
  HeadlessFrontend fe;
  Session s{fe};

  explicit PlayedGame(const std::filesystem::path& diceFile) {
    s.game.BeginningBankroll = 100;
    NewGame(s);
    if (!StartPlayback(s, diceFile)) return;
    for (int roll = 0; roll < 7; ++roll) {
      PutBets();
      ResolveRoll(s);
    }
    PutBets();
    CloseDiceRollFile(s);
  }

  void Put(int i, double amount) {
    if (s.table.BetAmount[static_cast<size_t>(i)] != 0) return;
    PlaceBet(s, i, amount, static_cast<int>(s.table.ChipX[static_cast<size_t>(i)]),
             static_cast<int>(s.table.ChipY[static_cast<size_t>(i)]));
  }

  void PutBets() {
    if (s.table.Point == 0) Put(bet::kPassLine, 10);
    Put(bet::kField, 5);
  }
};

}  // namespace rs::test
