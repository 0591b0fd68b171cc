// The dice roll file in use: recording the rolls or playing them back.
#pragma once

#include <cstdint>
#include <filesystem>

#include "platform/records.h"

namespace rs {

// DiceFileMode values.
namespace recorder {
inline constexpr int16_t kOff = 0;
inline constexpr int16_t kRecording = 1;
inline constexpr int16_t kPlayback = 2;
}  // namespace recorder

// The open dice roll file. A copied record holds no open file: the copy opens the file it names
// when first used, so that two records never write through one buffered page.
struct OpenRollFile {
  OpenRollFile() = default;
  OpenRollFile(const OpenRollFile&) noexcept {}
  OpenRollFile& operator=(const OpenRollFile& other) noexcept {
    if (this != &other) file = BufferedFile();
    return *this;
  }
  OpenRollFile(OpenRollFile&&) noexcept = default;
  OpenRollFile& operator=(OpenRollFile&&) noexcept = default;

  BufferedFile file;
};

struct Recorder {
  std::filesystem::path CurrentDiceRollFile;  // empty when no file is in use
  int16_t DiceFileMode = recorder::kOff;
  int32_t NextRollRecord = 0;  // the record the next roll is written to or read from; 0 without a file
  int32_t LastRollRecord = 0;  // the last roll recorded or played back; 0 = none
  int32_t RollMark = 0;        // the other end of the dice roll window's selection
  int32_t FileRollCount = 0;   // rolls in the file, as the dice roll window shows them
  int32_t TopRow = 1;          // the record in the first row of the dice roll window's list
  OpenRollFile open;
};

}  // namespace rs
