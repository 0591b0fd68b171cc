// The structural check of an auto-bet program: every block opener followed by its lines, every
// condition block by an action block, labels unique and where a jump may land.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "automation/line_list.h"
#include "automation/lines.h"

namespace rs {

struct Session;

// Where the walk over the lines stands after a line.
enum class BlockState : int8_t {
  Empty,
  ConditionStarted,
  ConditionBuilt,
  ThenStarted,
  ThenBuilt,
  ElseStarted,
  ElseBuilt,
  DoThisStarted,
  DoThisBuilt,
};

// What is wrong with a line at the state it meets.
enum class BlockError : int8_t {
  None,
  StartActionAlone,         // a start action line with no action line after it
  StartConditionAlone,      // a start condition line with no condition line after it
  ConditionsWithoutAction,  // a condition block with no action block
  ActionsWithoutCondition,  // "then" not directly after a condition block
  MissingStartCondition,
  MissingStartAction,
  JoinWithoutCondition,  // and/or/xor not after a condition line
  ElseWithoutThen,
};

// One step of the walk: the state after a line of this kind, and the error the line makes. Labels,
// comments and unknown kinds leave the state as it is. After an error the walk goes on as if the
// line were sound, so that the row shading can use it too.
struct BlockStep {
  BlockState next;
  BlockError error;
};
BlockStep StepBlock(BlockState state, int16_t kind);
// The error of a program that ends in this state.
BlockError EndOfProgram(BlockState state);

struct CheckFailure {
  int line;          // 1-based, the line to show at the top of the list
  std::string text;  // the whole message, with the closing sentence
  std::string_view title;
  int32_t helpId;
};

// The first structural error of the program, or nothing when it is sound.
std::optional<CheckFailure> CheckStructure(const AutoBet& program);

// The Check command: shows the first error (its line selected alone at the top of the list), or
// that the program is acceptable. True when the program has lines and passes.
bool CheckAutoBets(Session& s, AutoBet& program, LineEditor& editor);

// The Return command's check while the auto-bet box is ticked: a failing program asks whether to
// switch auto-betting off and return anyway; Yes unticks the box. True when the window may close.
bool ConfirmReturn(Session& s, AutoBet& program, LineEditor& editor, bool& autoBetBox);

}  // namespace rs
