/*
 * Turns a session into the byte image of a game file and back. Each Map function names its fields
 * once and runs with either Writer, which appends a value, or Reader, which assigns it, so both
 * classes must offer the same methods with the same byte widths. The fixed records come first and
 * the chips and flags last, because record 3 holds the two list lengths that decide where the
 * flags begin. DecodeGame fills a staged session, and DecodeFlagStates fetches the flag states
 * afterwards from the same bytes and frame.
 */
#include "game/game_file_records.h"

#include <algorithm>
#include <limits>

#include "automation/auto_play_options.h"
#include "game/game_file.h"
#include "platform/money.h"
#include "platform/records.h"
#include "session.h"
#include "stats/rolls_since.h"

namespace rs {

namespace {

constexpr size_t kRecord = static_cast<size_t>(kGameRecordBytes);

// Records count from 1, so record 1 starts at byte 0 and record 3 at byte 512.
size_t RecordStart(int record) {
  return static_cast<size_t>(record - 1) * kRecord;
}

// Saturates instead of wrapping: 40000 is stored as 32767, not as -25536.
int16_t Clamp16(int64_t v) {
  return static_cast<int16_t>(std::clamp<int64_t>(v, INT16_MIN, INT16_MAX));
}

// Writes the map front to back; a seek forward fills the gap with zero bytes, so unused entries
// and the rest of a partly used record read as 0.
class Writer {
 public:
  // Moves forward only. When the buffer is already past the target nothing happens and the next
  // value lands too late, so the Map functions must seek in ascending order and must not overfill
  // a record.
  void Seek(int record, size_t offset) {
    const size_t at = RecordStart(record) + offset;
    while (w_.bytes().size() < at)
      w_.Byte(0);
  }
  void I16(int16_t v) { w_.Int16(v); }
  void I32(int32_t v) { w_.Int32(v); }
  void Narrow16(int32_t v) { w_.Int16(Clamp16(v)); }
  void Wide32(int16_t v) { w_.Int32(v); }
  void Bool16(bool v) { w_.Bool16(v); }
  void Check16(bool v) { w_.Int16(v ? 1 : 0); }  // a check box's value: 1 ticked, 0 not
  // The two 32-bit flag forms differ only in what is written for true, -1 here and 1 in Check32;
  // Reader takes either.
  void Bool32(bool v) { w_.Int32(v ? -1 : 0); }
  void Check32(bool v) { w_.Int32(v ? 1 : 0); }
  void F32(double v) { w_.Float(static_cast<float>(v)); }
  void F64(double v) { w_.Double(v); }
  void Round16(double v) { w_.Int16(Clamp16(RoundHalfEven(v))); }
  void Round32(double v) { w_.Int32(RoundHalfEven(v)); }  // cut to the 32-bit range, never wrapped
  void Scaled32(double v, double factor) { Round32(v * factor); }
  void State16(BetState v) { w_.Int16(static_cast<int16_t>(v)); }
  // Written as it will be read back, so that a game saved again after loading is the same file.
  void AmountBoxBet32(int16_t v) { w_.Int32(AmountBoxBet(v)); }
  // A value that loading derives afresh, written as loading will make it.
  // A value the record keeps in another form: written as `get` gives it, read back through `set`.
  template <class Get, class Set>
  void Via32(Get get, Set) {
    w_.Int32(get());
  }
  template <class Get, class Set>
  void ViaBool16(Get get, Set) {
    Bool16(get());
  }
  void Text(const std::string& text, size_t width) { w_.Text(text, width); }
  void Unused(size_t width) { w_.Text({}, width); }
  // Completes the last record: at 600 bytes the division gives 3 and the seek goes to record 4,
  // byte 768; at 512 bytes nothing is added.
  void Pad() { Seek(static_cast<int>((w_.bytes().size() + kRecord - 1) / kRecord) + 1, 0); }

  std::vector<uint8_t> Take() { return w_.bytes(); }

 private:
  // The size of its buffer is the write position that Seek and Pad work from.
  RecordWriter w_;
};

// Reads the map; a field past the end of the file leaves the reader failed.
class Reader {
 public:
  explicit Reader(std::span<const uint8_t> bytes) : r_(bytes) {}

  void Seek(int record, size_t offset) { r_.Seek(RecordStart(record) + offset); }
  void I16(int16_t& v) { v = r_.Int16(); }
  void I32(int32_t& v) { v = r_.Int32(); }
  void Narrow16(int32_t& v) { v = r_.Int16(); }
  // Clamped, so a stored 70000 arrives as 32767 and not wrapped to 4464.
  void Wide32(int16_t& v) { v = Clamp16(r_.Int32()); }
  // Any value but 0 is true: earlier versions stored ticked check boxes as 1 and as -1.
  void Bool16(bool& v) { v = r_.Int16() != 0; }
  void Check16(bool& v) { Bool16(v); }
  void Bool32(bool& v) { v = r_.Int32() != 0; }
  void Check32(bool& v) { Bool32(v); }
  void F32(double& v) { v = r_.Float(); }
  void F64(double& v) { v = r_.Double(); }
  void Round16(double& v) { v = r_.Int16(); }
  void Round32(double& v) { v = r_.Int32(); }
  void Scaled32(double& v, double factor) { v = r_.Int32() / factor; }
  // The cast takes any stored number, so the result may name no state until the loader has checked
  // it.
  void State16(BetState& v) { v = static_cast<BetState>(r_.Int16()); }
  void AmountBoxBet32(int16_t& v) { Wide32(v); }
  template <class Get, class Set>
  void Via32(Get, Set set) {
    set(r_.Int32());
  }
  template <class Get, class Set>
  void ViaBool16(Get, Set set) {
    bool v = false;
    Bool16(v);
    set(v);
  }
  void Text(std::string& text, size_t width) { text = r_.Text(width); }
  void Unused(size_t width) { r_.Skip(width); }

  bool ok() const { return r_.ok(); }

 private:
  RecordReader r_;
};

// Calls each(m) for m = 0 .. count - 1 with the file positioned at value m of an array that fills
// perRecord values of `width` bytes per record from firstRecord on.
template <class Io, class Each>
void Spread(Io& io, int firstRecord, int perRecord, int width, int count, Each each) {
  for (int m = 0; m < count; ++m) {
    // With 128 two-byte values a record, m = 130 lands in the second record at offset 4. perRecord
    // times width must not exceed 256; where it is less, the tail of each record stays unused.
    io.Seek(firstRecord + m / perRecord, static_cast<size_t>((m % perRecord) * width));
    each(m);
  }
}

// S is Session for reading and const Session for writing, F the same for the frame.
template <class Io, class S, class F>
void MapSettings(Io& io, S& s, F& frame) {
  auto& t = s.table;
  // The fields of record 3 follow one another without gaps, so their order and widths are the
  // format: inserting, dropping or widening one shifts those after it, and existing files would be
  // misread.
  io.Seek(3, 0);
  io.I32(t.TableMinimum);
  io.I32(t.TableMaximum);
  io.F32(t.OddsMultiple4and10);
  io.F32(t.OddsMultiple5and9);
  io.F32(t.OddsMultiple6and8);
  io.I16(t.OddsRoundingMode);
  io.I16(t.MessageFlags);
  io.I16(t.BarNumber);
  io.I16(t.SelectedChip);
  io.I16(s.windows.ChipStyle);
  io.I16(s.dice.DiceStyle);
  io.I16(t.FieldRule);
  io.I16(s.sound.StackSoundSet);
  io.I16(s.sound.DiceSound);
  io.I16(s.sound.ChipSound);
  io.I16(s.sound.WinSound);
  // Bytes 42 and 43 carry no value but must be stepped over to keep the later fields in place.
  io.Unused(2);
  io.Check16(s.sound.AutoBetSoundOff);
  io.Check16(s.sound.SoundOff);
  io.F32(t.BuyVigRate);
  io.Bool16(t.BuyVigUpFront);
  io.F32(t.LayVigRate);
  io.Bool16(t.LayVigUpFront);
  io.Bool16(t.AllowPutBets);
  io.I32(s.stats.RollsPerHour);
  io.I16(t.AutoAdjustMode);
  io.Bool16(t.RestackChips);
  io.Bool16(t.AutoTakeFullOdds);
  io.Bool16(t.AutoLayFullOdds);
  io.Bool16(t.PlaceOffPoint);
  io.I16(t.SettleMode);
  io.Bool16(s.autoPlay.AutoPlayOn);
  io.I32(s.autoPlay.AutoPlayRollCount);
  io.I32(s.autoPlay.AutoPlayRollsLeft);
  io.Round16(s.autoPlay.AutoPlayDelay);
  // One 16-bit flag per element, which makes the length of StopConditions part of the layout.
  for (auto& selected : s.autoPlay.StopConditions)
    io.Bool16(selected);
  io.Check16(s.run.AutoBetActive);
  io.Bool16(s.autoBetRun.ShowSteps);
  io.Bool16(s.windows.AutoBetLineNumbers);
  // Read long before the chips themselves: DecodeGame sizes the list with it and finds the first
  // flag record from it.
  io.Narrow16(frame.chipCount);
  io.I16(t.Point);
  io.I16(s.dice.DieOne);
  io.I16(s.dice.DieTwo);
  io.I32(s.recorder.NextRollRecord);
  io.I32(s.recorder.LastRollRecord);
  io.Unused(16);
  io.Narrow16(frame.flagCount);
  io.Round32(s.stats.BankrollHigh);
  io.Round32(s.stats.BankrollLow);
  io.I16(s.history.HistoryCount);
  io.Bool16(s.history.AutoPrint);
  io.F32(s.history.GraphScale);
  io.F32(s.history.DefaultGraphScale);
  io.I32(s.history.GraphTop);
  io.Bool16(s.history.ShowCursors);
  io.I16(s.history.ColourScheme);
  io.I16(s.history.ScaleMode);
  io.I16(s.history.FillMode);
  io.Bool16(s.history.ShowGrid);
  io.Bool16(s.history.ShowAverage);
  io.I16(s.history.AverageLength);
  io.I16(s.game.NewGameBankrollRule);
  io.F64(s.game.BeginningBankroll);
  io.F64(s.stats.BankrollSum);
  io.F64(s.change.AtmNet);
  io.F64(s.windows.AtmAmount);
  io.F64(t.TotalBets);
  // Seeds pass through single precision, so a large one may come back changed: 16777217 returns as
  // 16777216.
  io.F32(s.dice.Seed);
  io.F32(s.dice.LastSeed);
}

template <class Io, class S>
void MapFurtherSettings(Io& io, S& s) {
  auto& t = s.table;
  auto& w = s.windows;
  // Every field of this record takes four bytes, flags and 16-bit members included.
  io.Seek(4, 0);
  io.Wide32(s.dice.DiceLandingRule);
  io.Wide32(t.LayBias);
  io.Wide32(t.PlaceBias);
  io.Wide32(t.DoOddsBias);
  io.Wide32(t.DontOddsBias);
  io.Wide32(w.ActiveTab);
  io.Wide32(s.recorder.DiceFileMode);
  io.Wide32(w.InsertMode);
  io.Check32(w.PrintDicePair);
  io.Check32(w.PrintRollNumbers);
  io.Check32(w.PrintSelectionOnly);
  io.Wide32(w.PrintFontSize);
  io.I32(w.MainWindowState);
  io.Wide32(w.StackOptionBits);
  io.Wide32(w.StackScrollPos);
  io.Wide32(s.roll.RollPoint);
  io.Wide32(s.roll.PriorRollPoint);
  io.Wide32(w.PositiveColour);
  io.Wide32(w.NegativeColour);
  io.Bool32(t.HopPanelShown);
  io.Wide32(s.dice.RngChoice);
  io.Bool32(s.dice.AskForSeed);
  io.Bool32(s.dice.ReseedEachGame);
  io.Bool32(t.amountBox.shown);
  io.AmountBoxBet32(t.amountBox.BetIndex);
  io.Bool32(w.ShowSetDiceMenu);
  io.Bool32(t.ShowAmounts);
  io.Check32(t.AllowNegativeBankroll);
  for (int slot = 1; slot <= 4; ++slot)
    io.Wide32(t.VisibleStack[slot]);
  io.Wide32(t.LayVigRounding);
  io.Wide32(t.BuyVigRounding);
  // Stored in thousandths: 2.5 is written as 2500, while 0.1234 becomes 123 and returns as 0.123.
  io.Scaled32(s.stats.CompPercent, 1000);
  for (auto& mask : s.stats.CompBetMask)
    io.I32(mask);
  io.Wide32(s.stats.CompBasis);
  io.Bool32(w.MouseToButtons);
}

// Positions 0..199 in records first .. first + 3, 50 a record, and position 200 after 199.
template <class Io, class Array>
void MapPositions(Io& io, int first, Array& amounts) {
  Spread(io, first, 50, 4, kPositions - 1, [&](int m) { io.I32(amounts[m]); });
  // Position 200 has to be placed by hand: Spread would put it in record first + 4, where the next
  // array starts. Here it follows position 199 at byte 200.
  io.Seek(first + 3, 50 * 4);
  io.I32(amounts[kPositions - 1]);
}

template <class Io, class Table>
void MapBetStats(Io& io, int first, Table& stats) {
  // The fields of one row lie side by side, starting with row 1; row 0 is not stored. 32 values
  // fill only the first 128 bytes of each record.
  Spread(io, first, 32, 4, 100 * kBetStatFields,
         [&](int m) { io.F32(stats[1 + m / kBetStatFields][m % kBetStatFields]); });
}

// Two counter sets in one record: entries 0..21 and 22..43.
template <class Io, class Counters>
void MapCounterPair(Io& io, int record, Counters& a, Counters& b) {
  io.Seek(record, 0);
  for (auto& count : a)
    io.I32(count);
  for (auto& count : b)
    io.I32(count);
}

// RollsSinceLast[0] is no gap of its own: loading makes it the number of rolls.
template <class Io, class Stats>
void MapRollCounters(Io& io, Stats& st) {
  io.Seek(181, 0);
  for (auto& count : st.RollCount)
    io.I32(count);
  // The value read is dropped, but its four bytes must still be consumed or category 1 would
  // receive them.
  io.Via32([&] { return st.RollCount[0]; }, [](int32_t) {});
  for (int k = 1; k < kRollCategories; ++k)
    io.Via32([&] { return RollsSinceLast(st, k); }, [&](auto rolls) { SetRollsSinceLast(st, k, rolls); });
}

// RollsSince and the values before the latest roll, in one record.
template <class Io, class Stats>
void MapRollsSince(Io& io, Stats& st) {
  io.Seek(183, 0);
  for (int k = 0; k < kRollCategories; ++k)
    io.Via32([&] { return RollsSince(st, k); }, [&](auto rolls) { SetRollsSince(st, k, rolls); });
  for (int k = 0; k < kRollCategories; ++k)
    io.Via32([&] { return RollsSinceBefore(st, k); }, [&](auto rolls) { SetRollsSinceBefore(st, k, rolls); });
}

template <class Io, class S>
void MapTableAndStats(Io& io, S& s) {
  auto& t = s.table;
  auto& st = s.stats;
  MapPositions(io, 5, t.BetAmount);
  MapPositions(io, 9, s.roll.TableBeforeRoll);
  MapPositions(io, 13, s.roll.AmountAfterRoll);
  Spread(io, 17, 64, 4, 47, [&](int m) { io.I32(t.EstablishedAmount[m]); });
  io.Seek(18, 4);
  for (int k = 0; k < 6; ++k)
    io.Round32(t.LayVig[bet::kLay4 + k]);
  for (int k = 0; k < 6; ++k)
    io.Round32(t.BuyVig[bet::kBuy4 + k]);
  // States are stored by row of this list, not by bet number, so reordering the rows would change
  // the format. On loading, the list is built from the staged session after its settings records
  // have been read.
  const std::vector<WorkingDefaultRow> rows = WorkingDefaultsList(s);
  Spread(io, 19, 128, 2, static_cast<int>(rows.size()),
         [&](int m) { io.State16(t.ComeOutState[rows[m].bet]); });
  Spread(io, 20, 128, 2, 101, [&](int m) {
    // Slot 0 is reserved: saving leaves it zero through the seek to slot 1, and loading leaves
    // element 0 untouched.
    if (m > 0) io.State16(t.WorkingState[m]);
  });
  MapBetStats(io, 21, st.DecidedStats);
  MapBetStats(io, 68, st.WonStats);
  MapBetStats(io, 115, st.LostStats);
  Spread(io, 162, 64, 4, kHistoryEntries, [&](int m) { io.I32(s.history.BankrollHistory[m]); });
  Spread(io, 179, 128, 2, 101, [&](int m) {
    if (m > 0) io.Narrow16(st.WinLossStreak[m]);
  });
  Spread(io, 180, 128, 2, 101, [&](int m) {
    if (m > 0)
      io.ViaBool16([&] { return st.DecidedLastRoll[m]; }, [&](auto on) { st.DecidedLastRoll.Set(m, on); });
  });
  MapRollCounters(io, st);
  MapCounterPair(io, 182, st.OutcomeCount, st.OutcomeCountBefore);
  MapRollsSince(io, st);
  constexpr int kGapCategories = kRollCategories - 2;  // categories 2..21
  Spread(io, 184, 64, 4, kGapCategories * kGapEntries,
         [&](int m) { io.I32(st.GapHistogram[2 + m / kGapEntries][m % kGapEntries]); });
  io.Seek(247, 0);
  // These amounts are stored as whole numbers, so a fraction does not survive a save. The order of
  // the list is the order in the file.
  for (auto* total :
       {&st.BetsDecided, &st.BetsWon, &st.BetsLost, &st.AmountDecided, &st.AmountWon, &st.AmountLost})
    io.Round32(*total);
  for (auto& value : st.HandStats)
    io.Round32(value);
  // Three names take 240 bytes of a record, so name 4 goes to record 249 at offset 80.
  Spread(io, 248, 3, 80, kChipStackCount, [&](int m) { io.Text(s.autoBetRun.ChipStackName[m], 80); });
}

// Rounds the chips up to whole records: 0 chips give 282, 32 give 283 and 33 give 284.
int FlagRecordFirst(int32_t chipCount) {
  return kChipRecordFirst + (chipCount + 31) / 32;
}

// Chips are filled in place, so the list must have its final length before a load gets here.
template <class Io, class Chips>
void MapChips(Io& io, Chips& chips) {
  Spread(io, kChipRecordFirst, 32, 8, static_cast<int>(chips.size()), [&](int m) {
    auto& c = chips[m];
    io.I16(c.BetIndex);
    io.I16(c.type);
    io.I16(c.x);
    io.I16(c.y);
  });
}

}  // namespace

// The index is tested at full width before it is narrowed, so a large value cannot wrap into a
// valid one.
int16_t AmountBoxBet(int32_t index) {
  const bool valid = IsBet(index) || InRange(index, bet::kChipStack0 + 1, bet::kChipStack0 + 4);
  return valid ? static_cast<int16_t>(index) : int16_t{1};
}

std::vector<uint8_t> EncodeGame(const Session& s, const GameFileFrame& frame) {
  Writer w;
  // Both records repeat the format line and window position, which end exactly at kPathOffset (92
  // + 4 + 4 = 100); DecodeGame takes them from record 1 only.
  for (int record = 1; record <= 2; ++record) {
    w.Seek(record, 0);
    w.Text(frame.format, 92);
    w.I32(s.windows.MainLeft);
    w.I32(s.windows.MainTop);
    w.Text(record == 1 ? frame.autoBetPath : frame.diceRollPath, kPathWidth);
    w.Seek(record, 208);
    w.Text(record == 1 ? frame.autoBetStamp : frame.diceRollStamp, kStampWidth);
  }
  MapSettings(w, s, frame);
  MapFurtherSettings(w, s);
  MapTableAndStats(w, s);
  w.Pad();
  MapChips(w, s.table.Chips);
  const auto& flags = s.autoBetRun.flags;
  // frame.flagCount alone bounds the index, so it must not exceed the number of flags.
  Spread(w, FlagRecordFirst(frame.chipCount), 128, 2, frame.flagCount,
         [&](int m) { w.I16(flags[static_cast<size_t>(m)].FlagState); });
  w.Pad();
  return w.Take();
}

std::string ReadFormatLine(std::span<const uint8_t> bytes) {
  RecordReader r(bytes);
  std::string line = r.Text(92);
  return r.ok() ? line : std::string();
}

std::string ReadAutoBetReference(std::span<const uint8_t> bytes) {
  RecordReader r(bytes);
  r.Skip(kPathOffset);
  std::string path = r.Text(kPathWidth);
  return r.ok() ? path : std::string();
}

bool WriteAutoBetReference(std::vector<uint8_t>& bytes, const std::string& path) {
  // Both tests come before any byte is changed; the file must reach at least byte 200.
  if (path.size() > kPathWidth || bytes.size() < kPathOffset + kPathWidth) return false;
  RecordWriter w;
  w.Text(path, kPathWidth);
  // The whole 100-byte field is replaced, so nothing of a longer old path remains. The stamp at
  // byte 208 is not altered.
  std::copy(w.bytes().begin(), w.bytes().end(), bytes.begin() + kPathOffset);
  return true;
}

// `staged` is overwritten even when the result is false, so the caller must pass a copy it can
// discard. The format line is only handed out in the frame, not compared.
bool DecodeGame(std::span<const uint8_t> bytes, Session& staged, GameFileFrame& frame) {
  Reader r(bytes);
  r.Seek(1, 0);
  r.Text(frame.format, 92);
  r.I32(staged.windows.MainLeft);
  r.I32(staged.windows.MainTop);
  r.Text(frame.autoBetPath, kPathWidth);
  r.Seek(1, 208);
  r.Text(frame.autoBetStamp, kStampWidth);
  r.Seek(2, 100);
  r.Text(frame.diceRollPath, kPathWidth);
  r.Seek(2, 208);
  r.Text(frame.diceRollStamp, kStampWidth);
  MapSettings(r, staged, frame);
  MapFurtherSettings(r, staged);
  MapTableAndStats(r, staged);
  // Must precede the assign: a negative count would become a huge size_t, and after a failed read
  // the counts mean nothing.
  if (!r.ok() || frame.chipCount < 0 || frame.flagCount < 0) return false;
  staged.table.Chips.assign(static_cast<size_t>(frame.chipCount), ChipRecord{});
  MapChips(r, staged.table.Chips);
  // The flags are read later, once the auto-bet program says whether they belong to it; here
  // only that they are all there.
  if (frame.flagCount > 0)
    r.Seek(FlagRecordFirst(frame.chipCount), static_cast<size_t>(frame.flagCount - 1) * 2);
  int16_t last = 0;
  // Reading the last flag proves the earlier ones are present. With 40 chips and 130 flags the
  // seek goes 258 bytes past the start of record 284, which is record 285, offset 2, just where
  // Spread puts m = 129.
  if (frame.flagCount > 0) r.I16(last);
  // A failure sticks, so this also catches a file that ends within the chips.
  return r.ok();
}

// Checks nothing itself: call it only with the bytes and frame of a DecodeGame that returned true.
// A count of 0 gives an empty vector.
std::vector<int16_t> DecodeFlagStates(std::span<const uint8_t> bytes, const GameFileFrame& frame) {
  Reader r(bytes);
  std::vector<int16_t> states(static_cast<size_t>(frame.flagCount));
  Spread(r, FlagRecordFirst(frame.chipCount), 128, 2, frame.flagCount,
         [&](int m) { r.I16(states[static_cast<size_t>(m)]); });
  return states;
}

}  // namespace rs
