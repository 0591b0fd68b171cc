#include "session_options.h"

#include "config/setting_names.h"

namespace rs::cli {

void AddSessionOptions(CLI::App& command, RunInputs& in, OutputChoice& output,
                       const SessionOptionHelp& help) {
  command.add_option("--game", in.game, "Game file (.crp) to start from; default: a new game's defaults");
  command.add_option("--dice", in.dice, help.dice);
  command.add_option("--rolls", in.rolls, "Rolls after which a session stops; 0: only the game's own stops")
      ->capture_default_str()
      ->check(CLI::NonNegativeNumber);
  command.add_option("--sessions", in.sessions, help.sessions)
      ->capture_default_str()
      ->check(CLI::PositiveNumber);
  command.add_option("--threads", in.threads, "Threads to play the sessions on; default: one per core")
      ->capture_default_str()
      ->check(CLI::PositiveNumber);
  command.add_option("--seed", in.seed, help.seed)->capture_default_str();
  command.add_option("--generator", in.generator,
                     "Dice generator: " + GeneratorNamesHelp() + "; default: the game's own");
  command
      .add_option("--set", in.settings,
                  "NAME=VALUE: change a setting by its engine name, e.g. TableMinimum=5 (repeatable)")
      ->allow_extra_args(false);
  auto* json = command.add_flag("--json", output.json, help.json);
  command.add_flag("--csv", output.csv, "Write one CSV row per session")->excludes(json);
  command.add_flag("--quiet", output.quiet, "No progress line on stderr");
}

}  // namespace rs::cli
