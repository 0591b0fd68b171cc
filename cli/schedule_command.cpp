/*
 * Plays the lines of a schedule, each on a session of its own, and reports the results as text,
 * CSV or JSON. The subcommand's callback hands the parsed options to one function that reads the
 * schedule, makes a scratch folder, plays the lines, prints the report and picks the exit status.
 * Worker threads take whole groups of lines from a shared counter and store each outcome at the
 * line's own index, so the order of the rows does not depend on timing. A shared progress record
 * carries roll counts out of the sessions and the stop request into them.
 */
#include "schedule_command.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "exit_codes.h"
#include "game/new_game.h"
#include "interrupt.h"
#include "platform/headless_frontend.h"
#include "play/scheduler.h"
#include "progress.h"
#include "scratch_folder.h"
#include "session.h"
#include "session_runner.h"

namespace rs::cli {
namespace fs = std::filesystem;

namespace {

// Filled by the option parser through references to these fields, so the object must live until
// the subcommand's callback has run.
struct ScheduleOptions {
  fs::path file;
  int64_t seed = 1;
  // 0 stands for one thread per core. The option itself takes positive numbers only, so 0 comes
  // from this default.
  int32_t threads = 0;
  bool json = false;
  bool csv = false;
  bool quiet = false;
};

// One row of the report. A line that was not played keeps a default result, so the reports look at
// `played` before they take its problem text.
struct LineOutcome {
  ScheduleLine line;  // as played: the seed it was given filled in
  ScheduleResult result;
  bool played = false;  // false when a stop request came before the line started
};

// Progress is published in batches, as the run command does.
constexpr int32_t kProgressBatch = 256;

// One line on a fresh game of its own in a private data folder: a line naming no game starts
// from a new game's defaults.
ScheduleResult PlayLine(const ScheduleLine& line, const ScheduleResult* before, const fs::path& folder,
                        RunProgress& progress) {
  HeadlessFrontend fe;
  Session s(fe);
  // Each line has a folder of its own, so sessions playing at the same time do not share one.
  s.folders.data = folder;
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (IsCurrentConfiguration(line.game)) NewGame(s);
  int32_t published = 0;
  int32_t pumps = 0;
  // A stop request reaches a line that is already playing through this hook, which clears the
  // run's two flags. It captures the session and both counters by reference, so it is taken off
  // again before they go out of scope.
  fe.whileProcessingEvents = [&] {
    if (progress.stopRequested.load(std::memory_order_relaxed)) {
      s.run.KeepRolling = false;
      s.run.AutoBetRunning = false;
    }
    // Calls 1 to 255 of a batch return here and the 256th publishes, so the threads seldom contend
    // for the shared counter.
    if (++pumps < kProgressBatch) return;
    pumps = 0;
    progress.rolls.fetch_add(s.stats.RollCount[0] - published, std::memory_order_relaxed);
    published = s.stats.RollCount[0];
  };
  ScheduleResult result = RunScheduledLine(s, line, before);
  fe.whileProcessingEvents = nullptr;
  // Publishes the rolls since the last full batch: with 1000 published and the count at 1100, this
  // adds 100. Without it a line shorter than one batch would add nothing.
  progress.rolls.fetch_add(s.stats.RollCount[0] - published, std::memory_order_relaxed);
  progress.sessionsFinished.fetch_add(1, std::memory_order_relaxed);
  fs::remove_all(folder, ec);
  return result;
}

// Lines that do not depend on each other share the cores; a group of lines that must play in order
// (a bankroll carried forward, a file one of them saves) plays on one. The rows keep the schedule's
// order.
std::vector<LineOutcome> PlayLines(std::vector<ScheduleLine> lines, const ScheduleOptions& options,
                                   const fs::path& scratch, RunProgress& progress) {
  // Sized once and not resized while the workers run: they write to different elements without a
  // lock, and pointers to earlier results stay valid.
  std::vector<LineOutcome> outcomes(lines.size());
  for (size_t k = 0; k < lines.size(); ++k) {
    // The offset is the line's index, counting lines that have their own seed too: with --seed 10,
    // a third line without one gets 12. Fixing the seeds here, before any thread starts, keeps
    // them independent of the number of threads.
    if (!lines[k].seed) lines[k].seed = options.seed + static_cast<int64_t>(k);
    outcomes[k].line = lines[k];
  }
  const std::vector<std::vector<size_t>> groups = ScheduleGroups(lines);
  std::atomic<size_t> next{0};
  auto work = [&] {
    // The atomic increment gives each group to exactly one worker. With three groups and two
    // threads, groups 0 and 1 are taken first, and whichever worker is free sooner takes group 2.
    for (size_t g = next++; g < groups.size(); g = next++)
      for (const size_t k : groups[g]) {
        // Checked before each line. Returning leaves the rest of this group and ends this worker,
        // and the lines nobody reached keep `played` false.
        if (progress.stopRequested.load(std::memory_order_relaxed)) return;
        // A carried bankroll reads the line before, which is earlier in the same group.
        const bool carries = k > 0 && lines[k].bankroll == BankrollCell::CarryForward;
        // Null when nothing is carried, and also for a first line that asks to carry forward, as
        // it has no line before it.
        const ScheduleResult* before = carries ? &outcomes[k - 1].result : nullptr;
        const fs::path folder = scratch / ("line-" + std::to_string(k + 1));
        outcomes[k].result = PlayLine(outcomes[k].line, before, folder, progress);
        outcomes[k].played = true;
      }
  };
  // The standard library may report 0 cores when it cannot tell, hence the floor of 1.
  const int32_t cores = static_cast<int32_t>(std::max(1u, std::thread::hardware_concurrency()));
  // More threads than groups would find nothing to do: 8 asked for with 3 groups gives 3. An empty
  // schedule still gives 1, because the upper bound must not fall below the lower one.
  const int32_t threads = std::clamp(options.threads > 0 ? options.threads : cores, 1,
                                     std::max<int32_t>(1, static_cast<int32_t>(groups.size())));
  {
    // The pool's destructor joins its threads at the end of this block, so every outcome is
    // complete before the vector is returned.
    std::vector<std::jthread> pool;
    for (int32_t t = 1; t < threads; ++t)
      pool.emplace_back(work);
    // The calling thread is a worker too, which is why the loop above starts at 1: for 3 threads
    // it creates 2.
    work();
  }
  return outcomes;
}

// A line without a seed gives an empty cell rather than 0, which would read as a real seed.
std::string SeedText(const ScheduleLine& line) {
  return line.seed ? std::to_string(*line.seed) : std::string();
}

// Decides whether a Save cell counts as used, and so whether the text report shows that column.
bool SavesNothing(const std::string& cell) {
  return IsNoSave(cell) || IsCurrentConfiguration(cell);
}

// A column of the text report; the Save, Dice Roll and Bankroll cells are shown only when some line
// uses them.
struct TextColumn {
  std::string heading;
  bool number = false;  // lined up on its last digit
  // Takes the outcome and its index from 0. This is a plain function pointer, so a lambda given
  // here cannot capture anything.
  std::string (*cell)(const LineOutcome&, size_t);
};

// Builds the columns that repeat the schedule's own cells. The optional ones look at all outcomes
// first, so every row gets the same set of columns.
std::vector<TextColumn> InputColumns(const std::vector<LineOutcome>& outcomes) {
  const auto any = [&](bool (*used)(const ScheduleLine&)) {
    return std::any_of(outcomes.begin(), outcomes.end(), [&](const LineOutcome& o) { return used(o.line); });
  };
  std::vector<TextColumn> columns = {
      {"Line", true, [](const LineOutcome&, size_t k) { return std::to_string(k + 1); }},
      {"Game", false, [](const LineOutcome& o, size_t) { return o.line.game; }},
      {"Auto-Bets", false, [](const LineOutcome& o, size_t) { return o.line.autoBet; }},
      {"Roll count", true, [](const LineOutcome& o, size_t) { return std::to_string(o.line.rolls); }},
      {"Seed", true, [](const LineOutcome& o, size_t) { return SeedText(o.line); }},
  };
  if (any([](const ScheduleLine& l) { return !SavesNothing(l.save); }))
    columns.push_back({"Save", false, [](const LineOutcome& o, size_t) { return o.line.save; }});
  if (any([](const ScheduleLine& l) { return !IsCurrentConfiguration(l.diceRoll); }))
    columns.push_back({"Dice Roll", false, [](const LineOutcome& o, size_t) { return o.line.diceRoll; }});
  if (any([](const ScheduleLine& l) { return l.bankroll != BankrollCell::Current; }))
    columns.push_back(
        {"Beginning bankroll", false, [](const LineOutcome& o, size_t) { return BankrollCellText(o.line); }});
  return columns;
}

// The cells that follow the input columns. The row for an unplayed line must have as many cells as
// there are result headings, so that its text falls under the last one.
std::vector<std::string> ResultCells(const LineOutcome& o) {
  if (!o.played) return {"", "", "", "", "", "not played: interrupted"};
  return ScheduleResultCells(o.result);
}

// The results grid with its columns lined up; the last column (why the line stopped) runs on.
std::string TextReport(const std::vector<LineOutcome>& outcomes) {
  const std::vector<TextColumn> inputs = InputColumns(outcomes);
  // Row 0 holds the headings, so they take part in the column widths like any other row. `number`
  // runs parallel to its cells.
  std::vector<std::vector<std::string>> rows(1);
  std::vector<bool> number;
  for (const TextColumn& column : inputs) {
    rows[0].push_back(column.heading);
    number.push_back(column.number);
  }
  for (std::string& h : ScheduleResultHeadings()) {
    rows[0].push_back(std::move(h));
    number.push_back(true);
  }
  number.back() = false;
  for (size_t k = 0; k < outcomes.size(); ++k) {
    std::vector<std::string>& row = rows.emplace_back();
    for (const TextColumn& column : inputs)
      row.push_back(column.cell(outcomes[k], k));
    for (std::string& cell : ResultCells(outcomes[k]))
      row.push_back(std::move(cell));
  }
  // Sized from the heading row and indexed by every row's cells, so no row may have more cells
  // than there are headings.
  std::vector<size_t> widths(rows[0].size(), 0);
  for (const auto& row : rows)
    for (size_t c = 0; c < row.size(); ++c)
      widths[c] = std::max(widths[c], row[c].size());
  std::string out;
  for (const auto& row : rows) {
    std::string line;
    for (size_t c = 0; c < row.size(); ++c) {
      // In a column 5 wide, 42 becomes three spaces and 42 when it is a number, or 42 and three
      // spaces when it is text. The last cell gets no padding, so one long stop reason does not
      // widen the other rows.
      const std::string pad(c + 1 < row.size() ? widths[c] - row[c].size() : 0, ' ');
      line += number[c] ? pad + row[c] : row[c] + pad;
      if (c + 1 < row.size()) line += "  ";
    }
    // An empty last cell would otherwise leave the padding and separators before it at the end of
    // the line.
    while (!line.empty() && line.back() == ' ')
      line.pop_back();
    out += line + "\n";
  }
  return out;
}

// Quotes a field only when it holds a comma, a quote or a line feed, and doubles the quotes
// inside: a "b", c becomes "a ""b"", c".
std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text)
    quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

// Unlike the text report, this one has the same 19 columns whatever the schedule uses. The heading
// and the cells below are matched by position only, so a new column must go into both at the same
// place.
std::string CsvReport(const std::vector<LineOutcome>& outcomes) {
  std::string out =
      "line,game,auto_bets,roll_count,seed,started,problem,rolls,hours,bankroll_start,bankroll_end,"
      "bankroll_high,bankroll_low,stop_message,save,dice_roll,beginning_bankroll,saved,save_problem\n";
  for (size_t k = 0; k < outcomes.size(); ++k) {
    const LineOutcome& o = outcomes[k];
    const ScheduleResult& r = o.result;
    // 0 both for a line that was interrupted before it began and for one that was refused; the
    // problem cell tells the two apart.
    const bool started = o.played && r.problem == LineProblem::None;
    const std::vector<std::string> cells = {std::to_string(k + 1),
                                            CsvField(o.line.game),
                                            CsvField(o.line.autoBet),
                                            std::to_string(o.line.rolls),
                                            SeedText(o.line),
                                            started ? "1" : "0",
                                            CsvField(o.played ? r.problemText : "interrupted"),
                                            std::to_string(r.rolls),
                                            std::to_string(r.hours),
                                            std::to_string(r.bankrollStart),
                                            std::to_string(r.bankrollEnd),
                                            std::to_string(r.bankrollHigh),
                                            std::to_string(r.bankrollLow),
                                            CsvField(OnOneLine(r.stopMessage)),
                                            CsvField(o.line.save),
                                            CsvField(o.line.diceRoll),
                                            CsvField(BankrollCellText(o.line)),
                                            r.saved ? "1" : "0",
                                            CsvField(r.saveProblem)};
    for (size_t c = 0; c < cells.size(); ++c)
      out += (c ? "," : "") + cells[c];
    out += "\n";
  }
  return out;
}

// The ordered JSON type keeps the keys in the order they are assigned here. Every line has the
// same keys, played or not.
std::string JsonReport(const std::vector<LineOutcome>& outcomes, const ScheduleOptions& options) {
  nlohmann::ordered_json lines = nlohmann::ordered_json::array();
  for (size_t k = 0; k < outcomes.size(); ++k) {
    const LineOutcome& o = outcomes[k];
    const ScheduleResult& r = o.result;
    nlohmann::ordered_json line;
    line["line"] = k + 1;
    line["game"] = o.line.game;
    line["auto_bets"] = o.line.autoBet;
    line["roll_count"] = o.line.rolls;
    // Null when the line has no seed. Both branches are spelled as the JSON type because the
    // conditional needs one common type.
    line["seed"] = o.line.seed ? nlohmann::ordered_json(*o.line.seed) : nlohmann::ordered_json();
    line["save"] = o.line.save;
    line["dice_roll"] = o.line.diceRoll;
    line["beginning_bankroll"] = BankrollCellText(o.line);
    line["started"] = o.played && r.problem == LineProblem::None;
    line["problem"] = o.played ? r.problemText : std::string("interrupted");
    line["rolls"] = r.rolls;
    line["hours"] = r.hours;
    line["bankroll"] = {
        {"start", r.bankrollStart}, {"end", r.bankrollEnd}, {"high", r.bankrollHigh}, {"low", r.bankrollLow}};
    line["stop_message"] = r.stopMessage;
    line["saved"] = r.saved;
    line["save_problem"] = r.saveProblem;
    lines.push_back(std::move(line));
  }
  nlohmann::ordered_json doc;
  doc["schedule"] = options.file.string();
  doc["lines"] = std::move(lines);
  return doc.dump(2) + "\n";
}

// Describes rules that the code applies elsewhere, such as the seed rule in PlayLines, so a change
// there needs a change here.
std::string ScheduleFileHelp() {
  return "A schedule line holds up to seven fields, separated by commas or tabs (quote a field that holds\n"
         "either); blank lines, lines starting with # and a first line starting with \"game\" are skipped, "
         "and\n"
         "relative paths are taken from the schedule's folder:\n"
         "  game       a game file (.crp), or \"Use current configuration\": a new game's defaults\n"
         "  auto-bets  a .bet/.log file or a strategy text, switched on for the line; \"Use current\n"
         "             configuration\" keeps the game's program; \"None\" or empty plays none\n"
         "  rolls      the roll count that ends the line; 0 or empty: the game's own stops only\n"
         "  seed       the generator's seed; empty: --seed + the line number - 1\n"
         "  save       a game file (.crp) the line's game is saved to once it has played; \"None\", \"Use "
         "current\n"
         "             configuration\" or empty saves nothing. A save that fails keeps the old file, is told "
         "in\n"
         "             the row and on stderr, and makes the exit status 3\n"
         "  dice roll  a dice roll file (.rol) played back from its first roll, for the line's run only;\n"
         "             the line stops at its end or at a value out of limits. \"Use current\n"
         "             configuration\" or empty: the game's own dice\n"
         "  bankroll   a whole-dollar amount (digits, within the bank limit) that begins a new game of the\n"
         "             line's settings with it; \"Carry forward from last game\" begins one with the "
         "bankroll\n"
         "             the line before ended with (the first line: its game's) and does not start when that\n"
         "             line did not play; \"Use current configuration\" or empty keeps the game's bankroll\n"
         "A line naming a missing or refused file, a bankroll beyond the bank limit or a program that would\n"
         "ask a question does not start; its row says why. The lines play on all cores at once, except "
         "those\n"
         "that carry a bankroll forward or share a file one of them saves, which play in order.";
}

// Returns the exit status. An unreadable schedule or a missing scratch folder ends it before
// anything is played or written to stdout.
int RunSchedule(const ScheduleOptions& options) {
  ScheduleFileError error;
  std::optional<std::vector<ScheduleLine>> lines = ReadScheduleFile(options.file, error);
  if (!lines) {
    std::fprintf(stderr, "ravelstone-sim schedule: %s\n", ScheduleErrorText(options.file, error).c_str());
    return kExitFileRefused;
  }
  std::error_code ec;
  ScratchFolder scratch = ScratchFolder::Make(ec);
  if (scratch.path().empty()) {
    std::fprintf(stderr, "ravelstone-sim schedule: cannot make a temporary data folder: %s\n",
                 ec.message().c_str());
    return kExitFileRefused;
  }
  RunProgress progress;
  std::vector<LineOutcome> outcomes;
  {
    // The interrupt handling and the progress line live only in this block, so both are gone
    // before the report is printed.
    InterruptRequest interrupt(progress.stopRequested);
    // A line with a roll count of 0 adds nothing to the expected total, since only the game's own
    // stops end it.
    int64_t expected = 0;
    for (const ScheduleLine& line : *lines)
      expected += line.rolls;
    ProgressLine line(progress, static_cast<int32_t>(lines->size()), expected,
                      !options.quiet && ::isatty(STDERR_FILENO));
    // The lines are moved away here, so their number and their rolls have to be read before this
    // call.
    outcomes = PlayLines(std::move(*lines), options, scratch.path(), progress);
  }
  const std::string report = options.json  ? JsonReport(outcomes, options)
                             : options.csv ? CsvReport(outcomes)
                                           : TextReport(outcomes);
  std::fputs(report.c_str(), stdout);
  std::fflush(stdout);
  // An interrupted run still prints its report, with the unplayed lines marked. Its status takes
  // precedence over that of a failed save.
  if (progress.stopRequested.load()) return kExitInterrupted;
  bool unsaved = false;
  for (size_t k = 0; k < outcomes.size(); ++k) {
    if (outcomes[k].result.saveProblem.empty()) continue;
    std::fprintf(stderr, "ravelstone-sim schedule: line %zu: %s\n", k + 1,
                 outcomes[k].result.saveProblem.c_str());
    unsaved = true;
  }
  return unsaved ? kExitFileRefused : kExitDone;
}

}  // namespace

// Registers the subcommand; the schedule is played while the application parses its arguments.
// `exitStatus` is captured by reference, so the caller's variable must outlive that parse.
void AddScheduleCommand(CLI::App& app, int& exitStatus) {
  // Shared with the callback, which holds a copy of the pointer: the parser writes into the
  // options after this function has returned.
  auto options = std::make_shared<ScheduleOptions>();
  CLI::App* schedule = app.add_subcommand(
      "schedule",
      "Play a schedule of games in Hyper-Drive, as the desktop's game scheduler does, and report each");
  schedule
      ->add_option("FILE", options->file,
                   "The schedule: one game a line, \"game, auto-bets, rolls[, seed, save, dice roll, "
                   "bankroll]\" (below)")
      ->required();
  schedule
      ->add_option("--seed", options->seed,
                   "Seed of a line without its own: line k (from 1) gets seed + k - 1")
      ->capture_default_str();
  schedule->add_option("--threads", options->threads, "Threads to play the lines on; default: one per core")
      ->check(CLI::PositiveNumber);
  auto* json = schedule->add_flag("--json", options->json, "Write the results as one JSON document");
  schedule->add_flag("--csv", options->csv, "Write one CSV row per line")->excludes(json);
  schedule->add_flag("--quiet", options->quiet, "No progress line on stderr");
  schedule->footer(ScheduleFileHelp());
  schedule->callback([options, &exitStatus] { exitStatus = RunSchedule(*options); });
}

}  // namespace rs::cli
