#include "session_runner.h"

#include <stdlib.h>

#include <algorithm>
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
#include "game/new_game.h"
#include "platform/headless_frontend.h"
#include "platform/number_format.h"
#include "platform/records.h"
#include "play/hyper_drive.h"
#include "session.h"
#include "stats/phantom_ledger.h"
#include "table/catalogue_setup.h"
#include "trace_writer.h"

namespace rs::cli {
namespace fs = std::filesystem;

namespace {

// Progress is published in batches, so the shared counters see a session a few times a second at
// most and the roll path never contends for them.
constexpr int32_t kProgressBatch = 256;

std::string MessageForStderr(std::string text) {
  std::replace(text.begin(), text.end(), '\r', '\n');
  return text;
}

// What the engine told the player since `shownBefore` messages, else the recorded error text.
std::string RefusalText(const HeadlessFrontend& fe, size_t shownBefore, const Session& s) {
  if (fe.messages.size() > shownBefore) return MessageForStderr(fe.messages.back().text);
  if (!s.errors.LastErrorText.empty()) return MessageForStderr(s.errors.LastErrorText);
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

// A private folder for everything a session might write, so that a batch run never touches the
// player's own files.
fs::path MakePrivateFolder() {
  std::string pattern = (fs::temp_directory_path() / "ravelstone-sim-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) return {};
  return pattern;
}

// A copy of an input inside the private folder: converting an older layout on reading then
// rewrites the copy, never the player's file.
std::optional<fs::path> PrivateCopy(const fs::path& source, const fs::path& folder, RunError& error) {
  std::error_code ec;
  const fs::path copy = folder / ("input-" + source.filename().string());
  const fs::file_status status = fs::status(source, ec);
  if (!ec && !fs::is_regular_file(status))
    ec = std::make_error_code(fs::is_directory(status) ? std::errc::is_a_directory
                                                       : std::errc::invalid_argument);
  if (ec) {
    error = Refused(source, ec.message());
    return std::nullopt;
  }
  if (!fs::copy_file(source, copy, fs::copy_options::overwrite_existing, ec)) {
    error = Refused(source, ec.message());
    return std::nullopt;
  }
  return copy;
}

bool LoadGameInput(Session& s, HeadlessFrontend& fe, const fs::path& path, RunError& error) {
  const size_t shown = fe.messages.size();
  // The game is opened as the file window opens it, which tells the player why a file is refused.
  fe.activeWindow = kFileWindowName;
  std::error_code ec;
  const int32_t result = LoadGame(s, path, ec);
  fe.activeWindow.clear();
  if (result == kGameLoaded) return true;
  error = Refused(path, result == kGameReadFailed ? ec.message() : RefusalText(fe, shown, s));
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

bool ApplyRunChoices(Session& s, const RunInputs& in, RunError& error) {
  if (!in.generator.empty()) {
    const std::optional<int16_t> choice = GeneratorByName(in.generator);
    if (!choice) {
      error = {kExitUsage,
               "--generator: no generator is called \"" + in.generator + "\"; " + GeneratorNamesHelp()};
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

// The seed goes in the way the player types it into the seed prompt, so each generator takes it
// by its own rules.
void SeedSession(Session& s, HeadlessFrontend& fe, double seed) {
  const bool ask = s.dice.AskForSeed;
  s.dice.AskForSeed = true;
  fe.Script(0, PlainNumber(seed));
  SeedGenerator(s);
  s.dice.AskForSeed = ask;
}

StopCause CauseOf(std::string_view message, bool interrupted) {
  struct Lead {
    std::string_view text;
    StopCause cause;
  };
  static constexpr Lead kLeads[] = {
      {"Stopped by roll count on Auto-Play screen.", StopCause::RollCount},
      {"Stopped due to reaching the maximum roll limit", StopCause::RollLimit},
      {"Stopped due to end of Dice Roll File reached.", StopCause::DiceFileEnd},
      {"Stopped due to Dice Roll File value out of limits.", StopCause::DiceOutOfLimits},
      {"Stopped by breaking the bank limit", StopCause::BankLimit},
      {"Stopped by exceeding the max loss limit", StopCause::MaxLoss},
      {"Hyper-Drive has stopped because you have no bankroll", StopCause::NoBankroll},
      {"Stopped by Auto-Bet command.", StopCause::AutoBetCommand},
      {"Auto-Betting interrupted.", StopCause::AutoBetMessage},
      {"Auto-Bet error.", StopCause::AutoBetAbort},
  };
  for (const Lead& lead : kLeads)
    if (message.starts_with(lead.text)) return lead.cause;
  return interrupted ? StopCause::Interrupted : StopCause::Other;
}

BetFigures FiguresOf(const Stats& st, int i, int offset) {
  return {st.DecidedStats[i][stat::kCount + offset], st.DecidedStats[i][stat::kTotal + offset],
          st.WonStats[i][stat::kTotal + offset], st.LostStats[i][stat::kTotal + offset]};
}

SessionResult ResultOf(const Session& s, int32_t k, double seed, int32_t bankrollStart, bool interrupted,
                       const SettledTable& settled) {
  const Stats& st = s.stats;
  SessionResult r;
  r.session = k;
  r.seed = seed;
  r.stopMessage = s.run.LastStopMessage;
  r.cause = CauseOf(r.stopMessage, interrupted);
  r.rolls = st.RollCount[0];
  r.hours = static_cast<double>(r.rolls) / std::max(st.RollsPerHour, 1);
  r.bankrollStart = bankrollStart;
  r.bankrollEnd = Bankroll(s.table);
  r.bankrollHigh = st.BankrollHigh;
  r.bankrollLow = st.BankrollLow;
  r.bankrollAverage = r.rolls > 0 ? st.BankrollSum / r.rolls : bankrollStart;
  r.atmNet = s.change.AtmNet;
  r.afterSettlement = settled.LayoutNamedBy(s.table);
  r.afterProgram = LayoutOf(s.table);
  r.hands = st.HandStats;
  r.rollCounts = st.RollCount;
  for (int i = 1; i <= kBetCount; ++i) {
    BetResult bet{i, s.table.BetName[i], FiguresOf(st, i, 0), FiguresOf(st, i, stat::kPhantomFields)};
    if (bet.actual.decisions > 0 || bet.phantom.decisions > 0) r.bets.push_back(std::move(bet));
  }
  return r;
}

// The rolls were recorded in the private folder; they replace the target only once whole, so a
// failed run or a full disk leaves an earlier file as it was.
std::string SaveRecording(const fs::path& recording, const fs::path& target) {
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
    case StopCause::Other:
      break;
  }
  return "other";
}

PreparedRun::PreparedRun() = default;
PreparedRun::PreparedRun(PreparedRun&&) noexcept = default;
PreparedRun& PreparedRun::operator=(PreparedRun&&) noexcept = default;

PreparedRun::~PreparedRun() {
  std::error_code ec;
  if (!dataFolder_.empty()) fs::remove_all(dataFolder_, ec);
}

std::optional<PreparedRun> PrepareRun(const RunInputs& in, RunError& error) {
  PreparedRun run;
  run.inputs_ = in;
  run.dataFolder_ = MakePrivateFolder();
  if (run.dataFolder_.empty()) {
    error = {kExitFileRefused, "cannot make a temporary data folder: " +
                                   std::error_code(errno, std::generic_category()).message()};
    return std::nullopt;
  }
  run.frontend_ = std::make_unique<HeadlessFrontend>();
  run.session_ = std::make_unique<Session>(*run.frontend_);
  Session& s = *run.session_;
  HeadlessFrontend& fe = *run.frontend_;
  s.folders.data = run.dataFolder_;
  if (in.game.empty()) {
    if (!ApplyNamedSettings(s, in, error)) return std::nullopt;
    NewGame(s);
  } else if (!LoadGameInput(s, fe, in.game, error) || !ApplyNamedSettings(s, in, error)) {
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
    const std::optional<fs::path> copy = PrivateCopy(in.dice, run.dataFolder_, error);
    if (!copy) return std::nullopt;
    if (!CheckDiceRollFile(s, *copy)) {
      error = Refused(in.dice, RefusalText(fe, shown, s), *copy);
      return std::nullopt;
    }
    run.diceCopy_ = *copy;
  }
  ApplyRollCount(s, run.inputs_, run.diceCopy_);
  return run;
}

SessionResult RunSession(const PreparedRun& run, int32_t k, RunProgress& progress) {
  const RunInputs& in = run.inputs_;
  HeadlessFrontend fe;
  Session s = *run.session_;
  s.frontend = &fe;
  s.folders.data = run.dataFolder_ / ("session-" + std::to_string(k));
  std::error_code ec;
  fs::create_directories(s.folders.data, ec);
  const double seed = in.seed + k;
  SeedSession(s, fe, seed);
  if (!run.diceCopy_.empty()) StartPlayback(s, run.diceCopy_);
  const fs::path recording = s.folders.data / "record.rol";
  if (!in.record.empty()) StartRecording(s, recording);

  const int32_t bankrollStart = Bankroll(s.table);
  // The figures of every settlement are taken before the program runs again after it.
  SettledTable settled(s.table);
  std::optional<TraceWriter> trace;
  if (!in.trace.empty()) trace.emplace(TracePathFor(in.trace, k));
  fe.whileShowingStatus = [&] {
    settled.Take(s.table);
    if (trace) trace->Row(s);
  };
  // The program's bets are on the table for the first roll, as the desktop places them when the
  // Auto-Bet window returns with a changed program.
  RunInitializingAutoBet(s);

  int32_t published = s.stats.RollCount[0];
  int32_t pumps = 0;
  bool interrupted = false;
  fe.whileProcessingEvents = [&] {
    if (progress.stopRequested.load(std::memory_order_relaxed)) {
      s.run.KeepRolling = false;
      interrupted = true;
    }
    if (++pumps < kProgressBatch) return;
    pumps = 0;
    progress.rolls.fetch_add(s.stats.RollCount[0] - published, std::memory_order_relaxed);
    published = s.stats.RollCount[0];
  };
  StartHyperDrive(s, HyperDriveSource::Scheduler);
  if (RecorderRecording(s) || RecorderPlaying(s)) CloseDiceRollFile(s);
  progress.rolls.fetch_add(s.stats.RollCount[0] - published, std::memory_order_relaxed);
  progress.sessionsFinished.fetch_add(1, std::memory_order_relaxed);
  FlushPhantomStatistics(s.stats);
  SessionResult result = ResultOf(s, k, seed, bankrollStart, interrupted, settled);
  if (!in.record.empty()) result.recordError = SaveRecording(recording, in.record);
  if (trace) result.traceError = trace->Finish();
  fe.whileProcessingEvents = nullptr;
  fe.whileShowingStatus = nullptr;
  fs::remove_all(s.folders.data, ec);
  return result;
}

int32_t ThreadCount(const RunInputs& in) {
  int32_t threads = in.threads > 0 ? in.threads : static_cast<int32_t>(std::thread::hardware_concurrency());
  return std::clamp(threads, 1, std::max(in.sessions, 1));
}

std::vector<SessionResult> RunSessions(const PreparedRun& run, RunProgress& progress) {
  const int32_t sessions = run.inputs().sessions;
  std::vector<std::optional<SessionResult>> slots(static_cast<size_t>(sessions));
  std::atomic<int32_t> next{0};
  auto work = [&] {
    for (int32_t k = next++; k < sessions; k = next++) {
      if (progress.stopRequested.load(std::memory_order_relaxed)) return;
      slots[static_cast<size_t>(k)] = RunSession(run, k, progress);
    }
  };
  {
    std::vector<std::jthread> pool;
    const int32_t threads = ThreadCount(run.inputs());
    for (int32_t t = 1; t < threads; ++t)
      pool.emplace_back(work);
    work();
  }
  std::vector<SessionResult> results;
  for (std::optional<SessionResult>& slot : slots)
    if (slot) results.push_back(std::move(*slot));
  return results;
}

}  // namespace rs::cli
