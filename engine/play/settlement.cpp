// Settling the roll: each bet position won, lost or returned, and a winning bet's win credited
// and handled as SettleMode or the player in the settle window decides.
#include "play/settlement.h"

#include <array>
#include <bit>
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

constexpr BetMask kComePoints = BetRange(bet::kCome4, bet::kCome4 + 5);
constexpr BetMask kDontComePoints = BetRange(bet::kDontCome4, bet::kDontCome4 + 5);
constexpr BetMask kOddsBets =
    BetRange(bet::kDontCome4Odds, bet::kDontCome4Odds + 5) | BetRange(bet::kCome4Odds, bet::kCome4Odds + 5) |
    BetRange(bet::kPassLineOdds, bet::kPassLineOdds) | BetRange(bet::kDontPassOdds, bet::kDontPassOdds);

constexpr int kSettleButtons = 5;

// SettleMode values; the settle window's button k runs the handling of mode k + 1.
constexpr int kAskMode = 0;
constexpr int kTakeMode = 1;
constexpr int kPressMode = 3;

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

// Only SettleMode 1..5 name a handling; any other value takes the bet down.
int HandlingMode(const Session& s) {
  const int mode = s.table.SettleMode;
  if (mode == kAskMode) return s.run.HyperDriveRunning ? kTakeMode : kAskMode;
  return mode >= kTakeMode && mode <= kSettleButtons ? mode : kTakeMode;
}

// The press unit is read only by a press of one unit: the handling of SettleMode, or a button of
// the window that asks the player.
bool PressUnitRead(const Session& s) {
  const int mode = HandlingMode(s);
  return mode == kAskMode || mode == kPressMode;
}

[[gnu::noinline]] void CaptionPressUnit(Session& s, int i) {
  const double unit = ComputePressUnit(s, i);
  if (AsksPlayer(s, i))
    s.settle.window.buttonCaptions[2] = "Press 1 &Unit - Add $" + PlainNumber(unit) + " to Bet";
}

// The press unit matters only for a bet with money on it, and only where it is read.
void CaptionPressButton(Session& s, int i) {
  if (s.table.BetAmount[i] > 0 && PressUnitRead(s)) CaptionPressUnit(s, i);
}

bool IsPropositionByUnit(int i) {
  return i == bet::kCandE || i == bet::kHorn || i == bet::kWhirl || i == bet::kField;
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

// A bet with nothing on it (and no vig) wins nothing: nothing is paid, shown, asked or taken down;
// the ratio and the bet last settled are left as for money. Its phantom $1 wager is the roll's.
bool Empty(const Table& t, int i) {
  return t.BetAmount[i] == 0 && Vig(t, i) == 0;
}

// The ratio this roll pays bet i at, into PayoffNum[0]/PayoffDen[0]; every win asks it.
[[gnu::always_inline]] inline void CopyWinRatioToScratch(Session& s, int i) {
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

// A won or returned bet that may or may not stay up. `tookAction` is false for a returned bet,
// whose working state (an OFF call, say) is left as it was.
void SettleThroughTail(Session& s, int i, bool tookAction) {
  Table& t = s.table;
  if (t.BetAmount[i] > 0) {
    const bool noBase = IsOddsBet(i) && t.BetAmount[FlatBetOf(i)] <= 0;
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

// A won bet that stays up only by the put-bet rule, or is a come bet that a seven wins.
bool SettlesThroughTail(const Session& s, int i) {
  return (i == bet::kCome && s.roll.RollTotal == 7) || IsDontComePoint(i) ||
         (IsComePoint(i) && !s.table.AllowPutBets);
}

// What the steps of bets with nothing on them leave that a bet with money leaves too: the ratio last
// paid, the bet last settled, and a returned odds bet's payoff of 0. Each keeps the step that wrote
// it last; a step of a bet with money writes 0, "as the long way left it". The walk writes in the
// order of the steps; a step offered after the walk counts only where no later step wrote.
struct EmptyTrail {
  struct Mark {
    int value = 0;
    int step = -1;
  };
  Mark ratioBet, settledBet, noPayoff;

  void Paid(int bet, int step) { ratioBet = settledBet = {bet, step}; }
  void Returned(int bet, int step) {
    settledBet = {bet, step};
    noPayoff = {bet != 0, step};
  }
  static void Offer(Mark& m, int value, int step) {
    if (step > m.step) m = {value, step};
  }
  void OfferPaid(int bet, int step) {
    Offer(ratioBet, bet, step);
    Offer(settledBet, bet, step);
  }
  void OfferReturned(int bet, int step) {
    Offer(settledBet, bet, step);
    Offer(noPayoff, 1, step);
  }
};

// A bet with nothing on it: only its working state changes, as WinBet and WinOddsBet change it.
void SettleEmptyStep(Session& s, const SettleStep& step, int k, EmptyTrail& trail) {
  const int i = step.bet;
  BetState& w = s.table.WorkingState[i];
  switch (step.action) {
    case SettleAction::Win:
      if (!TakesAction(w)) return;
      trail.Paid(i, k);
      if (SettlesThroughTail(s, i)) w = BetState::Working;
      return;
    case SettleAction::WinOdds:
      trail.Paid(i, k);
      if (w > BetState::NotWorking) w = BetState::Working;
      return;
    case SettleAction::LoseOdds:
      if (w <= BetState::NotWorking) trail.Returned(i, k);
      return;
    default:  // a loss or a move of nothing is nothing
      return;
  }
}

void SettleHeldStep(Session& s, const SettleStep& step, int k, EmptyTrail& trail) {
  const int i = step.bet;
  const BetState w = s.table.WorkingState[i];
  switch (step.action) {
    case SettleAction::Win:
      if (TakesAction(w)) {  // the long way leaves all three
        trail.Paid(0, k);
        trail.Returned(0, k);
      }
      WinBet(s, i);
      return;
    case SettleAction::WinOdds:
      trail.Paid(0, k);
      trail.Returned(0, k);
      WinOddsBet(s, i);
      return;
    case SettleAction::LoseOdds:
      if (w <= BetState::NotWorking) trail.Returned(0, k);  // the long way leaves the bet and its payoff
      LoseOddsBet(s, i);
      return;
    case SettleAction::Lose:
      LoseBet(s, i);
      return;
    case SettleAction::Move:
      MoveBet(s, i, step.to);
      return;
    default:
      return;
  }
}

void FinishSettlement(Session& s, const EmptyTrail& trail) {
  if (trail.ratioBet.value != 0) CopyWinRatioToScratch(s, trail.ratioBet.value);
  if (trail.settledBet.value != 0) s.settle.SettledBet = static_cast<int16_t>(trail.settledBet.value);
  if (trail.noPayoff.value != 0) s.settle.NetPayoff = 0;
}

bool IsLineStep(SettleAction a) {
  return a == SettleAction::Pass || a == SettleAction::Miss || a == SettleAction::BarredMiss ||
         a == SettleAction::TestStops;
}

// Only odds bets take money during a roll, following their flat bet (a come bet reaches its number
// after that number's own steps). So a bet that holds nothing as the roll begins, and is no odds
// bet behind a flat bet with money, holds nothing at its own step: it is left untouched by the
// roll, and what its steps change can be worked out before the roll's steps are walked.
BetMask OddsBehind(const BetMask& flats) {
  static_assert(bet::kPassLineOdds == bet::kPassLine + 1 && bet::kDontPassOdds == bet::kDontPass + 1);
  static_assert(bet::kDontPassOdds < 64, "the odds bets and their flat bets are in the first word");
  constexpr BetMask kPoints = kComePoints | kDontComePoints;
  constexpr BetMask kLine =
      BetRange(bet::kPassLine, bet::kPassLine) | BetRange(bet::kDontPass, bet::kDontPass);
  BetMask odds;
  odds.words[0] = (flats & kPoints).words[0] << kPointToOdds | (flats & kLine).words[0] << 1;
  return odds;
}

// An untouched bet that wins and settles through the tail, or an untouched odds bet that wins, goes
// from called ON back to working, as WinBet and WinOddsBet leave it; no other state changes.
void ReturnEmptyWinnersToWork(Table& t, const RollSettlement& r, const BetMask& untouched) {
  BetMask winners = r.tailWins | r.oddsWins;
  if (!t.AllowPutBets) winners = winners | r.comePointWins;
  ForEachBet(winners & untouched, [&](int i) {
    if (t.WorkingState[i] == BetState::CalledOn) t.WorkingState[i] = BetState::Working;
  });
}

// The last of the steps in m (highest first) whose step `leaves` says it leaves its mark; -1 if none.
template <class Leaves>
int LastStepWhere(const StepMask& m, Leaves&& leaves) {
  for (int w = 1; w >= 0; --w) {
    for (uint64_t bits = m.words[static_cast<size_t>(w)]; bits != 0;) {
      const int top = 63 - std::countl_zero(bits);
      if (leaves(w * 64 + top)) return w * 64 + top;
      bits &= ~(uint64_t{1} << top);
    }
  }
  return -1;
}

// Of the untouched bets' steps, only two can show in what the roll leaves, as each later one
// overwrites what an earlier one left: the last win (the ratio and the bet last settled) ...
int LastEmptyWin(const Table& t, const RollSettlement& r, const BetMask& untouched) {
  return LastStepWhere(r.winSteps, [&](int k) {
    const SettleStep& step = r.steps[static_cast<size_t>(k)];
    return untouched.Has(step.bet) &&
           (step.action == SettleAction::WinOdds || TakesAction(t.WorkingState[step.bet]));
  });
}

// ... and the last odds bet returned (the bet last settled and a payoff of 0).
int LastEmptyReturn(const Table& t, const RollSettlement& r, const BetMask& untouched) {
  return LastStepWhere(r.oddsLossSteps, [&](int k) {
    const int i = r.steps[static_cast<size_t>(k)].bet;
    return untouched.Has(i) && t.WorkingState[i] <= BetState::NotWorking;
  });
}

// What a loss shows and stops outside fast play; out of line, so that fast play's loss needs no
// frame for the notice's text.
[[gnu::noinline]] void AnnounceLoss(Session& s, int i, int32_t amount) {
  RestDiceForDecision(s);
  if (CategoryOn(s, category::kLostBets)) {
    ShowNotice(s, "You lost your $" + PlainNumber(amount) + " " + s.table.BetName[i] + " Bet.",
               "Lost Bet Notice", help_topic::kGeneral);
  }
  if (s.autoPlay.StopConditions[stop::kAnyLosingRoll] && s.autoPlay.AutoPlayOn) s.run.KeepRolling = false;
}

// Changes a position by -amount through the placement core without a word to the player.
void TakeOffSilently(Session& s, int i) {
  RemoveBetMoney(s, i, {.silent = true});
  DrawBetChips(s, i);
}

}  // namespace

void WinBet(Session& s, int i) {
  Table& t = s.table;
  if (!TakesAction(t.WorkingState[i])) return;
  const bool tail = SettlesThroughTail(s, i);
  CopyWinRatioToScratch(s, i);
  if (Empty(t, i)) {
    s.settle.SettledBet = static_cast<int16_t>(i);
    if (tail) t.WorkingState[i] = BetState::Working;
    return;
  }
  const double amount = t.BetAmount[i];
  const double commission = Vig(t, i);
  s.settle.NetPayoff =
      IsPropositionByUnit(i) ? PropositionPayoff(t, i, amount) : FlooredPayoff(t, i) - commission;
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

void SettleRoll(Session& s, const RollSettlement& r, LineStep line) {
  Table& t = s.table;
  const BetMask untouched = ~(t.holding | OddsBehind(t.holding));
  ReturnEmptyWinnersToWork(t, r, untouched);
  StepMask run = r.lineSteps;
  ForEachBet(~untouched & (r.won | r.lost | r.moved),
             [&](int i) { run.Set(r.stepOf[static_cast<size_t>(i)]); });
  // Of the untouched bets' steps only two may show, found before the walk, which may change the
  // working states of bets without money (a come bet's move takes down the place bet on its number).
  // Their working states are already what those steps leave.
  const int lastWin = LastEmptyWin(t, r, untouched);
  const int lastReturn = LastEmptyReturn(t, r, untouched);
  EmptyTrail trail;
  ForEachBet(run, [&](int k) {
    const SettleStep& step = r.steps[static_cast<size_t>(k)];
    if (IsLineStep(step.action))
      line(s, step);
    else if (t.holding.Has(step.bet))
      SettleHeldStep(s, step, k, trail);
    else
      SettleEmptyStep(s, step, k, trail);
  });
  if (lastWin >= 0) trail.OfferPaid(r.steps[static_cast<size_t>(lastWin)].bet, lastWin);
  if (lastReturn >= 0) trail.OfferReturned(r.steps[static_cast<size_t>(lastReturn)].bet, lastReturn);
  FinishSettlement(s, trail);
}

void WinOddsBet(Session& s, int i) {
  Table& t = s.table;
  CopyRatioToScratch(t, i);
  if (Empty(t, i)) {
    s.settle.SettledBet = static_cast<int16_t>(i);
    // Not working, it is returned, which for no money is nothing at all.
    if (t.WorkingState[i] > BetState::NotWorking) t.WorkingState[i] = BetState::Working;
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
  if (amount == 0) return;
  RecordBetLost(s.stats, t, i);
  if (!s.run.HyperDriveRunning) AnnounceLoss(s, i, amount);
  Bankroll(t) = SaturatingAdd(Bankroll(t), -static_cast<int64_t>(RoundHalfEven(UpFrontVig(t, i))) - amount);
  if (i <= bet::kDontPass) t.EstablishedAmount[i] = 0;
  TakeOffSilently(s, i);
}

namespace {

// The hop bet (67..83) of a pair of dice.
int HopOf(int die1, int die2) {
  const int lo = die1 < die2 ? die1 : die2;
  const int hi = die1 < die2 ? die2 : die1;
  if (lo == hi) {
    constexpr int kPairHop[7] = {0, 0, 71, 76, 80, 83, 0};
    return kPairHop[lo];  // 1-1 and 6-6 have no hop bet: they are Two and Twelve
  }
  // 1-2 and 5-6 have none either: they are Three and Eleven.
  constexpr int kHop[7][7] = {
      {0, 0, 0, 0, 0, 0, 0},   {0, 0, 0, 67, 68, 69, 70}, {0, 0, 0, 72, 73, 74, 75}, {0, 0, 0, 0, 77, 78, 79},
      {0, 0, 0, 0, 0, 81, 82}, {0, 0, 0, 0, 0, 0, 0},     {0, 0, 0, 0, 0, 0, 0},
  };
  return kHop[lo][hi];
}

// The don't side wins a 2 when 12 is barred, and a 12 when 2 is barred.
bool DontSideWins(int barNumber, int total) {
  return barNumber == (total == 2 ? 12 : 2);
}

// Writes the steps of one roll in the table's fixed order.
class StepWriter {
 public:
  explicit StepWriter(RollSettlement& r) : r_(r) {}
  void Win(int i) { Add({SettleAction::Win, Byte(i)}, &r_.winSteps).won.Set(i); }
  void Lose(int i) { Add({SettleAction::Lose, Byte(i)}).lost.Set(i); }
  void WinOdds(int i) { Add({SettleAction::WinOdds, Byte(i)}, &r_.winSteps).won.Set(i); }
  void LoseOdds(int i) { Add({SettleAction::LoseOdds, Byte(i)}, &r_.oddsLossSteps).lost.Set(i); }
  void Move(int from, int to) { Add({SettleAction::Move, Byte(from), Byte(to)}).moved.Set(from); }
  void Line(SettleAction a, bool pointWasOn = false) { Add({a, 0, 0, pointWasOn}, &r_.lineSteps); }

 private:
  static uint8_t Byte(int i) { return static_cast<uint8_t>(i); }
  RollSettlement& Add(const SettleStep& step, StepMask* kind = nullptr) {
    if (kind != nullptr) kind->Set(r_.count);
    r_.stepOf[step.bet] = Byte(r_.count);
    r_.steps[static_cast<size_t>(r_.count++)] = step;
    return r_;
  }
  RollSettlement& r_;
};

// The won bets by how SettlesThroughTail and WinOddsBet treat them.
void SortWins(RollSettlement& r, int total) {
  r.tailWins = r.won & kDontComePoints;
  if (total == 7 && r.won.Has(bet::kCome)) r.tailWins.Set(bet::kCome);
  r.comePointWins = r.won & kComePoints;
  r.oddsWins = r.won & kOddsBets;
}

// The line decision when the point is made.
void WritePointMade(StepWriter& w) {
  w.Line(SettleAction::Pass, true);
  w.Win(bet::kPassLine);
  w.WinOdds(bet::kPassLineOdds);
  w.Lose(bet::kDontPass);
  w.LoseOdds(bet::kDontPassOdds);
}

// A come-out 2 or 12: the pass line loses; the don't side wins unless the number is barred.
void WriteComeOutCraps(StepWriter& w, bool dontSideWins) {
  w.Lose(bet::kPassLine);
  if (dontSideWins) {
    w.Line(SettleAction::Miss);
    w.Win(bet::kDontPass);
  } else {
    w.Line(SettleAction::BarredMiss);
  }
}

// The six box numbers: lay, hardway, don't come, field, come, place, buy, big 6/8, over/under,
// the hops, then the come and don't come bets travel to the number.
void WriteBoxNumber(StepWriter& w, int d1, int d2) {
  const int total = d1 + d2;
  const int k = BoxOffset(total);
  const bool hardway = total == 4 || total == 6 || total == 8 || total == 10;
  const int hard = bet::kHard4 + (total == 4 ? 0 : total == 6 ? 1 : total == 8 ? 2 : 3);
  w.Lose(bet::kLay4 + k);
  if (hardway && d1 != d2) w.Lose(hard);
  w.Lose(bet::kDontCome4 + k);
  w.LoseOdds(bet::kDontCome4Odds + k);
  if (total == 4 || total == 9 || total == 10) w.Win(bet::kField);
  w.Win(bet::kCome4 + k);
  w.WinOdds(bet::kCome4Odds + k);
  w.Win(bet::kPlace4 + k);
  w.Win(bet::kBuy4 + k);
  if (total == 6) w.Win(bet::kBig6);
  if (total == 8) w.Win(bet::kBig8);
  w.Win(total < 7 ? bet::kUnder7 : bet::kOver7);
  if (hardway && d1 == d2) w.Win(hard);
  if (const int hop = HopOf(d1, d2); hop != 0) w.Win(hop);
  w.Move(bet::kDontCome, bet::kDontCome4 + k);
  w.Move(bet::kCome, bet::kCome4 + k);
}

void WriteSeven(StepWriter& w, bool comeOut) {
  if (comeOut)
    w.Line(SettleAction::Pass, false);
  else
    w.Line(SettleAction::Miss, true);
  w.Lose(bet::kDontCome);
  w.Lose(bet::kBig6);
  w.Lose(bet::kBig8);
  for (int i = bet::kHard4; i <= bet::kHard10; ++i)
    w.Lose(i);
  for (int i = bet::kPlace4; i < bet::kPlace4 + 12; ++i)
    w.Lose(i);
  for (int i = bet::kCome4; i < bet::kCome4 + 6; ++i)
    w.Lose(i);
  for (int i = bet::kCome4Odds; i < bet::kCome4Odds + 6; ++i)
    w.LoseOdds(i);
  if (comeOut) {
    w.Lose(bet::kDontPass);
    w.Win(bet::kPassLine);
  } else {
    w.Lose(bet::kPassLine);
    w.LoseOdds(bet::kPassLineOdds);
    w.Win(bet::kDontPass);
    w.WinOdds(bet::kDontPassOdds);
  }
  for (int i = bet::kLay4; i < bet::kLay4 + 6; ++i)
    w.Win(i);
  for (int k = 0; k < 6; ++k) {
    w.Win(bet::kDontCome4 + k);
    w.WinOdds(bet::kDontCome4Odds + k);
  }
  w.Win(bet::kCome);
  w.Win(bet::kSeven);
  w.Win(bet::kWhirl);
}

// 2, 3, 11 and 12: the craps and yo numbers.
void WriteCrapsOrEleven(StepWriter& w, int total, bool comeOut, bool dontSideWins) {
  if (total == 11) {
    w.Lose(bet::kDontCome);
    if (comeOut) {
      w.Line(SettleAction::Pass, false);
      w.Win(bet::kPassLine);
      w.Lose(bet::kDontPass);
    }
  } else {
    w.Lose(bet::kCome);
    if (comeOut && total == 3) {
      w.Line(SettleAction::Miss, false);
      w.Lose(bet::kPassLine);
      w.Win(bet::kDontPass);
    } else if (comeOut) {
      WriteComeOutCraps(w, dontSideWins);
    }
  }
  w.Win(bet::kField);
  w.Win(total == 2 ? bet::kTwo : total == 3 ? bet::kThree : total == 11 ? bet::kEleven : bet::kTwelve);
  if (total != 11) w.Win(bet::kCraps);
  w.Win(bet::kCandE);
  if (total == 3) w.Win(bet::kDontCome);
  if (total == 11) w.Win(bet::kCome);
  w.Win(bet::kHorn);
  w.Win(bet::kWhirl);
  w.Win(total < 7 ? bet::kUnder7 : bet::kOver7);
  if ((total == 2 || total == 12) && dontSideWins) w.Win(bet::kDontCome);
}

// One-roll bets that did not win are lost.
void WriteOneRollLosses(StepWriter& w, int d1, int d2) {
  const int t = d1 + d2;
  if (t != 2) w.Lose(bet::kTwo);
  if (t != 3) w.Lose(bet::kThree);
  if (t != 7) w.Lose(bet::kSeven);
  if (t != 11) w.Lose(bet::kEleven);
  if (t != 12) w.Lose(bet::kTwelve);
  if (t >= 4 && t <= 11) w.Lose(bet::kCraps);
  if (t >= 4 && t <= 10) w.Lose(bet::kCandE);
  if (t >= 5 && t <= 8) w.Lose(bet::kField);
  if (t >= 4 && t <= 10) w.Lose(bet::kHorn);
  if (t >= 4 && t <= 10 && t != 7) w.Lose(bet::kWhirl);
  if (t <= 7) w.Lose(bet::kOver7);
  if (t >= 7) w.Lose(bet::kUnder7);
  const int won = HopOf(d1, d2);
  for (int hop = bet::kHop13; hop <= bet::kHop55; ++hop)
    if (hop != won) w.Lose(hop);
}

RollSettlement WriteSettlement(int point, int d1, int d2, bool dontSideWins) {
  RollSettlement r;
  StepWriter w(r);
  const int total = d1 + d2;
  const bool comeOut = point == 0;
  if (!comeOut && total == point) WritePointMade(w);
  switch (total) {
    case 7:
      WriteSeven(w, comeOut);
      if (const int hop = HopOf(d1, d2); hop != 0) w.Win(hop);
      break;
    case 2:
    case 3:
    case 11:
    case 12:
      WriteCrapsOrEleven(w, total, comeOut, dontSideWins);
      break;
    default:
      WriteBoxNumber(w, d1, d2);
  }
  w.Line(SettleAction::TestStops);
  WriteOneRollLosses(w, d1, d2);
  SortWins(r, total);
  return r;
}

constexpr int kPointKinds = 7;  // the come-out and the six points
constexpr int kDicePairs = 36;

int PointKind(int point) {
  static constexpr int kKind[11] = {0, 0, 0, 0, 1, 2, 3, 0, 4, 5, 6};
  return InRange(point, 0, 10) ? kKind[point] : 0;
}

// By point kind and dice; the craps numbers 2 and 12 also with the don't side barred.
struct SettlementTables {
  std::array<RollSettlement, kPointKinds * kDicePairs> open;
  std::array<RollSettlement, kPointKinds * 2> barred;
};

SettlementTables WriteTables() {
  SettlementTables tables;
  constexpr int kPoints[kPointKinds] = {0, 4, 5, 6, 8, 9, 10};
  for (int p = 0; p < kPointKinds; ++p) {
    for (int d1 = 1; d1 <= 6; ++d1)
      for (int d2 = 1; d2 <= 6; ++d2)
        tables.open[static_cast<size_t>(p * kDicePairs + (d1 - 1) * 6 + d2 - 1)] =
            WriteSettlement(kPoints[p], d1, d2, true);
    tables.barred[static_cast<size_t>(p * 2)] = WriteSettlement(kPoints[p], 1, 1, false);
    tables.barred[static_cast<size_t>(p * 2 + 1)] = WriteSettlement(kPoints[p], 6, 6, false);
  }
  return tables;
}

// Written as the program starts, so that the roll's look-up asks no guard whether they are ready.
const SettlementTables kTables = WriteTables();
const RollSettlement kNoDice{};

}  // namespace

const RollSettlement& SettlementOfRoll(int point, int die1, int die2, int barNumber) {
  if (!InRange(die1, 1, 6) || !InRange(die2, 1, 6)) return kNoDice;
  const int p = PointKind(point);
  const int total = die1 + die2;
  if ((total == 2 || total == 12) && !DontSideWins(barNumber, total))
    return kTables.barred[static_cast<size_t>(p * 2 + (total == 12 ? 1 : 0))];
  return kTables.open[static_cast<size_t>(p * kDicePairs + (die1 - 1) * 6 + die2 - 1)];
}

namespace {

constexpr int kButtonGap = 11;    // between the last row and the first button
constexpr int kButtonPitch = 32;  // from one button's top to the next

constexpr int32_t kPressUnitChips[5] = {1, 5, 25, 100, 500};
constexpr int16_t kRoundDown = 2;  // the biases' "decrease"

bool IsUsableButton(const SettleWindow& w, int button) {
  return button >= 0 && button < kSettleButtons && w.buttonEnabled[button];
}

[[gnu::noinline]] void AnnounceWin(Session& s) {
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

// The settle window asks the player, whose button runs its handling.
[[gnu::noinline]] void AskHandling(Session& s) {
  const int button =
      s.frontend->AskSettle(s.settle.window, SettleDefaultButton(s.settle.window, s.settle.LastSettleButton));
  PressSettleButton(s, button);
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
  RecordBetWon(s.stats, t, i, s.settle.NetPayoff);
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
  AskHandling(s);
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
  if (HoldBet(s, i) != 0) DrawBetChips(s, i);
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
