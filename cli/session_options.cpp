#include "session_options.h"

#include "config/setting_names.h"

namespace rs::cli {
namespace {

constexpr int32_t kLargestBankroll = 9999999;  // the largest beginning bankroll the setting takes

}  // namespace

void AddSessionOptions(CLI::App& command, RunInputs& in, OutputChoice& output,
                       const SessionOptionHelp& help) {
  auto* game =
      command.add_option("--game", in.game, "Game file (.crp) to start from; default: a new game's defaults");
  command
      .add_option("--bankroll", in.bankroll,
                  "Start a new game with this bankroll and negative bankrolls not allowed, so a session "
                  "that runs out of money is ruined (the same as --set BeginningBankroll=N --set "
                  "AllowNegativeBankroll=0)")
      ->check(CLI::Range(1, kLargestBankroll))
      ->excludes(game);
  command.add_option("--dice", in.dice, help.dice);
  command
      .add_option("--rolls", in.rolls,
                  "Rolls after which a session stops; 0: only the game's own stops; default: 10000, or the "
                  "length of the --dice file")
      ->check(CLI::NonNegativeNumber)
      ->each([&in](const std::string&) { in.rollsGiven = true; });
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
