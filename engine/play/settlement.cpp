#include "play/settlement.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "dice/dice_pictures.h"
#include "platform/money.h"
#include "platform/number_format.h"
#include "session.h"
#include "stats/statistics.h"
#include "table/bet_messages.h"
#include "table/catalogue_setup.h"
#include "table/chips.h"
#include "table/placement.h"

namespace rs {
namespace {

constexpr int kSettleButtons = 5;
constexpr int32_t kPressHelp = 500;
constexpr int kButtonGap = 11;    // between the last row and the first button
constexpr int kButtonPitch = 32;  // from one button's top to the next

// SettleMode values; the settle window's button k runs the handling of mode k + 1.
constexpr int kAskMode = 0;
constexpr int kTakeMode = 1;

constexpr int32_t kPressUnitChips[5] = {1, 5, 25, 100, 500};
constexpr int16_t kRoundDown = 2;  // the biases' "decrease"

bool IsUsableButton(const SettleWindow& w, int button) {
  return button >= 0 && button < kSettleButtons && w.buttonEnabled[button];
}

void AnnounceWin(Session& s) {
  RestDiceForDecision(s);
  if (s.autoPlay.AutoPlayOn && s.autoPlay.StopConditions[stop::kAnyWinningRoll]) s.run.KeepRolling = false;
  if (s.sound.SoundOff) return;
  if (const std::string* file = ChosenSoundFile(s.sound.WinSoundFiles, s.sound.WinSound))
    s.frontend->PlaySound(*file, s.table.SettleMode == kAskMode ? 3 : 19);
}

// The win was credited net of the commission; the commission goes back into NetPayoff, so that
// from here on it is the win before commission.
void ReturnCommission(Session& s, double& vig, bool upFront) {
  if (upFront) s.table.TotalBets -= vig;
  s.settle.NetPayoff += vig;
  vig = 0;
}

// Only SettleMode 1..5 name a handling; any other value takes the bet down.
int HandlingMode(const Session& s) {
  const int mode = s.table.SettleMode;
  if (mode == kAskMode) return s.run.HyperDriveRunning ? kTakeMode : kAskMode;
  return mode >= kTakeMode && mode <= kSettleButtons ? mode : kTakeMode;
}

void RunHandling(Session& s, int mode) {
  if (s.settle.TakeOnly) mode = kTakeMode;
  switch (mode) {
    case 2:
      SameBet(s);
      break;
    case 3:
      PressOneUnit(s);
      break;
    case 4:
      PressDouble(s);
      break;
    case 5:
      Parlay(s);
      break;
    default:
      TakeBetAndWinnings(s);
      break;
  }
}

std::string ChangeNotice(int32_t applied) {
  if (applied > 0) return "Bet increased by: $" + PlainNumber(applied);
  if (applied < 0) return "Bet decreased by: $" + PlainNumber(-static_cast<double>(applied));
  return "No change in bet amount.";
}

// Press and parlay: the change placed at the bet's own chips, which are rebuilt rather than given
// one more chip of the rack's selection.
void IncreaseSettledBet(Session& s, double request, std::string_view titleLead) {
  const int i = s.settle.SettledBet;
  if (!IsBet(i)) return;
  Table& t = s.table;
  t.ChipRebuildPending = true;
  PlaceBet(s, i, request, static_cast<int>(t.ChipX[i]), static_cast<int>(t.ChipY[i]));
  if (CategoryOn(s, category::kVig))
    ShowNotice(s, ChangeNotice(s.change.AppliedChange), std::string(titleLead) + t.BetName[i], kPressHelp);
}

}  // namespace

void CreditWinningBet(Session& s, int i) {
  Table& t = s.table;
  s.settle.SettledBet = static_cast<int16_t>(i);
  Bankroll(t) = SaturatingAdd(Bankroll(t), RoundHalfEven(s.settle.NetPayoff));
  RecordBetWon(s, i, s.settle.NetPayoff);
}

void SettleWinningBet(Session& s, int i) {
  if (!IsBet(i)) return;
  Table& t = s.table;
  CreditWinningBet(s, i);
  if (t.BetAmount[i] == 0) return;
  if (!s.run.HyperDriveRunning) AnnounceWin(s);
  if (i <= bet::kDontPass) t.EstablishedAmount[i] = 0;
  if (IsLay(i)) ReturnCommission(s, t.LayVig[i], t.LayVigUpFront);
  if (IsBuy(i)) ReturnCommission(s, t.BuyVig[i], t.BuyVigUpFront);
  const int mode = HandlingMode(s);
  if (mode != kAskMode) {
    RunHandling(s, mode);
    return;
  }
  const int button =
      s.frontend->AskSettle(s.settle.window, SettleDefaultButton(s.settle.window, s.settle.LastSettleButton));
  PressSettleButton(s, button);
}

void PressSettleButton(Session& s, int button) {
  const int k = IsUsableButton(s.settle.window, button) ? button : 0;
  RunHandling(s, k + 1);
  s.settle.LastSettleButton = static_cast<int16_t>(k);
  ResetSettleWindow(s.settle.window);
}

void TakeBetAndWinnings(Session& s) {
  const int i = s.settle.SettledBet;
  s.settle.TakeOnly = false;
  if (!IsBet(i)) return;
  ApplyBetChange(s, i, -static_cast<double>(s.table.BetAmount[i]));
  DrawBetChips(s, i);
}

void SameBet(Session& s) {
  const int i = s.settle.SettledBet;
  if (!IsBet(i)) return;
  // A request of nothing holds the bet against the limits as they are now.
  if (ApplyBetChange(s, i, 0) != 0) DrawBetChips(s, i);
}

void PressOneUnit(Session& s) {
  IncreaseSettledBet(s, s.settle.PressUnit, "Press 1 Unit ");
}

void PressDouble(Session& s) {
  const int i = s.settle.SettledBet;
  if (IsBet(i)) IncreaseSettledBet(s, s.table.BetAmount[i], "Press Double ");
}

// The winnings added must be payable: an amount the table has to round is rounded down.
void Parlay(Session& s) {
  Table& t = s.table;
  const std::array<int16_t, 4> saved = {t.LayBias, t.PlaceBias, t.DoOddsBias, t.DontOddsBias};
  t.LayBias = t.PlaceBias = t.DoOddsBias = t.DontOddsBias = kRoundDown;
  IncreaseSettledBet(s, s.settle.NetPayoff, "Parlay ");
  t.LayBias = saved[0];
  t.PlaceBias = saved[1];
  t.DoOddsBias = saved[2];
  t.DontOddsBias = saved[3];
}

double ComputePressUnit(Session& s, int i) {
  const int64_t den = IsBet(i) ? s.table.PayoffDen[i] : 1;
  const int64_t amount = IsBet(i) ? s.table.BetAmount[i] : 0;
  int64_t unit = den;
  for (const int32_t chip : kPressUnitChips) {
    const int64_t step = den * chip;
    if (step > 0 && step < amount && amount % step == 0) unit = step;
  }
  s.settle.PressUnit = static_cast<double>(unit);
  return s.settle.PressUnit;
}

void ResetSettleWindow(SettleWindow& w) {
  w.caption = "* * *  Winner  * * *";
  w.buttonCaptions = {"&Take Bet and Winnings", "&Same Bet - Take Winnings", "Press 1 &Unit",
                      "&Press - Add Winnings to &Double Bet", "Par&lay - Add Winnings to Bet"};
  w.rows[0].shown = true;
  w.rows[1].shown = true;
  for (int r = 2; r < 5; ++r)
    w.rows[r] = SettleRow{};
  w.buttonEnabled = {true, true, true, true, true};
  w.heightTwips = 0;
}

int SettleDefaultButton(const SettleWindow& w, int lastButton) {
  if (IsUsableButton(w, lastButton)) return lastButton;
  for (int k = 0; k < kSettleButtons; ++k)
    if (w.buttonEnabled[k]) return k;
  return 0;
}

SettleLayout LayoutSettleWindow(const SettleWindow& w, std::span<const SettleRowBox, 5> rows,
                                int frameHeight) {
  int last = 1;  // rows 0 and 1 are always filled
  for (int r = 4; r >= 1; --r) {
    if (w.rows[r].last) {
      last = r;
      break;
    }
  }
  SettleLayout layout;
  const int bottom = rows[last].top + rows[last].height;
  for (int k = 0; k < kSettleButtons; ++k)
    layout.buttonTop[k] = bottom + kButtonGap + kButtonPitch * k;
  int lowest = 0;
  for (int k = kSettleButtons - 1; k >= 0; --k) {
    if (w.buttonEnabled[k]) {
      lowest = k;
      break;
    }
  }
  layout.height = layout.buttonTop[lowest] + kButtonPitch + frameHeight;
  return layout;
}

}  // namespace rs
