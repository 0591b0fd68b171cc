// The per-roll trace of a session: one CSV row after every roll's settlement, before the program
// runs again, with the dice, the point, the money and the bets then on the layout.
//
// Rows go out through a small buffer as the session plays, so a long session holds none of them;
// they are written to a temporary file beside the target, which replaces the target only when the
// session ends. A write that fails leaves the target as it was.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/records.h"

namespace rs {
struct Session;
}

namespace rs::cli {

// The trace file of session k (from 0): "{session}" in the name becomes k + 1.
std::filesystem::path TracePathFor(const std::filesystem::path& pattern, int32_t k);
bool HasSessionPlaceholder(const std::filesystem::path& pattern);

// Why no trace could be written at `target`, found before anything is played; empty when one can.
std::string TraceTargetProblem(const std::filesystem::path& target);

class TraceWriter {
 public:
  // Starts the temporary file with the header row; a failure is kept for Finish.
  explicit TraceWriter(const std::filesystem::path& target);
  TraceWriter(const TraceWriter&) = delete;
  TraceWriter& operator=(const TraceWriter&) = delete;

  // The row of the roll just settled.
  void Row(const Session& s);
  // Writes what is left and puts the file in place: empty when done, else why it failed.
  std::string Finish();

 private:
  void Flush();

  std::filesystem::path target_;
  AtomicFileWriter file_;
  std::string buffer_;
  std::error_code failure_;
};

}  // namespace rs::cli
