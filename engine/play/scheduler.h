// The game scheduler: a list of games played unattended one after the other, each in Hyper-Drive
// from its game file with its auto-bet program, for its roll count, and a row of results for each.
// The desktop's scheduler window and `ravelstone-sim schedule` run the same lines through here.
//
// A line is started only when everything it names was read: a missing or refused game or
// auto-bet file, or a program that would ask the player during play, is reported in the line's
// row and leaves the game exactly as it was.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rs {

struct Session;

// The cell texts that name no file.
inline constexpr std::string_view kUseCurrentConfiguration = "Use current configuration";
inline constexpr std::string_view kNoAutoBets = "None";
// A schedule longer than this is refused rather than read.
inline constexpr size_t kMaxScheduleLines = 10000;

struct ScheduleLine {
  std::string game = std::string(kUseCurrentConfiguration);  // a game file (.crp)
  std::string autoBet = std::string(kNoAutoBets);            // a .bet/.log file or strategy text
  int32_t rolls = 0;            // the roll count that ends the run; 0: the game's own stops
  std::optional<int64_t> seed;  // the generator seeded with it first; none: as the game has it
};

// "use current configuration" and "none" in any case and with blanks around them.
bool IsCurrentConfiguration(std::string_view cell);
bool IsNoAutoBets(std::string_view cell);

// --- The schedule file ---
//
// One line per game: game, auto-bets, rolls and an optional seed, separated by commas or tabs; a
// field may be quoted ("a, b.crp", "" for a quote). Blank lines and lines starting with "#" are
// skipped, and so is a first line whose first field is "game" (a CSV header). Relative paths are
// taken from the schedule file's folder.

struct ScheduleFileError {
  size_t line = 0;  // 1-based; 0 for the file as a whole
  std::string message;
};

std::optional<std::vector<ScheduleLine>> ParseSchedule(std::string_view text,
                                                       const std::filesystem::path& folder,
                                                       ScheduleFileError& error);
std::optional<std::vector<ScheduleLine>> ReadScheduleFile(const std::filesystem::path& path,
                                                          ScheduleFileError& error);
// One line's cells, in the file's order (game, auto-bets, rolls, seed; the later ones may be
// missing or empty); false with the reason when a cell does not read.
bool ReadScheduleCells(const std::vector<std::string>& cells, const std::filesystem::path& folder,
                       ScheduleLine& line, std::string& error);
// "<path>, line N: <message>".
std::string ScheduleErrorText(const std::filesystem::path& path, const ScheduleFileError& error);

// --- Running a line ---

enum class LineProblem { None, GameMissing, GameRefused, AutoBetMissing, AutoBetRefused, AsksQuestions };

struct ScheduleResult {
  LineProblem problem = LineProblem::None;
  std::string problemText;  // why the line did not start, for display
  int32_t rolls = 0;        // of the game, as the live figures count them
  double hours = 0;
  int32_t bankrollStart = 0;
  int32_t bankrollEnd = 0;
  double bankrollHigh = 0;
  double bankrollLow = 0;
  std::string stopMessage;  // why fast play stopped, exactly as the engine wrote it
};

// Loads the line's game and program into the session and sets its roll count and seed; the
// session is unchanged when the line cannot start. A program given by the line is switched on;
// "None" takes the program away.
ScheduleResult PrepareScheduledLine(Session& s, const ScheduleLine& line);

// Prepares the line and plays it in Hyper-Drive to its stop; clearing KeepRolling stops it after
// the roll in progress. Fast play that cannot start (no bankroll, the bank limit) ends at once, and
// its stop is the row's.
ScheduleResult RunScheduledLine(Session& s, const ScheduleLine& line);

// The figures of the line in play, for the live row.
ScheduleResult LiveScheduleResult(const Session& s);

// --- The results grid, as the window and the simulator show it ---

std::vector<std::string> ScheduleResultHeadings();
std::vector<std::string> ScheduleResultCells(const ScheduleResult& result);
// The stop message or the problem on one line (its line breaks written as blanks).
std::string ScheduleOutcomeText(const ScheduleResult& result);
std::string OnOneLine(std::string text);

}  // namespace rs
