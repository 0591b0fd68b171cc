// `ravelstone-sim bets list FILE` and `ravelstone-sim bets convert IN OUT`: auto-bet programs shown
// as the Auto-Bet window lists them, and moved between the strategy text form and ".bet" files.
#pragma once

#include <CLI/CLI.hpp>

namespace rs::cli {

// Adds the subcommand; when it ran, `exitStatus` holds its exit status.
void AddBetsCommand(CLI::App& app, int& exitStatus);

}  // namespace rs::cli
