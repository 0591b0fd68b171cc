/*
 * Moves money between bank and bankroll, cutting a request down to what the limits allow instead
 * of refusing it. AtmTransaction rounds the amount, tests it against one limit after another,
 * shows a notice if it was cut, then books the same figure in the session's AtmNet and in the
 * bankroll. The helpers above it build only the notice text and change no money.
 */
#include "table/atm.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/help_topics.h"
#include "platform/money.h"
#include "platform/number_format.h"
#include "session.h"
#include "table/bet_messages.h"
#include "table/catalogue_setup.h"

namespace rs {
namespace {

// The Configuration window counts as consent to messages even with the rules category off, but
// Hyper-Drive silences both.
bool AtmMessagesOn(Session& s) {
  return !s.run.HyperDriveRunning &&
         ((s.table.MessageFlags & category::kRules) != 0 || s.frontend->IsActiveWindow(kConfigureWindow));
}

std::string RequestedAndAllowed(Session& s, double requested, double allowed) {
  const std::string cr(1, kCR);
  return "Requested amount:  $" + FormatMoney(s.errors, requested) + cr + "Allowed amount:  $" +
         FormatMoney(s.errors, allowed) + cr + cr;
}

std::string BankLimitText(Session& s, const char* whose, double limit) {
  return std::string("The full amount of this transaction was not allowed since it would have caused ") +
         whose + " " + "to exceed the bank limit of $" + FormatMoney(s.errors, limit);
}

std::string NegativeBankrollText(Session& s) {
  const bool betsOn = s.table.TotalBets > 0;
  const std::string cr(1, kCR);
  const std::string q(1, kQuote);
  return std::string("The full amount of this transaction was not allowed since it would have ") +
         (betsOn ? "caused your current bankroll to drop below the amount of your current bets."
                 : "resulted in a negative current bankroll.") +
         cr + cr + "You can deposit more by checking the box marked, " + q +
         "Allow negative bankroll amounts" + q +
         (s.frontend->IsActiveWindow(kConfigureWindow) ? "" : " on the Configuration screen") +
         (betsOn ? ", and/or by reducing the amount of your current bets." : ".");
}

}  // namespace

double AtmTransaction(Session& s, AtmKind kind, double amount) {
  if (!(amount >= 0)) return 0;  // a negative amount would turn one kind into the other, unchecked
  Table& t = s.table;
  // Held as double so that the sums below cannot overflow the bankroll's 32-bit integer.
  const double bankroll = Bankroll(t);
  const double limit = t.BankLimit;
  // One rounding serves both the bankroll and the ATM net, so the two never drift apart.
  double allowed = RoundHalfEven(amount);
  std::string reason;
  const char* title = nullptr;
  if (kind == AtmKind::Withdrawal) {
    // With a bankroll of 900 and a limit of 1000, a request for 300 is cut to 100; a bankroll
    // already over the limit gives 0, not a negative amount.
    if (bankroll + allowed > limit) {
      allowed = std::max(0.0, limit - bankroll);
      title = "ATM Withdrawal";
      if (AtmMessagesOn(s)) reason = BankLimitText(s, "the current bankroll", limit);
    }
  } else if (bankroll - t.TotalBets - allowed < 0 && !t.AllowNegativeBankroll) {
    // Money on the table stays covered: bankroll 100 with 70 in bets lets 30 go.
    allowed = std::max(0.0, std::floor(bankroll - t.TotalBets));
    title = "ATM Deposit";
    if (AtmMessagesOn(s)) reason = NegativeBankrollText(s);
  } else if (bankroll - allowed < -limit) {
    // The limit also bounds debt: at -900 with a limit of 1000, only 100 more can be deposited.
    allowed = std::max(0.0, limit + bankroll);
    title = "ATM Deposit";
    if (AtmMessagesOn(s)) reason = BankLimitText(s, "your current bankroll", -limit);
  }
  if (title && AtmMessagesOn(s)) {
    ShowNotice(s, RequestedAndAllowed(s, amount, allowed) + reason, title, help_topic::kLimits);
  }
  const double moved = kind == AtmKind::Withdrawal ? allowed : -allowed;
  s.change.AtmNet += moved;
  Bankroll(t) = SaturatingAdd(Bankroll(t), static_cast<int64_t>(moved));
  return allowed;
}

}  // namespace rs
