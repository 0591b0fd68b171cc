// Settling the roll: each bet position won, lost or returned, and a winning bet's win credited
// and handled as SettleMode or the player in the settle window decides.
#include "play/settlement.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "dice/dice_pictures.h"
#include "platform/help_topics.h"
#include "platform/money.h"
#include "platform/number_format.h"
#include "platform/sound_flags.h"
#include "session.h"
#include "stats/statistics.h"
#include "table/bet_messages.h"
#include "table/catalogue_setup.h"
#include "table/chips.h"
#include "table/placement.h"

namespace rs {

namespace {

constexpr int32_t kReturnedWindowHeight = 2980;
constexpr int32_t kTakeOnlyWindowHeight = 1520;

// The settle window is filled only when the player will be asked about a bet with money on it.
bool AsksPlayer(const Session& s, int i) {
  return !s.run.HyperDriveRunning && s.table.SettleMode == 0 && s.table.BetAmount[i] > 0;
}

std::string Dollars(double amount) {
  return "$" + PlainNumber(amount);
}

void SetRow(SettleWindow& w, int row, std::string caption, std::string value) {
  w.rows[row] = {std::move(caption), std::move(value), true, false};
}

void MarkLastRow(SettleWindow& w, int row) {
  w.rows[row].last = true;
}

std::string PayoffCaption(const Table& t) {
  return "Payoff at " + PlainNumber(t.PayoffNum[0]) + " to " + PlainNumber(t.PayoffDen[0]) + ":";
}

std::string NetCaption(double net, double exact) {
  return net != exact ? "Net payoff (rounded): " : "Net payoff: ";
}

// The rows of an ordinary bet, a lay or buy bet (with its commission), or a proposition bet of
// several units (C and E, Horn, Whirl: one share wins, the others are lost).
void FillPayoffRows(Session& s, int i, double commission) {
  const Table& t = s.table;
  SettleWindow& w = s.settle.window;
  const double amount = t.BetAmount[i];
  const double net = s.settle.NetPayoff;
  SetRow(w, 0, t.BetName[i] + " bet:", Dollars(amount));
  int units = 0;
  if (i == bet::kCandE) units = 2;
  if (i == bet::kHorn) units = 4;
  if (i == bet::kWhirl) units = 5;
  if (units > 0) {
    static constexpr const char* kShare[6] = {"", "", "1/2", "", "1/4", "1/5"};
    static constexpr const char* kRest[6] = {"", "", "1/2", "", "3/4", "4/5"};
    const double share = amount / units;
    const double rest = amount - share;
    const double exact = share * t.PayoffNum[0] - rest;
    SetRow(w, 1, std::string(kShare[units]) + " of bet:", Dollars(share));
    SetRow(w, 2, PayoffCaption(t), Dollars(share * t.PayoffNum[0]));
    SetRow(w, 3, std::string("Less ") + kRest[units] + " of bet:", Dollars(-rest));
    SetRow(w, 4, NetCaption(net, exact), Dollars(net));
    MarkLastRow(w, 4);
    return;
  }
  const double exact = t.PayoffDen[0] != 0 ? amount * t.PayoffNum[0] / t.PayoffDen[0] : 0;
  SetRow(w, 1, PayoffCaption(t), Dollars(exact));
  if (IsLay(i) || IsBuy(i)) {
    const double rate = IsLay(i) ? t.LayVigRate : t.BuyVigRate;
    SetRow(w, 2, PlainNumber(rate * 100) + "% vig:", Dollars(commission));
    SetRow(w, 3, NetCaption(net, exact - commission), Dollars(net));
    MarkLastRow(w, 3);
  } else if (net != exact) {
    SetRow(w, 2, "Net payoff (rounded): ", Dollars(net));
    MarkLastRow(w, 2);
  } else {
    MarkLastRow(w, 1);
  }
}

// The press unit matters only for a bet with money on it.
void CaptionPressButton(Session& s, int i) {
  if (s.table.BetAmount[i] <= 0) return;
  const double unit = ComputePressUnit(s, i);
  if (AsksPlayer(s, i))
    s.settle.window.buttonCaptions[2] = "Press 1 &Unit - Add $" + PlainNumber(unit) + " to Bet";
}

bool IsPropositionByUnit(int i) {
  return i == bet::kCandE || i == bet::kHorn || i == bet::kWhirl || i == bet::kField;
}

// What the propositions that pay by the unit, and the field, pay per unit on this total.
int PropositionRatio(const Table& t, int i, int total) {
  const bool twoOrTwelve = total == 2 || total == 12;
  switch (i) {
    case bet::kCandE:
      return total == 11 ? 15 : 7;
    case bet::kHorn:
      return twoOrTwelve ? 30 : 15;
    case bet::kWhirl:
      return total == 7 ? 4 : (twoOrTwelve ? 30 : 15);
    default:  // the field
      return total == 2 ? ((t.FieldRule & 1) ? 3 : 2) : total == 12 ? ((t.FieldRule & 2) ? 3 : 2) : 1;
  }
}

// Payoffs of the propositions that pay by the unit, and of the field, at the ratio in PayoffNum[0].
double PropositionPayoff(const Table& t, int i, double amount) {
  const double p = t.PayoffNum[0];
  if (i == bet::kCandE) return std::floor(amount / 2 * p - amount / 2);
  if (i == bet::kHorn) return std::floor(amount / 4 * p - 3 * amount / 4);
  if (i == bet::kWhirl) return std::floor(amount / 5 * p - 4 * amount / 5);
  return amount * p;
}

void CopyRatioToScratch(Table& t, int i) {
  t.PayoffNum[0] = t.PayoffNum[i];
  t.PayoffDen[0] = t.PayoffDen[i];
}

// A bet with nothing on it (and no vig) is decided for its phantom $1 wager alone: nothing is
// paid, shown, asked or taken down; the ratio and the bet last settled are left as for money.
bool Empty(const Table& t, int i) {
  return t.BetAmount[i] == 0 && Vig(t, i) == 0;
}

// The ratio this roll pays bet i at, into PayoffNum[0]/PayoffDen[0].
void CopyWinRatioToScratch(Session& s, int i) {
  Table& t = s.table;
  if (!IsPropositionByUnit(i)) return CopyRatioToScratch(t, i);
  t.PayoffNum[0] = static_cast<int16_t>(PropositionRatio(t, i, s.roll.RollTotal));
  t.PayoffDen[0] = 1;
}

double FlooredPayoff(const Table& t, int i) {
  if (t.PayoffDen[0] == 0) return 0;
  const double product = static_cast<double>(static_cast<int64_t>(t.BetAmount[i]) * t.PayoffNum[0]);
  return std::floor(product / t.PayoffDen[0]);
}

int BaseOfOdds(int i) {
  if (i == bet::kPassLineOdds) return bet::kPassLine;
  if (i == bet::kDontPassOdds) return bet::kDontPass;
  return i - kPointToOdds;
}

// A won or returned bet that may or may not stay up. `tookAction` is false for a returned bet,
// whose working state (an OFF call, say) is left as it was.
void SettleThroughTail(Session& s, int i, bool tookAction) {
  Table& t = s.table;
  if (t.BetAmount[i] > 0) {
    const bool noBase = IsOddsBet(i) && t.BetAmount[BaseOfOdds(i)] <= 0;
    if (!t.AllowPutBets || noBase) {
      s.settle.TakeOnly = true;
      if (AsksPlayer(s, i)) {
        SettleWindow& w = s.settle.window;
        w.buttonEnabled = {true, false, false, false, false};
        w.heightTwips = kTakeOnlyWindowHeight;
      }
    } else {
      CaptionPressButton(s, i);
    }
  }
  SettleWinningBet(s, i);
  if (tookAction) t.WorkingState[i] = BetState::Working;
}

// Changes a position by -amount through the placement core without a word to the player.
void TakeOffSilently(Session& s, int i) {
  ApplyBetChange(s, i, -static_cast<double>(s.table.BetAmount[i]), {.silent = true});
  DrawBetChips(s, i);
}

}  // namespace

void WinBet(Session& s, int i) {
  Table& t = s.table;
  if (!TakesAction(t.WorkingState[i])) return;
  const bool tail =
      (i == bet::kCome && s.roll.RollTotal == 7) || IsDontComePoint(i) || (IsComePoint(i) && !t.AllowPutBets);
  CopyWinRatioToScratch(s, i);
  if (Empty(t, i)) {
    s.settle.SettledBet = static_cast<int16_t>(i);
    RecordPhantomWon(s, i);
    if (tail) t.WorkingState[i] = BetState::Working;
    return;
  }
  const double amount = t.BetAmount[i];
  const double commission = Vig(t, i);
  s.settle.NetPayoff = FlooredPayoff(t, i) - commission;
  if (IsPropositionByUnit(i)) s.settle.NetPayoff = PropositionPayoff(t, i, amount);
  if (amount == 0) {
    CreditWinningBet(s, i);
    if (tail) t.WorkingState[i] = BetState::Working;
    return;
  }
  if (AsksPlayer(s, i)) FillPayoffRows(s, i, commission);
  if (tail) {
    SettleThroughTail(s, i, true);
    return;
  }
  CaptionPressButton(s, i);
  SettleWinningBet(s, i);
}

void WinOddsBet(Session& s, int i) {
  Table& t = s.table;
  CopyRatioToScratch(t, i);
  if (Empty(t, i)) {
    s.settle.SettledBet = static_cast<int16_t>(i);
    // Not working, it is returned, which for no money is nothing more.
    if (t.WorkingState[i] <= BetState::NotWorking) return;
    RecordPhantomWon(s, i);
    t.WorkingState[i] = BetState::Working;
    return;
  }
  if (t.WorkingState[i] <= BetState::NotWorking) {
    ReturnOddsBet(s, i);
    return;
  }
  s.settle.NetPayoff = FlooredPayoff(t, i);
  if (t.BetAmount[i] == 0) {
    CreditWinningBet(s, i);
    t.WorkingState[i] = BetState::Working;
    return;
  }
  if (AsksPlayer(s, i)) FillPayoffRows(s, i, 0);
  SettleThroughTail(s, i, true);
}

void LoseOddsBet(Session& s, int i) {
  if (s.table.WorkingState[i] <= BetState::NotWorking)
    ReturnOddsBet(s, i);
  else
    LoseBet(s, i);
}

void ReturnOddsBet(Session& s, int i) {
  s.settle.NetPayoff = 0;
  if (s.table.BetAmount[i] == 0) {
    CreditWinningBet(s, i);
    return;
  }
  if (AsksPlayer(s, i)) {
    SettleWindow& w = s.settle.window;
    w.caption = "Odds Bet Returned";
    SetRow(w, 0, s.table.BetName[i] + " bet:", Dollars(s.table.BetAmount[i]));
    SetRow(w, 1, "wasn't working!", "");
    MarkLastRow(w, 1);
    w.buttonCaptions[0] = "&Take Bet";
    w.buttonCaptions[1] = "&Same Bet";
    w.buttonCaptions[3] = "Press &Double Bet";
    w.buttonEnabled[4] = false;
    w.heightTwips = kReturnedWindowHeight;
  }
  SettleThroughTail(s, i, false);
}

void LoseBet(Session& s, int i) {
  Table& t = s.table;
  if (!TakesAction(t.WorkingState[i])) return;
  const int32_t amount = t.BetAmount[i];
  if (amount == 0) {
    RecordPhantomLost(s, i);
    return;
  }
  RecordBetLost(s, i);
  if (!s.run.HyperDriveRunning) {
    RestDiceForDecision(s);
    if (CategoryOn(s, category::kLostBets)) {
      ShowNotice(s, "You lost your $" + PlainNumber(amount) + " " + t.BetName[i] + " Bet.", "Lost Bet Notice",
                 help_topic::kGeneral);
    }
    if (s.autoPlay.StopConditions[stop::kAnyLosingRoll] && s.autoPlay.AutoPlayOn) s.run.KeepRolling = false;
  }
  Bankroll(t) = SaturatingAdd(Bankroll(t), -static_cast<int64_t>(RoundHalfEven(UpFrontVig(t, i))) - amount);
  if (i <= bet::kDontPass) t.EstablishedAmount[i] = 0;
  TakeOffSilently(s, i);
}

namespace {

constexpr int kSettleButtons = 5;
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
    s.frontend->PlaySound(*file,
                          s.table.SettleMode == kAskMode ? sound_flags::kNoWait : sound_flags::kNoWaitNoCut);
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
    ShowNotice(s, ChangeNotice(s.change.AppliedChange), std::string(titleLead) + t.BetName[i],
               help_topic::kPressAndParlay);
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
  w.buttonCaptions = SettleWindow{}.buttonCaptions;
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
