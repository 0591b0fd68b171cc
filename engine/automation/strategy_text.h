// The strategy text form: an auto-bet program kept as plain text, one line per auto-bet line,
// written exactly as the line's display text. People keep strategies in such files and in version
// control; the reader builds every line through the builders of the Auto-Bet window, so a text read
// and written again gives back the same lines.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "automation/lines.h"

namespace rs {

struct Session;

// Why a text was refused: the 1-based text line and what the reader expected there.
struct StrategyTextError {
  int32_t lineNumber = 0;
  std::string expected;
};

// One auto-bet line per text line, written as its display text, optionally indented; blank lines
// and lines starting with "#" are skipped. Nothing is returned when a line cannot be read.
std::optional<AutoBet> ReadStrategyText(Session& s, std::string_view text, StrategyTextError& error);

// Every line's display text followed by a line feed; a message line's second row is its own line.
std::string WriteStrategyText(const AutoBet& program);

// The message for a refused strategy text: "<path>, line N: expected ...".
std::string StrategyTextMessage(const std::filesystem::path& path, const StrategyTextError& error);

// Whether a file is read by its extension as an auto-bet file (".bet" or ".log", any letter case)
// rather than as strategy text.
bool IsAutoBetFilePath(const std::filesystem::path& path);

// A file by its content: ".bet"/".log" files through the auto-bet file reader (which shows its own
// message when it refuses the file), anything else as strategy text (refusals in `error`, with line
// number 0 when the file could not be read at all). `ec` carries failures of file access.
std::optional<AutoBet> LoadStrategyFile(Session& s, const std::filesystem::path& path,
                                        StrategyTextError& error, std::error_code& ec);

}  // namespace rs
