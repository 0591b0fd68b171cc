#include "session_runner.h"

#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>
#include <system_error>
#include <thread>

#include "automation/auto_play_options.h"
#include "automation/evaluate.h"
#include "automation/strategy_text.h"
#include "config/setting_names.h"
#include "dice/dice_roll_file.h"
#include "dice/generators.h"
#include "exit_codes.h"
#include "game/game_file.h"
#include "game/game_file_records.h"
#include "game/new_game.h"
#include "platform/headless_frontend.h"
#include "platform/number_format.h"
#include "platform/records.h"
#include "platform/shown_text.h"
#include "play/hyper_drive.h"
#include "report_figures.h"
#include "run_plot.h"
#include "save_game.h"
#include "session.h"
#include "stats/rolls_since.h"
#include "stats/statistics.h"
#include "table/catalogue_setup.h"
#include "trace_writer.h"

namespace rs::cli {
namespace fs = std::filesystem;

namespace {

// Progress is published in batches, so the shared counters see a session a few times a second at
// most and the roll path never contends for them.
constexpr int32_t kProgressBatch = 256;

// What the engine told the player since `shownBefore` messages, else the recorded error text.
std::string RefusalText(const HeadlessFrontend& fe, size_t shownBefore, const Session& s) {
  if (fe.messages.size() > shownBefore) return fe.messages.back().text;
  if (!s.errors.LastErrorText.empty()) return s.errors.LastErrorText;
  return "the file was refused";
}

// The refusal names the file as the player gave it, never the private copy that was read.
RunError Refused(const fs::path& path, std::string why, const fs::path& copy = {}) {
  if (!copy.empty())
    for (size_t at = why.find(copy.string()); at != std::string::npos; at = why.find(copy.string(), at))
      why.replace(at, copy.string().size(), path.string());
  if (why.find(path.string()) != std::string::npos) return {kExitFileRefused, why};
  return {kExitFileRefused, path.string() + ": " + why};
}

// A copy of an input inside the private folder: converting an older layout on reading then
// rewrites the copy, never the player's file.
// A copy of an input inside the private folder, with the original's time, so that a stamp
// taken from it matches. A file that is not a regular file (a folder, a pipe, a device) is refused
// before it is opened, since reading a pipe could wait for ever.
std::optional<fs::path> PrivateCopy(const fs::path& source, const fs::path& copy, RunError& error) {
  std::error_code ec;
  if (CheckRegularFile(source, ec)) fs::copy_file(source, copy, fs::copy_options::overwrite_existing, ec);
  if (!ec) fs::last_write_time(copy, fs::last_write_time(source, ec), ec);
  if (ec) {
    error = Refused(source, ec.message());
    return std::nullopt;
  }
  return copy;
}

std::optional<fs::path> PrivateCopyIn(const fs::path& source, const fs::path& folder, RunError& error) {
  return PrivateCopy(source, folder / ("input-" + source.filename().string()), error);
}

// The game is read from a copy whose auto-bet file is a copy too: reading an older-layout ".log"
// program converts the file it reads, and that must never be the player's.
std::optional<fs::path> PrivateGameCopy(const fs::path& game, const fs::path& folder, RunError& error) {
  const std::optional<fs::path> copy = PrivateCopyIn(game, folder, error);
  if (!copy) return std::nullopt;
  std::error_code ec;
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(*copy, kMaxGameFileBytes, bytes, ec)) return copy;  // the load says why
  const fs::path companion = ReadAutoBetReference(bytes);
  if (companion.empty() || !fs::is_regular_file(companion, ec)) return copy;
  const fs::path companionCopy = folder / ("game-program" + companion.extension().string());
  if (!PrivateCopy(companion, companionCopy, error)) return std::nullopt;
  if (!WriteAutoBetReference(bytes, companionCopy.string()) || !ReplaceFile(*copy, bytes, ec)) {
    error = Refused(game, "the private copy of the auto-bet file it names could not be made (" +
                              (ec ? ec.message() : "the temporary folder's name is too long") + ")");
    return std::nullopt;
  }
  return copy;
}

bool LoadGameInput(Session& s, HeadlessFrontend& fe, const fs::path& path, const fs::path& folder,
                   RunError& error) {
  const std::optional<fs::path> copy = PrivateGameCopy(path, folder, error);
  if (!copy) return false;
  const size_t shown = fe.messages.size();
  // The game is opened as the file window opens it, which tells the player why a file is refused.
  fe.activeWindow = kFileWindowName;
  std::error_code ec;
  const int32_t result = LoadGame(s, *copy, ec);
  fe.activeWindow.clear();
  if (result == kGameLoaded) return true;
  error = Refused(path, result == kGameReadFailed ? ec.message() : RefusalText(fe, shown, s), *copy);
  return false;
}

// The program, from a ".bet"/".log" file or a strategy text file, replaces any the game brought.
bool LoadBetsInput(Session& s, const fs::path& path, RunError& error) {
  std::string refusal;
  std::error_code ec;
  std::optional<AutoBet> program = LoadStrategyFile(s, path, refusal, ec);
  if (!program) {
    error = Refused(path, refusal.empty() ? ec.message() : refusal);
    return false;
  }
  s.autoBet = std::move(*program);
  AutoBetProgramChanged(s);
  return true;
}

// --bankroll N stands for these settings, given before the player's own.
std::vector<std::string> BankrollSettings(const RunInputs& in) {
  if (in.bankroll == 0) return {};
  return {"NewGameBankrollRule=0", "BeginningBankroll=" + std::to_string(in.bankroll),
          "AllowNegativeBankroll=0"};
}

// Settings by name, before a new game starts so that it starts under them (its bankroll too).
bool ApplyNamedSettings(Session& s, const RunInputs& in, RunError& error) {
  std::vector<std::string> settings = BankrollSettings(in);
  settings.insert(settings.end(), in.settings.begin(), in.settings.end());
  const std::string refusal = ApplySettings(s, settings);
  if (refusal.empty()) return true;
  error = {kExitUsage, "--set: " + refusal};
  return false;
}

// A game holds at most BankLimit rolls, so a longer roll count is cut to it; the player is told.
std::string RollCountNote(const Session& s, const RunInputs& in) {
  if (in.rolls <= s.table.BankLimit) return {};
  return "--rolls " + Count(in.rolls) + " is more than a game holds: the bank limit of " +
         Count(s.table.BankLimit) + " is also a game's most rolls, so sessions stop after " +
         Count(s.table.BankLimit) + " rolls; raise BankLimit to play more";
}

bool ApplyRunChoices(Session& s, const RunInputs& in, RunError& error) {
  if (!in.generator.empty()) {
    const std::optional<int16_t> choice = GeneratorByName(in.generator);
    if (!choice) {
      error = {kExitUsage, "--generator: no generator is called \"" + Shortened(in.generator) + "\"; " +
                               GeneratorNamesHelp()};
      return false;
    }
    s.dice.RngChoice = *choice;
  }
  s.run.AutoBetActive = true;
  return true;
}

// Without --rolls a played-back file is played to its end, which stops the session with its own
// message; its length is the run's roll count.
void ApplyRollCount(Session& s, RunInputs& in, const fs::path& diceCopy) {
  std::error_code ec;
  const uintmax_t length = diceCopy.empty() ? 0 : fs::file_size(diceCopy, ec);
  const bool toTheEnd = !in.rollsGiven && !diceCopy.empty() && !ec;
  if (toTheEnd) in.rolls = static_cast<int32_t>(std::min<uintmax_t>(length, s.table.BankLimit));
  SetAutoPlayRollCount(s, toTheEnd ? 0 : in.rolls);
  s.autoPlay.AutoPlayRollsLeft = s.autoPlay.AutoPlayRollCount;
}

// The engine names the cause of its own stops; a stop it did not make came from Ctrl+C or elsewhere.
StopCause CauseOf(StopCause engineCause, bool interrupted) {
  if (engineCause != StopCause::None) return engineCause;
  return interrupted ? StopCause::Interrupted : StopCause::Other;
}

BetFigures FiguresOf(const Stats& st, int i, int offset) {
  return {st.DecidedStats[i][stat::kCount + offset], st.DecidedStats[i][stat::kTotal + offset],
          st.WonStats[i][stat::kTotal + offset], st.LostStats[i][stat::kTotal + offset]};
}

BetFigures Less(BetFigures a, const BetFigures& b) {
  a.decisions -= b.decisions;
  a.wagered -= b.wagered;
  a.won -= b.won;
  a.lost -= b.lost;
  return a;
}

double HoursOf(int32_t rolls, const Stats& st) {
  return static_cast<double>(rolls) / std::max(st.RollsPerHour, 1);
}

// The game as the session found it: its statistics so far, which the session's own figures leave out.
struct SessionStart {
  int32_t bankroll = 0;
  Stats stats;
};

// The hand statistics that count events; the others are the hand in progress and two maxima.
bool CountsEvents(size_t hand) {
  return hand != hand::kRolls && hand != hand::kPasses && hand != hand::kLongestHand &&
         hand != hand::kMostPasses;
}

// The comps estimate of the session's own decisions and hours.
CompsEstimate OwnComps(const Session& s, const Stats& before, int32_t rolls) {
  const Stats& st = s.stats;
  auto own = std::make_unique<Stats>();
  own->CompBetMask = st.CompBetMask;
  own->RollsPerHour = st.RollsPerHour;
  own->CompPercent = st.CompPercent;
  own->CompBasis = st.CompBasis;
  own->RollCount[0] = rolls;
  for (int i = 1; i <= kBetCount; ++i)
    for (const int f : {stat::kCount, stat::kTotal})
      own->DecidedStats[i][f] = st.DecidedStats[i][f] - before.DecidedStats[i][f];
  return ComputeComps(s.table, *own);
}

// The session's own play: the counters less what the game held at its start.
void OwnFigures(SessionResult& r, const Session& s, const SessionStart& start) {
  const Stats& st = s.stats;
  const Stats& before = start.stats;
  r.rolls = st.RollCount[0] - before.RollCount[0];
  r.hours = HoursOf(r.rolls, st);
  r.bankrollAverage = r.rolls > 0 ? (st.BankrollSum - before.BankrollSum) / r.rolls : start.bankroll;
  r.hands = st.HandStats;
  for (size_t h = 0; h < r.hands.size(); ++h)
    if (CountsEvents(h)) r.hands[h] -= before.HandStats[h];
  for (size_t c = 0; c < r.rollCounts.size(); ++c) {
    r.rollCounts[c] = st.RollCount[c] - before.RollCount[c];
    for (size_t g = 0; g < r.gaps[c].size(); ++g)
      r.gaps[c][g] = st.GapHistogram[c][g] - before.GapHistogram[c][g];
  }
  r.rollsSinceLast = RollsSinceLastCounts(st);
  r.comps = OwnComps(s, before, r.rolls);
  for (int i = 1; i <= kBetCount; ++i) {
    BetResult bet{i, s.table.BetName[i], Less(FiguresOf(st, i, 0), FiguresOf(before, i, 0)),
                  Less(FiguresOf(st, i, stat::kPhantomFields), FiguresOf(before, i, stat::kPhantomFields))};
    if (bet.actual.decisions > 0 || bet.phantom.decisions > 0) r.bets.push_back(std::move(bet));
  }
}

// The game's running totals, for a game that had been played before the session.
GameTotals GameTotalsOf(const Session& s, const SessionStart& start, const SessionResult& own) {
  const Stats& st = s.stats;
  GameTotals g;
  g.rolls = st.RollCount[0];
  g.hours = HoursOf(g.rolls, st);
  g.bankrollHigh = std::max(start.stats.BankrollHigh, own.bankrollHigh);
  g.bankrollLow = std::min(start.stats.BankrollLow, own.bankrollLow);
  g.hands = st.HandStats;
  for (int i = 1; i <= kBetCount; ++i) {
    const BetFigures f = FiguresOf(st, i, 0);
    g.bets.decisions += f.decisions;
    g.bets.wagered += f.wagered;
    g.bets.won += f.won;
    g.bets.lost += f.lost;
  }
  return g;
}

SessionResult ResultOf(const Session& s, int32_t k, int64_t seed, const SessionStart& start, bool interrupted,
                       const SettledTable& settled) {
  SessionResult r;
  r.session = k;
  r.seed = seed;
  r.stopMessage = s.run.LastStopMessage;
  r.cause = CauseOf(s.run.lastStopCause, interrupted);
  r.bankrollStart = start.bankroll;
  r.bankrollEnd = Bankroll(s.table);
  r.bankrollHigh = s.stats.BankrollHigh;
  r.bankrollLow = s.stats.BankrollLow;
  r.atmNet = s.change.AtmNet;
  r.afterSettlement = settled.LayoutNamedBy(s.table);
  r.afterProgram = LayoutOf(s.table);
  OwnFigures(r, s, start);
  if (start.stats.RollCount[0] > 0) r.game = GameTotalsOf(s, start, r);
  return r;
}

// The recording holds every roll of the session, or the reason why not: a write that failed
// part-way (a full disk, a file-size limit) turns the recorder off and would leave a cut file.
std::string RecordingFailure(Session& s) {
  const bool recorded = RecorderRecording(s);
  if (CloseDiceRollFile(s) && recorded) return {};
  const std::string& text = s.errors.LastErrorText;
  return "the recording failed part-way: " + text.substr(0, text.find('\r'));
}

// The rolls were recorded in the private folder; they replace the target only once whole, so a
// failed run or a full disk leaves an earlier file as it was.
std::string SaveRecording(const fs::path& recording, const fs::path& target, const std::string& failure) {
  if (!failure.empty()) return target.string() + ": " + failure;
  std::error_code ec;
  std::vector<uint8_t> rolls;
  if (ReadWholeFile(recording, static_cast<size_t>(kMaxRolls), rolls, ec) && ReplaceFile(target, rolls, ec))
    return {};
  return target.string() + ": " + ec.message();
}

}  // namespace

const char* StopCauseName(StopCause cause) {
  switch (cause) {
    case StopCause::RollCount:
      return "roll_count";
    case StopCause::RollLimit:
      return "roll_limit";
    case StopCause::DiceFileEnd:
      return "dice_file_end";
    case StopCause::DiceOutOfLimits:
      return "dice_out_of_limits";
    case StopCause::BankLimit:
      return "bank_limit";
    case StopCause::MaxLoss:
      return "max_loss";
    case StopCause::NoBankroll:
      return "no_bankroll";
    case StopCause::AutoBetCommand:
      return "auto_bet_command";
    case StopCause::AutoBetMessage:
      return "auto_bet_message";
    case StopCause::AutoBetAbort:
      return "auto_bet_abort";
    case StopCause::Interrupted:
      return "interrupted";
    case StopCause::None:
    case StopCause::Other:
      break;
  }
  return "other";
}

PreparedRun::PreparedRun() = default;
PreparedRun::PreparedRun(PreparedRun&&) noexcept = default;
PreparedRun& PreparedRun::operator=(PreparedRun&&) noexcept = default;

PreparedRun::~PreparedRun() = default;

std::optional<PreparedRun> PrepareRun(const RunInputs& in, RunError& error) {
  PreparedRun run;
  run.inputs_ = in;
  std::error_code ec;
  run.dataFolder_ = ScratchFolder::Make(ec);
  if (ec) {
    error = {kExitFileRefused, "cannot make a temporary data folder: " + ec.message()};
    return std::nullopt;
  }
  const fs::path& folder = run.dataFolder_.path();
  run.frontend_ = std::make_unique<HeadlessFrontend>();
  run.session_ = std::make_unique<Session>(*run.frontend_);
  Session& s = *run.session_;
  HeadlessFrontend& fe = *run.frontend_;
  s.folders.data = folder;
  if (in.game.empty()) {
    if (!ApplyNamedSettings(s, in, error)) return std::nullopt;
    NewGame(s);
  } else if (!LoadGameInput(s, fe, in.game, folder, error) || !ApplyNamedSettings(s, in, error)) {
    return std::nullopt;
  }
  if (!ApplyRunChoices(s, in, error)) return std::nullopt;
  if (!in.bets.empty() && !LoadBetsInput(s, in.bets, error)) return std::nullopt;
  const size_t shown = fe.messages.size();
  if (!AutoBetsRunUnattended(s)) {
    error = Refused(in.bets, RefusalText(fe, shown, s));
    return std::nullopt;
  }
  if (!in.dice.empty()) {
    const std::optional<fs::path> copy = PrivateCopyIn(in.dice, folder, error);
    if (!copy) return std::nullopt;
    if (!CheckDiceRollFile(s, *copy)) {
      error = Refused(in.dice, RefusalText(fe, shown, s), *copy);
      return std::nullopt;
    }
    run.diceCopy_ = *copy;
  }
  ApplyRollCount(s, run.inputs_, run.diceCopy_);
  run.note_ = RollCountNote(s, run.inputs_);
  return run;
}

SessionResult RunSession(const PreparedRun& run, int32_t k, RunProgress& progress) {
  const RunInputs& in = run.inputs_;
  HeadlessFrontend fe;
  Session s = *run.session_;
  s.frontend = &fe;
  s.folders.data = run.dataFolder_.path() / ("session-" + std::to_string(k));
  std::error_code ec;
  fs::create_directories(s.folders.data, ec);
  const int64_t seed = in.seed + k;
  SeedGeneratorWith(s, seed);
  if (!run.diceCopy_.empty()) StartPlayback(s, run.diceCopy_);
  const fs::path recording = s.folders.data / "record.rol";
  if (!in.record.empty()) StartRecording(s, recording);

  FlushStatistics(s.stats);
  const SessionStart start{Bankroll(s.table), s.stats};
  // The session's own high and low; the game's are kept in `start`.
  s.stats.BankrollHigh = s.stats.BankrollLow = start.bankroll;
  // The figures of every settlement are taken before the program runs again after it.
  SettledTable settled(s.table);
  std::optional<TraceWriter> trace;
  if (!in.trace.empty()) trace.emplace(TracePathFor(in.trace, k));
  std::optional<PathSampler> path;
  if (k < in.plottedPaths) path.emplace(start.bankroll, kPathPoints);
  fe.whileShowingStatus = [&] {
    settled.Take(s.table);
    if (trace) trace->Row(s);
    if (path) path->Add(Bankroll(s.table));
  };
  // The program's bets are on the table for the first roll, as the desktop places them when the
  // Auto-Bet window returns with a changed program.
  RunInitializingAutoBet(s);

  int32_t published = s.stats.RollCount[0];
  int32_t pumps = 0;
  bool interrupted = false;
  fe.whileProcessingEvents = [&] {
    if (progress.stopRequested.load(std::memory_order_relaxed)) {
      // As the desktop's interrupt question does: the roll loop and a long program run both stop.
      s.run.KeepRolling = false;
      s.run.AutoBetRunning = false;
      interrupted = true;
    }
    if (++pumps < kProgressBatch) return;
    pumps = 0;
    progress.rolls.fetch_add(s.stats.RollCount[0] - published, std::memory_order_relaxed);
    published = s.stats.RollCount[0];
  };
  StartHyperDrive(s, HyperDriveSource::Scheduler);
  const std::string recordingFailure = in.record.empty() ? std::string() : RecordingFailure(s);
  if (RecorderPlaying(s)) CloseDiceRollFile(s);
  progress.rolls.fetch_add(s.stats.RollCount[0] - published, std::memory_order_relaxed);
  progress.sessionsFinished.fetch_add(1, std::memory_order_relaxed);
  FlushStatistics(s.stats);
  SessionResult result = ResultOf(s, k, seed, start, interrupted, settled);
  if (!in.record.empty()) result.recordError = SaveRecording(recording, in.record, recordingFailure);
  if (trace) result.traceError = trace->Finish();
  if (!in.saveGame.empty()) result.saveGameError = SaveSessionGame(s, in, result);
  if (path) result.bankrollPath = path->Take();
  fe.whileProcessingEvents = nullptr;
  fe.whileShowingStatus = nullptr;
  fs::remove_all(s.folders.data, ec);
  return result;
}

int32_t ThreadCount(const RunInputs& in) {
  int32_t threads = in.threads > 0 ? in.threads : static_cast<int32_t>(std::thread::hardware_concurrency());
  return std::clamp(threads, 1, std::max(in.sessions, 1));
}

int32_t MaxSessions(int64_t bytesKeptPerSession) {
  // A quarter of the memory at most, so that the run leaves room for everything else.
  const int64_t memory = static_cast<int64_t>(::sysconf(_SC_PHYS_PAGES)) * ::sysconf(_SC_PAGESIZE);
  const int64_t fits = memory / 4 / std::max<int64_t>(bytesKeptPerSession, 1);
  return static_cast<int32_t>(std::clamp<int64_t>(fits, 1, INT32_MAX));
}

namespace {

// Finished sessions wait here for the earlier ones, so that they are handed on in order. A thread
// starts a session only while few results wait, which bounds the memory whatever the run's length.
class ResultQueue {
 public:
  ResultQueue(int32_t sessions, int32_t threads) : sessions_(sessions), window_(4 * threads) {}

  // The next session for a worker to play; none when every one was started or play must stop.
  std::optional<int32_t> Claim(const RunProgress& progress) {
    std::unique_lock lock(mutex_);
    for (;;) {
      if (next_ >= sessions_ || progress.stopRequested.load(std::memory_order_relaxed)) return std::nullopt;
      if (next_ < handed_ + window_) return next_++;
      // A stop request comes from a signal, which cannot wake the wait; look again now and then.
      changed_.wait_for(lock, std::chrono::milliseconds(100));
    }
  }

  void Finish(int32_t k, SessionResult&& result) {
    const std::lock_guard lock(mutex_);
    done_.emplace(k, std::move(result));
    changed_.notify_all();
  }

  void WorkerEnded() {
    const std::lock_guard lock(mutex_);
    ++endedWorkers_;
    changed_.notify_all();
  }

  // The next result in session order; none once every worker has ended and nothing waits.
  std::optional<SessionResult> Next(int32_t workers) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return done_.contains(handed_) || (endedWorkers_ == workers); });
    // Sessions left out after a stop leave gaps; the ones after them still count.
    auto it = done_.contains(handed_) ? done_.find(handed_) : done_.begin();
    if (it == done_.end()) return std::nullopt;
    SessionResult result = std::move(it->second);
    handed_ = it->first + 1;
    done_.erase(it);
    changed_.notify_all();
    return result;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::map<int32_t, SessionResult> done_;
  int32_t sessions_;
  int32_t window_;
  int32_t next_ = 0;
  int32_t handed_ = 0;
  int32_t endedWorkers_ = 0;
};

}  // namespace

void RunSessions(const PreparedRun& run, RunProgress& progress,
                 const std::function<void(SessionResult&&)>& take, SessionShare share) {
  // The queue numbers the share's sessions 0, 1, 2, ...: the j-th is session first + j * step.
  const int32_t sessions = run.inputs().sessions;
  const int32_t count = sessions > share.first ? (sessions - share.first - 1) / share.step + 1 : 0;
  const int32_t threads = std::min(ThreadCount(run.inputs()), std::max(count, 1));
  ResultQueue queue(count, threads);
  auto work = [&] {
    while (const std::optional<int32_t> j = queue.Claim(progress))
      queue.Finish(*j, RunSession(run, share.first + *j * share.step, progress));
    queue.WorkerEnded();
  };
  std::vector<std::jthread> pool;
  for (int32_t t = 0; t < threads; ++t)
    pool.emplace_back(work);
  while (std::optional<SessionResult> result = queue.Next(threads))
    take(std::move(*result));
}

}  // namespace rs::cli
