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
  auto* demo =
      app.add_subcommand("demo", "Show what the engine does: bets placed under the table rules, dice rolled");
  rs::cli::DemoOptions options;
  demo->add_option("--seed", options.seed, "Seed of every generator")->capture_default_str();
  demo->callback([&] { rs::cli::RunDemo(options); });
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
