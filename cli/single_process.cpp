// A build without MPI: every run is this process alone.
#include "error_line.h"
#include "exit_codes.h"
#include "process_group.h"

namespace rs::cli {

ProcessGroup::ProcessGroup(int&, char**&) {}

ProcessGroup::~ProcessGroup() = default;

int ProcessCount() {
  return 1;
}

bool WritesTheReport() {
  return true;
}

// With no other process to agree with, the outcome is this process's own: the error is printed
// unless its code is kExitDone, and the code is returned either way.
int StartTogether(std::string_view command, const RunError& error) {
  if (error.exitCode != kExitDone) PrintError(command, error.message);
  return error.exitCode;
}

bool RunSessionsOnEveryProcess(const PreparedRun& run, RunProgress& progress,
                               const std::function<void(SessionResult&&)>& take) {
  RunSessions(run, progress, take);
  // Read after RunSessions has returned; false means a stop was requested by then.
  return !progress.stopRequested.load();
}

std::string AcrossMachinesHelp() {
  return "This build runs on one machine: it was built without Open MPI (libopenmpi-dev), which "
         "spreads run and compare over machines.";
}

}  // namespace rs::cli
