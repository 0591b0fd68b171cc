/*
 * Turns the typed text and choices of the configuration window into changes of a Session and hands
 * back what the window should then show. Typed numbers are clamped instead of rejected, in several
 * cases to a maximum looked up in the settings table. Changes of commission rounding and up-front
 * charging go through SetSetting, which can undo them; the other changes write their fields
 * without it. Closing needs an order: RememberAtOpening before any edit, CheckConfigureLimits on
 * the typed limits, then ApplyConfigureClose, which stores the maximum unchecked and compares the
 * look with the remembered one.
 */
#include "config/configure.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "config/setting_names.h"
#include "config/sound_sets.h"
#include "dice/dice_pictures.h"
#include "dice/generators.h"
#include "platform/help_topics.h"
#include "platform/number_format.h"
#include "platform/number_parse.h"
#include "session.h"
#include "table/atm.h"
#include "table/bet_messages.h"
#include "table/bets.h"
#include "table/catalogue_setup.h"
#include "table/message.h"
#include "table/price_stamp.h"

namespace rs {
namespace {

const std::string kLineBreak(1, kCR);
const std::string kQuoted(1, kQuote);

void Notify(Session& s, std::string text, std::string title) {
  ShowMessage(s, std::move(text), std::move(title), help_topic::kLimits, msg::kOk);
}

std::string VigRefusalText() {
  return "You're not allowed to change this setting at this time since the added up-front vig will cause "
         "the amount of your current bets to exceed your current bankroll." +
         kLineBreak + kLineBreak + "You can remedy this by doing one or more of the following:" + kLineBreak +
         kLineBreak + " -- Check " + kQuoted + "Allow negative bankroll amounts" + kQuoted + ", or" +
         kLineBreak + " -- Make a withdrawal from the ATM, or" + kLineBreak + " -- Win some more money, or" +
         kLineBreak + " -- Reduce the amount of your current bets.";
}

const char* VigTitle(VigSide side) {
  return side == VigSide::Buy ? "Buy Bet Vig" : "Lay Bet Vig";
}

// A vig setting changed by name, so that the commissions on the table follow it and a refused
// change leaves the table as it was; the refusal is the window's notice.
bool ChangeVigSetting(Session& s, VigSide side, std::string_view name, const std::string& value) {
  const SettingResult result = SetSetting(s, name, value);
  if (result.refusal == SettingRefusal::None) return true;
  // The notice fits just the refusal where the recomputed bets outgrow the bankroll; an unknown
  // name or an unreadable value returns false without a message.
  if (result.refusal == SettingRefusal::TableForbids) Notify(s, VigRefusalText(), VigTitle(side));
  return false;
}

// Bets 1..31 are bits 0..30 of the first mask, 32..62 of the second, 63..83 of the third.
struct MaskBit {
  size_t mask;
  int bit;
};
// Expects a bet from 1 to 83. Bet 31 gives mask 0 bit 30, bet 32 gives mask 1 bit 0 and bet 83
// gives mask 2 bit 20, so the sign bit of a mask stands for no bet.
MaskBit MaskBitOf(int bet) {
  if (bet < 32) return {0, bet - 1};
  if (bet < 63) return {1, bet - 32};
  return {2, bet - 63};
}

}  // namespace

int32_t WholeFromBox(std::string_view text, int32_t min, int32_t max) {
  // The fraction is cut toward zero, and the clamp works on doubles before the cast, so a number
  // too big for int32_t becomes max instead of overflowing. With a range of 1 to 500, 12.9 gives
  // 12 and 99999999999 gives 500.
  const double value = std::trunc(ValueOfText(text));
  return static_cast<int32_t>(std::clamp(value, static_cast<double>(min), static_cast<double>(max)));
}

double NumberFromBox(std::string_view text, double min, double max) {
  return std::clamp(ValueOfText(text), min, max);
}

double RateFromBox(std::string_view text) {
  // A typed 5 gives 0.05; a typed 250 is first cut to 100 and gives 1.
  return NumberFromBox(text, 0, 100) / 100;
}

int32_t BoxMaximum(std::string_view settingName) {
  const std::optional<SettingRange> range = RangeOfSetting(settingName);
  return range ? static_cast<int32_t>(range->max) : 0;
}

// Bypasses SetSetting, so this function refuses nothing and works out no commission itself, unlike
// the two changes below.
void SetVigRate(Table& t, VigSide side, double rate) {
  (side == VigSide::Buy ? t.BuyVigRate : t.LayVigRate) = rate;
  MarkPricesChanged(t);
}

bool ChangeVigRounding(Session& s, VigSide side, int16_t rounding) {
  return ChangeVigSetting(s, side, side == VigSide::Buy ? "BuyVigRounding" : "LayVigRounding",
                          std::to_string(rounding));
}

bool ChangeVigUpFront(Session& s, VigSide side, bool upFront) {
  return ChangeVigSetting(s, side, side == VigSide::Buy ? "BuyVigUpFront" : "LayVigUpFront",
                          upFront ? "1" : "0");
}

NegativeOffBlock NegativeBankrollOffBlock(const Table& t) {
  // Tested first because a negative bankroll usually fails the next test too, and its notice
  // offers different remedies. A bankroll of 100 with bets of 130 gets past here and is blocked
  // below; bets of exactly 100 block nothing.
  if (Bankroll(t) < 0) return NegativeOffBlock::NegativeBankroll;
  if (Bankroll(t) - t.TotalBets < 0) return NegativeOffBlock::BetsExceedBankroll;
  return NegativeOffBlock::None;
}

bool SetAllowNegativeBankroll(Session& s, bool allowed) {
  Table& t = s.table;
  const NegativeOffBlock block = allowed ? NegativeOffBlock::None : NegativeBankrollOffBlock(t);
  if (block == NegativeOffBlock::NegativeBankroll) {
    Notify(s,
           "Before you can un-check this box you must first establish a non-negative bankroll by either:" +
               kLineBreak + kLineBreak + " -- Winning some more money, or" + kLineBreak +
               " -- Making a withdrawal from the ATM.",
           "Bankroll");
  } else if (block == NegativeOffBlock::BetsExceedBankroll) {
    Notify(s,
           "The amount of your current bets exceeds your current bankroll.  Therefore, before you can "
           "un-check this box you must either:" +
               kLineBreak + kLineBreak + " -- Reduce the amount of your current bets, or " + kLineBreak +
               " -- Make at least a $" + PlainNumber(t.TotalBets - Bankroll(t)) + " withdrawal from the ATM.",
           "Bankroll");
  } else {
    t.AllowNegativeBankroll = allowed;
  }
  // Returns the stored setting, not the requested one, so that after a refusal the caller can put
  // the check box back.
  return t.AllowNegativeBankroll;
}

LimitsProblem CheckConfigureLimits(int32_t minimum, int32_t maximum) {
  // The zero tests come before the comparison, so a maximum of 0 is reported as zero and not as
  // below the minimum. Equal limits pass.
  if (minimum == 0) return LimitsProblem::MinimumZero;
  if (maximum == 0) return LimitsProblem::MaximumZero;
  if (maximum < minimum) return LimitsProblem::MaximumBelowMinimum;
  return LimitsProblem::None;
}

std::string LimitsProblemText(LimitsProblem problem) {
  switch (problem) {
    case LimitsProblem::MinimumZero:
      return "The Minimum bet must be greater than zero.";
    case LimitsProblem::MaximumZero:
      return "The Maximum bet must be greater than zero.";
    case LimitsProblem::MaximumBelowMinimum:
      return "The Maximum bet must be greater than" + kLineBreak + "or equal to the Minimum bet.";
    case LimitsProblem::None:
      break;
  }
  return {};
}

ConfigureOpened RememberAtOpening(const Session& s) {
  return {s.windows.ChipStyle, s.table.FieldRule, s.table.BarNumber};
}

void ApplyConfigureClose(Session& s, const ConfigureClose& close, const ConfigureOpened& opened) {
  Table& t = s.table;
  t.TableMaximum = close.maximum;
  // The flag is raised here but not lowered, so a redraw already pending for another reason
  // survives an unchanged look.
  if (s.windows.ChipStyle != opened.chipStyle || t.FieldRule != opened.fieldRule ||
      t.BarNumber != opened.barNumber)
    s.run.TableRedrawFlag = true;
  const int32_t largest = BoxMaximum("ChipValues");
  for (size_t k = 0; k < close.chipValues.size(); ++k)
    t.BetAmount[bet::kChipRack + static_cast<int>(k)] = std::clamp(close.chipValues[k], 1, largest);
  // Box k sets bit k: with boxes 0 and 2 ticked the result is 1 + 4 = 5, and all five give 31, the
  // top of the MessageFlags range.
  int16_t flags = 0;
  for (size_t k = 0; k < close.messageSwitches.size(); ++k)
    if (close.messageSwitches[k]) flags = static_cast<int16_t>(flags | (1 << k));
  t.MessageFlags = flags;
  RebuildStackSoundFiles(s.sound);
}

AtmFigures CurrentAtmFigures(const Session& s) {
  const double bankroll = Bankroll(s.table);
  // A bankroll of 500 with an ATM net of 200 leaves a net of 300.
  return {s.change.AtmNet, bankroll, bankroll - s.change.AtmNet};
}

double AtmButton(Session& s, int kind, std::string_view amountText) {
  // A negative or unreadably large entry is not an error: -50 becomes 0, and too much becomes the
  // AtmAmount maximum.
  const double amount = WholeFromBox(amountText, 0, BoxMaximum("AtmAmount"));
  return AtmTransaction(s, kind == 0 ? AtmKind::Withdrawal : AtmKind::Deposit, amount);
}

bool CompCounts(const std::array<int32_t, 3>& mask, int bet) {
  const MaskBit at = MaskBitOf(bet);
  // The cast to unsigned makes the right shift bring in zeros even when the stored mask is
  // negative.
  return (static_cast<uint32_t>(mask[at.mask]) >> at.bit) & 1u;
}

void SetCompCounts(std::array<int32_t, 3>& mask, int bet, bool counts) {
  const MaskBit at = MaskBitOf(bet);
  uint32_t bits = static_cast<uint32_t>(mask[at.mask]);
  bits = counts ? bits | (1u << at.bit) : bits & ~(1u << at.bit);
  mask[at.mask] = static_cast<int32_t>(bits);
}

std::string CompListEntry(const Session& s, int bet) {
  return s.table.BetName[static_cast<size_t>(bet)] +
         (CompCounts(s.stats.CompBetMask, bet) ? " - Yes" : " - No");
}

void ApplyCompCommand(Session& s, std::span<const int> bets, CompCommand command) {
  // The commands work on a copy, and the session's mask is replaced once at the end.
  auto mask = s.stats.CompBetMask;
  for (const int bet : bets) {
    if (!IsBet(bet)) continue;
    switch (command) {
      case CompCommand::Yes:
        SetCompCounts(mask, bet, true);
        break;
      case CompCommand::YesExceptOdds:
        // Odds bets in the selection are switched to No here, not left as they were.
        SetCompCounts(mask, bet, !IsOddsBet(bet));
        break;
      case CompCommand::No:
        SetCompCounts(mask, bet, false);
        break;
      case CompCommand::Swap:
        // Reads the working copy, so a bet listed twice is swapped twice and ends as it began.
        SetCompCounts(mask, bet, !CompCounts(mask, bet));
        break;
    }
  }
  // Rebuilt from the list's 83 entries, so the bits that name no bet are clear.
  std::array<int32_t, 3> rebuilt{};
  for (int bet = 1; bet <= kBetCount; ++bet)
    SetCompCounts(rebuilt, bet, CompCounts(mask, bet));
  s.stats.CompBetMask = rebuilt;
}

int32_t TakeRollsPerHour(Session& s, std::string_view text) {
  s.stats.RollsPerHour = WholeFromBox(text, 1, BoxMaximum("RollsPerHour"));
  return s.stats.RollsPerHour;
}

std::string HoursPlayedText(const Session& s) {
  // The floor of 1 keeps the division defined. With 60 rolls per hour, 150 rolls give 2.5 and take
  // the fractional format, while 120 give 2 and take the whole one.
  const double hours = static_cast<double>(s.stats.RollCount[0]) / std::max(s.stats.RollsPerHour, 1);
  return FormatNumber(hours, hours == std::floor(hours) ? kMoneyWholeFormat : "#,#.##;-#,#;0");
}

std::vector<std::string> SoundListNames(const std::vector<std::string>& files) {
  std::vector<std::string> names;
  for (const std::string& file : files) {
    const std::string name = std::filesystem::path(file).filename().string();
    // A name without a dot is kept whole, since substr then takes everything. One entry goes in
    // per file, so positions still match the stored choice numbers.
    names.push_back(name.substr(0, name.find('.')));
  }
  return names;
}

std::vector<std::string> StackSetNames(const SoundSettings& sound) {
  std::vector<std::string> names;
  for (const std::string& prefix : sound.StackSoundSets)
    names.push_back(std::filesystem::path(prefix).filename().string());
  return names;
}

std::string SoundToTest(const SoundSettings& sound, SoundKind kind) {
  const std::string* file = nullptr;
  switch (kind) {
    case SoundKind::Chip:
      file = ChosenSoundFile(sound.ChipSoundFiles, sound.ChipSound);
      break;
    case SoundKind::Dice:
      file = ChosenSoundFile(sound.DiceSoundFiles, sound.DiceSound);
      break;
    case SoundKind::Win:
      file = ChosenSoundFile(sound.WinSoundFiles, sound.WinSound);
      break;
    case SoundKind::Stack: {
      const std::string* prefix = ChosenSoundFile(sound.StackSoundSets, sound.StackSoundSet);
      // The set is stored as a path prefix, so the call number and extension are appended to it: a
      // prefix ending in "max" gives a file ending in "max13.stk".
      return prefix ? *prefix + "13.stk" : std::string();
    }
  }
  return file ? *file : std::string();
}

int16_t ListIndexOfChoice(int16_t choice, size_t count) {
  // The test against 1 comes first because a negative choice would turn into a huge size_t. With
  // three files, choice 3 stays 3 and choice 4 becomes 0.
  return choice >= 1 && static_cast<size_t>(choice) <= count ? choice : 0;
}

void SeedButton(Session& s) {
  SeedGenerator(s);
  Notify(s, "The random number generator has now been seeded.", "RNG Seeded");
}

void ChooseDiceLandingRule(Session& s, int16_t rule) {
  s.dice.DiceLandingRule = std::clamp<int16_t>(rule, 0, 3);
  // Rule 3 leaves the dice where they lie until something else moves them.
  if (s.dice.DiceLandingRule < 3) RestDice(s);
}

}  // namespace rs
