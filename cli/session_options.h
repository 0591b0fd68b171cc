// The options `run` and `compare` share: where a session starts from, how many are played and on
// what dice, and how the result is written.
#pragma once

#include <CLI/CLI.hpp>
#include <string>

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
};

// --game, --bankroll, --dice, --rolls, --sessions, --threads, --seed, --generator, --set, --json, --csv,
// --quiet; the defaults are the values `in` holds now. Each --set takes one NAME=VALUE, so that a command's
// positional files are never taken for settings.
void AddSessionOptions(CLI::App& command, RunInputs& in, OutputChoice& output, const SessionOptionHelp& help);

}  // namespace rs::cli
