// An auto-bet program compiled for running: one step per line with its jump resolved, its flag
// found, and the grouping of consecutive lines worked out, so that a run after a roll only reads
// small integers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rs {

struct AutoBet;
struct AutoBetFlag;

// How consecutive message lines join into one shown text.
enum class MessageFamily : int8_t { None, Message, Question };

struct ProgramStep {
  int16_t kind = 0;
  int32_t code = 0;
  int32_t source = 0;
  int32_t sourceNumber = 0;
  int32_t target = 0;
  int32_t targetNumber = 0;
  double amount = 0;
  int32_t jump = -1;  // "Go to": the step of its label; -1 when no label matches
  int32_t flag = -1;  // flag subjects and "Set flag": the entry in the flag list
  int32_t text = -1;  // message, sound and chip-stack name lines: the entry in Program::texts
  MessageFamily family = MessageFamily::None;
  bool familyStarts = false;  // the previous line is not of the same message family
  bool familyEnds = false;    // the text is shown after this line
  bool groupStarts = false;   // a highest, lowest or average group begins: its accumulators are cleared
};

struct Program {
  std::vector<ProgramStep> steps;
  std::vector<std::string> texts;  // trimmed texts of the lines that show or use them
};

// The flag names the lines use that the flag list lacks join it (False), in line order.
void AddFlagNames(const AutoBet& lines, std::vector<AutoBetFlag>& flags);

// Compiles the lines; flag names the program uses and the flag list lacks are added to it (False).
Program CompileProgram(const AutoBet& lines, std::vector<AutoBetFlag>& flags);

}  // namespace rs
