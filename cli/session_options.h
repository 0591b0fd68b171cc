// The options `run` and `compare` share: where a session starts from, how many are played and on
// what dice, and how the result is written.
#pragma once

#include <CLI/CLI.hpp>
#include <cstdint>
#include <string>
#include <string_view>

#include "session_runner.h"

namespace rs::cli {

struct OutputChoice {
  bool json = false;
  bool csv = false;
  bool quiet = false;
};

// What the two commands say differently about the same option.
struct SessionOptionHelp {
  std::string dice;
  std::string sessions;
  std::string seed;
  std::string json;
  int32_t maxSessions = 1;  // what the machine can hold
};

// A whole number from `least` to `most`, checked on the text as given, so that a fraction, an
// exponent or a value beyond 64 bits is refused in the option's own terms rather than cut.
CLI::Validator WholeNumber(int64_t least, int64_t most);

// --game, --bankroll, --dice, --rolls, --sessions, --threads, --seed, --generator, --set, --json, --csv,
// --quiet; the defaults are the values `in` holds now. Each --set takes one NAME=VALUE, so that a command's
// positional files are never taken for settings.
void AddSessionOptions(CLI::App& command, RunInputs& in, OutputChoice& output, const SessionOptionHelp& help);

// Session k is seeded with seed + k: every one of them must be a 64-bit whole number. Why not, or
// empty when they are.
std::string SeedsProblem(const RunInputs& in);

}  // namespace rs::cli
