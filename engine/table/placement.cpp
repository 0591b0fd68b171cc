#include "table/placement.h"

#include <algorithm>
#include <string>

#include "platform/help_topics.h"
#include "platform/money.h"
#include "platform/number_format.h"
#include "platform/number_parse.h"
#include "platform/sound_flags.h"
#include "session.h"
#include "table/adjustments.h"
#include "table/auto_adjust.h"
#include "table/bet_messages.h"
#include "table/catalogue_setup.h"
#include "table/chips.h"
#include "table/holding.h"
#include "table/limit_cache.h"

namespace rs {
namespace {

// The rules that refuse a change outright; each has its own notice.
enum class Refusal : uint8_t {
  None,
  Come,
  PassLineOdds,
  ComeOdds,
  DontPassOdds,
  DontComeOdds,
  DontCome,
  DontPassMade,
  PassLineDecrease,
  ComeDecrease,
  PutBet,
  DontComeMade,
};

struct RefusalNotice {
  std::string text;
  int32_t help;
};

RefusalNotice RefusalText(const Session& s, int i, Refusal r) {
  const std::string cr(1, kCR);
  const std::string q(1, kQuote);
  auto oddsText = [&] {
    return "You may not make an Odds bet here until " + cr + "you have established a " +
           s.table.BetName[i - kPointToOdds] + " bet.";
  };
  switch (r) {
    case Refusal::Come:
      return {"You may not make a Come bet until " + cr + "a Point is established for the Pass Line.",
              help_topic::ForBet(bet::kCome)};
    case Refusal::PassLineOdds:
      return {"You may not make a Pass Line Odds Bet unless " + cr + "you also have a Pass Line bet and " +
                  "a Point is established.",
              help_topic::ForBet(bet::kPassLine)};
    case Refusal::ComeOdds:
      return {oddsText(), help_topic::ForBet(bet::kCome)};
    case Refusal::DontPassOdds:
      return {"You may not make a Don't Pass Odds bet unless " + cr + "you also have a Don't Pass bet, and " +
                  "a Point is established.",
              help_topic::ForBet(bet::kDontPass)};
    case Refusal::DontComeOdds:
      return {oddsText(), help_topic::ForBet(bet::kDontCome)};
    case Refusal::DontCome:
      return {"You may not make a Don't Come bet until " + cr + "a Point is established.",
              help_topic::ForBet(bet::kDontCome)};
    case Refusal::DontPassMade:
      return {"You may not make or increase a Don't Pass bet " + cr + "once a Point has been established.",
              help_topic::ForBet(bet::kDontPass)};
    case Refusal::PassLineDecrease:
      return {
          "You may not decrease or remove your Pass Line bet " + cr + "once a Point has been established.",
          help_topic::kContractBets};
    case Refusal::ComeDecrease:
      return {"You may not decrease or remove Come bets " + cr + "once their Points have been established.",
              help_topic::kContractBets};
    case Refusal::PutBet:
      return {"You may not directly make or increase an" + cr + "established Pass Line or Come bet." + cr +
                  cr + "(Unless you check " + q + "Allow Put Bets" + q + " on" + cr +
                  "the Configuration screen.)",
              help_topic::kPutBets};
    case Refusal::DontComeMade:
      return {"You may not directly make or increase an" + cr + "established Don't Come bet.",
              help_topic::ForBet(bet::kDontCome)};
    case Refusal::None:
      break;
  }
  return {"", help_topic::kGeneral};
}

// Bets that cannot be made until their flat bet or the point exists.
[[gnu::always_inline]] inline Refusal OutrightRefusal(const Table& t, int i, int64_t change) {
  if (change <= 0) return Refusal::None;
  const bool noPoint = t.Point == 0;
  if (i == bet::kCome && noPoint) return Refusal::Come;
  if (i == bet::kPassLineOdds && (t.BetAmount[bet::kPassLine] <= 0 || noPoint)) return Refusal::PassLineOdds;
  if (IsComeOdds(i) && t.BetAmount[i - kPointToOdds] <= 0) return Refusal::ComeOdds;
  if (i == bet::kDontPassOdds && (t.BetAmount[bet::kDontPass] <= 0 || noPoint)) return Refusal::DontPassOdds;
  if (IsDontComeOdds(i) && t.BetAmount[i - kPointToOdds] <= 0) return Refusal::DontComeOdds;
  if (i == bet::kDontCome && noPoint) return Refusal::DontCome;
  return Refusal::None;
}

// Contract bets, measured against the amount they had when the last roll was thrown. May cut the
// change instead of refusing it.
[[gnu::always_inline]] inline Refusal ContractRefusal(const Session& s, int i, int64_t& change,
                                                      const ChangeWay& way) {
  const Table& t = s.table;
  const int64_t established = t.EstablishedAmount[i];
  const int64_t amount = t.BetAmount[i];
  const bool pointOn = t.Point > 0;
  const bool lineContract = (i == bet::kPassLine && pointOn) || IsComePoint(i);
  if (i == bet::kDontPass && pointOn && change > 0) {
    if (established <= amount) return Refusal::DontPassMade;
    change = std::min(change, established - amount);
  }
  if (lineContract && change < 0) {
    if (established >= amount) return i == bet::kPassLine ? Refusal::PassLineDecrease : Refusal::ComeDecrease;
    change = std::max(change, established - amount);
  }
  if (lineContract && change > 0 && !t.AllowPutBets && !way.internalMove) return Refusal::PutBet;
  // A Don't Come bet may only be restored up to its established amount; one already at or above it
  // takes nothing more.
  if (IsDontComePoint(i) && change > 0 && !way.internalMove) {
    if (established <= amount) return Refusal::DontComeMade;
    change = std::min(change, established - amount);
  }
  return Refusal::None;
}

// The refusal of a change to bet i, which may also cut it to its contract.
[[gnu::always_inline]] inline Refusal RefusalOf(const Session& s, int i, int64_t& change,
                                                const ChangeWay& way) {
  const Refusal r = OutrightRefusal(s.table, i, change);
  return r != Refusal::None ? r : ContractRefusal(s, i, change, way);
}

// The bets that OutrightRefusal and ContractRefusal name: lays and place bets, the field and the
// propositions have neither rule.
bool HasOrderOrContract(int i) {
  return InRange(i, bet::kDontCome4, bet::kCome4Odds + 5) || InRange(i, bet::kPassLine, bet::kDontCome);
}

// A silent change shows no notice whatever the message categories say.
bool NoticeOn(const Session& s, const ChangeWay& way, int16_t category) {
  return !way.silent && CategoryOn(s, category);
}

// Returns the change applied: none.
[[gnu::noinline]] int32_t Refuse(Session& s, int i, Refusal r, const ChangeWay& way) {
  if (NoticeOn(s, way, category::kRules)) {
    RefusalNotice n = RefusalText(s, i, r);
    ShowNotice(s, std::move(n.text), BetTitle(s, i), n.help);
  }
  s.change.AppliedChange = 0;
  return 0;
}

// A limit met on the way, reported after the change. Kept as a kind and a value so that no text is
// built unless it will be shown.
struct LimitNote {
  enum Kind : uint8_t { kNone, kMinimum, kMaximum, kPayable, kStackMaximum, kStackMinimum } kind = kNone;
  int64_t value = 0;
  bool empty() const { return kind == kNone; }
};

std::string NoteText(const LimitNote& n) {
  switch (n.kind) {
    case LimitNote::kMinimum:
      return "Minimum bet here is $" + PlainNumber(static_cast<double>(n.value));
    case LimitNote::kMaximum:
      return "Maximum bet here is: $" + PlainNumber(static_cast<double>(n.value));
    case LimitNote::kPayable:
      return PayableAmountText(n.value);
    case LimitNote::kStackMaximum:
      return "Maximum Chip-Stack value is: $" + PlainNumber(static_cast<double>(n.value));
    case LimitNote::kStackMinimum:
      return "Minimum Chip-Stack value is: $" + PlainNumber(static_cast<double>(n.value));
    case LimitNote::kNone:
      break;
  }
  return "";
}

[[gnu::noinline]] void AdjustNow(Session& s, int i, int64_t& change, LimitNote& note) {
  const Table& t = s.table;
  const int64_t adjusted = AutoAdjust(t, i, t.BetAmount[i], change, s.change.MaxBet, s.change.MinBet);
  if (adjusted == change) return;
  change = adjusted;
  note = {LimitNote::kPayable, t.BetAmount[i] + change};
}

// Most bets are never adjusted (by default only the odds are), so the test stays in line.
inline void AdjustToPayable(Session& s, int i, int64_t& change, LimitNote& note) {
  const Table& t = s.table;
  if (AutoAdjusts(t.AutoAdjustMode, i) && change > -static_cast<int64_t>(t.BetAmount[i]))
    AdjustNow(s, i, change, note);
}

double UpFrontVigOf(Session& s, int i, double amount) {
  const Table& t = s.table;
  return (t.BuyVigUpFront ? ComputeBuyVig(s, i, amount) : 0) +
         (t.LayVigUpFront ? ComputeLayVig(s, i, amount) : 0);
}

// The largest change c in 1..available whose money and new vig fit the available bankroll; 0 when
// none does. c + vig(A + c) never decreases as c grows, so a binary search finds it.
int64_t LargestAffordableChange(Session& s, int i, int64_t available, double oldVig) {
  const int64_t amount = s.table.BetAmount[i];
  auto fits = [&](int64_t c) {
    return static_cast<double>(c) + UpFrontVigOf(s, i, static_cast<double>(amount + c)) - oldVig <=
           static_cast<double>(available);
  };
  if (available < 1 || !fits(1)) return 0;
  int64_t lo = 1;
  int64_t hi = available;
  while (lo < hi) {
    const int64_t mid = lo + (hi - lo + 1) / 2;
    if (fits(mid))
      lo = mid;
    else
      hi = mid - 1;
  }
  return lo;
}

std::string BankrollNotice(const Session& s, const LimitNote& note, int64_t available) {
  const std::string cr(1, kCR);
  std::string text = note.empty() ? "" : NoteText(note) + cr + cr;
  text += s.table.TotalBets > 0 ? "Counting your current bets you " : "You ";
  text += available <= 0
              ? "have no bankroll available, "
              : "only have $" + PlainNumber(static_cast<double>(available)) + " of bankroll available, ";
  text += available <= 0 || available < s.change.MinBet
              ? "and therefore are unable to add to this bet."
              : "and therefore are limited in the amount you can add to this bet.";
  text += cr + cr + "(Checking " + kQuote + "Allow negative bankroll amounts" + kQuote + " on the " +
          " Configuration screen will allow your total bets to exceed your available bankroll.)";
  return text;
}

// The search for what the bankroll still covers, and its notice.
[[gnu::noinline]] void CutToBankroll(Session& s, int i, int64_t& change, const LimitNote& limit,
                                     LimitNote& note, const ChangeWay& way) {
  Table& t = s.table;
  const int64_t amount = t.BetAmount[i];
  const double oldVig = UpFrontVig(t, i);
  const int64_t available = RoundHalfEven(Bankroll(t) - t.TotalBets);
  change = std::min(change, LargestAffordableChange(s, i, available, oldVig));
  s.change.MaxBet = static_cast<int32_t>(std::min<int64_t>(amount + change, INT32_MAX));
  note = limit;
  AdjustToPayable(s, i, change, note);
  // Nothing affordable is no bet at all, not one below the minimum.
  if (amount + change > 0 && amount + change < s.change.MinBet) {
    note = {LimitNote::kMinimum, s.change.MinBet};
    change = 0;
  }
  if (NoticeOn(s, way, category::kBankroll))
    ShowNotice(s, BankrollNotice(s, note, available), BetTitle(s, i), help_topic::kLimits);
  note = {};
}

// Whether the bankroll not yet on the table covers the money (and vig) the change puts at risk.
// Only a change that adds money at risk can fail, so a take-down always passes.
inline bool BankrollCovers(Session& s, int i, int64_t change) {
  const Table& t = s.table;
  const double atRisk = static_cast<double>(change) +
                        UpFrontVigOf(s, i, static_cast<double>(t.BetAmount[i] + change)) - UpFrontVig(t, i);
  const double free = Bankroll(t) - t.TotalBets;
  return atRisk <= 0 || free - atRisk >= 0;
}

// Without negative bankrolls a bet may not put more at risk than the bankroll not yet on the table.
inline void LimitToBankroll(Session& s, int i, int64_t& change, const LimitNote& limit, LimitNote& note,
                            const ChangeWay& way) {
  if (!BankrollCovers(s, i, change)) CutToBankroll(s, i, change, limit, note, way);
}

// Reports the limit met (`note` holds one); returns true when the change came to nothing and the
// routine stops.
bool ReportLimit(Session& s, int i, int64_t change, const LimitNote& note, const ChangeWay& way) {
  if (NoticeOn(s, way, category::kBankroll)) {
    const bool stack = IsChipStack(i);
    std::string text = NoteText(note) + kCR;
    if (stack)
      text += change == 0 ? "which is already stacked." : "which is being stacked.";
    else
      text += change == 0 ? "which is already bet." : "which is being bet.";
    ShowNotice(s, std::move(text),
               stack ? "Chip-Stack #" + std::to_string(i - bet::kChipStack0) : BetTitle(s, i),
               help_topic::kLimits);
  }
  if (change != 0) return false;
  s.change.AppliedChange = 0;
  return true;
}

std::string VigNotice(double newVig, double oldVig, bool upFront) {
  const std::string cr(1, kCR);
  const std::string vig = std::string(1, kQuote) + "Vig" + kQuote;
  std::string text = upFront ? "Total " + vig + " charge: $" + PlainNumber(newVig)
                             : "If you win, the " + vig + " charge will be: $" + PlainNumber(newVig);
  if (oldVig > 0) {
    if (newVig > oldVig)
      text = vig + " increased by: $" + PlainNumber(newVig - oldVig) + cr + cr + text;
    else if (newVig < oldVig && newVig != 0)
      text = vig + " decreased by: $" + PlainNumber(oldVig - newVig) + cr + cr + text;
    else if (newVig == 0 && upFront)
      text = vig + " charge returned: $" + PlainNumber(oldVig);
  }
  return text;
}

// Keeps the recorded vig of a Buy or Lay bet, and TotalBets when it is charged up front, in step
// with the bet's new amount. Out of line, so that a change to a bet without vig needs no frame for
// the notice this may build.
[[gnu::noinline]] void UpdateVig(Session& s, int i, const ChangeWay& way) {
  Table& t = s.table;
  const bool buy = IsBuy(i);
  double& recorded = buy ? t.BuyVig[i] : t.LayVig[i];
  const bool upFront = buy ? t.BuyVigUpFront : t.LayVigUpFront;
  double oldVig = recorded;
  const double newVig = buy ? ComputeBuyVig(s, i, t.BetAmount[i]) : ComputeLayVig(s, i, t.BetAmount[i]);
  recorded = newVig;
  if (upFront) t.TotalBets += newVig - oldVig;
  oldVig += way.vigCarry;
  if (newVig != oldVig && (newVig > 0 || upFront) && NoticeOn(s, way, category::kVig))
    ShowNotice(s, VigNotice(newVig, oldVig, upFront), BetTitle(s, i),
               buy ? help_topic::kBuying : help_topic::ForBet(bet::kLay4));
}

double VigOf(double amount, double rate, int16_t rounding) {
  double vig = amount * rate;
  if (vig > 0 && vig < 1) vig = 1;
  return RoundVig(vig, rounding);
}

bool HasVig(int i) {
  return IsBuy(i) || IsLay(i);
}

[[gnu::noinline]] int32_t UpdateVigAndHolding(Session& s, int i, const ChangeWay& way) {
  UpdateVig(s, i, way);
  MarkHolding(s.table, i);
  return s.change.AppliedChange;
}

// The holding mask (and vig) after a change of bet i; returns the change applied. A bet without vig
// holds exactly when it has money, which needs no frame; the vig is left to a call in tail position.
inline int32_t KeepHolding(Session& s, int i, const ChangeWay& way) {
  Table& t = s.table;
  if (HasVig(i)) return UpdateVigAndHolding(s, i, way);
  if (t.BetAmount[i] != 0)
    t.holding.Set(i);
  else
    t.holding.Clear(i);
  return s.change.AppliedChange;
}

// Returns the change applied.
[[gnu::always_inline]] inline int32_t Apply(Session& s, int i, int64_t change, const ChangeWay& way) {
  Table& t = s.table;
  t.BetAmount[i] = SaturatingAdd(t.BetAmount[i], change);
  t.TotalBets += static_cast<double>(change);
  s.change.AppliedChange = SaturatingAdd(0, change);
  if (t.BetAmount[i] == 0) ResetWorkingState(t, i);
  return KeepHolding(s, i, way);
}

// Apply with the change that empties the bet: whatever its amount, the sum is exactly 0.
inline int32_t TakeDown(Session& s, int i, const ChangeWay& way) {
  Table& t = s.table;
  const int64_t change = -static_cast<int64_t>(t.BetAmount[i]);
  t.BetAmount[i] = 0;
  t.TotalBets += static_cast<double>(change);
  s.change.AppliedChange = SaturatingAdd(0, change);
  ResetWorkingState(t, i);
  return KeepHolding(s, i, way);
}

// Only the contract of a Pass Line or Come bet whose point is on can hold back a bet taken down.
bool HeldByContract(const Table& t, int i, int64_t change) {
  return change < 0 && ((i == bet::kPassLine && t.Point > 0) || IsComePoint(i)) && t.EstablishedAmount[i] > 0;
}

// The largest odds bet i: never limited by the table maximum.
[[gnu::noinline]] int64_t OddsMaxBet(const Table& t, int i) {
  const bool lay = IsLayOdds(i);
  const int base = FlatBetOf(i);
  const int16_t a = lay ? t.PayoffDen[i] : t.PayoffNum[i];
  const int16_t b = lay ? t.PayoffNum[i] : t.PayoffDen[i];
  const OddsMax odds = ComputeOddsMax(t, i, base, a, b);
  return lay ? LayAmountForWin(t, i, base, odds) : odds.max;
}

// The largest amount of bet i: the table maximum, or the odds maximum, never above the bank limit.
inline int32_t WorkOutMaxBet(const Table& t, int i) {
  const int64_t max = IsOddsBet(i) ? OddsMaxBet(t, i) : t.TableMaximum;
  return static_cast<int32_t>(std::min<int64_t>(max, t.BankLimit));
}

inline BetLimitKey LimitKeyOf(const Table& t, int i) {
  const bool lineOdds = i == bet::kPassLineOdds || i == bet::kDontPassOdds;
  const uint64_t payoff =
      static_cast<uint16_t>(t.PayoffNum[i]) | uint32_t{static_cast<uint16_t>(t.PayoffDen[i])} << 16;
  return {payoff | uint64_t{static_cast<uint16_t>(lineOdds ? t.Point : 0)} << 32,
          IsOddsBet(i) ? t.BetAmount[FlatBetOf(i)] : 0};
}

// Where the limits of bet i are kept. Each keeps its key, so the place decides only how often they
// are found again, never what they are.
inline BetLimits& LimitsPlace(LimitCache& cache, const Table& t, int i) {
  const int point = t.Point;
  const bool onAPoint = point >= 4 && point <= 10 && point != 7;
  if ((i == bet::kPassLineOdds || i == bet::kDontPassOdds) && onAPoint)
    return cache.lineOddsByPoint[i == bet::kDontPassOdds][static_cast<size_t>(BoxOffset(point))];
  return cache.bets[static_cast<size_t>(i)];
}

// The remembered limits of bet i (1..83) while none of their inputs moved; nullptr otherwise. Only
// compares, so that a caller whose answer they decide needs no frame.
inline BetLimits* RememberedLimits(Session& s, int i) {
  LimitCache& cache = s.change.limitCache;
  BetLimits& limits = LimitsPlace(cache, s.table, i);
  const bool current = cache.epoch != 0 && limits.epoch == cache.epoch && SameInputs(cache.inputs, s.table) &&
                       limits.key == LimitKeyOf(s.table, i);
  return current ? &limits : nullptr;
}

// Out of line: the limits are worked out again only when an input moved.
[[gnu::noinline]] BetLimits& WorkOutLimits(Session& s, int i) {
  LimitCache& cache = s.change.limitCache;
  const Table& t = s.table;
  const uint32_t epoch = LimitEpoch(cache, t);
  BetLimits& limits = LimitsPlace(cache, t, i);
  limits.epoch = epoch;
  limits.key = LimitKeyOf(t, i);
  limits.maxBet = WorkOutMaxBet(t, i);
  limits.heldAmount = -1;
  limits.largestOdds = -1;
  return limits;
}

// The limits of bet i (1..83) for the table as it stands.
inline BetLimits& LimitsOf(Session& s, int i) {
  BetLimits* limits = RememberedLimits(s, i);
  return limits ? *limits : WorkOutLimits(s, i);
}

int32_t MinBetOf(const Table& t, int i) {
  return i <= bet::kBig8 ? t.TableMinimum : 1;
}

// A bet with vig keeps its commission in step even when nothing is asked of it, so only bets
// without one may skip the rules.
bool MayBeHeld(int i) {
  return !HasVig(i);
}

// The bankroll rule, which passes a change of nothing on a bet without vig, still leaves its working
// vig figures. Out of line: most tables allow a negative bankroll.
[[gnu::noinline]] int32_t AskBankrollForNothing(Session& s, int i) {
  BankrollCovers(s, i, 0);
  return 0;
}

// Whether the rules below take a change of money to bet i exactly as asked: no refusal, no contract
// cut, neither limit met, no payable amount sought, no bankroll asked. They then only set the
// minimum and maximum and apply it, as ApplyUncut does. Odds go the long way, which remembers their
// maximum.
inline bool RulesTakeAsAsked(const Session& s, int i, int64_t change, const ChangeWay& way) {
  const Table& t = s.table;
  if (IsOddsBet(i) || !t.AllowNegativeBankroll) return false;
  int64_t contracted = change;
  if (HasOrderOrContract(i) && (RefusalOf(s, i, contracted, way) != Refusal::None || contracted != change))
    return false;
  const int64_t target = t.BetAmount[i] + change;
  if (target > 0 && (target < MinBetOf(t, i) || AutoAdjusts(t.AutoAdjustMode, i))) return false;
  return target <= WorkOutMaxBet(t, i);
}

int32_t ApplyUncut(Session& s, int i, int64_t change, const ChangeWay& way) {
  s.change.MinBet = MinBetOf(s.table, i);
  s.change.MaxBet = WorkOutMaxBet(s.table, i);
  return Apply(s, i, change, way);
}

// The bets, limits and bankroll rules of a change to bet i (1..83), from the rounded request on; a
// bet taken down whole never comes here.
void ApplyRulesToBet(Session& s, int i, int64_t change, const ChangeWay& way) {
  Table& t = s.table;
  const int64_t amount = t.BetAmount[i];
  const int64_t request = change;
  const bool hold = change == 0 && MayBeHeld(i);
  // Only the odds' maximum is worth remembering for a change that adds or takes money.
  BetLimits* limits = hold || IsOddsBet(i) ? &LimitsOf(s, i) : nullptr;
  if (HasOrderOrContract(i)) {
    if (const Refusal r = RefusalOf(s, i, change, way); r != Refusal::None) {
      Refuse(s, i, r, way);
      return;
    }
  }
  s.change.MinBet = MinBetOf(t, i);
  LimitNote limit;
  if (amount + change > 0 && amount + change < s.change.MinBet && !IsOddsBet(i)) {
    change = s.change.MinBet - amount;
    limit = {LimitNote::kMinimum, s.change.MinBet};
  }
  s.change.MaxBet = limits ? limits->maxBet : WorkOutMaxBet(t, i);
  if (amount + change > s.change.MaxBet) {
    change = s.change.MaxBet - amount;
    limit = {LimitNote::kMaximum, s.change.MaxBet};
  }
  LimitNote note = limit;
  AdjustToPayable(s, i, change, note);
  if (limits && amount == 0 && request == kLargestRequest) limits->largestOdds = static_cast<int32_t>(change);
  // Only a bet with money that the limits leave as it is may be remembered as held: the bankroll
  // is then never asked for more (no vig, no change), whereas a bankroll cut reads what the
  // remembered inputs do not, and an empty bet held is also put back to its normal state.
  const bool heldByLimits = hold && change == 0 && note.empty() && amount != 0;
  if (!t.AllowNegativeBankroll) LimitToBankroll(s, i, change, limit, note, way);
  if (!note.empty() && ReportLimit(s, i, change, note, way)) return;
  Apply(s, i, change, way);
  if (heldByLimits) limits->heldAmount = static_cast<int32_t>(amount);
}

// A chip stack may hold anything from -BankLimit to BankLimit.
void ApplyToChipStack(Session& s, int i, int64_t change, const ChangeWay& way) {
  Table& t = s.table;
  const int64_t amount = t.BetAmount[i];
  const int64_t limit = t.BankLimit;
  s.change.MaxBet = t.BankLimit;
  LimitNote note;
  if (amount + change > limit) {
    change = limit - amount;
    note = {LimitNote::kStackMaximum, limit};
  }
  if (amount + change < -limit) {
    change = -limit - amount;
    note = {LimitNote::kStackMinimum, -limit};
  }
  if (!note.empty() && ReportLimit(s, i, change, note, way)) return;
  t.BetAmount[i] = SaturatingAdd(t.BetAmount[i], change);
  s.change.AppliedChange = SaturatingAdd(0, change);
}

bool IsRebuildCase(const Session& s, int i, double request) {
  const Table& t = s.table;
  return t.RestackChips || t.ChipRebuildPending || s.change.AppliedChange != request || request < 0 ||
         i > 94 || t.SelectedChip > 5 || t.DragAmount > 0 || InRange(i, 1, 42) || s.run.AutoBetRunning ||
         t.amountBox.shown;
}

void DrawChipsAfterChange(Session& s, int i, double request, int x, int y) {
  Table& t = s.table;
  if (IsRebuildCase(s, i, request)) {
    t.ChipRebuildPending = true;
    DrawBetChips(s, i);
    if (i == bet::kDontPass) DrawBetChips(s, bet::kDontPassOdds);
    if (i == bet::kDontPassOdds) DrawBetChips(s, bet::kDontPass);
  } else if (s.change.AppliedChange > 0) {
    AddChip(s, i, t.SelectedChip, x, y);
    if (!t.ShowAmounts) s.frontend->RequestRepaint();
  }
}

void PlayChipSound(Session& s, const ChangeWay& way) {
  if (s.change.AppliedChange == 0 || way.quiet || s.sound.SoundOff || s.run.AutoBetRunning) return;
  if (const std::string* file = ChosenSoundFile(s.sound.ChipSoundFiles, s.sound.ChipSound))
    s.frontend->PlaySound(*file, sound_flags::kNoWait);
}

// Odds follow their flat bet: cut to the new maximum, or taken to it when full odds are automatic.
void FollowWithOdds(Session& s, int odds, bool fullOdds) {
  ComputeMaxBet(s, odds);
  if (s.table.BetAmount[odds] > s.change.MaxBet || fullOdds) RemaxOdds(s, odds);
}

// The flat bets that odds may stand behind.
constexpr bool HasOddsBehind(int i) {
  return IsDontComePoint(i) || IsComePoint(i) || i == bet::kPassLine || i == bet::kDontPass;
}

[[gnu::noinline]] void OddsFollowFlatBet(Session& s, int i) {
  const Table& t = s.table;
  const bool pointOn = t.Point > 0;
  if (i == bet::kPassLine && pointOn) FollowWithOdds(s, bet::kPassLineOdds, t.AutoTakeFullOdds);
  if (i == bet::kDontPass && pointOn) FollowWithOdds(s, bet::kDontPassOdds, t.AutoLayFullOdds);
  if (IsComePoint(i)) FollowWithOdds(s, i + kPointToOdds, t.AutoTakeFullOdds);
  if (IsDontComePoint(i)) FollowWithOdds(s, i + kPointToOdds, t.AutoLayFullOdds);
}

// A placement outside Hyper-Drive: with the chip sound and the chips on the table.
[[gnu::noinline]] int32_t PlaceBetInView(Session& s, int i, double request, int x, int y,
                                         const ChangeWay& way) {
  ApplyBetChange(s, i, request, way);
  PlayChipSound(s, way);
  if (s.table.ShowAmounts) s.run.TableRedrawFlag = true;
  DrawChipsAfterChange(s, i, request, x, y);
  if (s.change.AppliedChange != 0) OddsFollowFlatBet(s, i);
  s.table.ClickMode = 0;
  return s.change.AppliedChange;
}

// Chip stacks, and positions that hold no money.
int32_t ApplyToOtherPosition(Session& s, int i, double request, const ChangeWay& way) {
  if (IsChipStack(i))
    ApplyToChipStack(s, i, RoundHalfEven(request), way);
  else
    s.change.AppliedChange = 0;
  return s.change.AppliedChange;
}

}  // namespace

// Out of line, so that the short ways keep no frame for the rules.
[[gnu::noinline]] int32_t ApplyFullRules(Session& s, int i, double request, const ChangeWay& way) {
  if (!IsBet(i)) return ApplyToOtherPosition(s, i, request, way);
  const int64_t amount = s.table.BetAmount[i];
  const int64_t change = std::max<int64_t>(RoundHalfEven(request), -amount);
  // No limit cuts a bet taken off whole, so only its contract is asked.
  if (change == -amount && !HeldByContract(s.table, i, change))
    TakeDown(s, i, way);
  else
    ApplyRulesToBet(s, i, change, way);
  return s.change.AppliedChange;
}

// Every way below ends in a call in tail position or in plain stores, so that none needs a frame.
int32_t ApplyBetChange(Session& s, int i, double request, const ChangeWay& way) {
  if (!IsBet(i)) return ApplyFullRules(s, i, request, way);
  const int64_t amount = s.table.BetAmount[i];
  const int64_t change = std::max<int64_t>(RoundHalfEven(request), -amount);
  if (change == -amount) return RemoveBetMoney(s, i, way);
  if (change == 0) return HoldBet(s, i, way);
  if (!RulesTakeAsAsked(s, i, change, way)) return ApplyFullRules(s, i, request, way);
  return ApplyUncut(s, i, change, way);
}

// A request of nothing on a bet with money holds it against the limits; asked again with nothing
// moved, the answer is the one before: nothing changes. A bet with vig keeps its commission in step
// even then, and an empty bet is put back to its normal state, so both go the long way.
int32_t HoldBet(Session& s, int i, const ChangeWay& way) {
  const BetLimits* limits = IsBet(i) && MayBeHeld(i) ? RememberedLimits(s, i) : nullptr;
  const int32_t amount = limits ? s.table.BetAmount[i] : 0;
  if (amount <= 0 || limits->heldAmount != amount) return ApplyFullRules(s, i, 0, way);
  s.change.MinBet = MinBetOf(s.table, i);
  s.change.MaxBet = limits->maxBet;
  s.change.AppliedChange = 0;
  if (!s.table.AllowNegativeBankroll) return AskBankrollForNothing(s, i);
  return 0;
}

// The long way rounds the request to -amount exactly and takes the bet down whole, unless its
// contract holds it.
int32_t RemoveBetMoney(Session& s, int i, const ChangeWay& way) {
  if (!IsBet(i) || HeldByContract(s.table, i, -static_cast<int64_t>(s.table.BetAmount[i])))
    return ApplyFullRules(s, i, IsPosition(i) ? -static_cast<double>(s.table.BetAmount[i]) : 0, way);
  return TakeDown(s, i, way);
}

int32_t PlaceBet(Session& s, int i, double request, int x, int y, const ChangeWay& way) {
  if (!s.run.HyperDriveRunning) return PlaceBetInView(s, i, request, x, y, way);
  // Hyper-Drive starts and stops between rolls, never inside a bet change, and shows nothing.
  if (ApplyBetChange(s, i, request, way) != 0 && HasOddsBehind(i)) OddsFollowFlatBet(s, i);
  s.table.ClickMode = 0;
  return s.change.AppliedChange;
}

// Odds taken down and asked for their maximum again, with nothing moved that the answer read, come
// to what they came to before: the limits (and so the refusals, which read the flat bet and the
// point that the limits are kept for) are the same, and a silent request shows nothing. Only the
// bankroll is asked again, as the rules would.
int32_t RaiseOddsToMaximum(Session& s, int i) {
  Table& t = s.table;
  constexpr ChangeWay kSilent{.silent = true};
  if (!IsOddsBet(i) || t.BetAmount[i] != 0) return ApplyBetChange(s, i, kLargestRequest, kSilent);
  const BetLimits& limits = LimitsOf(s, i);
  const int32_t largest = limits.largestOdds;
  if (largest <= 0 || (!t.AllowNegativeBankroll && !BankrollCovers(s, i, largest)))
    return ApplyBetChange(s, i, kLargestRequest, kSilent);
  s.change.MinBet = MinBetOf(t, i);
  s.change.MaxBet = limits.maxBet;
  return Apply(s, i, largest, kSilent);
}

void ComputeMaxBet(Session& s, int i) {
  s.change.MaxBet = IsOddsBet(i) ? LimitsOf(s, i).maxBet : WorkOutMaxBet(s.table, i);
}

double ComputeBuyVig(Session& s, int i, double amount) {
  const Table& t = s.table;
  s.change.NewBuyVig = IsBuy(i) ? VigOf(amount, t.BuyVigRate, t.BuyVigRounding) : 0;
  return s.change.NewBuyVig;
}

double ComputeLayVig(Session& s, int i, double amount) {
  const Table& t = s.table;
  double vig = 0;
  if (IsLay(i) && t.PayoffDen[i] != 0)
    vig = VigOf(amount * t.PayoffNum[i] / t.PayoffDen[i], t.LayVigRate, t.LayVigRounding);
  s.change.NewLayVig = vig;
  return vig;
}

void TakeDownBet(Session& s, int i, const ChangeWay& way) {
  if (!IsPosition(i)) return;
  PlaceBet(s, i, -static_cast<double>(s.table.BetAmount[i]), static_cast<int>(s.table.ChipX[i]),
           static_cast<int>(s.table.ChipY[i]), way);
}

void MoveBet(Session& s, int from, int to) {
  Table& t = s.table;
  if (!IsBet(from) || !IsBet(to) || t.BetAmount[from] <= 0) return;
  const int32_t amount = t.BetAmount[from];
  RemoveBetMoney(s, from, {.quiet = true});
  DrawBetChips(s, from);
  PlaceBet(s, to, amount, static_cast<int>(t.ChipX[to]), static_cast<int>(t.ChipY[to]),
           {.internalMove = true, .quiet = true});
  t.EstablishedAmount[to] = amount;
  if (t.PlaceOffPoint && IsComePoint(to)) {
    TakeDownBet(s, to + kComeToPlace, {.quiet = true});
    TakeDownBet(s, to + kComeToBuy, {.quiet = true});
  }
}

bool CommitAmountBox(Session& s) {
  Table& t = s.table;
  AmountBox& box = t.amountBox;
  const int i = box.BetIndex;
  if (!IsBet(i) && !IsChipStack(i)) return false;
  const double typed = ValueOfText(box.text);
  if (typed == t.BetAmount[i]) return false;
  const int shownBefore = s.change.MessagesShown;
  const double whole = std::trunc(ClampToInt32Range(typed));
  double request = whole;
  if (i == bet::kPassLine || IsComePoint(i)) {
    // Contract bets change by the difference, so that their rules apply.
    request = whole - t.BetAmount[i];
  } else {
    if (IsLay(i) && t.LayVigUpFront) t.TotalBets -= t.LayVig[i];
    if (IsBuy(i) && t.BuyVigUpFront) t.TotalBets -= t.BuyVig[i];
    if (IsBet(i)) t.TotalBets -= t.BetAmount[i];
    t.BetAmount[i] = 0;
    t.BuyVig[i] = 0;
    t.LayVig[i] = 0;
    MarkHolding(t, i);
  }
  PlaceBet(s, i, request, box.x, box.y);
  box.text = PlainNumber(t.BetAmount[i]);
  return s.change.MessagesShown != shownBefore;
}

void RecomputeTotalBets(Table& t) {
  double total = 0;
  for (int i = 1; i <= kBetCount; ++i)
    total += t.BetAmount[i];
  // Commission charged up front lies on the table with the bets.
  for (int k = 0; k < 6; ++k) {
    if (t.LayVigUpFront) total += t.LayVig[bet::kLay4 + k];
    if (t.BuyVigUpFront) total += t.BuyVig[bet::kBuy4 + k];
  }
  t.TotalBets = total;
}

}  // namespace rs
