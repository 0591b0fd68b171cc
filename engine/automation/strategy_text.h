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

// Why a text was refused: the 1-based text line and what the reader expected there; line 0 for
// the text as a whole.
struct StrategyTextError {
  int32_t lineNumber = 0;
  std::string expected;
};

// One auto-bet line per text line, written as its display text, optionally indented; blank lines
// and lines starting with "#" are skipped. Nothing is returned when a line cannot be read, is
// longer than any line of the form, holds control characters (binary data), or when the text holds
// no rule at all, only labels and comments.
std::optional<AutoBet> ReadStrategyText(Session& s, std::string_view text, StrategyTextError& error);

// Every line's display text, worked out from its fields, followed by a line feed.
std::string WriteStrategyText(const AutoBet& program);

// The first line (1-based) whose fields the text form cannot carry (a code no builder list offers,
// a value a builder never writes, a label that reads as another kind of line), 0 when every line
// comes back from its text unchanged.
int32_t FirstLineTextCannotCarry(const AutoBet& program);

// "<path>, line N: expected ..." for a refused strategy text ("<path>: expected ..." for line 0).
std::string StrategyTextMessage(const std::filesystem::path& path, const StrategyTextError& error);

// Whether a file is an auto-bet file by its extension (".bet" or ".log", any letter case) rather
// than strategy text.
bool IsAutoBetFilePath(const std::filesystem::path& path);

// A program from a file: ".bet"/".log" files through the auto-bet file reader, anything else as
// strategy text. The session's own program is left as it was. A ".log" file is converted in a
// scratch folder, so the file itself is never renamed or rewritten. On failure `refusal` holds the
// whole message to show (the auto-bet reader's own text, lines separated by "\n"), and `ec` the
// system's error when the file could not be read at all.
std::optional<AutoBet> LoadStrategyFile(Session& s, const std::filesystem::path& path, std::string& refusal,
                                        std::error_code& ec);

}  // namespace rs
