// `ravelstone-sim compare A B [C...]`: strategies played on identical dice, session k of every
// strategy seeded with seed + k, and the differences they make.
#pragma once

#include <CLI/CLI.hpp>

namespace rs::cli {

// Adds the subcommand; when it ran, `exitStatus` holds its exit status.
void AddCompareCommand(CLI::App& app, int& exitStatus);

}  // namespace rs::cli
