/*
 * Builds ready-made table situations and loads them into a session that runs without a window. A
 * scenario holds the bets to keep up, whether full odds are taken, and an optional auto-bet
 * program. SetUp puts these into the session, places the bets once and leaves a callback with the
 * frontend that tops them up again. KeepInsideLimits is a separate step for long runs, to be
 * called between rolls by whoever drives the session.
 */
#include "automation/scenarios.h"

#include <string>
#include <utility>

#include "automation/codes.h"
#include "platform/headless_frontend.h"
#include "session.h"
#include "table/bets.h"
#include "table/catalogue_setup.h"
#include "table/placement.h"

namespace rs::scenario {
namespace {

// The argument order is not the field order: the source comes before the amount. Stack numbers and
// the display text keep their defaults, so lines that depend on those cannot be built with this.
AutoBetLine Line(int16_t kind, int32_t code = 0, int32_t source = 0, double amount = 0, int32_t target = 0,
                 std::string text = {}) {
  AutoBetLine l;
  l.kind = kind;
  l.code = code;
  l.source = source;
  l.amount = amount;
  l.target = target;
  l.text = std::move(text);
  return l;
}

// No second subject is set, so this suits comparisons with a constant.
AutoBetLine Cond(int32_t subject, int32_t code, double amount = 0) {
  return Line(line_kind::kCondition, code, subject, amount);
}
AutoBetLine Act(int32_t code, int32_t target = 0, double amount = 0, std::string text = {}) {
  return Line(line_kind::kAction, code, 0, amount, target, std::move(text));
}
AutoBetLine Start(int16_t kind) {
  return Line(kind);
}

// The place bets lie in the order 4, 5, 6, 8, 9, 10 with no gap for 7, so 8 comes directly after
// 6.
constexpr int kPlace6 = bet::kPlace4 + 2;
constexpr int kPlace8 = bet::kPlace4 + 3;

}  // namespace

Scenario EmptyTable() {
  return {"empty-table", {}, false, {}};
}

Scenario PassLineWithOdds() {
  return {"pass-line-odds", {{bet::kPassLine, 10}}, true, {}};
}

Scenario BusyTable() {
  // The twelve bets add up to $74. Place 6 and 8 are at $12 because they pay 7 to 6, which comes
  // out even on multiples of six.
  return {"busy-table",
          {{bet::kPassLine, 10},
           {bet::kCome, 10},
           {bet::kPlace4 + 1, 10},
           {kPlace6, 12},
           {kPlace8, 12},
           {bet::kPlace4 + 4, 10},
           {bet::kField, 5},
           {bet::kHard4, 1},
           {bet::kHard6, 1},
           {bet::kHard8, 1},
           {bet::kHard10, 1},
           {bet::kSeven, 1}},
          true,
          {}};
}

// Full odds on; coming out: pass line $10; with a point on and fewer than two come bets: come $10;
// with a point on: place 6 and 8 at $12; a place bet that won is pressed by $6; a seven sets a flag.
Scenario ThirtyLineProgram() {
  using namespace line_kind;
  // The scenario itself has no bets and no odds: the program's first action turns full odds on,
  // with -1 standing for True, and the bet lines do the rest.
  return {"30-line-program",
          {},
          false,
          {
              Start(kDoThis),
              Act(action::kTakeFullOdds, 0, -1),
              Start(kWhile),
              Cond(subject::kNextComeOut, 0),
              Start(kThen),
              Act(action::kBet, bet::kPassLine, 10),
              Start(kWhile),
              Cond(subject::kPointEstablished, comparison::kAnyNumber),
              Start(kAndWhile),
              Cond(subject::kTotalGroup + bet_group::kCome, comparison::kNumberLessThan, 2),
              Start(kThen),
              Act(action::kBet, bet::kCome, 10),
              Start(kWhile),
              Cond(subject::kPointEstablished, comparison::kAnyNumber),
              Start(kAndWhile),
              Cond(subject::kTotalGroup + bet_group::kPlace, comparison::kNumber, 0),
              Start(kThen),
              Act(action::kBet, kPlace6, 12),
              Act(action::kBet, kPlace8, 12),
              Start(kWhen),
              Cond(kPlace6, comparison::kHasWon, 0),
              Start(kOrWhen),
              Cond(kPlace8, comparison::kHasWon, 0),
              Start(kThen),
              Act(action::kAdd, kPlace6, 6),
              Act(action::kAdd, kPlace8, 6),
              Start(kWhen),
              Cond(DiceOutcome(7), comparison::kHasRolled, 0),
              Start(kThen),
              Act(action::kSetFlag, 0, -1, "Seven"),
          }};
}

Scenario ProgramBetsByHand() {
  // These are the bets and amounts the 30-line program makes, but KeepBetsUp places them and no
  // program runs.
  return {"program-bets-by-hand",
          {{bet::kPassLine, 10}, {bet::kCome, 10}, {kPlace6, 12}, {kPlace8, 12}},
          true,
          {}};
}

void KeepBetsUp(Session& s, std::span<const KeptBet> bets) {
  // Built once rather than for every bet placed: the player's own way of betting.
  static constexpr ChangeWay kByHand{};
  for (const KeptBet& b : bets) {
    // Only the shortfall is placed: with 12 wanted and 5 on the table, 7 is added. A larger bet is
    // left alone, and one that could not be placed is still missing at the next call, so it is
    // tried again.
    const int32_t missing = b.amount - s.table.BetAmount[b.index];
    if (missing <= 0) continue;
    PlaceBet(s, b.index, missing, 0, 0, kByHand);
  }
}

void SetUp(Session& s, HeadlessFrontend& frontend, const Scenario& scenario) {
  s.table.SettleMode = 2;  // same bet: winners stay up where the rules allow
  s.table.AutoTakeFullOdds = scenario.fullOdds;
  // The bankroll and the odds setting have to be in place before the first KeepBetsUp below, since
  // the bets are placed under them.
  Bankroll(s.table) = kStartBankroll;
  if (!scenario.program.empty()) {
    s.autoBet.lines = scenario.program;
    s.run.AutoBetActive = true;
  }
  // The callback has its own copy of the bets, so the scenario may go away, but it refers to the
  // session, which must outlive it.
  frontend.whileProcessingEvents = [&s, bets = scenario.bets] { KeepBetsUp(s, bets); };
  KeepBetsUp(s, scenario.bets);
}

void KeepInsideLimits(Session& s) {
  constexpr int32_t kLowBankroll = 1000000;
  constexpr int32_t kHighBankroll = 9000000;
  constexpr int32_t kMostRolls = 9000000;
  // Passing any one limit resets both values, while a value exactly on a limit is left alone.
  // kStartBankroll has to lie within the two bankroll limits, or every call would reset again.
  if (s.stats.RollCount[0] > kMostRolls || Bankroll(s.table) < kLowBankroll ||
      Bankroll(s.table) > kHighBankroll) {
    Bankroll(s.table) = kStartBankroll;
    s.stats.RollCount[0] = 0;
  }
}

}  // namespace rs::scenario
