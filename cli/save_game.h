// `run --save-game FILE.crp`: the game of the run's one session as it stands when the session
// ends, written as the desktop saves a game, so that a game set up with --set opens there.
#pragma once

#include <CLI/CLI.hpp>
#include <string>

namespace rs {
struct Session;
}

namespace rs::cli {

struct RunInputs;
struct RunError;
struct SessionResult;

void AddSaveGameOption(CLI::App& run, RunInputs& in);

// What is wrong before anything is played (several sessions, a target that cannot be written);
// exit status kExitDone when nothing is.
RunError SaveGameProblem(const RunInputs& in);

// Writes the game beside its target and renames it over it; the reason when it could not be
// written (the old file is then as it was), else empty.
std::string SaveSessionGame(Session& s, const RunInputs& in, const SessionResult& result);

}  // namespace rs::cli
