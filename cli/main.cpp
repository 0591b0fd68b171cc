#include <CLI/CLI.hpp>

#include "demo.h"

int main(int argc, char** argv) {
  CLI::App app{"ravelstone-sim: the Ravelstone craps engine without a window"};
  app.require_subcommand(1);
  auto* demo =
      app.add_subcommand("demo", "Show what the engine does: bets placed under the table rules, dice rolled");
  rs::cli::DemoOptions options;
  demo->add_option("--seed", options.seed, "Seed of every generator")->capture_default_str();
  demo->callback([&] { rs::cli::RunDemo(options); });
  CLI11_PARSE(app, argc, argv);
  return 0;
}
