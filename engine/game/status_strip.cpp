/*
 * Turns the table's current figures into coloured text segments for the strip. TableStatus fills
 * the left side first, then lets StatusBet choose the right side: a chip stack, the dice roll
 * recorder, or a bet with the totals. The helpers fill in one StatusStrip by line, and a line
 * nobody fills stays empty.
 */
#include "game/status_strip.h"

#include <cmath>
#include <string>

#include "dice/dice_roll_file.h"
#include "platform/number_format.h"
#include "session.h"
#include "table/chips.h"

namespace rs {

namespace {

StatusSegment Label(std::string text) {
  return {std::move(text), strip_colour::kLabel};
}

StatusSegment Blue(std::string text) {
  return {std::move(text), strip_colour::kPositive};
}

// The colour comes from value and not from the text, so a loss can be printed without its sign and
// still be red. Zero counts as positive.
StatusSegment Signed(std::string text, double value) {
  return {std::move(text), value < 0 ? strip_colour::kNegative : strip_colour::kPositive};
}

// "<name> bet (<state>):" followed by the given gap.
std::string BetLabel(const Table& t, int i, const char* gap) {
  return t.BetName[i] + " bet (" + WorkingStateText(t.WorkingState[i]) + "):" + gap;
}

void StandingLines(Session& s, StatusStrip& strip) {
  const Table& t = s.table;
  const int32_t bankroll = t.BetAmount[bet::kBankroll];
  // Measured against AtmNet: a bankroll of 450 with an AtmNet of 500 gives -50, shown as "You've
  // lost:" and 50 in the negative colour.
  const double net = bankroll - s.change.AtmNet;
  const char* standing = net == 0 ? "You're even:  " : (net > 0 ? "You've won:  " : "You've lost:  ");
  strip.left[0] = {Label("Bankroll:  "), Signed(FormatMoney(s.errors, bankroll), bankroll)};
  strip.left[1] = {Label(standing), Signed(FormatMoney(s.errors, std::fabs(net)), net)};
}

void ChipStackLines(const Table& t, int i, StatusStrip& strip) {
  const int k = IsChipStack(i) ? StackSlot(t, i) : 0;
  // Slot 0 means there is no stack to describe, and the right side stays empty.
  if (k == 0) return;
  const int32_t amount = t.BetAmount[i];
  strip.right[0] = {Label("Chip-Stack # " + std::to_string(k) + ":  "), Signed(PlainNumber(amount), amount)};
  // Line 1 carries the stack's note once chip stacks have notes; the frontend cuts it to
  // kStackNoteWidth pixels.
}

void RecorderLines(const Session& s, StatusStrip& strip) {
  const StatusSegment mode = RecorderRecording(s) ? StatusSegment{"Recording", strip_colour::kNegative}
                                                  : StatusSegment{"Playback", strip_colour::kPositive};
  strip.right[0] = {Label("Dice Roll Recorder:   "), mode};
  strip.right[1] = {Label("Next roll is #"), Blue(PlainNumber(s.recorder.NextRollRecord))};
}

void BetLine(Session& s, int i, StatusStrip& strip) {
  const Table& t = s.table;
  StatusLine& line = strip.right[0];
  // Assigned as a whole, then extended: the closing gap separates the amount from a vig, which lay
  // and buy bets alone add.
  line = {Label(BetLabel(t, i, "  ")), Blue(FormatMoney(s.errors, t.BetAmount[i])), Label("  ")};
  if (IsLay(i)) {
    line.push_back(Label("vig: "));
    line.push_back(Blue(PlainNumber(t.LayVig[i])));
  } else if (IsBuy(i)) {
    line.push_back(Label("vig:  "));
    line.push_back(Blue(FormatNumber(t.BuyVig[i], kMoneyWholeFormat)));
  }
}

// Don't Pass and its odds show each other; anything else shows the money on the table.
void TotalsLine(Session& s, int i, StatusStrip& strip) {
  const Table& t = s.table;
  StatusLine& line = strip.right[1];
  if (i == bet::kDontPass || i == bet::kDontPassOdds) {
    const int other = i == bet::kDontPass ? bet::kDontPassOdds : bet::kDontPass;
    line = {Label(BetLabel(t, other, " ")), Blue(PlainNumber(t.BetAmount[other]))};
    return;
  }
  line = {Label("Total bets:  "), Blue(FormatMoney(s.errors, t.TotalBets)), Label("  ")};
  // Available is the bankroll less the bets, so 500 with 120 on the table shows 380. A table that
  // allows a negative bankroll has no such limit, and the figure is left out.
  if (t.AllowNegativeBankroll) return;
  line.push_back(Label("  Available:  "));
  line.push_back(Blue(FormatMoney(s.errors, t.BetAmount[bet::kBankroll] - t.TotalBets)));
}

}  // namespace

StatusStrip TableStatus(Session& s) {
  StatusStrip strip;
  StandingLines(s, strip);
  const int i = s.table.StatusBet;
  if (i >= bet::kChipStack0) {
    ChipStackLines(s.table, i, strip);
    return strip;
  }
  if (i == bet::kRecorderSpot) {
    RecorderLines(s, strip);
    return strip;
  }
  if (IsBet(i)) BetLine(s, i, strip);
  TotalsLine(s, i, strip);
  return strip;
}

}  // namespace rs
