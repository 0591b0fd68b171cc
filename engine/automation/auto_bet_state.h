// What the auto-bet evaluator keeps between runs: the flags, the chip-stack names, the compiled
// program, and the run-local state that every run starts afresh.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "automation/program.h"
#include "table/bets.h"

namespace rs {

// FlagState: True or False, and whether the latest setting changed it.
namespace flag_state {
inline constexpr int16_t kFalse = 0;
inline constexpr int16_t kTurnedFalse = 10;
inline constexpr int16_t kTurnedTrue = 1;
inline constexpr int16_t kTrue = 11;
}  // namespace flag_state

constexpr bool FlagIsTrue(int16_t state) {
  return state == flag_state::kTurnedTrue || state == flag_state::kTrue;
}

struct AutoBetFlag {
  std::string name;
  int16_t FlagState = flag_state::kFalse;
};

// A run stops with the infinite-loop error past this many lines within one roll.
inline constexpr int64_t kDefaultLineLimit = 1000000;
// "Go to" lines waiting for their "Return". A program that loops by "Go to" alone would pile them up
// without end, so past this depth the oldest is forgotten.
inline constexpr int kMaxReturnDepth = 1000;
// Window events are let through every this many lines.
inline constexpr int kEventInterval = 500;

// The running best, sum and count of a group of highest, lowest or average lines for one
// position, and the amount the position had before the group first took part.
struct Accumulator {
  double best = 0;
  double sum = 0;
  int64_t count = 0;
  int32_t start = 0;
  bool started = false;
};

struct AutoBetRun {
  std::vector<AutoBetFlag> flags;
  std::array<std::string, kChipStackCount> ChipStackName;
  bool ShowSteps = false;
  // Set by the callers of the initializing, new-game and hot-key runs (AutoBetsChanged or HotKeyRun).
  bool InitializingRun = false;
  bool HotKeyRun = false;  // a hot-key's program is running: the table shows, under a "Hot-Key" banner
  int32_t RollCountSeen = 0;
  int32_t FlagsAgedAtRoll = 0;  // the roll count when the flag states were last aged
  int16_t LastAnswer = 1;       // the answer of the latest question of this run
  int64_t LineLimit = kDefaultLineLimit;

  Program program;
  bool ProgramCurrent = false;  // cleared whenever the lines change
  size_t compiledLineCount = 0;

  // Run-local state; the block state of a run lives in the walk itself.
  int32_t AutoBetLineNumber = 0;
  std::array<int32_t, kMaxReturnDepth> ReturnStack{};  // step indexes of "Go to" lines, a ring
  int32_t returnTop = 0;                               // the most recent entry
  int32_t returnCount = 0;
  std::array<Accumulator, kPositions> accumulators{};
  std::string messageText;  // the message or question being joined from consecutive lines
};

}  // namespace rs
