#include <signal.h>
#include <CLI/CLI.hpp>

#include "bench_command.h"
#include "bets_command.h"
#include "compare_command.h"
#include "demo.h"
#include "error_line.h"
#include "exit_codes.h"
#include "process_group.h"
#include "run_command.h"
#include "schedule_command.h"

namespace {

// Bad usage is one line, like every other error of the program.
std::string UsageLine(const CLI::App*, const CLI::Error& e) {
  return "ravelstone-sim: " + rs::cli::OneLine(e.what()) + " (--help explains the options)\n";
}

}  // namespace

int main(int argc, char** argv) {
  // Started by mpirun, the program is one process of a run spread over the job.
  const rs::cli::ProcessGroup processes(argc, argv);
  // A write past a file-size limit or into a closed pipe fails and is reported, instead of ending
  // the program before it can remove its scratch folders.
  ::signal(SIGXFSZ, SIG_IGN);
  ::signal(SIGPIPE, SIG_IGN);
  CLI::App app{"ravelstone-sim: the Ravelstone craps engine without a window"};
  app.require_subcommand(1);
  app.failure_message(UsageLine);
  int exitStatus = rs::cli::kExitDone;
  rs::cli::AddDemoCommand(app, exitStatus);
  rs::cli::AddRunCommand(app, exitStatus);
  rs::cli::AddCompareCommand(app, exitStatus);
  rs::cli::AddBenchCommand(app, exitStatus);
  rs::cli::AddBetsCommand(app, exitStatus);
  rs::cli::AddScheduleCommand(app, exitStatus);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help is a success; every other parse error is bad usage, its reason already on stderr.
    return app.exit(e) == 0 ? rs::cli::kExitDone : rs::cli::kExitUsage;
  }
  return exitStatus;
}
