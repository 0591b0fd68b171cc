/*
 * Carries the player's automatic-play and betting options into the session and brings the bets
 * already on the table into line with them. A setter stores its value, numbers being cut to their
 * range first, and some setters then walk the bets to refill odds, redraw chips or re-check
 * amounts. The functions for the come-out defaults edit ComeOutState and then refresh the working
 * states from the table and the roll total.
 */
#include "automation/auto_play_options.h"

#include <algorithm>
#include <cmath>

#include "platform/help_topics.h"
#include "platform/money.h"
#include "session.h"
#include "table/adjustments.h"
#include "table/bet_messages.h"
#include "table/catalogue_setup.h"
#include "table/chips.h"
#include "table/message.h"
#include "table/placement.h"

namespace rs {

namespace {

// Asks whether full odds should also go on the bets already on the table.
bool AlsoForBetsOnTheTable(Session& s, const char* title, const char* verb) {
  const std::string cr(1, kCR);
  return ShowMessage(s,
                     std::string(title) + " is now active." + cr + cr + "Do you also want to " + verb +
                         " full odds on any bets that are already on the table?",
                     title, help_topic::kAutoPlay, msg::kYesNoDefaultYes) == msg::kAnswerYes;
}

void RefreshWorkingStates(Session& s) {
  ApplyPointWorkingStates(s.table, s.roll.RollTotal);
}

// Bets that are not listed: the come and don't come point bets and the line bets.
bool HasWorkingDefaultRow(int i) {
  return !IsDontComePoint(i) && !IsComePoint(i) && !InRange(i, 43, 48);
}

}  // namespace

void SetAutoTakeFullOdds(Session& s, bool on) {
  Table& t = s.table;
  // Set before the question is asked, so answering No keeps the option on and merely leaves the
  // present bets alone.
  t.AutoTakeFullOdds = on;
  if (!on || !AlsoForBetsOnTheTable(s, "Auto-Take Full Odds", "take")) return;
  for (int k = 0; k < 6; ++k)
    if (t.BetAmount[bet::kCome4 + k] > 0) RemaxOdds(s, bet::kCome4Odds + k);
  // Pass line odds are refilled only while a point is set; the come bets above need just money on
  // them.
  if (t.BetAmount[bet::kPassLine] > 0 && t.Point != 0) RemaxOdds(s, bet::kPassLineOdds);
}

void SetAutoLayFullOdds(Session& s, bool on) {
  Table& t = s.table;
  t.AutoLayFullOdds = on;
  if (!on || !AlsoForBetsOnTheTable(s, "Auto-Lay Full Odds", "lay")) return;
  if (t.BetAmount[bet::kDontPass] > 0) {
    DrawBetChips(s, bet::kDontPass);
    RemaxOdds(s, bet::kDontPassOdds);
  }
  for (int k = 0; k < 6; ++k)
    if (t.BetAmount[bet::kDontCome4 + k] > 0) RemaxOdds(s, bet::kDontCome4Odds + k);
}

void SetAutoPlayOn(Session& s, bool on) {
  AutoPlay& ap = s.autoPlay;
  ap.AutoPlayOn = on;
  // Either way nothing rolls on: ticking arms the roll command, whose first press then starts the
  // rolling, and unticking while rolls wait between them must not let one more roll through.
  s.run.KeepRolling = false;
  // Switching on or off restarts the countdown from the full count; SetAutoPlayRollCount by itself
  // leaves the countdown alone.
  ap.AutoPlayRollsLeft = ap.AutoPlayRollCount;
}

void SetAutoPlayRollCount(Session& s, double rolls) {
  // The value is brought into the 32-bit range before the cast below, which would be undefined for
  // a larger double. With a bank limit above both, 12.9 becomes 12 and -3 becomes 0.
  const double whole = std::trunc(ClampToInt32Range(rolls));
  s.autoPlay.AutoPlayRollCount = static_cast<int32_t>(std::clamp<double>(whole, 0, s.table.BankLimit));
}

void SetRestackChips(Session& s, bool on) {
  s.table.RestackChips = on;
  if (!on) return;
  for (int i = 1; i <= kBetCount; ++i)
    if (s.table.BetAmount[i] != 0) DrawBetChips(s, i);
}

void SetAutoPlayDelay(Session& s, double seconds) {
  s.autoPlay.AutoPlayDelay = std::clamp<double>(std::trunc(ClampToInt32Range(seconds)), 0, kMaxAutoPlayDelay);
}

void ApplyAdjustmentMode(Session& s, int16_t modeAtOpening) {
  Table& t = s.table;
  if (t.AutoAdjustMode <= 0 || t.AutoAdjustMode == modeAtOpening) return;
  for (int i = 1; i <= kBetCount; ++i) {
    if (t.BetAmount[i] <= 0 || t.PayoffDen[i] == 1) continue;
    // A change of 0 sends the bet through the change routine without asking for more or less
    // money; the chips are redrawn only when the result is not 0.
    if (ApplyBetChange(s, i, 0, {.silent = true}) != 0) DrawBetChips(s, i);
  }
}

std::vector<WorkingDefaultRow> WorkingDefaultsList(const Session& s) {
  std::vector<WorkingDefaultRow> rows;
  for (int i = 1; i <= kBetCount; ++i) {
    if (!HasWorkingDefaultRow(i)) continue;
    const bool works = s.table.ComeOutState[i] == BetState::Working;
    rows.push_back({i, s.table.BetName[i] + (works ? " - Yes" : " - No")});
  }
  return rows;
}

void SetComeOutWorking(Session& s, std::span<const int> bets, bool working) {
  for (const int i : bets)
    if (IsBet(i) && HasWorkingDefaultRow(i))
      s.table.ComeOutState[i] = working ? BetState::Working : BetState::NotWorking;
  RefreshWorkingStates(s);
}

void ToggleComeOutWorking(Session& s, std::span<const int> bets) {
  for (const int i : bets) {
    if (!IsBet(i) || !HasWorkingDefaultRow(i)) continue;
    BetState& state = s.table.ComeOutState[i];
    // A state other than Working turns to Working; a bet given twice flips back to where it began.
    state = state == BetState::Working ? BetState::NotWorking : BetState::Working;
  }
  RefreshWorkingStates(s);
}

void RestoreComeOutDefaults(Session& s) {
  SetComeOutDefaults(s.table, s.roll.RollTotal);
}

}  // namespace rs
