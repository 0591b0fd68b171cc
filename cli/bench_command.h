// `ravelstone-sim bench`: fixed scenarios played in Hyper-Drive for a fixed number of rolls, each
// with its rolls per second and a checksum of the final state, so that a change of speed or of
// behaviour shows at once.
#pragma once

#include <CLI/CLI.hpp>

namespace rs::cli {

// Adds the subcommand; when it ran, `exitStatus` holds its exit status.
void AddBenchCommand(CLI::App& app, int& exitStatus);

}  // namespace rs::cli
