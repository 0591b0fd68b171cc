#include "play/limits.h"

#include <array>
#include <filesystem>
#include <string>

#include "dice/generators.h"
#include "platform/help_topics.h"
#include "platform/money.h"
#include "platform/number_format.h"
#include "platform/sound_flags.h"
#include "session.h"
#include "table/bet_messages.h"

namespace rs {

namespace {

constexpr int kShowerChips = 1000;
constexpr int kChipKinds = 5;
constexpr double kShowerLeft = 50, kShowerWidth = 570;
constexpr double kShowerTop = 19, kShowerHeight = 367;

std::string ResetAdvice() {
  return std::string("Select ") + kQuote + "New" + kQuote + " from the " + kQuote + "Game" + kQuote +
         " menu to reset the table.";
}

// "<lead>$<limit>" CR CR "<reset advice>", the common shape of every limit report.
std::string LimitText(Session& s, const char* lead) {
  return std::string(lead) + "$" + FormatMoney(s.errors, s.table.BankLimit) + kCR + kCR + ResetAdvice();
}

// The celebration plays the chip sound that lies beside the chosen win sound, so a sound set
// keeps its own chips; none without a chosen win sound.
const std::string* CelebrationSound(const Session& s) {
  if (s.sound.SoundOff) return nullptr;
  return ChosenSoundFile(s.sound.WinSoundFiles, s.sound.WinSound);
}

std::string ChipsSoundBeside(const std::string& winSound) {
  return (std::filesystem::path(winSound).parent_path() / "Chips.wav").string();
}

int16_t ShowerCoordinate(DiceSource& d, double start, double extent) {
  return static_cast<int16_t>(RoundHalfEven(start + extent * PlatformUniform(d)));
}

void ShowChipShower(Session& s) {
  std::array<ChipRecord, kShowerChips> chips;
  for (ChipRecord& c : chips) {
    c.type = static_cast<int16_t>(1 + static_cast<int>(PlatformUniform(s.dice) * kChipKinds));
    c.x = ShowerCoordinate(s.dice, kShowerLeft, kShowerWidth);
    c.y = ShowerCoordinate(s.dice, kShowerTop, kShowerHeight);
  }
  s.frontend->ShowChipShower(chips);
}

void Celebrate(Session& s) {
  s.frontend->ProcessEvents();
  const std::string* winSound = CelebrationSound(s);
  if (winSound) s.frontend->PlaySound(ChipsSoundBeside(*winSound), sound_flags::kLoop);
  ShowChipShower(s);
  if (winSound) s.frontend->PlaySound("", sound_flags::kNoWait);
}

void ShowLimitNotice(Session& s, const char* greeting, const char* lead) {
  ShowNotice(s, std::string(greeting) + kCR + kCR + LimitText(s, lead), "Ravelstone", help_topic::kLimits);
}

}  // namespace

void BankLimitReached(Session& s) {
  const int32_t bankroll = s.table.BetAmount[bet::kBankroll];
  const bool bankBroken = bankroll > 0;
  if (s.run.HyperDriveRunning) {
    // The report waits in StopMessage for the end of the run.
    s.run.KeepRolling = false;
    SetStop(s.run, bankBroken ? StopCause::BankLimit : StopCause::MaxLoss,
            LimitText(s, bankBroken ? "Stopped by breaking the bank limit of "
                                    : "Stopped by exceeding the max loss limit of "));
    return;
  }
  if (!bankBroken) {
    ShowLimitNotice(s, "Sorry ... this wasn't your lucky day.", "You've exceeded the max loss limit of ");
    return;
  }
  // Only the roll that crossed the limit celebrates; later refused rolls just repeat the report.
  if (bankroll != s.roll.AmountAfterRoll[bet::kBankroll]) Celebrate(s);
  ShowLimitNotice(s, "Congratulations!", "You broke the bank limit of ");
}

}  // namespace rs
