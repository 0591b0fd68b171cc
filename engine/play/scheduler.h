// The game scheduler: a list of games played unattended one after the other, each in Hyper-Drive
// from its game file with its auto-bet program, for its roll count, and a row of results for each.
// The desktop's scheduler window and `ravelstone-sim schedule` run the same lines through here.
//
// A line is started only when everything it names was read: a missing or refused game, auto-bet
// or dice roll file, a beginning bankroll beyond the bank limit, or a program that would ask the
// player during play, is reported in the line's row and leaves the game exactly as it was. A line
// that names a save file saves its game once it has played; a save that fails keeps the old file
// and is reported in the row.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rs {

struct Session;

// The cell texts that name no file or amount.
inline constexpr std::string_view kUseCurrentConfiguration = "Use current configuration";
inline constexpr std::string_view kNoAutoBets = "None";
inline constexpr std::string_view kNoSave = "None";
inline constexpr std::string_view kCarryForward = "Carry forward from last game";
// A schedule longer than this is refused rather than read.
inline constexpr size_t kMaxScheduleLines = 10000;

// Where a line's bankroll comes from.
enum class BankrollCell {
  Current,       // the game's bankroll, as the game has it
  Amount,        // a new game with the line's whole-dollar amount
  CarryForward,  // a new game with the bankroll the line before ended with (the first line: the game's)
};

struct ScheduleLine {
  std::string game = std::string(kUseCurrentConfiguration);  // a game file (.crp)
  std::string autoBet = std::string(kNoAutoBets);            // a .bet/.log file or strategy text
  int32_t rolls = 0;                           // the roll count that ends the run; 0: the game's own stops
  std::optional<int64_t> seed = std::nullopt;  // the generator seeded with it first; none: as the game has it
  std::string save = std::string(kNoSave);     // a game file (.crp) written after the run
  std::string diceRoll = std::string(kUseCurrentConfiguration);  // a dice roll file (.rol) played back
  BankrollCell bankroll = BankrollCell::Current;
  int32_t bankrollAmount = 0;  // for BankrollCell::Amount
};

// "use current configuration", "none" and "carry forward from last game" in any case and with
// blanks around them.
bool IsCurrentConfiguration(std::string_view cell);
bool IsNoAutoBets(std::string_view cell);
bool IsNoSave(std::string_view cell);
bool IsCarryForward(std::string_view cell);
// The Bankroll cell as the window and the reports show it: the amount, or the words of its choice.
std::string BankrollCellText(const ScheduleLine& line);

// --- The schedule file ---
//
// One line per game: game, auto-bets, rolls and then, each optional, the seed, the save file, the
// dice roll file and the bankroll, separated by commas or tabs; a field may be quoted ("a, b.crp", "" for a
// quote). Blank lines and lines starting with "#" are skipped, and so is a first line whose first field is
// "game" (a CSV header). Relative paths are taken from the schedule file's folder.

struct ScheduleFileError {
  size_t line = 0;  // 1-based; 0 for the file as a whole
  std::string message;
};

std::optional<std::vector<ScheduleLine>> ParseSchedule(std::string_view text,
                                                       const std::filesystem::path& folder,
                                                       ScheduleFileError& error);
std::optional<std::vector<ScheduleLine>> ReadScheduleFile(const std::filesystem::path& path,
                                                          ScheduleFileError& error);
// One line's cells, in the file's order (game, auto-bets, rolls, seed, save, dice roll, bankroll;
// the later ones may be missing or empty); false with the reason when a cell does not read.
bool ReadScheduleCells(const std::vector<std::string>& cells, const std::filesystem::path& folder,
                       ScheduleLine& line, std::string& error);
// "<path>, line N: <message>".
std::string ScheduleErrorText(const std::filesystem::path& path, const ScheduleFileError& error);

// --- Running a line ---

enum class LineProblem {
  None,
  GameMissing,
  GameRefused,
  AutoBetMissing,
  AutoBetRefused,
  DiceRollMissing,
  DiceRollRefused,
  BankrollRefused,  // beyond the bank limit of the line's game
  NothingToCarry,   // carries forward from a line that did not play
  AsksQuestions,
};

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
  bool saved = false;       // the line's save file was written
  std::string saveProblem;  // why it was not, for display; empty when saved or none was named
};

// Loads the line's game, bankroll, program and dice into the session and sets its roll count and
// seed; the session is unchanged when the line cannot start. A program given by the line is
// switched on; "None" takes the program away. A dice roll file is played back from its first roll.
// `before` is the row of the line before this one, which a line carrying its bankroll forward
// starts from; none for the first line.
ScheduleResult PrepareScheduledLine(Session& s, const ScheduleLine& line,
                                    const ScheduleResult* before = nullptr);

// Prepares the line, plays it in Hyper-Drive to its stop and saves its game when it names a save
// file; a dice roll file of the line's own is in use for its run only, so the game keeps (and
// saves) the dice it had. Clearing KeepRolling stops the line after the roll in progress. Fast play that
// cannot start (no bankroll, the bank limit) ends at once, and its stop is the row's.
ScheduleResult RunScheduledLine(Session& s, const ScheduleLine& line, const ScheduleResult* before = nullptr);

// The lines that must play one after the other, each group in the schedule's order: a line that
// carries its bankroll forward follows the line before it, and a line that saves a file follows
// and precedes every line that reads or saves the same file. Groups may play beside each other.
std::vector<std::vector<size_t>> ScheduleGroups(const std::vector<ScheduleLine>& lines);

// The figures of the line in play, for the live row.
ScheduleResult LiveScheduleResult(const Session& s);

// --- The results grid, as the window and the simulator show it ---

std::vector<std::string> ScheduleResultHeadings();
std::vector<std::string> ScheduleResultCells(const ScheduleResult& result);
// The stop message or the problem on one line (its line breaks written as blanks), and a save that
// failed.
std::string ScheduleOutcomeText(const ScheduleResult& result);
std::string OnOneLine(std::string text);

}  // namespace rs
