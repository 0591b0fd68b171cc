// A build without MPI: every run is this process alone.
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

int StatusOfEveryProcess(int status) {
  return status;
}

void RunSessionsOnEveryProcess(const PreparedRun& run, RunProgress& progress,
                               const std::function<void(SessionResult&&)>& take) {
  RunSessions(run, progress, take);
}

}  // namespace rs::cli
