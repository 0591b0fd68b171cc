// A short demonstration for `make run` on a machine without a display: a few sessions of one of
// the shipped strategies, played in Hyper-Drive and summed up.
#pragma once

#include <CLI/CLI.hpp>

namespace rs::cli {

// Adds the subcommand; when it ran, `exitStatus` holds its exit status.
void AddDemoCommand(CLI::App& app, int& exitStatus);

}  // namespace rs::cli
