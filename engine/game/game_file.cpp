#include "game/game_file.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "automation/auto_bet_file.h"
#include "automation/evaluate.h"
#include "automation/program.h"
#include "config/sound_sets.h"
#include "dice/dice_roll_file.h"
#include "game/game_file_records.h"
#include "platform/help_topics.h"
#include "platform/number_format.h"
#include "session.h"
#include "stats/bankroll_history.h"
#include "stats/graph_scale.h"
#include "stats/rolls_since.h"
#include "stats/statistics.h"
#include "table/bet_messages.h"
#include "table/catalogue_setup.h"
#include "table/holding.h"
#include "table/message.h"
#include "table/placement.h"
#include "table/price_stamp.h"

namespace rs {

namespace {

namespace fs = std::filesystem;

constexpr int16_t kNoticeFlags = 1;

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

bool HasExtension(const fs::path& path, std::initializer_list<std::string_view> extensions) {
  const std::string ext = Lower(path.extension().string());
  return std::any_of(extensions.begin(), extensions.end(), [&](std::string_view e) { return ext == e; });
}

// Any text that changes when the file changes: its modification time and length.
std::string Stamp(const fs::path& path) {
  std::error_code ec;
  const auto time = fs::last_write_time(path, ec);
  const auto size = fs::file_size(path, ec);
  if (ec) return {};
  return std::to_string(time.time_since_epoch().count()) + " " + std::to_string(size);
}

bool IsRegularFile(const fs::path& path) {
  std::error_code ec;
  return !path.empty() && fs::is_regular_file(path, ec);
}

void Notice(Session& s, std::string text, std::string_view title) {
  ShowMessage(s, std::move(text), std::string(title), help_topic::kGameFiles, kNoticeFlags);
}

void SetCaption(Session& s, const fs::path& path) {
  if (IsDefaultGameFile(s, path)) {
    s.game.Caption = kProgramCaption;
    s.game.CurrentGameFile.clear();
  } else {
    s.game.Caption = std::string(kProgramCaption) + " (" + path.string() + ")";
    s.game.CurrentGameFile = path.string();
  }
}

// --- Saving ---

// A path that does not fit its text field is not stored at all: cut short, it could name another
// file when the game is read back.
std::string StorablePath(Session& s, const fs::path& path) {
  std::string text = path.string();
  if (text.size() <= kPathWidth) return text;
  Notice(s,
         EscapeAmpersands(text) + kCR + "is too long to be kept in the game file." + kCR + kCR +
             "The game was saved without a reference to it.",
         "Game File");
  return {};
}

// The auto-bet file the game refers to: unsaved auto-bets are written to "default.bet" with the
// default game and referred to by no other game file.
bool AutoBetReference(Session& s, const fs::path& path, GameFileFrame& frame, std::error_code& ec) {
  fs::path referred;
  if (s.autoBetEditor.AutoBetsUnsaved) {
    const fs::path defaultBet = s.folders.data / "default.bet";
    if (IsDefaultGameFile(s, path) && SaveDefaultAutoBetFile(s.autoBet, defaultBet, ec))
      referred = defaultBet;
    if (ec) return false;
  } else if (IsRegularFile(s.autoBetEditor.CurrentAutoBetFile)) {
    referred = s.autoBetEditor.CurrentAutoBetFile;
  }
  if (referred.empty()) return true;
  frame.autoBetPath = StorablePath(s, referred);
  if (!frame.autoBetPath.empty()) frame.autoBetStamp = Stamp(referred);
  return true;
}

void DiceRollReference(Session& s, GameFileFrame& frame) {
  const fs::path& file = s.recorder.CurrentDiceRollFile;
  if (file.empty()) return;
  // The stamp must describe the file as it will be read back, recorded rolls included.
  std::error_code ignored;
  if (s.recorder.open.file.IsOpen()) s.recorder.open.file.Flush(ignored);
  frame.diceRollPath = StorablePath(s, file);
  if (!frame.diceRollPath.empty()) frame.diceRollStamp = Stamp(file);
}

// --- Loading: checks ---

bool IsPointNumber(int v) {
  return v == 0 || v == 4 || v == 5 || v == 6 || v == 8 || v == 9 || v == 10;
}
bool IsState(BetState w) {
  return InRange(static_cast<int>(w), static_cast<int>(BetState::CalledOff),
                 static_cast<int>(BetState::CalledOn));
}
bool IsFinite(double v, double lo, double hi) {
  return std::isfinite(v) && v >= lo && v <= hi;
}

// The game itself: the table, the dice and the lists. A bad value here means a damaged file,
// which is refused as a whole rather than played with a guessed point or bet.
bool GameValuesSound(const Session& g) {
  const Table& t = g.table;
  if (!InRange(g.history.HistoryCount, 0, kPageSamples)) return false;
  if (!IsPointNumber(t.Point) || !IsPointNumber(g.roll.RollPoint) || !IsPointNumber(g.roll.PriorRollPoint))
    return false;
  if (!InRange(g.dice.DieOne, 1, 6) || !InRange(g.dice.DieTwo, 1, 6)) return false;
  for (int i = 1; i <= 100; ++i)
    if (!IsState(t.WorkingState[i])) return false;
  for (int i = 1; i <= kBetCount; ++i)
    if (!InRange(t.BetAmount[i], 0, t.BankLimit)) return false;
  return std::all_of(t.Chips.begin(), t.Chips.end(),
                     [](const ChipRecord& c) { return IsPosition(c.BetIndex) && InRange(c.type, 1, 6); });
}

template <class T>
void KeepIf(T& value, bool valid, const T& fallback) {
  if (!valid) value = fallback;
}

bool IsSelectableChip(int v) {
  return InRange(v, 1, 5) || InRange(v, 7, 10) || InRange(v, bet::kBuyTool, bet::kCallOnTool);
}

// Settings: a value out of its range is replaced by its start-up default (`d`), so that one odd
// setting does not cost the player the game.
void ReplaceBadTableSettings(Table& t, const Table& d) {
  KeepIf(t.TableMinimum, InRange(t.TableMinimum, 1, t.BankLimit), d.TableMinimum);
  KeepIf(t.TableMaximum, InRange(t.TableMaximum, t.TableMinimum, t.BankLimit),
         std::max(d.TableMaximum, t.TableMinimum));
  for (auto [value, fallback] : {std::pair{&t.OddsMultiple4and10, d.OddsMultiple4and10},
                                 std::pair{&t.OddsMultiple5and9, d.OddsMultiple5and9},
                                 std::pair{&t.OddsMultiple6and8, d.OddsMultiple6and8}})
    KeepIf(*value, IsFinite(*value, 0, t.BankLimit), fallback);
  KeepIf(t.BuyVigRate, IsFinite(t.BuyVigRate, 0, 1), d.BuyVigRate);
  KeepIf(t.LayVigRate, IsFinite(t.LayVigRate, 0, 1), d.LayVigRate);
  KeepIf(t.OddsRoundingMode, InRange(t.OddsRoundingMode, 0, 4), d.OddsRoundingMode);
  KeepIf(t.BarNumber, t.BarNumber == 2 || t.BarNumber == 12, d.BarNumber);
  KeepIf(t.SelectedChip, IsSelectableChip(t.SelectedChip), d.SelectedChip);
  KeepIf(t.FieldRule, InRange(t.FieldRule, 0, 3), d.FieldRule);
  KeepIf(t.MessageFlags, InRange(t.MessageFlags, 0, 31), d.MessageFlags);
  KeepIf(t.AutoAdjustMode, InRange(t.AutoAdjustMode, 0, 2), d.AutoAdjustMode);
  KeepIf(t.SettleMode, InRange(t.SettleMode, 0, 5), d.SettleMode);
  for (auto [value, fallback] :
       {std::pair{&t.LayBias, d.LayBias}, std::pair{&t.PlaceBias, d.PlaceBias},
        std::pair{&t.DoOddsBias, d.DoOddsBias}, std::pair{&t.DontOddsBias, d.DontOddsBias}})
    KeepIf(*value, InRange(*value, 0, 2), fallback);
  KeepIf(t.LayVigRounding, InRange(t.LayVigRounding, 0, 2), d.LayVigRounding);
  KeepIf(t.BuyVigRounding, InRange(t.BuyVigRounding, 0, 2), d.BuyVigRounding);
  for (int i = 1; i <= kBetCount; ++i)
    KeepIf(t.ComeOutState[i], IsState(t.ComeOutState[i]), d.ComeOutState[i]);
}

void ReplaceBadPlaySettings(Session& g, const Session& d) {
  for (int16_t* sound : {&g.sound.StackSoundSet, &g.sound.DiceSound, &g.sound.ChipSound, &g.sound.WinSound})
    KeepIf(*sound, *sound >= 0, int16_t{0});  // a choice beyond the files found plays nothing
  KeepIf(g.stats.RollsPerHour, InRange(g.stats.RollsPerHour, 1, 9999999), d.stats.RollsPerHour);
  KeepIf(g.stats.CompPercent, IsFinite(g.stats.CompPercent, 0, 1e6), d.stats.CompPercent);
  KeepIf(g.stats.CompBasis, InRange(g.stats.CompBasis, 0, 2), d.stats.CompBasis);
  auto& ap = g.autoPlay;
  const int32_t limit = g.table.BankLimit;
  KeepIf(ap.AutoPlayRollCount, InRange(ap.AutoPlayRollCount, 0, limit), d.autoPlay.AutoPlayRollCount);
  KeepIf(ap.AutoPlayRollsLeft, InRange(ap.AutoPlayRollsLeft, 0, limit), d.autoPlay.AutoPlayRollsLeft);
  KeepIf(ap.AutoPlayDelay, IsFinite(ap.AutoPlayDelay, 0, 3600), d.autoPlay.AutoPlayDelay);
  auto& dice = g.dice;
  KeepIf(dice.DiceStyle, InRange(dice.DiceStyle, 1, 7), d.dice.DiceStyle);
  KeepIf(dice.DiceLandingRule, InRange(dice.DiceLandingRule, 0, 3), d.dice.DiceLandingRule);
  KeepIf(dice.RngChoice, InRange(dice.RngChoice, 0, kGeneratorCount - 1), int16_t{0});
  KeepIf(dice.Seed, std::isfinite(dice.Seed), d.dice.Seed);
  KeepIf(dice.LastSeed, std::isfinite(dice.LastSeed), d.dice.LastSeed);
  auto& r = g.recorder;
  KeepIf(r.DiceFileMode, InRange(r.DiceFileMode, recorder::kOff, recorder::kPlayback), recorder::kOff);
  KeepIf(r.NextRollRecord, r.NextRollRecord >= 0, d.recorder.NextRollRecord);
  KeepIf(r.LastRollRecord, r.LastRollRecord >= 0, d.recorder.LastRollRecord);
}

void ReplaceBadGraphAndMoneySettings(Session& g, const Session& d) {
  auto& h = g.history;
  KeepIf(h.GraphScale, IsLadderScale(h.GraphScale), d.history.GraphScale);
  KeepIf(h.DefaultGraphScale, IsLadderScale(h.DefaultGraphScale), d.history.DefaultGraphScale);
  KeepIf(h.ColourScheme, InRange(h.ColourScheme, 0, 7), d.history.ColourScheme);
  KeepIf(h.ScaleMode, InRange(h.ScaleMode, 0, 2), d.history.ScaleMode);
  KeepIf(h.FillMode, InRange(h.FillMode, 0, 2), d.history.FillMode);
  KeepIf(h.AverageLength, InRange(h.AverageLength, 0, kPageSamples), d.history.AverageLength);
  KeepIf(g.game.NewGameBankrollRule, InRange(g.game.NewGameBankrollRule, 0, 3), d.game.NewGameBankrollRule);
  KeepIf(g.game.BeginningBankroll, IsFinite(g.game.BeginningBankroll, -9999999, 9999999),
         d.game.BeginningBankroll);
  for (auto [value, fallback] :
       {std::pair{&g.stats.BankrollSum, d.stats.BankrollSum}, std::pair{&g.change.AtmNet, d.change.AtmNet},
        std::pair{&g.windows.AtmAmount, d.windows.AtmAmount}})
    KeepIf(*value, std::isfinite(*value), fallback);
}

void ReplaceBadWindowSettings(Session& g, const Session& d, const Session& current) {
  auto& w = g.windows;
  KeepIf(w.ChipStyle, InRange(w.ChipStyle, 1, 7), d.windows.ChipStyle);
  KeepIf(w.ActiveTab, InRange(w.ActiveTab, 0, 5), d.windows.ActiveTab);
  KeepIf(w.InsertMode, InRange(w.InsertMode, 0, 1), d.windows.InsertMode);
  KeepIf(w.PrintFontSize, InRange(w.PrintFontSize, 3, 20), d.windows.PrintFontSize);
  KeepIf(w.MainWindowState, InRange(w.MainWindowState, 0, kWindowMaximised), d.windows.MainWindowState);
  KeepIf(w.StackOptionBits, InRange(w.StackOptionBits, 0, 7), d.windows.StackOptionBits);
  KeepIf(w.StackScrollPos, w.StackScrollPos >= 0, d.windows.StackScrollPos);
  KeepIf(w.PositiveColour, InRange(w.PositiveColour, 0, 15), d.windows.PositiveColour);
  KeepIf(w.NegativeColour, InRange(w.NegativeColour, 0, 15), d.windows.NegativeColour);
  // A slot shows a stored stack only when it names one; otherwise it keeps the stack it shows now.
  for (int slot = 1; slot <= 4; ++slot)
    KeepIf(g.table.VisibleStack[slot], IsChipStack(g.table.VisibleStack[slot]),
           current.table.VisibleStack[slot]);
}

// Single-precision fields come back as 0.0500000007; six decimals give the rate that was typed.
double RoundSixDecimals(double v) {
  return std::round(v * 1e6) / 1e6;
}

// --- Loading: the values the stored ones imply ---

void PlaceAmountBox(Table& t) {
  AmountBox& box = t.amountBox;
  box.BetIndex = AmountBoxBet(box.BetIndex);
  box.x = static_cast<int16_t>(t.ChipX[box.BetIndex] - 11);
  box.y = static_cast<int16_t>(t.ChipY[box.BetIndex] - 11);
}

void NameVisibleStacks(Table& t) {
  for (int slot = 1; slot <= 4; ++slot)
    t.BetName[bet::kChipStack0 + slot] =
        "Chip-Stack # " + std::to_string(t.VisibleStack[slot] - bet::kChipStack0);
}

void Derive(Session& g, const Session& current) {
  Table& t = g.table;
  // The chip values and the tools (84..99) belong to this run, not to the game: they keep their
  // current values, and the roll snapshots see them as they are now.
  for (int i = bet::kHop55 + 1; i < bet::kChipStack0; ++i) {
    t.BetAmount[i] = current.table.BetAmount[i];
    g.roll.TableBeforeRoll[i] = t.BetAmount[i];
    g.roll.AmountAfterRoll[i] = t.BetAmount[i];
  }
  for (double* value :
       {&t.OddsMultiple4and10, &t.OddsMultiple5and9, &t.OddsMultiple6and8, &t.BuyVigRate, &t.LayVigRate})
    *value = RoundSixDecimals(*value);
  MarkPricesChanged(t);  // the loaded vig, whatever the stamp the game was staged with
  TakePhantomComeMarks(g.stats);
  SetLineOddsRatios(t);
  // A commission belongs to its bet: one stored beside no money is cleared, or the bankroll would
  // count it on the table where no bet is.
  for (int k = 0; k < 6; ++k) {
    if (t.LayVig[bet::kLay4 + k] != 0 && t.BetAmount[bet::kLay4 + k] == 0) t.LayVig[bet::kLay4 + k] = 0;
    if (t.BuyVig[bet::kBuy4 + k] != 0 && t.BetAmount[bet::kBuy4 + k] == 0) t.BuyVig[bet::kBuy4 + k] = 0;
  }
  // The stored total and mask are only copies; the bets themselves decide them.
  RecomputeTotalBets(t);
  t.holding = HoldingOf(t);
  PlaceAmountBox(t);
  NameVisibleStacks(t);
  RebuildStackSoundFiles(g.sound);
  g.history.averageWindow.rolls = -1;
  SetShowAverage(g, g.history.ShowAverage);
  SetRollsSinceLast(g.stats, 0, g.stats.RollCount[0]);
  g.autoBetRun.RollCountSeen = g.stats.RollCount[0];
}

// --- Loading: companion files ---

void ClearAutoBets(Session& g) {
  g.autoBet.lines.clear();
  g.autoBetEditor.CurrentAutoBetFile.clear();
}

// The stored reference comes from outside: only an existing auto-bet file is opened.
void LoadAutoBets(Session& g, const GameFileFrame& frame) {
  g.autoBetRun.flags.clear();
  ClearAutoBets(g);
  if (!frame.autoBetPath.empty()) {
    const fs::path path = frame.autoBetPath;
    const std::string text = "The following Auto-Bet file (that was in use when this game was saved) ";
    if (!IsRegularFile(path) || !HasExtension(path, {".bet", ".log"})) {
      Notice(g, text + "was not found." + kCR + kCR + EscapeAmpersands(frame.autoBetPath),
             "Missing Auto-Bet File");
    } else {
      std::error_code ec;
      const AutoBetLoad load = LoadAutoBetFile(g, path, AutoBetLoadMode::Open, ec);
      if (load.LoadResult > 0) {
        g.autoBetEditor.CurrentAutoBetFile = load.loaded;
        if (Stamp(path) != frame.autoBetStamp)
          Notice(g, text + "has been changed." + kCR + kCR + EscapeAmpersands(frame.autoBetPath),
                 "Altered Auto-Bet File");
      } else {
        if (ec) RecordError(g.errors, ec.message(), ec.value(), kFileCommandPlace);
        ClearAutoBets(g);
      }
    }
  }
  // The flag list follows the program, as a compile builds it.
  CompileProgram(g.autoBet, g.autoBetRun.flags);
  AutoBetProgramChanged(g);
}

void LoadFlagStates(Session& g, std::span<const uint8_t> bytes, const GameFileFrame& frame) {
  if (g.autoBetRun.flags.size() != static_cast<size_t>(frame.flagCount)) return;
  const std::vector<int16_t> states = DecodeFlagStates(bytes, frame);
  for (size_t k = 0; k < states.size(); ++k) {
    const int16_t v = states[k];
    const bool known = v == flag_state::kFalse || v == flag_state::kTurnedFalse ||
                       v == flag_state::kTurnedTrue || v == flag_state::kTrue;
    g.autoBetRun.flags[k].FlagState = known ? v : flag_state::kFalse;
  }
}

// The dice roll file is taken only when it is an existing ".rol" file. It is not opened here: the
// recorder opens it when it first needs it, and a loaded game never resumes recording into it.
void LoadDiceRollReference(Session& g, const GameFileFrame& frame) {
  Recorder& r = g.recorder;
  r.CurrentDiceRollFile.clear();
  r.FileRollCount = 0;
  bool lostPlace = false;
  const std::string text =
      std::string("The Dice Roll file that was open when this game") + kCR + "was saved, ";
  if (!frame.diceRollPath.empty()) {
    const fs::path path = frame.diceRollPath;
    if (!IsRegularFile(path) || !HasExtension(path, {".rol"})) {
      Notice(g, text + "was not found.", "Missing Dice Roll File");
      lostPlace = true;
    } else {
      r.CurrentDiceRollFile = path;
      std::error_code ec;
      const auto size = fs::file_size(path, ec);
      r.FileRollCount = static_cast<int32_t>(std::min<uintmax_t>(ec ? 0 : size, kMaxRolls));
      if (Stamp(path) != frame.diceRollStamp) {
        Notice(g, text + "has been changed.", "Altered Dice Roll File");
        lostPlace = true;
      }
    }
  }
  if (lostPlace) {
    r.NextRollRecord = 1;
    r.LastRollRecord = 0;
  } else if (!r.CurrentDiceRollFile.empty()) {
    // A stored place beyond the file is cut to it, as every place the recorder holds is.
    r.NextRollRecord = std::clamp(r.NextRollRecord, 1, r.FileRollCount + 1);
    r.LastRollRecord = std::clamp(r.LastRollRecord, 0, r.FileRollCount);
  }
  if (lostPlace || r.CurrentDiceRollFile.empty() || r.DiceFileMode == recorder::kRecording)
    r.DiceFileMode = recorder::kOff;
  r.RollMark = r.NextRollRecord;
}

int32_t Refuse(Session& s, const fs::path& path) {
  if (s.frontend->IsActiveWindow(kFileWindowName))
    ShowMessage(
        s,
        EscapeAmpersands(path.string()) + kCR +
            "is either from an older version, has been corrupted, or is not a true Ravelstone game file.",
        "Unable to Open Ravelstone Game File", help_topic::kGameFiles, msg::kOkNotice);
  return kGameRefused;
}

bool KnownFormat(const std::string& line) {
  return line == kGameFileHeader || line == kGameFileHeaderKestrova;
}

}  // namespace

fs::path DefaultGameFile(const Session& s) {
  return s.folders.data / "default.crp";
}

bool IsDefaultGameFile(const Session& s, const fs::path& path) {
  std::error_code ec;
  const fs::path folder = fs::weakly_canonical(s.folders.data, ec);
  const fs::path parent = fs::weakly_canonical(fs::absolute(path, ec).parent_path(), ec);
  return !ec && parent == folder && Lower(path.filename().string()) == "default.crp";
}

bool SaveGame(Session& s, const fs::path& path, std::error_code& ec) {
  ec.clear();
  GameFileFrame frame;
  frame.format = std::string(kGameFileHeader);
  frame.chipCount = static_cast<int32_t>(std::min<size_t>(s.table.Chips.size(), kMaxListLength + 1));
  frame.flagCount = static_cast<int32_t>(std::min<size_t>(s.autoBetRun.flags.size(), kMaxListLength + 1));
  if (frame.chipCount > kMaxListLength || frame.flagCount > kMaxListLength) {
    ec = FileError::TooLarge;
    return false;
  }
  if (!AutoBetReference(s, path, frame, ec)) return false;
  DiceRollReference(s, frame);
  FlushStatistics(s.stats);
  if (!ReplaceFile(path, EncodeGame(s, frame), ec)) return false;
  SetCaption(s, path);
  s.run.GameModified = false;
  return true;
}

int32_t LoadGame(Session& s, const fs::path& path, std::error_code& ec) {
  ec.clear();
  std::vector<uint8_t> bytes;
  if (!ReadWholeFile(path, kMaxGameFileBytes, bytes, ec)) {
    if (ec.category() != FileErrorCategory()) return kGameReadFailed;
    ec.clear();
    return Refuse(s, path);
  }
  if (!KnownFormat(ReadFormatLine(bytes))) return Refuse(s, path);

  FlushStatistics(s.stats);  // nothing pending may be added on top of the loaded tables
  Session staged = s;
  GameFileFrame frame;
  if (!DecodeGame(bytes, staged, frame) || !GameValuesSound(staged)) return Refuse(s, path);
  const Session defaults(*s.frontend);
  ReplaceBadTableSettings(staged.table, defaults.table);
  ReplaceBadPlaySettings(staged, defaults);
  ReplaceBadGraphAndMoneySettings(staged, defaults);
  ReplaceBadWindowSettings(staged, defaults, s);
  Derive(staged, s);
  LoadAutoBets(staged, frame);
  LoadFlagStates(staged, bytes, frame);
  LoadDiceRollReference(staged, frame);

  // Accepted: the current dice roll file is written out and closed before the game is replaced.
  if (s.recorder.open.file.IsOpen()) CloseDiceRollFile(s);
  s = std::move(staged);
  std::error_code snapshot;
  if (!s.folders.data.empty() && !SaveActiveSnapshot(s.autoBet, s.folders.data / "active.tmp", snapshot))
    RecordError(s.errors, snapshot.message(), snapshot.value(), kFileCommandPlace);
  SetCaption(s, path);
  s.windows.MoveToStoredPlace = !s.game.CurrentGameFile.empty();  // only the default game has none
  s.run.TableRedrawFlag = true;
  s.run.GameModified = false;
  s.autoBetEditor.AutoBetsUnsaved = false;
  s.autoBetEditor.AutoBetsChanged = false;
  return kGameLoaded;
}

}  // namespace rs
