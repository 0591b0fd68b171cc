/*
 * Lists an auto-bet program's lines or writes the program out in another file form. Both
 * subcommands read their input through Load, which needs a session although nothing is played.
 * Convert picks the form to write from the output's extension alone, and each of the two writers
 * first looks for a line its form cannot hold, so a refused program never reaches the output file.
 * Every path ends in an exit status, which the callbacks store for the caller.
 */
#include "bets_command.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "automation/auto_bet_file.h"
#include "automation/lines.h"
#include "automation/strategy_text.h"
#include "error_line.h"
#include "exit_codes.h"
#include "platform/headless_frontend.h"
#include "platform/records.h"
#include "session.h"

namespace rs::cli {
namespace {

namespace fs = std::filesystem;

// The text field of an auto-bet file record; a longer text would be cut on saving.
constexpr std::size_t kAutoBetTextField = 80;

struct BetsOptions {
  std::string file;
  std::string in;
  std::string out;
};

// Returns the status as well as printing, so that a caller can report and leave in one statement.
int Refuse(const std::string& message) {
  PrintError("bets", message);
  return kExitFileRefused;
}

// Writes `status` only on failure, so callers set it to kExitDone beforehand and return it when no
// program comes back.
std::optional<AutoBet> Load(Session& s, const fs::path& path, int& status) {
  std::string refusal;
  std::error_code ec;
  std::optional<AutoBet> program = LoadStrategyFile(s, path, refusal, ec);
  // A refusal text is printed as it stands; when it is empty the failure is the system's, and the
  // path is put before its message.
  if (!program) status = Refuse(refusal.empty() ? path.string() + ": " + ec.message() : refusal);
  return program;
}

// The lines numbered as the window's line-number labels number them, each display text after the
// width of the numbers.
int List(const BetsOptions& o) {
  HeadlessFrontend fe;
  Session s(fe);
  int status = kExitDone;
  const std::optional<AutoBet> program = Load(s, o.file, status);
  if (!program) return status;
  for (std::size_t i = 0; i < program->lines.size(); ++i)
    std::printf("%-4zu%s\n", i + 1, program->lines[i].display.c_str());
  return kExitDone;
}

// A line whose text the auto-bet file would cut, or 0.
int32_t FirstTextTooLong(const AutoBet& program) {
  // Lines count from 1, which leaves 0 free to mean that every text fits. A text of exactly 80
  // characters passes, one of 81 does not.
  for (std::size_t i = 0; i < program.lines.size(); ++i)
    if (program.lines[i].text.size() > kAutoBetTextField) return static_cast<int32_t>(i + 1);
  return 0;
}

int WriteAutoBetFile(const AutoBet& program, const BetsOptions& o) {
  if (const int32_t line = FirstTextTooLong(program)) {
    return Refuse(o.in + ", line " + std::to_string(line) + ": the text is longer than the " +
                  std::to_string(kAutoBetTextField) + " characters an auto-bet file keeps");
  }
  std::error_code ec;
  if (!SaveAutoBetFile(program, o.out, false, ec)) return Refuse(o.out + ": " + ec.message());
  return kExitDone;
}

int WriteTextFile(const AutoBet& program, const BetsOptions& o) {
  // The number counts from 1 and 0 means none, hence the step back by one when the line is looked
  // up for the message.
  if (const int32_t line = FirstLineTextCannotCarry(program)) {
    return Refuse(
        o.in + ", line " + std::to_string(line) +
        ": the line holds values its display text does not show, so strategy text would change it: " +
        program.lines[static_cast<std::size_t>(line - 1)].display);
  }
  const std::string text = WriteStrategyText(program);
  std::error_code ec;
  // The span only views the bytes of `text`, which therefore has to stay alive through the call.
  if (!ReplaceFile(o.out, std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()), ec))
    return Refuse(o.out + ": " + ec.message());
  return kExitDone;
}

// The input's extension is not looked at here, so a program can also be written in the form it
// came in.
int Convert(const BetsOptions& o) {
  std::string extension = fs::path(o.out).extension().string();
  // Lower-cased so that ".LOG" is refused like ".log". The character goes in as unsigned because
  // tolower is undefined for negative values other than EOF.
  std::transform(extension.begin(), extension.end(), extension.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  // Decided from the name alone, before the input is read, and reported as wrong usage and not as
  // a refused file.
  if (extension == ".log") {
    PrintError("bets convert", "the older \".log\" layout is read, never written: " + o.out);
    return kExitUsage;
  }
  HeadlessFrontend fe;
  Session s(fe);
  int status = kExitDone;
  const std::optional<AutoBet> program = Load(s, o.in, status);
  if (!program) return status;
  return IsAutoBetFilePath(o.out) ? WriteAutoBetFile(*program, o) : WriteTextFile(*program, o);
}

}  // namespace

void AddBetsCommand(CLI::App& app, int& exitStatus) {
  auto options = std::make_shared<BetsOptions>();
  CLI::App* bets = app.add_subcommand("bets", "Show auto-bet programs and convert them between file forms");
  // Exactly one of list and convert must be given, so the two can share one set of options.
  bets->require_subcommand(1);
  CLI::App* list =
      bets->add_subcommand("list", "Print a program's lines, numbered, as the Auto-Bet window lists them");
  list->add_option("FILE", options->file, "A .bet/.log auto-bet file or a strategy text file")->required();
  list->callback([options, &exitStatus] { exitStatus = List(*options); });
  CLI::App* convert = bets->add_subcommand(
      "convert", "Convert a program by the file extensions: .bet/.log to strategy text, or text to .bet");
  convert->add_option("IN", options->in, "The program: a .bet/.log auto-bet file or a strategy text file")
      ->required();
  convert->add_option("OUT", options->out, "The file to write: .bet for an auto-bet file, else strategy text")
      ->required();
  convert->callback([options, &exitStatus] { exitStatus = Convert(*options); });
}

}  // namespace rs::cli
