/*
 * Declares the command-line options that two commands share and checks their values. The parser
 * writes straight into the caller's structures, which must therefore outlive the parse. Number
 * ranges are checked as each option is read, while the check on seeds needs two options together
 * and is a separate call for afterwards.
 */
#include "session_options.h"

#include <charconv>
#include <limits>

#include "config/setting_names.h"
#include "platform/number_format.h"
#include "platform/shown_text.h"
#include "report_figures.h"

namespace rs::cli {
namespace {

constexpr int32_t kLargestBankroll = 9999999;  // the largest beginning bankroll the setting takes

}  // namespace

namespace {

constexpr int64_t kLeastSeed = std::numeric_limits<int64_t>::min();
constexpr int64_t kMostSeed = std::numeric_limits<int64_t>::max();

// The full 64-bit range is described in words, because Count is given a double, which cannot hold
// the largest 64-bit value exactly.
std::string RangeText(int64_t least, int64_t most) {
  if (least == kLeastSeed && most == kMostSeed) return "a whole number of at most 64 bits";
  return "a whole number from " + Count(static_cast<double>(least)) + " to " +
         Count(static_cast<double>(most));
}

}  // namespace

// An empty string from the check accepts the value; any other text is the error shown.
CLI::Validator WholeNumber(int64_t least, int64_t most) {
  return CLI::Validator(
      [least, most](std::string& text) -> std::string {
        int64_t value = 0;
        const char* end = text.data() + text.size();
        const auto [stop, ec] = std::from_chars(text.data(), end, value);
        // The parse must use up the whole text: 12.5 stops at the point and 1e5 at the e, so both
        // are refused, as is an empty text. A number beyond 64 bits sets `ec`.
        if (ec == std::errc() && stop == end && value >= least && value <= most) return {};
        return "expected " + RangeText(least, most) + ", got \"" + Shortened(text) + "\"";
      },
      "");
}

void AddSessionOptions(CLI::App& command, RunInputs& in, OutputChoice& output,
                       const SessionOptionHelp& help) {
  auto* game =
      command.add_option("--game", in.game, "Game file (.crp) to start from; default: a new game's defaults");
  command
      .add_option("--bankroll", in.bankroll,
                  "Start a new game with this bankroll and negative bankrolls not allowed, so a session "
                  "that runs out of money is ruined (the same as --set BeginningBankroll=N --set "
                  "AllowNegativeBankroll=0)")
      ->check(WholeNumber(1, kLargestBankroll))
      ->excludes(game);
  command.add_option("--dice", in.dice, help.dice);
  // The `each` callback runs only when the option is given, so 10000 typed by the user can be told
  // from the default of 10000.
  command
      .add_option("--rolls", in.rolls,
                  "Rolls after which a session stops, at most the bank limit; 0: only the game's own stops; "
                  "default: 10000, or the length of the --dice file")
      ->check(WholeNumber(0, std::numeric_limits<int32_t>::max()))
      ->each([&in](const std::string&) { in.rollsGiven = true; });
  command.add_option("--sessions", in.sessions, help.sessions + " (at most " + Count(help.maxSessions) + ")")
      ->capture_default_str()
      ->check(WholeNumber(1, help.maxSessions));
  command
      .add_option("--threads", in.threads,
                  "Threads to play the sessions on (at most " + std::to_string(kMaxThreads) +
                      "); default: one per core")
      ->capture_default_str()
      ->check(WholeNumber(1, kMaxThreads));
  command.add_option("--seed", in.seed, help.seed)
      ->capture_default_str()
      ->check(WholeNumber(kLeastSeed, kMostSeed));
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

std::string SeedsProblem(const RunInputs& in) {
  // The sum is rearranged so that it cannot overflow: sessions - 1 is taken from the maximum
  // instead of being added to the seed. With a seed one below the maximum, 2 sessions pass and 3
  // are refused. It relies on at least one session.
  if (in.seed <= kMostSeed - (in.sessions - 1)) return {};
  return "--seed " + std::to_string(in.seed) + " leaves no room for " + Count(in.sessions) +
         " sessions: the last seed would pass " + std::to_string(kMostSeed);
}

}  // namespace rs::cli
