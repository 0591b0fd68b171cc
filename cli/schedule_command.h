// `ravelstone-sim schedule FILE`: the game scheduler without a window. Every line of the schedule
// is played in Hyper-Drive from its own game, the lines on all cores at once, and the results grid
// is written as text, JSON or CSV.
#pragma once

#include <CLI/CLI.hpp>

namespace rs::cli {

void AddScheduleCommand(CLI::App& app, int& exitStatus);

}  // namespace rs::cli
