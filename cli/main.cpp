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

// The commands that spread their sessions over the processes of an MPI job.
bool PlaysAcrossMachines(const CLI::App& app) {
  return app.got_subcommand("run") || app.got_subcommand("compare");
}

// Bad usage is one line, like every other error of the program, and said once for a whole job.
int UsageError(const CLI::ParseError& e) {
  return rs::cli::StartTogether(
      "", {rs::cli::kExitUsage, rs::cli::OneLine(e.what()) + " (--help explains the options)"});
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
  int exitStatus = rs::cli::kExitDone;
  rs::cli::AddDemoCommand(app, exitStatus);
  rs::cli::AddRunCommand(app, exitStatus);
  rs::cli::AddCompareCommand(app, exitStatus);
  rs::cli::AddBenchCommand(app, exitStatus);
  rs::cli::AddBetsCommand(app, exitStatus);
  rs::cli::AddScheduleCommand(app, exitStatus);
  app.footer(rs::cli::AcrossMachinesHelp());
  for (const char* command : {"run", "compare"})
    app.get_subcommand(command)->footer(rs::cli::AcrossMachinesHelp());
  app.parse_complete_callback([&app] {
    if (rs::cli::ProcessCount() > 1 && !PlaysAcrossMachines(app))
      throw CLI::ValidationError("only run and compare play across the processes of an MPI job; start " +
                                 app.get_subcommands().front()->get_name() + " without mpirun");
  });
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    if (e.get_exit_code() != 0) return UsageError(e);
    // Help is a success, shown once.
    const int status = rs::cli::StartTogether("", {});
    if (status == rs::cli::kExitDone && rs::cli::WritesTheReport()) app.exit(e);
    return status;
  }
  return exitStatus;
}
