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

struct ScheduleOptions {
  fs::path file;
  int64_t seed = 1;
  int32_t threads = 0;
  bool json = false;
  bool csv = false;
  bool quiet = false;
};

struct LineOutcome {
  ScheduleLine line;  // as played: the seed it was given filled in
  ScheduleResult result;
  bool played = false;  // false when a stop request came before the line started
};

// Progress is published in batches, as the run command does.
constexpr int32_t kProgressBatch = 256;

// One line on a fresh game of its own in a private data folder: a line naming no game starts
// from a new game's defaults.
ScheduleResult PlayLine(const ScheduleLine& line, const fs::path& folder, RunProgress& progress) {
  HeadlessFrontend fe;
  Session s(fe);
  s.folders.data = folder;
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (IsCurrentConfiguration(line.game)) NewGame(s);
  int32_t published = 0;
  int32_t pumps = 0;
  fe.whileProcessingEvents = [&] {
    if (progress.stopRequested.load(std::memory_order_relaxed)) {
      s.run.KeepRolling = false;
      s.run.AutoBetRunning = false;
    }
    if (++pumps < kProgressBatch) return;
    pumps = 0;
    progress.rolls.fetch_add(s.stats.RollCount[0] - published, std::memory_order_relaxed);
    published = s.stats.RollCount[0];
  };
  ScheduleResult result = RunScheduledLine(s, line);
  fe.whileProcessingEvents = nullptr;
  progress.rolls.fetch_add(s.stats.RollCount[0] - published, std::memory_order_relaxed);
  progress.sessionsFinished.fetch_add(1, std::memory_order_relaxed);
  fs::remove_all(folder, ec);
  return result;
}

// The lines are independent, so they share the cores; the rows keep the schedule's order.
std::vector<LineOutcome> PlayLines(std::vector<ScheduleLine> lines, const ScheduleOptions& options,
                                   const fs::path& scratch, RunProgress& progress) {
  std::vector<LineOutcome> outcomes(lines.size());
  for (size_t k = 0; k < lines.size(); ++k) {
    if (!lines[k].seed) lines[k].seed = options.seed + static_cast<int64_t>(k);
    outcomes[k].line = lines[k];
  }
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t k = next++; k < outcomes.size(); k = next++) {
      if (progress.stopRequested.load(std::memory_order_relaxed)) return;
      outcomes[k].result = PlayLine(outcomes[k].line, scratch / ("line-" + std::to_string(k + 1)), progress);
      outcomes[k].played = true;
    }
  };
  const int32_t cores = static_cast<int32_t>(std::max(1u, std::thread::hardware_concurrency()));
  const int32_t threads = std::clamp(options.threads > 0 ? options.threads : cores, 1,
                                     std::max<int32_t>(1, static_cast<int32_t>(outcomes.size())));
  {
    std::vector<std::jthread> pool;
    for (int32_t t = 1; t < threads; ++t)
      pool.emplace_back(work);
    work();
  }
  return outcomes;
}

std::string SeedText(const ScheduleLine& line) {
  return line.seed ? std::to_string(*line.seed) : std::string();
}

std::vector<std::string> RowCells(const LineOutcome& o, size_t k) {
  std::vector<std::string> cells = {std::to_string(k + 1), o.line.game, o.line.autoBet,
                                    std::to_string(o.line.rolls), SeedText(o.line)};
  if (!o.played) {
    cells.insert(cells.end(), {"", "", "", "", "", "not played: interrupted"});
    return cells;
  }
  for (std::string& cell : ScheduleResultCells(o.result))
    cells.push_back(std::move(cell));
  return cells;
}

std::vector<std::string> Headings() {
  std::vector<std::string> headings = {"Line", "Game", "Auto-Bets", "Roll count", "Seed"};
  for (std::string& h : ScheduleResultHeadings())
    headings.push_back(std::move(h));
  return headings;
}

// The results grid with its columns lined up; the last column (why the line stopped) runs on.
std::string TextReport(const std::vector<LineOutcome>& outcomes) {
  std::vector<std::vector<std::string>> rows = {Headings()};
  for (size_t k = 0; k < outcomes.size(); ++k)
    rows.push_back(RowCells(outcomes[k], k));
  std::vector<size_t> widths(rows[0].size(), 0);
  for (const auto& row : rows)
    for (size_t c = 0; c < row.size(); ++c)
      widths[c] = std::max(widths[c], row[c].size());
  std::string out;
  for (const auto& row : rows) {
    std::string line;
    for (size_t c = 0; c < row.size(); ++c) {
      const bool number = c == 0 || c == 3 || c == 4 || (c >= 5 && c + 1 < row.size());
      const std::string pad(c + 1 < row.size() ? widths[c] - row[c].size() : 0, ' ');
      line += number ? pad + row[c] : row[c] + pad;
      if (c + 1 < row.size()) line += "  ";
    }
    while (!line.empty() && line.back() == ' ')
      line.pop_back();
    out += line + "\n";
  }
  return out;
}

std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text)
    quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
  return quoted + "\"";
}

std::string CsvReport(const std::vector<LineOutcome>& outcomes) {
  std::string out =
      "line,game,auto_bets,roll_count,seed,started,problem,rolls,hours,bankroll_start,bankroll_end,"
      "bankroll_high,bankroll_low,stop_message\n";
  for (size_t k = 0; k < outcomes.size(); ++k) {
    const LineOutcome& o = outcomes[k];
    const ScheduleResult& r = o.result;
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
                                            CsvField(OnOneLine(r.stopMessage))};
    for (size_t c = 0; c < cells.size(); ++c)
      out += (c ? "," : "") + cells[c];
    out += "\n";
  }
  return out;
}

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
    line["seed"] = o.line.seed ? nlohmann::ordered_json(*o.line.seed) : nlohmann::ordered_json();
    line["started"] = o.played && r.problem == LineProblem::None;
    line["problem"] = o.played ? r.problemText : std::string("interrupted");
    line["rolls"] = r.rolls;
    line["hours"] = r.hours;
    line["bankroll"] = {
        {"start", r.bankrollStart}, {"end", r.bankrollEnd}, {"high", r.bankrollHigh}, {"low", r.bankrollLow}};
    line["stop_message"] = r.stopMessage;
    lines.push_back(std::move(line));
  }
  nlohmann::ordered_json doc;
  doc["schedule"] = options.file.string();
  doc["lines"] = std::move(lines);
  return doc.dump(2) + "\n";
}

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
    InterruptRequest interrupt(progress.stopRequested);
    int64_t expected = 0;
    for (const ScheduleLine& line : *lines)
      expected += line.rolls;
    ProgressLine line(progress, static_cast<int32_t>(lines->size()), expected,
                      !options.quiet && ::isatty(STDERR_FILENO));
    outcomes = PlayLines(std::move(*lines), options, scratch.path(), progress);
  }
  const std::string report = options.json  ? JsonReport(outcomes, options)
                             : options.csv ? CsvReport(outcomes)
                                           : TextReport(outcomes);
  std::fputs(report.c_str(), stdout);
  std::fflush(stdout);
  return progress.stopRequested.load() ? kExitInterrupted : kExitDone;
}

}  // namespace

void AddScheduleCommand(CLI::App& app, int& exitStatus) {
  auto options = std::make_shared<ScheduleOptions>();
  CLI::App* schedule = app.add_subcommand(
      "schedule",
      "Play a schedule of games in Hyper-Drive, as the desktop's game scheduler does, and report each");
  schedule
      ->add_option("FILE", options->file,
                   "The schedule: one game a line, \"game, auto-bets, rolls[, seed]\" (see the README)")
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
  schedule->callback([options, &exitStatus] { exitStatus = RunSchedule(*options); });
}

}  // namespace rs::cli
