#include "table/bet_commands.h"

#include <string>

#include "platform/help_topics.h"
#include "platform/number_format.h"
#include "session.h"
#include "table/bet_messages.h"
#include "table/catalogue_setup.h"
#include "table/chips.h"
#include "table/placement.h"
#include "table/table_status.h"

namespace rs {
namespace {

// Refusals name a chip stack by its own name and a bet as "<name> Bet".
void Refuse(Session& s, int i, const char* text, int32_t help) {
  if (!CategoryOn(s, category::kRules)) return;
  ShowNotice(s, text, IsChipStack(i) ? s.table.BetName[i] : BetTitle(s, i), help);
}

// Only a Place bet can be bought; nullptr when bet i can be.
const char* BuyRefusal(int i) {
  if (IsChipStack(i)) return "You may not Buy Chip-Stacks.";
  if (IsBuy(i)) return "This bet is already bought.";
  if (!IsPlace(i)) return "You may not Buy this bet.";
  return nullptr;
}

// The line bets and the come and don't come points are contract bets, always working.
const char* CallRefusal(int i) {
  if (i == bet::kPassLine || i == bet::kDontPass || IsComePoint(i) || IsDontComePoint(i))
    return "You may not call this bet ON or OFF.";
  if (IsChipStack(i)) return "You may not call Chip-Stacks ON or OFF.";
  return nullptr;
}

// A bet or chip stack with money on it; the commands leave anything else alone.
bool HasAmount(const Table& t, int i) {
  return (IsBet(i) || IsChipStack(i)) && t.BetAmount[i] != 0;
}

bool IsCalled(BetState w) {
  return w == BetState::CalledOn || w == BetState::CalledOff;
}

void FullRedraw(Session& s) {
  s.run.TableRedrawFlag = true;
  if (!s.run.HyperDriveRunning) s.frontend->RequestRepaint();
}

void CallCommand(Session& s, int target, int mode) {
  Table& t = s.table;
  const AmountBox& box = t.amountBox;
  const int i = box.shown && !s.run.AutoBetRunning ? box.BetIndex : target;
  if (t.ClickMode != click::kNone) {
    t.ClickMode = click::kNone;
    s.run.TableRedrawFlag = true;
  }
  if (i == 0) {
    FullRedraw(s);
    t.ClickMode = mode == kCallOff ? click::kCallOff : click::kCallOn;
    return;
  }
  CallBet(s, i, mode);
  FullRedraw(s);
  s.run.GameModified = true;
}

}  // namespace

void BuyBet(Session& s, int& i) {
  Table& t = s.table;
  if (!HasAmount(t, i)) return;
  if (const char* refusal = BuyRefusal(i)) {
    Refuse(s, i, refusal, help_topic::kBuying);
    return;
  }
  const int place = i;
  const int buy = place + kPlaceToBuy;
  if (IsCalled(t.WorkingState[place])) t.WorkingState[buy] = t.WorkingState[place];
  const int32_t amount = t.BetAmount[place];
  ApplyBetChange(s, place, -static_cast<double>(amount));
  DrawBetChips(s, place);
  i = buy;
  PlaceBet(s, buy, static_cast<double>(amount) - t.BetAmount[buy], static_cast<int>(t.ChipX[buy]),
           static_cast<int>(t.ChipY[buy]));
  t.amountBox.BetIndex = static_cast<int16_t>(buy);
  t.amountBox.text = PlainNumber(t.BetAmount[buy]);
}

void CallBet(Session& s, int i, int mode) {
  if (mode != kCallOn && mode != kCallOff) return;
  if (!HasAmount(s.table, i)) return;
  if (const char* refusal = CallRefusal(i)) {
    Refuse(s, i, refusal, help_topic::kCallOnOff);
    return;
  }
  Table& t = s.table;
  // A bet called the other way goes back to normal rather than to the opposite call.
  const BetState undone = mode == kCallOn ? BetState::CalledOff : BetState::CalledOn;
  if (t.WorkingState[i] == undone)
    ResetWorkingState(t, i);
  else
    t.WorkingState[i] = mode == kCallOn ? BetState::CalledOn : BetState::CalledOff;
  if (!s.run.HyperDriveRunning) ShowTableStatus(s);
  FullRedraw(s);
}

void CallOffCommand(Session& s, int target) {
  CallCommand(s, target, kCallOff);
}

void CallOnCommand(Session& s, int target) {
  CallCommand(s, target, kCallOn);
}

ClickInstruction ClickModeInstruction(int clickMode) {
  switch (clickMode) {
    case click::kCallOn:
      return {"Click on bet to call ON", 130, 188};
    case click::kCallOff:
      return {"Click on bet to call OFF", 130, 188};
    case click::kBuy:
      return {"Click on bet to Buy", 136, 188};
    case click::kRemove:
      return {"Click on bet to remove", 136, 188};
    default:
      return {};
  }
}

}  // namespace rs
