// The byte layout of the game file: fixed 256-byte records, numbered from 1, little-endian. One
// walk over the record map serves both directions, so that saving and loading cannot drift apart.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/game_file.h"

namespace rs {

struct Session;

// What the records hold besides the session's own values: the format line, the companion file
// references and the lengths of the two lists at the end of the file.
struct GameFileFrame {
  std::string format;
  std::string autoBetPath;
  std::string autoBetStamp;
  std::string diceRollPath;
  std::string diceRollStamp;
  int32_t chipCount = 0;
  int32_t flagCount = 0;
};

inline constexpr size_t kPathWidth = 100;
inline constexpr size_t kPathOffset = 100;  // in records 1 and 2
inline constexpr size_t kStampWidth = 40;
inline constexpr int32_t kMaxListLength = INT16_MAX;  // both list lengths are 16-bit in the file
inline constexpr int kChipRecordFirst = 282;          // the chip display list starts here
// Records 1..281, the longest chip display list and the longest flag list.
inline constexpr size_t kMaxGameFileBytes =
    static_cast<size_t>(kChipRecordFirst - 1 + kMaxListLength / 32 + 1 + kMaxListLength / 128 + 1) *
    static_cast<size_t>(kGameRecordBytes);

// The bet the amount box stands over: a bet or one of the four visible stack positions, else
// bet 1.
int16_t AmountBoxBet(int32_t index);

// The whole file. The frame's counts must match the session's chip list and flags.
std::vector<uint8_t> EncodeGame(const Session& s, const GameFileFrame& frame);

// The format line of record 1 (trailing blanks removed); empty when the file is too short for it.
std::string ReadFormatLine(std::span<const uint8_t> bytes);

// The auto-bet file that record 1 names; empty when none, or when the file is too short for it.
std::string ReadAutoBetReference(std::span<const uint8_t> bytes);
// Record 1 naming another auto-bet file, so that a game can be read from a copy without its
// companion being touched; false, with nothing changed, when the path does not fit its field.
bool WriteAutoBetReference(std::vector<uint8_t>& bytes, const std::string& path);

// Every stored value into `staged`, and the frame. False when the file is shorter than its
// records and lists say, or a list length is negative: the file is damaged. Values are taken as
// stored; checking them is the loader's part.
bool DecodeGame(std::span<const uint8_t> bytes, Session& staged, GameFileFrame& frame);

// The stored flag states, frame.flagCount of them; DecodeGame has checked that they are there.
std::vector<int16_t> DecodeFlagStates(std::span<const uint8_t> bytes, const GameFileFrame& frame);

}  // namespace rs
