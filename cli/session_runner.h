// Sessions of a batch run: one session prepared from the run's inputs and played in Hyper-Drive to
// its stop, and many sessions on a thread pool with their results in session order.
//
// The inputs are read and checked once, into a prepared table that every session copies, so a
// refused file is reported before anything is played. Sessions share no mutable state: each has
// its own frontend, its own copy of the table and its own data folder; the only shared things are
// the relaxed progress counters and the stop request, touched every few hundred rolls at most.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/run_flags.h"
#include "plot_data.h"
#include "scratch_folder.h"
#include "session_layout.h"
#include "stats/comps.h"
#include "stats/statistics_state.h"

namespace rs {
struct Session;
class HeadlessFrontend;
}  // namespace rs

namespace rs::cli {

// What every session of a run is made of; empty paths mean "none".
struct RunInputs {
  std::filesystem::path game;      // a game file; else the defaults of a new game
  std::filesystem::path bets;      // an auto-bet program: ".bet"/".log" or a strategy text file
  std::filesystem::path dice;      // a dice roll file played back from its first roll
  std::filesystem::path record;    // a dice roll file the rolls are recorded to (one session only)
  std::filesystem::path trace;     // a CSV file of every roll; "{session}" names one per session
  std::filesystem::path saveGame;  // a game file the game is saved to as the session ends (one session only)
  int64_t seed = 1;                // session k is seeded with seed + k
  std::string generator;           // a generator name; empty keeps the game's own
  int32_t bankroll = 0;            // a new game's beginning bankroll, never negative; 0 for none
  std::vector<std::string> settings;  // "NAME=VALUE", applied in order
  int32_t rolls = 10000;              // the roll count that stops a session; 0 for none of its own
  bool rollsGiven = false;            // else a played-back dice roll file's length is the roll count
  int32_t sessions = 1;
  int32_t threads = 0;       // 0: one per core
  int32_t plottedPaths = 0;  // sessions 0 .. plottedPaths - 1 keep their bankroll path for a plot
};

// Why a run could not start: the exit status and the text for stderr.
struct RunError {
  int exitCode = 0;
  std::string message;
};

// The stable name of a cause in the outputs ("roll_count", "bank_limit", ...).
const char* StopCauseName(StopCause cause);

// One bet's per-bet statistics, for the player's wager or the phantom $1 wager.
struct BetFigures {
  double decisions = 0;
  double wagered = 0;
  double won = 0;
  double lost = 0;
  bool operator==(const BetFigures&) const = default;
};

struct BetResult {
  int index = 0;  // 1..83
  std::string name;
  BetFigures actual;
  BetFigures phantom;
  bool operator==(const BetResult&) const = default;
};

// What a game loaded with --game had played before the run, added to the run's own play: the
// game's running totals at the session's end.
struct GameTotals {
  int32_t rolls = 0;
  double hours = 0;
  double bankrollHigh = 0;
  double bankrollLow = 0;
  std::array<double, kHandStats> hands{};
  BetFigures bets;  // the player's bets summed
  bool operator==(const GameTotals&) const = default;
};

// Everything the reports need of a finished session, read after it ended. The figures are the
// session's own play; a game that had been played before the run adds its totals in `game`.
// A field added here goes into its wire form too (session_wire.cpp), or runs across processes lose
// it; the wire test says so.
struct SessionResult {
  int32_t session = 0;  // 0-based
  int64_t seed = 0;
  StopCause cause = StopCause::Other;
  std::string stopMessage;  // exactly as the engine wrote it (lines separated by character 13)
  int32_t rolls = 0;
  double hours = 0;
  int32_t bankrollStart = 0;
  int32_t bankrollEnd = 0;
  double bankrollHigh = 0;
  double bankrollLow = 0;
  double bankrollAverage = 0;
  double atmNet = 0;
  Layout afterSettlement;  // as the last roll's settlement left the table (the start, before any roll)
  Layout afterProgram;     // as the program's last run left it, for a roll that never came
  std::array<double, kHandStats> hands{};
  RollCounters rollCounts{};
  RollCounters rollsSinceLast{};                                         // at the session's end
  std::array<std::array<int32_t, kGapEntries>, kRollCategories> gaps{};  // the gap histograms of its own play
  CompsEstimate comps;
  BankrollPath bankrollPath;    // only for a session that plots its path
  std::vector<BetResult> bets;  // the bets with any decision, actual or phantom, by index
  std::optional<GameTotals> game;
  std::string recordError;    // why the recorded rolls could not be saved; empty when they were
  std::string traceError;     // why the trace could not be written; empty when it was
  std::string saveGameError;  // why the game could not be saved; empty when it was
  bool operator==(const SessionResult&) const = default;
};

// The cache line size of the machines the simulator runs on (x86-64 and ARM64 servers).
inline constexpr size_t kCacheLine = 64;

// Shared by the sessions of a run and the progress line; relaxed atomics only. Every session reads
// the stop request after every roll while the counters are written by all of them, so the request
// has a cache line of its own: a write to a counter would otherwise take the line from every core.
struct RunProgress {
  alignas(kCacheLine) std::atomic<int64_t> rolls{0};
  std::atomic<int32_t> sessionsFinished{0};
  alignas(kCacheLine) std::atomic<bool> stopRequested{false};  // every session stops after its current roll
};

// The inputs read and checked once: the table every session starts from.
class PreparedRun {
 public:
  PreparedRun(PreparedRun&&) noexcept;
  PreparedRun& operator=(PreparedRun&&) noexcept;
  ~PreparedRun();  // removes the run's private data folder

  const RunInputs& inputs() const { return inputs_; }
  // The prepared table, before any session's seed: for reports of the run's settings.
  const Session& table() const { return *session_; }
  // What the player should know before the run plays (a roll count cut to the bank limit); may be empty.
  const std::string& note() const { return note_; }

 private:
  friend std::optional<PreparedRun> PrepareRun(const RunInputs& inputs, RunError& error);
  friend SessionResult RunSession(const PreparedRun& run, int32_t k, RunProgress& progress);
  PreparedRun();

  RunInputs inputs_;
  ScratchFolder dataFolder_;
  std::filesystem::path diceCopy_;  // the played-back file, copied into the private folder
  std::unique_ptr<HeadlessFrontend> frontend_;
  std::unique_ptr<Session> session_;
  std::string note_;
};

// Reads and checks the inputs; none with the error when a file is refused or a value is bad.
std::optional<PreparedRun> PrepareRun(const RunInputs& inputs, RunError& error);

// Plays session k (seed + k) to its stop. Safe to call from many threads at once.
SessionResult RunSession(const PreparedRun& run, int32_t k, RunProgress& progress);

// The sessions one process plays: first, first + step, first + 2 step, ... below the run's count.
struct SessionShare {
  int32_t first = 0;
  int32_t step = 1;
};

// Plays the sessions of `share` (every session by default) on ThreadCount() threads and hands each
// result to `take`, on the calling thread and in session order whatever the thread count. Only a
// few results wait for an earlier session at any time, so a run's memory does not grow with its
// sessions. After a stop request the sessions not yet started are left out: what is handed on is a
// beginning of the share.
void RunSessions(const PreparedRun& run, RunProgress& progress,
                 const std::function<void(SessionResult&&)>& take, SessionShare share = {});

// The number of threads a run uses: the request, else one per core, never more than sessions.
int32_t ThreadCount(const RunInputs& inputs);

// The largest counts the options take: what the machine can hold and play.
inline constexpr int32_t kMaxThreads = 1024;
int32_t MaxSessions(int64_t bytesKeptPerSession);

}  // namespace rs::cli
