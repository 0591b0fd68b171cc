// Winning, losing and returning one bet position on the roll just thrown.
#include <cmath>
#include <string>

#include "dice/dice_pictures.h"
#include "platform/money.h"
#include "platform/number_format.h"
#include "play/roll_engine.h"
#include "play/settlement.h"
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
                 0);
    }
    if (s.autoPlay.StopConditions[stop::kAnyLosingRoll] && s.autoPlay.AutoPlayOn) s.run.KeepRolling = false;
  }
  Bankroll(t) = SaturatingAdd(Bankroll(t), -static_cast<int64_t>(RoundHalfEven(UpFrontVig(t, i))) - amount);
  if (i <= bet::kDontPass) t.EstablishedAmount[i] = 0;
  TakeOffSilently(s, i);
}

}  // namespace rs
