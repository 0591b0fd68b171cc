/*
 * Runs withdrawals and deposits on a headless session and compares what the transaction returns,
 * what it does to the bankroll and to the ATM net, and which message it leaves with the front end.
 * The first test takes its inputs and expected results from a table and builds a new front end and
 * session per case, so no case sees another's balance or messages. The second keeps one session
 * and changes the active window between two identical withdrawals.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "expect_message.h"
#include "platform/headless_frontend.h"
#include "session.h"
#include "table/atm.h"
#include "table/catalogue_setup.h"

namespace rs {
namespace {

const std::string CR = "\r";

struct AtmCase {
  const char* name;
  AtmKind kind;
  int32_t bankroll;
  double totalBets;
  bool allowNegative;
  // Makes the configuration window the active one, which shortens the hint in the message: the
  // words "on the Configuration screen" drop out.
  bool configureActive;
  double amount;
  // The expected return value, without direction; the loop derives the sign from the kind.
  double moved;
  std::string text;  // empty: no message
  std::string title;
};

// Takes both amounts as finished strings, so the thousands separators in the message are checked
// as well.
std::string Header(const std::string& requested, const std::string& allowed) {
  return "Requested amount:  $" + requested + CR + "Allowed amount:  $" + allowed + CR + CR;
}

TEST(Atm, TransactionsWithinTheLimits) {
  const std::string refused = "The full amount of this transaction was not allowed since it would have ";
  // The allowed part is the room left before a limit. A withdrawal of 5,000 on 9,999,000 stops at
  // 9,999,999 and moves 999; a deposit of 300 from 100 with 40 in bets moves 60. When no room is
  // left, 0 moves but the message still appears, whereas negative amounts and NaN move 0 without
  // one.
  const std::vector<AtmCase> cases = {
      {"withdrawal", AtmKind::Withdrawal, 1000, 0, true, false, 500, 500, "", ""},
      {"withdrawal cut at the bank limit", AtmKind::Withdrawal, 9999000, 0, true, false, 5000, 999,
       Header("5,000", "999") + refused +
           "caused the current bankroll to exceed the bank limit of $9,999,999",
       "ATM Withdrawal"},
      {"withdrawal above the limit moves nothing", AtmKind::Withdrawal, 10000500, 0, true, false, 10, 0,
       Header("10", "0") + refused + "caused the current bankroll to exceed the bank limit of $9,999,999",
       "ATM Withdrawal"},
      {"deposit", AtmKind::Deposit, 1000, 0, true, false, 300, 300, "", ""},
      {"deposit into a negative bankroll when allowed", AtmKind::Deposit, 100, 0, true, false, 300, 300, "",
       ""},
      {"deposit cut to the free bankroll", AtmKind::Deposit, 100, 0, false, false, 300, 100,
       Header("300", "100") + refused + "resulted in a negative current bankroll." + CR + CR +
           "You can deposit more by checking the box marked, \"Allow negative bankroll amounts\" on the "
           "Configuration screen.",
       "ATM Deposit"},
      {"deposit cut by the bets on the table", AtmKind::Deposit, 100, 40, false, false, 300, 60,
       Header("300", "60") + refused +
           "caused your current bankroll to drop below the amount of your current bets." + CR + CR +
           "You can deposit more by checking the box marked, \"Allow negative bankroll amounts\" on the "
           "Configuration screen, and/or by reducing the amount of your current bets.",
       "ATM Deposit"},
      {"deposit from the configuration screen", AtmKind::Deposit, 100, 0, false, true, 300, 100,
       Header("300", "100") + refused + "resulted in a negative current bankroll." + CR + CR +
           "You can deposit more by checking the box marked, \"Allow negative bankroll amounts\".",
       "ATM Deposit"},
      {"deposit with bets above the bankroll moves nothing", AtmKind::Deposit, 100, 150, false, false, 10, 0,
       Header("10", "0") + refused +
           "caused your current bankroll to drop below the amount of your current bets." + CR + CR +
           "You can deposit more by checking the box marked, \"Allow negative bankroll amounts\" on the "
           "Configuration screen, and/or by reducing the amount of your current bets.",
       "ATM Deposit"},
      {"deposit beyond minus the bank limit", AtmKind::Deposit, -9999000, 0, true, false, 5000, 999,
       Header("5,000", "999") + refused +
           "caused your current bankroll to exceed the bank limit of $-9,999,999",
       "ATM Deposit"},
      {"a negative amount is refused", AtmKind::Withdrawal, 1000, 0, true, false, -500, 0, "", ""},
      {"a negative deposit is refused", AtmKind::Deposit, 1000, 0, false, false, -500, 0, "", ""},
      {"NaN is refused", AtmKind::Deposit, 1000, 0, true, false, std::numeric_limits<double>::quiet_NaN(), 0,
       "", ""},
      {"a fraction is rounded once", AtmKind::Withdrawal, 1000, 0, true, false, 10.6, 11, "", ""},
  };
  for (const AtmCase& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessFrontend fe;
    Session s(fe);
    Bankroll(s.table) = c.bankroll;
    s.table.TotalBets = c.totalBets;
    s.table.AllowNegativeBankroll = c.allowNegative;
    if (c.configureActive) fe.activeWindow = std::string(kConfigureWindow);
    s.change.AtmNet = 0;
    EXPECT_EQ(AtmTransaction(s, c.kind, c.amount), c.moved);
    // A withdrawal takes cash from the ATM into the bankroll and a deposit puts it back, so a
    // deposit lowers both figures.
    const double sign = c.kind == AtmKind::Withdrawal ? 1 : -1;
    EXPECT_EQ(Bankroll(s.table), c.bankroll + sign * c.moved);
    EXPECT_EQ(s.change.AtmNet, sign * c.moved) << "bankroll and ATM net move together";
    ExpectOneMessage(fe, c.text, c.title, 130);
  }
}

// The bankroll already stands at the limit, so both withdrawals are cut to 0 and have something to
// report. With the message flags at zero that report is suppressed, unless the configuration
// window is active.
TEST(Atm, MessagesFollowTheRuleCategoryOrTheConfigurationScreen) {
  HeadlessFrontend fe;
  Session s(fe);
  s.table.MessageFlags = 0;
  Bankroll(s.table) = 9999999;
  AtmTransaction(s, AtmKind::Withdrawal, 10);
  EXPECT_TRUE(fe.messages.empty());
  fe.activeWindow = std::string(kConfigureWindow);
  AtmTransaction(s, AtmKind::Withdrawal, 10);
  // Messages accumulate in the front end, so a count of one also shows that the first call added
  // none.
  EXPECT_EQ(fe.messages.size(), 1u);
}

}  // namespace
}  // namespace rs
