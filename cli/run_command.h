// `ravelstone-sim run`: the options, the run on every core, the progress line, Ctrl+C and the report.
#pragma once

#include <CLI/CLI.hpp>

namespace rs::cli {

// Adds the subcommand; when it ran, `exitStatus` holds its exit status.
void AddRunCommand(CLI::App& app, int& exitStatus);

}  // namespace rs::cli
