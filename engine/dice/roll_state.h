// The roll being settled and the snapshots taken around it.
#pragma once

#include <cstdint>

#include "dice/roll_board.h"
#include "table/table_state.h"

namespace rs {

struct Roll {
  int16_t RollTotal = 0;
  int16_t RollPoint = 0;       // the point in effect while this roll is settled; 0 on a come-out
  int16_t PriorRollPoint = 0;  // RollPoint of the previous roll
  bool InProgress = false;     // a roll is being resolved; a second one must not start
  PerPosition<int32_t> TableBeforeRoll{};
  PerPosition<int32_t> AmountAfterRoll{};
  RollBoard board;  // the last rolls, for the board beside the table
};

}  // namespace rs
