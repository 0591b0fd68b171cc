// The processes one run is spread over: this process alone, or, when the program was started by
// mpirun, every rank of the MPI job. Each process plays its share of the sessions on all its cores;
// the first one (rank 0) gathers every result, in session order, and writes the one report. Only
// the session runner works across processes: the engine and the roll path never know of them.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "session_runner.h"

namespace rs::cli {

// Joins the MPI job for as long as it lives when the program was started by mpirun; otherwise, or
// in a build without MPI, the run is this process alone.
class ProcessGroup {
 public:
  ProcessGroup(int& argc, char**& argv);
  ~ProcessGroup();
  ProcessGroup(const ProcessGroup&) = delete;
  ProcessGroup& operator=(const ProcessGroup&) = delete;
};

// How many processes play the run (1 on one machine).
int ProcessCount();

// The process that writes the report: the only one on one machine, rank 0 of an MPI job.
bool WritesTheReport();

// Whether every process can play: each brings why it cannot (`error`, exit code 0 when it can), and
// all get the worst exit code. Only the first process that cannot start prints its reason, naming
// itself when it is not rank 0, so a job whose processes all fail alike says it once. Every process
// of a job comes here exactly once, before any of them plays; processes started with different
// command lines are refused together.
int StartTogether(std::string_view command, const RunError& error);

// Plays this process's share of the sessions (session k on process k mod ProcessCount()). On the
// process that writes the report `take` gets every session's result, in session order, as the
// one-machine RunSessions gives them; on the others it is never called. A stop on any process
// stops them all. False when the run was stopped, the same answer on every process, so that a
// command playing several runs one after the other plays the same number of them everywhere.
bool RunSessionsOnEveryProcess(const PreparedRun& run, RunProgress& progress,
                               const std::function<void(SessionResult&&)>& take);

// For --help: how this build runs across machines.
std::string AcrossMachinesHelp();

}  // namespace rs::cli
