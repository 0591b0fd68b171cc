#include <CLI/CLI.hpp>

#include "bench_command.h"
#include "bets_command.h"
#include "compare_command.h"
#include "demo.h"
#include "exit_codes.h"
#include "run_command.h"

int main(int argc, char** argv) {
  CLI::App app{"ravelstone-sim: the Ravelstone craps engine without a window"};
  app.require_subcommand(1);
  int exitStatus = rs::cli::kExitDone;
  rs::cli::AddDemoCommand(app, exitStatus);
  rs::cli::AddRunCommand(app, exitStatus);
  rs::cli::AddCompareCommand(app, exitStatus);
  rs::cli::AddBenchCommand(app, exitStatus);
  rs::cli::AddBetsCommand(app, exitStatus);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Help is a success; every other parse error is bad usage, its reason already on stderr.
    return app.exit(e) == 0 ? rs::cli::kExitDone : rs::cli::kExitUsage;
  }
  return exitStatus;
}
