#include "play/scheduler.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <map>
#include <set>
#include <system_error>
#include <utility>

#include "automation/auto_play_options.h"
#include "automation/evaluate.h"
#include "automation/strategy_text.h"
#include "dice/dice_roll_file.h"
#include "dice/generators.h"
#include "game/game_file.h"
#include "game/new_game.h"
#include "platform/headless_frontend.h"
#include "platform/names.h"
#include "platform/number_format.h"
#include "platform/records.h"
#include "play/hyper_drive.h"
#include "session.h"
#include "table/catalogue_setup.h"
#include "table/message.h"

namespace rs {
namespace fs = std::filesystem;

namespace {

constexpr size_t kMaxScheduleBytes = 4 << 20;
constexpr size_t kScheduleFields = 7;
// The largest bank limit a game may have; the line's own game is checked when the line starts.
constexpr int32_t kMaxBankrollCell = 9999999;

// The fields of one line: commas or tabs between them, quotes around a field that holds either.
std::vector<std::string> SplitFields(std::string_view line) {
  std::vector<std::string> fields(1);
  bool quoted = false;
  for (size_t k = 0; k < line.size(); ++k) {
    const char c = line[k];
    if (quoted) {
      if (c != '"') {
        fields.back() += c;
      } else if (k + 1 < line.size() && line[k + 1] == '"') {
        fields.back() += '"';
        ++k;
      } else {
        quoted = false;
      }
    } else if (c == '"') {
      quoted = true;
    } else if (c == ',' || c == '\t') {
      fields.emplace_back();
    } else {
      fields.back() += c;
    }
  }
  for (std::string& field : fields)
    field = std::string(TrimBlanks(field));
  return fields;
}

std::optional<int64_t> WholeNumber(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string FileCell(const std::string& cell, const fs::path& folder, bool (*special)(std::string_view)) {
  if (special(cell) || IsCurrentConfiguration(cell)) return cell;
  const fs::path path(cell);
  return path.is_absolute() || folder.empty() ? cell : (folder / path).lexically_normal().string();
}

}  // namespace

namespace {

bool IsDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool ReadBankrollCell(const std::string& cell, ScheduleLine& line, std::string& error) {
  if (cell.empty() || IsCurrentConfiguration(cell)) {
    line.bankroll = BankrollCell::Current;
  } else if (IsCarryForward(cell)) {
    line.bankroll = BankrollCell::CarryForward;
  } else if (const std::optional<int64_t> amount = WholeNumber(cell);
             IsDigits(cell) && amount && *amount <= kMaxBankrollCell) {
    line.bankroll = BankrollCell::Amount;
    line.bankrollAmount = static_cast<int32_t>(*amount);
  } else {
    error = "the bankroll \"" + cell + "\" is not a whole-dollar amount 0..9999999, \"" +
            std::string(kUseCurrentConfiguration) + "\" or \"" + std::string(kCarryForward) + "\"";
    return false;
  }
  return true;
}

}  // namespace

bool ReadScheduleCells(const std::vector<std::string>& fields, const fs::path& folder, ScheduleLine& line,
                       std::string& error) {
  if (fields.size() > kScheduleFields) {
    error = "expected game, auto-bets, rolls, seed, save, dice roll and bankroll; found " +
            std::to_string(fields.size()) + " fields";
    return false;
  }
  if (fields[0].empty()) {
    error = "the game is missing (a game file or \"" + std::string(kUseCurrentConfiguration) + "\")";
    return false;
  }
  line.game = FileCell(fields[0], folder, IsCurrentConfiguration);
  if (fields.size() > 1 && !fields[1].empty()) line.autoBet = FileCell(fields[1], folder, IsNoAutoBets);
  if (fields.size() > 2 && !fields[2].empty()) {
    const std::optional<int64_t> rolls = WholeNumber(fields[2]);
    if (!rolls || *rolls < 0 || *rolls > 9999999) {
      error = "the roll count \"" + fields[2] + "\" is not a whole number 0..9999999";
      return false;
    }
    line.rolls = static_cast<int32_t>(*rolls);
  }
  if (fields.size() > 3 && !fields[3].empty()) {
    line.seed = WholeNumber(fields[3]);
    if (!line.seed) {
      error = "the seed \"" + fields[3] + "\" is not a whole number";
      return false;
    }
  }
  if (fields.size() > 4 && !fields[4].empty()) line.save = FileCell(fields[4], folder, IsNoSave);
  if (fields.size() > 5 && !fields[5].empty())
    line.diceRoll = FileCell(fields[5], folder, IsCurrentConfiguration);
  return fields.size() <= 6 || ReadBankrollCell(fields[6], line, error);
}

namespace {

ScheduleResult Problem(LineProblem problem, std::string text) {
  ScheduleResult result;
  result.problem = problem;
  result.problemText = std::move(text);
  return result;
}

std::string Money(double value) {
  return FormatNumber(value, kMoneyWholeFormat);
}

bool IsReadableFile(const fs::path& path) {
  std::error_code ec;
  return fs::is_regular_file(path, ec);
}

// The game named by the cell over the trial session; a problem, or none.
std::optional<ScheduleResult> LoadLineGame(Session& trial, const std::string& cell) {
  if (IsCurrentConfiguration(cell)) return std::nullopt;
  const fs::path path(cell);
  if (!IsReadableFile(path)) return Problem(LineProblem::GameMissing, "No game file " + cell + " was found.");
  std::error_code ec;
  const int32_t result = LoadGame(trial, path, ec);
  if (result == kGameLoaded) return std::nullopt;
  // A file read only in part (-1) is as much a failure as one refused.
  if (result == kGameReadFailed) return Problem(LineProblem::GameRefused, cell + ": " + ec.message());
  return Problem(LineProblem::GameRefused, cell +
                                               " is either from an older version, has been corrupted, or is "
                                               "not a true Ravelstone game file.");
}

// The Auto-Bet window and a saved game name the program's file; a strategy text is in no auto-bet
// file, so its program counts as unsaved.
void NoteProgramFile(Session& trial, const fs::path& file, bool unsaved) {
  trial.autoBetEditor.CurrentAutoBetFile = file;
  trial.autoBetEditor.AutoBetsUnsaved = unsaved;
  trial.autoBetEditor.AutoBetsChanged = true;
}

std::optional<ScheduleResult> LoadLineProgram(Session& trial, const std::string& cell) {
  if (IsCurrentConfiguration(cell)) return std::nullopt;
  if (IsNoAutoBets(cell)) {
    trial.autoBet = AutoBet{};
    AutoBetProgramChanged(trial);
    NoteProgramFile(trial, {}, false);
    trial.run.AutoBetActive = false;
    return std::nullopt;
  }
  const fs::path path(cell);
  if (!IsReadableFile(path))
    return Problem(LineProblem::AutoBetMissing, "No auto-bet file " + cell + " was found.");
  std::string refusal;
  std::error_code ec;
  std::optional<AutoBet> program = LoadStrategyFile(trial, path, refusal, ec);
  if (!program) {
    std::replace(refusal.begin(), refusal.end(), '\n', ' ');
    return Problem(LineProblem::AutoBetRefused, refusal.empty() ? cell + ": " + ec.message() : refusal);
  }
  trial.autoBet = std::move(*program);
  AutoBetProgramChanged(trial);
  const bool autoBetFile = IsAutoBetFilePath(path);
  NoteProgramFile(trial, autoBetFile ? fs::absolute(path, ec) : fs::path(), !autoBetFile);
  trial.run.AutoBetActive = true;
  return std::nullopt;
}

// A set bankroll, or one carried forward, begins a new game of the line's settings with it.
std::optional<ScheduleResult> SetLineBankroll(Session& trial, const ScheduleLine& line,
                                              const ScheduleResult* before) {
  switch (line.bankroll) {
    case BankrollCell::Current:
      return std::nullopt;
    case BankrollCell::Amount:
      if (line.bankrollAmount > trial.table.BankLimit)
        return Problem(LineProblem::BankrollRefused,
                       "The beginning bankroll of $" + Money(line.bankrollAmount) +
                           " is beyond the bank limit of $" + Money(trial.table.BankLimit) + ".");
      NewGameWithBankroll(trial, line.bankrollAmount);
      return std::nullopt;
    case BankrollCell::CarryForward:
      if (before && before->problem != LineProblem::None)
        return Problem(LineProblem::NothingToCarry,
                       "The line before did not play, so it left no bankroll to carry forward.");
      NewGameWithBankroll(trial, before ? before->bankrollEnd : Bankroll(trial.table));
      return std::nullopt;
  }
  return std::nullopt;
}

// The dice roll file named by the cell, played back from its first roll. A file of the older
// layout is refused rather than converted: an unattended schedule rewrites none of the player's
// files.
std::optional<ScheduleResult> LoadLineDice(Session& trial, HeadlessFrontend& unattended,
                                           const std::string& cell) {
  if (IsCurrentConfiguration(cell)) return std::nullopt;
  const fs::path path(cell);
  if (!IsReadableFile(path))
    return Problem(LineProblem::DiceRollMissing, "No dice roll file " + cell + " was found.");
  const size_t asked = unattended.messages.size();
  unattended.Script(msg::kNoButton);
  if (StartPlayback(trial, path)) return std::nullopt;
  if (unattended.messages.size() > asked)
    return Problem(LineProblem::DiceRollRefused,
                   cell +
                       " is either from an earlier version, has been corrupted, or is not a true "
                       "Ravelstone dice roll file.");
  return Problem(LineProblem::DiceRollRefused, cell + " could not be opened as a dice roll file.");
}

// The figures the live row and the finished row show.
void ReadFigures(const Session& s, ScheduleResult& result) {
  result.rolls = s.stats.RollCount[0];
  result.hours = static_cast<double>(result.rolls) / std::max(s.stats.RollsPerHour, 1);
  result.bankrollEnd = Bankroll(s.table);
  result.bankrollHigh = s.stats.BankrollHigh;
  result.bankrollLow = s.stats.BankrollLow;
}

}  // namespace

bool IsCurrentConfiguration(std::string_view cell) {
  return SameName(TrimBlanks(cell), kUseCurrentConfiguration);
}

bool IsNoAutoBets(std::string_view cell) {
  return SameName(TrimBlanks(cell), kNoAutoBets);
}

bool IsNoSave(std::string_view cell) {
  return SameName(TrimBlanks(cell), kNoSave);
}

bool IsCarryForward(std::string_view cell) {
  return SameName(TrimBlanks(cell), kCarryForward);
}

std::string BankrollCellText(const ScheduleLine& line) {
  switch (line.bankroll) {
    case BankrollCell::Amount:
      return std::to_string(line.bankrollAmount);
    case BankrollCell::CarryForward:
      return std::string(kCarryForward);
    case BankrollCell::Current:
      break;
  }
  return std::string(kUseCurrentConfiguration);
}

std::optional<std::vector<ScheduleLine>> ParseSchedule(std::string_view text, const fs::path& folder,
                                                       ScheduleFileError& error) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::vector<ScheduleLine> lines;
  bool first = true;
  for (size_t number = 1; !text.empty(); ++number) {
    const size_t end = text.find('\n');
    std::string_view raw = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (raw.ends_with('\r')) raw.remove_suffix(1);
    const std::string_view trimmed = TrimBlanks(raw);
    if (trimmed.empty() || trimmed.front() == '#') continue;
    const std::vector<std::string> fields = SplitFields(trimmed);
    const bool header = first && SameName(fields[0], "game");
    first = false;
    if (header) continue;
    if (lines.size() == kMaxScheduleLines) {
      error = {number, "a schedule holds at most " + std::to_string(kMaxScheduleLines) + " games"};
      return std::nullopt;
    }
    ScheduleLine line;
    std::string why;
    if (!ReadScheduleCells(fields, folder, line, why)) {
      error = {number, why};
      return std::nullopt;
    }
    lines.push_back(std::move(line));
  }
  if (lines.empty()) {
    error = {0, "the schedule names no game"};
    return std::nullopt;
  }
  return lines;
}

std::optional<std::vector<ScheduleLine>> ReadScheduleFile(const fs::path& path, ScheduleFileError& error) {
  std::error_code ec;
  std::vector<uint8_t> bytes;
  if (!fs::is_regular_file(path, ec)) {
    error = {0, ec ? ec.message() : "not a regular file"};
    return std::nullopt;
  }
  if (!ReadWholeFile(path, kMaxScheduleBytes, bytes, ec)) {
    error = {0, ec.message()};
    return std::nullopt;
  }
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return ParseSchedule(text, path.parent_path(), error);
}

std::string ScheduleErrorText(const fs::path& path, const ScheduleFileError& error) {
  return path.string() + (error.line > 0 ? ", line " + std::to_string(error.line) : std::string()) + ": " +
         error.message;
}

namespace {

// Prepares the line; `gameDice` gets the recorder of the line's game when the line plays a dice
// roll file of its own instead.
ScheduleResult PrepareLine(Session& s, const ScheduleLine& line, const ScheduleResult* before,
                           std::optional<Recorder>& gameDice) {
  // Everything is tried on a copy, which becomes the game only when the whole line was read. The
  // loaders tell nobody: a refusal is the line's row, and an unattended schedule waits for no answer.
  Session trial = s;
  HeadlessFrontend unattended;
  trial.frontend = &unattended;
  if (std::optional<ScheduleResult> problem = LoadLineGame(trial, line.game)) return *problem;
  if (std::optional<ScheduleResult> problem = SetLineBankroll(trial, line, before)) return *problem;
  if (std::optional<ScheduleResult> problem = LoadLineProgram(trial, line.autoBet)) return *problem;
  if (!IsCurrentConfiguration(line.diceRoll)) gameDice = trial.recorder;
  if (std::optional<ScheduleResult> problem = LoadLineDice(trial, unattended, line.diceRoll)) return *problem;
  trial.frontend = s.frontend;
  const UnattendedBlock block = InteractiveAutoBets(trial);
  if (block != UnattendedBlock::None) return Problem(LineProblem::AsksQuestions, UnattendedBlockText(block));
  SetAutoPlayRollCount(trial, line.rolls);
  trial.autoPlay.AutoPlayRollsLeft = trial.autoPlay.AutoPlayRollCount;
  if (line.seed) {
    // ran2's running value is not part of a game; from a seed a line plays the same dice wherever
    // it runs, on the table's game or on a fresh one.
    trial.dice.Ran2State = 0;
    SeedGeneratorWith(trial, *line.seed);
  }
  s = std::move(trial);
  return {};
}

// A line's own dice roll file is in use for its run only; afterwards the game has its own dice
// again, so that "Use current configuration" on the next line means them. A file that has changed
// into another layout meanwhile is left closed rather than converted.
void RestoreGameDice(Session& s, const Recorder& own) {
  HeadlessFrontend unattended;
  Frontend* const shown = s.frontend;
  s.frontend = &unattended;
  unattended.Script(msg::kNoButton);
  CloseDiceRollFile(s);
  if (!own.CurrentDiceRollFile.empty() && OpenDiceRollFile(s, own.CurrentDiceRollFile)) {
    s.recorder.NextRollRecord = own.NextRollRecord;
    s.recorder.LastRollRecord = own.LastRollRecord;
    s.recorder.RollMark = own.RollMark;
    s.recorder.TopRow = own.TopRow;
    SetDiceFileMode(s, own.DiceFileMode);
  }
  s.frontend = shown;
}

// Through the game file writer, which replaces the old file only once the new one is whole.
void SaveLineGame(Session& s, const std::string& cell, ScheduleResult& result) {
  if (IsNoSave(cell) || IsCurrentConfiguration(cell)) return;
  std::error_code ec;
  result.saved = SaveGame(s, cell, ec);
  if (!result.saved) result.saveProblem = "The game was not saved to " + cell + ": " + ec.message() + ".";
}

}  // namespace

ScheduleResult PrepareScheduledLine(Session& s, const ScheduleLine& line, const ScheduleResult* before) {
  std::optional<Recorder> gameDice;
  return PrepareLine(s, line, before, gameDice);
}

ScheduleResult RunScheduledLine(Session& s, const ScheduleLine& line, const ScheduleResult* before) {
  std::optional<Recorder> gameDice;
  ScheduleResult result = PrepareLine(s, line, before, gameDice);
  if (result.problem != LineProblem::None) return result;
  // A program the line brought places its bets before the first roll, as a changed program does.
  if (!IsCurrentConfiguration(line.autoBet) && !IsNoAutoBets(line.autoBet)) RunInitializingAutoBet(s);
  result.bankrollStart = Bankroll(s.table);
  s.run.StopMessage.clear();
  s.run.ScheduleRunning = true;
  StartHyperDrive(s, HyperDriveSource::Scheduler);
  s.run.ScheduleRunning = false;
  result.stopMessage = s.run.LastStopMessage;
  s.run.StopMessage.clear();  // told in the row, not again by the table
  ReadFigures(s, result);
  // Before the save, so that the saved game plays on with its own dice, not from the end of the line's.
  if (gameDice) RestoreGameDice(s, *gameDice);
  SaveLineGame(s, line.save, result);
  return result;
}

namespace {

// The file a cell names, as the file system resolves it, so that two spellings of one file meet.
std::optional<fs::path> NamedFile(const std::string& cell) {
  if (cell.empty() || IsCurrentConfiguration(cell) || IsNoSave(cell)) return std::nullopt;
  std::error_code ec;
  const fs::path resolved = fs::weakly_canonical(fs::path(cell), ec);
  return ec ? fs::absolute(fs::path(cell), ec).lexically_normal() : resolved;
}

size_t GroupRoot(std::vector<size_t>& parent, size_t k) {
  while (parent[k] != k)
    k = parent[k] = parent[parent[k]];
  return k;
}

}  // namespace

std::vector<std::vector<size_t>> ScheduleGroups(const std::vector<ScheduleLine>& lines) {
  std::vector<size_t> parent(lines.size());
  for (size_t k = 0; k < lines.size(); ++k)
    parent[k] = k;
  const auto join = [&](size_t a, size_t b) { parent[GroupRoot(parent, a)] = GroupRoot(parent, b); };
  for (size_t k = 1; k < lines.size(); ++k)
    if (lines[k].bankroll == BankrollCell::CarryForward) join(k, k - 1);
  // Every line that saves a file or reads it as its game, by the file; a file some line saves ties
  // them all together.
  std::map<fs::path, std::vector<size_t>> users;
  std::set<fs::path> savedFiles;
  for (size_t k = 0; k < lines.size(); ++k) {
    if (const std::optional<fs::path> saved = NamedFile(lines[k].save)) {
      users[*saved].push_back(k);
      savedFiles.insert(*saved);
    }
    if (const std::optional<fs::path> game = NamedFile(lines[k].game)) users[*game].push_back(k);
  }
  for (const fs::path& file : savedFiles) {
    const std::vector<size_t>& touching = users[file];
    for (size_t k : touching)
      join(k, touching.front());
  }
  std::vector<std::vector<size_t>> groups;
  std::vector<size_t> groupOfRoot(lines.size(), SIZE_MAX);
  for (size_t k = 0; k < lines.size(); ++k) {
    size_t& group = groupOfRoot[GroupRoot(parent, k)];
    if (group == SIZE_MAX) {
      group = groups.size();
      groups.emplace_back();
    }
    groups[group].push_back(k);
  }
  return groups;
}

ScheduleResult LiveScheduleResult(const Session& s) {
  ScheduleResult result;
  ReadFigures(s, result);
  return result;
}

std::vector<std::string> ScheduleResultHeadings() {
  return {"Highest", "Bankroll", "Lowest", "Rolls", "Hours", "Stopped"};
}

std::vector<std::string> ScheduleResultCells(const ScheduleResult& r) {
  if (r.problem != LineProblem::None) return {"", "", "", "", "", ScheduleOutcomeText(r)};
  return {Money(r.bankrollHigh),
          Money(r.bankrollEnd),
          Money(r.bankrollLow),
          FormatNumber(r.rolls, kMoneyWholeFormat),
          FormatNumber(r.hours, "#,#.##;-#,#;0"),
          ScheduleOutcomeText(r)};
}

std::string OnOneLine(std::string text) {
  std::replace(text.begin(), text.end(), '\r', ' ');
  std::replace(text.begin(), text.end(), '\n', ' ');
  return text;
}

std::string ScheduleOutcomeText(const ScheduleResult& r) {
  if (r.problem != LineProblem::None) return OnOneLine(r.problemText);
  const std::string stop = OnOneLine(r.stopMessage);
  if (r.saveProblem.empty()) return stop;
  return stop.empty() ? r.saveProblem : stop + " " + r.saveProblem;
}

}  // namespace rs
