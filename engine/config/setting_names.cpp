/*
 * Changes game settings given as text, and explains in words why a change was refused. One
 * constant table drives it: a row holds a setting's name, form, range and the functions that store
 * or veto it. SetSetting finds the row, parses the whole value, asks the row's early veto, and
 * then stores; rows that affect commissions are settled afterwards and the saved Table is put back
 * if that fails. The assignment functions all lead to SetSetting and report success as an empty
 * string. Limits that depend on each other are compared by CheckSettingsTogether after the last
 * assignment.
 */
#include "config/setting_names.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

#include "config/configure.h"
#include "config/sound_sets.h"
#include "platform/names.h"
#include "platform/shown_text.h"
#include "session.h"
#include "table/holding.h"
#include "table/placement.h"
#include "table/price_stamp.h"

namespace rs {
namespace {

// How a setting's text is read.
enum class Form {
  Whole,      // a whole number within [min, max]
  Number,     // a decimal number within [min, max]
  Switch,     // 0/1, true/false, yes/no, on/off
  WholeList,  // exactly `count` whole numbers separated by commas, each within [min, max]
  EntrySet,   // entry numbers within [min, max] separated by commas, or "none"
};

// Sized for the longest list, the stop conditions, and so also large enough for the five chip
// values and the three comp masks. A longer row added to the table needs this raised.
inline constexpr size_t kMaxItems = stop::kCount;

// A parsed setting value, whatever its form. Doubles hold every int32_t exactly, so the comp masks
// pass through without losing bits.
struct Value {
  std::array<double, kMaxItems> items{};
  size_t count = 0;
  double first() const { return items[0]; }
  // The cast relies on the range check made while reading: the ranges in the table all fit
  // int32_t.
  int32_t whole(size_t k = 0) const { return static_cast<int32_t>(items[k]); }
  bool on() const { return items[0] != 0; }
};

// One row of the table. The calls come in a fixed order: refuse sees the game before the change,
// store makes the change and cannot fail, and settle follows up on it and may still reject it. A
// rejection by settle restores the Table alone, so the store of such a row must change nothing
// outside it.
struct Setting {
  SettingInfo info;
  Form form;
  // For the two list forms, min and max bound each item, not the number of items.
  double min;
  double max;
  size_t count;  // WholeList only
  void (*store)(Session&, const Value&);
  // A refusal that depends on the game in progress, asked before the value is stored; empty when none.
  std::string (*refuse)(const Session&, const Value&) = nullptr;
  // Settings that change what lies on the table: their work after the store, and a refusal then.
  std::string (*settle)(Session&) = nullptr;
};

constexpr double kBank = 9999999;  // the default bank limit, the largest amount a setting may hold

template <typename T>
T As(double v) {
  // Narrowing to int16_t here depends on the row's range having been checked before store runs.
  return static_cast<T>(v);
}

std::string RefuseNegativeOff(const Session& s, const Value& v) {
  // Turning the setting on needs no check; turning it off asks the same test as the window's check
  // box, so both ways of changing it obey one rule.
  if (v.on()) return {};
  switch (NegativeBankrollOffBlock(s.table)) {
    case NegativeOffBlock::NegativeBankroll:
      return "the bankroll is negative; win or withdraw money from the ATM first";
    case NegativeOffBlock::BetsExceedBankroll:
      return "the current bets exceed the bankroll; take bets down or withdraw money first";
    case NegativeOffBlock::None:
      break;
  }
  return {};
}

std::string RefuseSoundChoice(size_t found, const Value& v) {
  // Choice 0 means none and passes even when no file was found. With 3 files found, 3 is accepted
  // and 4 is refused.
  if (v.whole() <= static_cast<int32_t>(found)) return {};
  return "only " + std::to_string(found) + " sound file" + (found == 1 ? "" : "s") +
         " of this kind were found";
}

// The commission of every buy and lay bet on the table again, under the current vig settings; refused
// when the commission charged up front would put the bets beyond a bankroll that may not go negative.
std::string RecomputeCommissions(Session& s) {
  Table& t = s.table;
  // Counts on the six buy bets, and likewise the six lay bets, having consecutive numbers starting
  // at the 4. Reordering those constants would make this loop touch other bets.
  for (int k = 0; k < 6; ++k) {
    const int buy = bet::kBuy4 + k;
    const int lay = bet::kLay4 + k;
    // An empty bet gets a commission of 0 outright, which also clears any amount left from before.
    t.BuyVig[buy] = t.BetAmount[buy] > 0 ? ComputeBuyVig(s, buy, t.BetAmount[buy]) : 0;
    t.LayVig[lay] = t.BetAmount[lay] > 0 ? ComputeLayVig(s, lay, t.BetAmount[lay]) : 0;
    MarkHolding(t, buy);
    MarkHolding(t, lay);
  }
  // Must come after the loop, so that the comparison below uses a total taken with the new
  // commissions in place.
  RecomputeTotalBets(t);
  // Bets equal to the bankroll still pass. If new commissions lift the total from 100 to 105
  // against a bankroll of 102, the difference is -3 and the change is refused; the new amounts are
  // still in the table then, and SetSetting takes them back out.
  if (t.AllowNegativeBankroll || t.BetAmount[bet::kBankroll] - t.TotalBets >= 0) return {};
  return "the commission charged up front would put the current bets above the bankroll";
}

void StoreChipValues(Session& s, const Value& v) {
  // Exactly five items are present, because ReadList rejects any other count for this row.
  for (size_t k = 0; k < 5; ++k)
    s.table.BetAmount[bet::kChipRack + static_cast<int>(k)] = v.whole(k);
}

void StoreCompBetMask(Session& s, const Value& v) {
  // The masks are taken as given, including bits that stand for no bet; ApplyCompCommand clears
  // those when it next rebuilds the mask.
  for (size_t k = 0; k < 3; ++k)
    s.stats.CompBetMask[k] = v.whole(k);
}

void StoreStopConditions(Session& s, const Value& v) {
  // Clearing first makes the new list replace the old one instead of adding to it, and lets "none"
  // switch every condition off. In a list such as 2,5,2 the repeat has no effect.
  s.autoPlay.StopConditions.fill(false);
  for (size_t k = 0; k < v.count; ++k)
    s.autoPlay.StopConditions[static_cast<size_t>(v.whole(k))] = true;
}

// clang-format off
constexpr std::array kSettings = {
  // The table's rules and limits.
  Setting{{"TableMinimum", "1..9999999", "the table minimum bet"}, Form::Whole, 1, kBank, 0,
          [](Session& s, const Value& v) { s.table.TableMinimum = v.whole(); }},
  Setting{{"TableMaximum", "1..9999999, at least TableMinimum", "the table maximum bet"}, Form::Whole, 1, kBank, 0,
          [](Session& s, const Value& v) { s.table.TableMaximum = v.whole(); }},
  Setting{{"BankLimit", "1..9999999", "bankroll above it breaks the bank, below its negative exceeds the max loss limit"},
          Form::Whole, 1, kBank, 0, [](Session& s, const Value& v) { s.table.BankLimit = v.whole(); }},
  Setting{{"OddsMultiple4and10", "0..1000", "odds allowed on 4 and 10, as a multiple of the flat bet"}, Form::Number, 0,
          1000, 0, [](Session& s, const Value& v) { s.table.OddsMultiple4and10 = v.first(); }},
  Setting{{"OddsMultiple5and9", "0..1000", "odds allowed on 5 and 9, as a multiple of the flat bet"}, Form::Number, 0,
          1000, 0, [](Session& s, const Value& v) { s.table.OddsMultiple5and9 = v.first(); }},
  Setting{{"OddsMultiple6and8", "0..1000", "odds allowed on 6 and 8, as a multiple of the flat bet"}, Form::Number, 0,
          1000, 0, [](Session& s, const Value& v) { s.table.OddsMultiple6and8 = v.first(); }},
  Setting{{"OddsRoundingMode", "0..4", "0 auto select, 1 X flat w/ minor push, 2 X flat w/ color push, "
                                       "3 X flat - single odds, 4 flat - single odds X"},
          Form::Whole, 0, 4, 0, [](Session& s, const Value& v) { s.table.OddsRoundingMode = As<int16_t>(v.first()); }},
  Setting{{"FieldRule", "0..3", "bit 0: a field 2 pays 3 to 1; bit 1: a field 12 pays 3 to 1"}, Form::Whole, 0, 3, 0,
          [](Session& s, const Value& v) { s.table.FieldRule = As<int16_t>(v.first()); }},
  Setting{{"BarNumber", "2 or 12", "the come-out number on which the don't bets push"}, Form::Whole, 2, 12, 0,
          [](Session& s, const Value& v) { s.table.BarNumber = As<int16_t>(v.first()); },
          [](const Session&, const Value& v) {
            // The range 2 to 12 alone would let 3 to 11 through, so this check narrows it to the
            // two ends.
            return v.whole() == 2 || v.whole() == 12 ? std::string() : std::string("the bar number is 2 or 12");
          }},
  Setting{{"BuyVigRate", "0..1", "commission on buy bets as a fraction (0.05 is 5%)"}, Form::Number, 0, 1, 0,
          [](Session& s, const Value& v) {
            // The nullptr after this function is the refuse slot. Whether a new rate fits the
            // bankroll is known once the commissions are worked out again, so the check is made in
            // the settle step instead.
            s.table.BuyVigRate = v.first();
            MarkPricesChanged(s.table);
          }, nullptr, RecomputeCommissions},
  Setting{{"LayVigRate", "0..1", "commission on lay bets as a fraction (0.05 is 5%)"}, Form::Number, 0, 1, 0,
          [](Session& s, const Value& v) {
            s.table.LayVigRate = v.first();
            MarkPricesChanged(s.table);
          }, nullptr, RecomputeCommissions},
  Setting{{"BuyVigUpFront", "0 or 1", "1: buy commission charged when the bet is made; 0: on a win"}, Form::Switch, 0,
          1, 0, [](Session& s, const Value& v) {
            // Runs before RecomputeCommissions, which needs the new switch in place to judge
            // whether the bets still fit the bankroll.
            s.table.BuyVigUpFront = v.on();
            MarkPricesChanged(s.table);
          }, nullptr, RecomputeCommissions},
  Setting{{"LayVigUpFront", "0 or 1", "1: lay commission charged when the bet is made; 0: on a win"}, Form::Switch, 0,
          1, 0, [](Session& s, const Value& v) {
            s.table.LayVigUpFront = v.on();
            MarkPricesChanged(s.table);
          }, nullptr, RecomputeCommissions},
  Setting{{"BuyVigRounding", "0..2", "buy commission 0 rounded normally, 1 rounded down, 2 rounded up"}, Form::Whole, 0,
          2, 0, [](Session& s, const Value& v) { s.table.BuyVigRounding = As<int16_t>(v.first()); }, nullptr,
          RecomputeCommissions},
  Setting{{"LayVigRounding", "0..2", "lay commission 0 rounded normally, 1 rounded down, 2 rounded up"}, Form::Whole, 0,
          2, 0, [](Session& s, const Value& v) { s.table.LayVigRounding = As<int16_t>(v.first()); }, nullptr,
          RecomputeCommissions},
  Setting{{"AllowPutBets", "0 or 1", "put bets are allowed"}, Form::Switch, 0, 1, 0,
          [](Session& s, const Value& v) { s.table.AllowPutBets = v.on(); }},
  Setting{{"MessageFlags", "0..31", "message classes shown: 1 rules, 2 bankroll, 4 vig/press/parlay, 8 auto-bet, "
                                    "16 lost bets"},
          Form::Whole, 0, 31, 0, [](Session& s, const Value& v) { s.table.MessageFlags = As<int16_t>(v.first()); }},
  // The bankroll.
  Setting{{"AllowNegativeBankroll", "0 or 1", "the bankroll may go below 0"}, Form::Switch, 0, 1, 0,
          [](Session& s, const Value& v) { s.table.AllowNegativeBankroll = v.on(); }, RefuseNegativeOff},
  Setting{{"BeginningBankroll", "-9999999..9999999", "the bankroll a new game starts with (rule 0)"}, Form::Whole,
          -kBank, kBank, 0, [](Session& s, const Value& v) { s.game.BeginningBankroll = v.first(); }},
  Setting{{"NewGameBankrollRule", "0..3", "a new game 0 starts with BeginningBankroll, 1 asks, 2 carries the "
                                          "bankroll, 3 carries bankroll and ATM"},
          Form::Whole, 0, 3, 0, [](Session& s, const Value& v) { s.game.NewGameBankrollRule = As<int16_t>(v.first()); }},
  Setting{{"AtmAmount", "0..9999999", "the amount of an ATM transaction"}, Form::Whole, 0, kBank, 0,
          [](Session& s, const Value& v) { s.windows.AtmAmount = v.first(); }},
  // Automatic play.
  Setting{{"SettleMode", "0..5", "a winning bet: 0 ask (counts as 1 in Hyper-Drive), 1 take bet and winnings, "
                                 "2 same bet, 3 press 1 unit, 4 press double, 5 parlay"},
          Form::Whole, 0, 5, 0, [](Session& s, const Value& v) { s.table.SettleMode = As<int16_t>(v.first()); }},
  Setting{{"AutoTakeFullOdds", "0 or 1", "full odds taken on pass line and come bets"}, Form::Switch, 0, 1, 0,
          [](Session& s, const Value& v) { s.table.AutoTakeFullOdds = v.on(); }},
  Setting{{"AutoLayFullOdds", "0 or 1", "full odds laid on don't pass and don't come bets"}, Form::Switch, 0, 1, 0,
          [](Session& s, const Value& v) { s.table.AutoLayFullOdds = v.on(); }},
  Setting{{"AutoAdjustMode", "0..2", "0 amounts not adjusted; 1 every bet adjusted to pay whole dollars; 2 odds only"},
          Form::Whole, 0, 2, 0, [](Session& s, const Value& v) { s.table.AutoAdjustMode = As<int16_t>(v.first()); }},
  Setting{{"LayBias", "0..2", "lay adjustment 0 nearest, 1 increase, 2 decrease"}, Form::Whole, 0, 2, 0,
          [](Session& s, const Value& v) { s.table.LayBias = As<int16_t>(v.first()); }},
  Setting{{"PlaceBias", "0..2", "place adjustment 0 nearest, 1 increase, 2 decrease"}, Form::Whole, 0, 2, 0,
          [](Session& s, const Value& v) { s.table.PlaceBias = As<int16_t>(v.first()); }},
  Setting{{"DoOddsBias", "0..2", "do odds adjustment 0 nearest, 1 increase, 2 decrease"}, Form::Whole, 0, 2, 0,
          [](Session& s, const Value& v) { s.table.DoOddsBias = As<int16_t>(v.first()); }},
  Setting{{"DontOddsBias", "0..2", "don't odds adjustment 0 nearest, 1 increase, 2 decrease"}, Form::Whole, 0, 2, 0,
          [](Session& s, const Value& v) { s.table.DontOddsBias = As<int16_t>(v.first()); }},
  Setting{{"PlaceOffPoint", "0 or 1", "place bets taken down on a new point or under a come bet"}, Form::Switch, 0, 1,
          0, [](Session& s, const Value& v) { s.table.PlaceOffPoint = v.on(); }},
  Setting{{"RestackChips", "0 or 1", "chips redrawn at each bet's chip position"}, Form::Switch, 0, 1, 0,
          [](Session& s, const Value& v) { s.table.RestackChips = v.on(); }},
  Setting{{"AutoPlayOn", "0 or 1", "continuous rolling enabled"}, Form::Switch, 0, 1, 0,
          [](Session& s, const Value& v) { s.autoPlay.AutoPlayOn = v.on(); }},
  Setting{{"AutoPlayRollCount", "0..9999999", "rolls after which continuous rolling stops (0 no limit)"}, Form::Whole,
          0, kBank, 0, [](Session& s, const Value& v) { s.autoPlay.AutoPlayRollCount = v.whole(); }},
  Setting{{"AutoPlayDelay", "0..3600", "seconds between automatic rolls"}, Form::Whole, 0, 3600, 0,
          [](Session& s, const Value& v) { s.autoPlay.AutoPlayDelay = v.first(); }},
  Setting{{"StopConditions", "entries 0..16 separated by commas, or none", "events that stop continuous rolling "
                                                                           "(ignored by Hyper-Drive)"},
          Form::EntrySet, 0, stop::kCount - 1, 0, StoreStopConditions},
  // Comps.
  Setting{{"RollsPerHour", "1..9999999", "rolls counted as one hour of play"}, Form::Whole, 1, kBank, 0,
          [](Session& s, const Value& v) { s.stats.RollsPerHour = v.whole(); }},
  Setting{{"CompPercent", "0..100", "percentage of the comp basis returned as comps"}, Form::Number, 0, 100, 0,
          [](Session& s, const Value& v) { s.stats.CompPercent = v.first(); }},
  Setting{{"CompBasis", "0..2", "comps on 0 theoretical loss, 1 total wagered, 2 average bet x hours"}, Form::Whole, 0,
          2, 0, [](Session& s, const Value& v) { s.stats.CompBasis = As<int16_t>(v.first()); }},
  Setting{{"CompBetMask", "three 32-bit numbers separated by commas", "which bets count towards comps "
                                                                      "(bets 1..31, 32..62, 63..83 as bits)"},
          Form::WholeList, -2147483648.0, 2147483647.0, 3, StoreCompBetMask},
  // Dice and generators.
  Setting{{"RngChoice", "0..4", "the generator, RNG #1..RNG #5"}, Form::Whole, 0, kGeneratorCount - 1, 0,
          [](Session& s, const Value& v) { s.dice.RngChoice = As<int16_t>(v.first()); }},
  Setting{{"ReseedEachGame", "0 or 1", "the generator is seeded at every new game"}, Form::Switch, 0, 1, 0,
          [](Session& s, const Value& v) { s.dice.ReseedEachGame = v.on(); }},
  Setting{{"AskForSeed", "0 or 1", "seeding asks for the seed instead of taking the clock"}, Form::Switch, 0, 1, 0,
          [](Session& s, const Value& v) { s.dice.AskForSeed = v.on(); }},
  Setting{{"DiceLandingRule", "0..3", "where the dice come to rest after a roll"}, Form::Whole, 0, 3, 0,
          [](Session& s, const Value& v) { s.dice.DiceLandingRule = As<int16_t>(v.first()); }},
  Setting{{"DiceStyle", "1..7", "dice artwork set"}, Form::Whole, 1, 7, 0,
          [](Session& s, const Value& v) { s.dice.DiceStyle = As<int16_t>(v.first()); }},
  // Chips, sounds and printing.
  Setting{{"ChipStyle", "1..7", "chip artwork set"}, Form::Whole, 1, 7, 0,
          [](Session& s, const Value& v) { s.windows.ChipStyle = As<int16_t>(v.first()); }},
  Setting{{"ChipValues", "five whole numbers 1..9999999 separated by commas", "the five chip denominations"},
          Form::WholeList, 1, kBank, 5, StoreChipValues},
  Setting{{"SoundOff", "0 or 1", "all sounds off"}, Form::Switch, 0, 1, 0,
          [](Session& s, const Value& v) { s.sound.SoundOff = v.on(); }},
  Setting{{"AutoBetSoundOff", "0 or 1", "the auto-bet action that plays a sound plays nothing"}, Form::Switch, 0, 1, 0,
          [](Session& s, const Value& v) { s.sound.AutoBetSoundOff = v.on(); }},
  Setting{{"ChipSound", "0 none, or k: the k-th chip sound file found", "chip sound"}, Form::Whole, 0, 999, 0,
          [](Session& s, const Value& v) { s.sound.ChipSound = As<int16_t>(v.first()); },
          [](const Session& s, const Value& v) { return RefuseSoundChoice(s.sound.ChipSoundFiles.size(), v); }},
  Setting{{"DiceSound", "0 none, or k: the k-th dice sound file found", "dice sound"}, Form::Whole, 0, 999, 0,
          [](Session& s, const Value& v) { s.sound.DiceSound = As<int16_t>(v.first()); },
          [](const Session& s, const Value& v) { return RefuseSoundChoice(s.sound.DiceSoundFiles.size(), v); }},
  Setting{{"WinSound", "0 none, or k: the k-th win sound file found", "win sound"}, Form::Whole, 0, 999, 0,
          [](Session& s, const Value& v) { s.sound.WinSound = As<int16_t>(v.first()); },
          [](const Session& s, const Value& v) { return RefuseSoundChoice(s.sound.WinSoundFiles.size(), v); }},
  Setting{{"StackSoundSet", "0 none, or k: the k-th chip-stack sound set found", "stickman calls"}, Form::Whole, 0,
          999, 0, [](Session& s, const Value& v) {
            // The refuse step has already compared the number with the sets found, so the rebuild
            // below works from a choice that is 0 or names an existing set.
            s.sound.StackSoundSet = As<int16_t>(v.first());
            RebuildStackSoundFiles(s.sound);  // the calls of the roll follow the choice
          },
          [](const Session& s, const Value& v) { return RefuseSoundChoice(s.sound.StackSoundSets.size(), v); }},
  Setting{{"MouseToButtons", "0 or 1", "the pointer moves onto the focused button"}, Form::Switch, 0, 1, 0,
          [](Session& s, const Value& v) { s.windows.MouseToButtons = v.on(); }},
  Setting{{"PositiveColour", "0..15", "palette colour of printed amounts of 0 and above"}, Form::Whole, 0, 15, 0,
          [](Session& s, const Value& v) { s.windows.PositiveColour = As<int16_t>(v.first()); }},
  Setting{{"NegativeColour", "0..15", "palette colour of printed negative amounts"}, Form::Whole, 0, 15, 0,
          [](Session& s, const Value& v) { s.windows.NegativeColour = As<int16_t>(v.first()); }},
};
// clang-format on

char Lower(char c) {
  // Folds the letters A to Z and passes other bytes through, independent of the locale.
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Edits (insert, delete, change a letter) between two names, in any case.
size_t EditDistance(std::string_view a, std::string_view b) {
  // One row of the usual edit-distance table is enough. While row i is being filled, entries left
  // of j belong to the first i letters of a, and entries from j on still belong to the first i -
  // 1.
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j)
    row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    // Keeps the previous row's value at j - 1, which is overwritten before it is needed for the
    // cost of changing a letter.
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t above = row[j];
      // The three candidates are deleting a letter of a, inserting a letter of b, and keeping or
      // changing the current one. "DiceStile" against "DiceStyle" ends at 1.
      row[j] =
          std::min({row[j] + 1, row[j - 1] + 1, diagonal + (Lower(a[i - 1]) == Lower(b[j - 1]) ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

bool Contains(std::string_view haystack, std::string_view needle) {
  // Fragments of one or two letters are ignored, since they would match too many names to be a
  // useful hint.
  if (needle.size() < 3 || needle.size() > haystack.size()) return false;
  for (size_t p = 0; p + needle.size() <= haystack.size(); ++p)
    if (SameName(haystack.substr(p, needle.size()), needle)) return true;
  return false;
}

// The names within a few edits of the unknown one, or holding it, the closest first.
std::string CloseNames(std::string_view name) {
  std::vector<std::pair<size_t, std::string_view>> close;
  for (const Setting& setting : kSettings) {
    const std::string_view candidate = setting.info.name;
    const size_t distance = EditDistance(name, candidate);
    // The allowance grows with the typed name: 2 edits up to 8 letters, 4 for 12 letters. The
    // second test catches fragments that are far off by edits: "vig" is 7 edits from BuyVigRate
    // but is contained in it.
    if (distance <= std::max<size_t>(2, name.size() / 3) || Contains(candidate, name))
      close.emplace_back(distance, candidate);
  }
  // A stable sort keeps names at equal distance in table order, so the message is the same each
  // time.
  std::stable_sort(close.begin(), close.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string names;
  for (const auto& [distance, candidate] : close)
    names += (names.empty() ? "" : ", ") + std::string(candidate);
  return names;
}

std::string UnknownName(std::string_view name) {
  const std::string error = "unknown setting \"" + Shortened(name) + "\"";
  const std::string close = CloseNames(name);
  if (!close.empty()) return error + "; did you mean " + close + "?";
  // With no near match the message lists every setting, so the user can still find the right name.
  std::string all;
  for (const Setting& setting : kSettings)
    all += (all.empty() ? "" : ", ") + std::string(setting.info.name);
  return error + "; the settings are " + all;
}

std::optional<double> ReadNumber(std::string_view text, bool wholeOnly) {
  text = TrimBlanks(text);
  // std::from_chars does not accept a leading plus sign, so it is removed here.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up, so "12abc" fails instead of reading as 12. The finite test is
  // needed because from_chars also accepts "inf" and "nan", and a NaN would slip through the range
  // comparisons of the callers.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return {};
  // Tests the value, not the spelling: "5.0" and "1e3" count as whole numbers, "5.5" does not.
  if (wholeOnly && value != std::floor(value)) return {};
  return value;
}

std::optional<double> ReadSwitch(std::string_view text) {
  text = TrimBlanks(text);
  // Matches the listed words alone, so "2" or an empty text is no switch value and leads to a
  // refusal.
  for (const std::string_view yes : {"1", "true", "yes", "on"})
    if (SameName(text, yes)) return 1;
  for (const std::string_view no : {"0", "false", "no", "off"})
    if (SameName(text, no)) return 0;
  return {};
}

// The items of a list, each read as a whole number within the setting's range.
bool ReadList(const Setting& setting, std::string_view text, Value& value) {
  text = TrimBlanks(text);
  // Succeeds with a count of 0, which the store takes as an empty set. A WholeList gets no such
  // exception: its empty text fails below as an unreadable number.
  if (setting.form == Form::EntrySet && (text.empty() || SameName(text, "none"))) return true;
  while (true) {
    const size_t comma = text.find(',');
    // For the last item comma is npos, and substr then takes the rest of the text. Blanks around
    // an item are trimmed by ReadNumber.
    const std::optional<double> item = ReadNumber(text.substr(0, comma), true);
    // The capacity test comes before the write below. An entry set can reach it just by repeating
    // entries, since its distinct numbers all fit.
    if (!item || *item < setting.min || *item > setting.max || value.count == kMaxItems) return false;
    value.items[value.count++] = *item;
    if (comma == std::string_view::npos) break;
    // After a trailing comma an empty item remains, so "1,2," is refused on the next pass.
    text.remove_prefix(comma + 1);
  }
  // A WholeList must be complete: four chip values are refused, as the store reads five.
  return setting.form == Form::EntrySet || value.count == setting.count;
}

bool ReadValue(const Setting& setting, std::string_view text, Value& value) {
  if (setting.form == Form::WholeList || setting.form == Form::EntrySet)
    return ReadList(setting, text, value);
  const std::optional<double> v =
      setting.form == Form::Switch ? ReadSwitch(text) : ReadNumber(text, setting.form == Form::Whole);
  // Out-of-range values are refused here, whereas the window's boxes clamp them. Nothing is
  // written to value on failure.
  if (!v || *v < setting.min || *v > setting.max) return false;
  value.items[0] = *v;
  value.count = 1;
  return true;
}

std::string Refusal(const Setting& setting, std::string_view value, std::string_view reason) {
  // Uses the table's spelling of the name, not the one typed, so messages look alike however the
  // name was entered.
  return std::string(setting.info.name) + "=" + Shortened(value) + " refused: " + std::string(reason);
}

// The public part of the rows, copied at compile time into static storage, so the span from
// SettingList stays valid for the whole run and exposes none of the function pointers.
constexpr auto kInfos = [] {
  std::array<SettingInfo, kSettings.size()> infos{};
  for (size_t k = 0; k < kSettings.size(); ++k)
    infos[k] = kSettings[k].info;
  return infos;
}();

// The pointer leads into the constant table and needs no owner; an unknown name gives nullptr,
// which callers test.
const Setting* FindSetting(std::string_view name) {
  for (const Setting& setting : kSettings)
    if (SameName(setting.info.name, name)) return &setting;
  return nullptr;
}

// Row g belongs to RngChoice g, so the order here must follow the generators' numbering.
constexpr std::array<std::array<std::string_view, 2>, kGeneratorCount> kGeneratorAliases = {{
    {"rng1", "library"},
    {"rng2", "platform"},
    {"rng3", "lcg"},
    {"rng4", "ran2"},
    {"rng5", "ran1"},
}};

}  // namespace

std::span<const SettingInfo> SettingList() {
  return kInfos;
}

SettingResult SetSetting(Session& s, std::string_view name, std::string_view value) {
  const Setting* setting = FindSetting(TrimBlanks(name));
  if (!setting) return {SettingRefusal::UnknownName, UnknownName(TrimBlanks(name))};
  Value parsed;
  // The value is read in full before the session is touched, so a bad item late in a list leaves
  // the earlier ones unstored too.
  if (!ReadValue(*setting, value, parsed))
    return {SettingRefusal::BadValue,
            Refusal(*setting, value, std::string("expected ") + std::string(setting->info.values))};
  if (setting->refuse) {
    const std::string reason = setting->refuse(s, parsed);
    if (!reason.empty()) return {SettingRefusal::GameForbids, Refusal(*setting, value, reason)};
  }
  // Without a settle step nothing can fail after the store, so the copy of the Table below is
  // avoided.
  if (!setting->settle) {
    setting->store(s, parsed);
    return {};
  }
  // What the table held before, so that a refused change leaves the game as it was.
  const Table before = s.table;
  setting->store(s, parsed);
  const std::string reason = setting->settle(s);
  if (reason.empty()) return {};
  // Assigning the whole Table brings back the setting, the commissions and the bet total together,
  // with no need to undo them one by one.
  s.table = before;
  return {SettingRefusal::TableForbids, Refusal(*setting, value, reason)};
}

std::string ApplySetting(Session& s, std::string_view name, std::string_view value) {
  // An empty reason means the change was made; callers that need the kind of refusal use
  // SetSetting.
  return SetSetting(s, name, value).reason;
}

std::optional<SettingRange> RangeOfSetting(std::string_view name) {
  const Setting* setting = FindSetting(TrimBlanks(name));
  if (!setting) return std::nullopt;
  // These are the plain bounds of the row. A value inside them can still be refused: BarNumber
  // reports 2 to 12 but accepts just the two ends.
  return SettingRange{setting->min, setting->max};
}

std::string ApplySettingAssignment(Session& s, std::string_view assignment) {
  // Splits at the first equals sign, so any later one belongs to the value. Blanks around the name
  // are trimmed further down.
  const size_t equals = assignment.find('=');
  if (equals == std::string_view::npos) return "expected NAME=VALUE, got \"" + std::string(assignment) + "\"";
  return ApplySetting(s, assignment.substr(0, equals), assignment.substr(equals + 1));
}

std::string CheckSettingsTogether(const Session& s) {
  const Table& t = s.table;
  // Kept apart from the rows' own checks because one assignment alone can break the rule for a
  // moment while the next one mends it.
  if (t.TableMaximum >= t.TableMinimum) return {};
  return "TableMaximum (" + std::to_string(t.TableMaximum) + ") must be at least TableMinimum (" +
         std::to_string(t.TableMinimum) + ")";
}

std::string ApplySettings(Session& s, const std::vector<std::string>& assignments) {
  for (const std::string& assignment : assignments) {
    std::string error = ApplySettingAssignment(s, assignment);
    // Stops at the first failure; the assignments before it stay in force.
    if (!error.empty()) return error;
  }
  // Checked once at the end so that order does not matter: from a maximum of 100, setting the
  // minimum to 500 and then the maximum to 1000 succeeds.
  return CheckSettingsTogether(s);
}

std::optional<int16_t> GeneratorByName(std::string_view name) {
  name = TrimBlanks(name);
  for (int16_t g = 0; g < kGeneratorCount; ++g) {
    const auto& aliases = kGeneratorAliases[static_cast<size_t>(g)];
    // The second generator answers to "rng2", "platform", "RNG #2" and "2", and each of them
    // returns 1, since choices are stored from 0 but shown from 1.
    if (SameName(name, aliases[0]) || SameName(name, aliases[1]) || SameName(name, GeneratorDisplayName(g)) ||
        name == std::to_string(g + 1))
      return g;
  }
  return std::nullopt;
}

std::string GeneratorDisplayName(int16_t rngChoice) {
  // Choice 0 is shown as "RNG #1". GeneratorByName accepts this text too, so changing it changes
  // what can be typed.
  return "RNG #" + std::to_string(rngChoice + 1);
}

std::string GeneratorNamesHelp() {
  std::string help;
  for (int16_t g = 0; g < kGeneratorCount; ++g) {
    const auto& aliases = kGeneratorAliases[static_cast<size_t>(g)];
    // The first entry reads "rng1 (RNG #1, library)"; later ones are joined with a comma.
    help += (g ? ", " : "") + std::string(aliases[0]) + " (" + GeneratorDisplayName(g) + ", " +
            std::string(aliases[1]) + ")";
  }
  return help;
}

}  // namespace rs
