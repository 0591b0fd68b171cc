// A session's result as bytes, to send it from the process that played it to the one that writes
// the report. Every field goes across exactly, doubles bit for bit, so the report is the one a
// single process writes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "session_runner.h"

namespace rs::cli {

std::vector<uint8_t> EncodeSessionResult(const SessionResult& r);
// None when the bytes are no result of this build's encoding.
std::optional<SessionResult> DecodeSessionResult(std::span<const uint8_t> bytes);

}  // namespace rs::cli
