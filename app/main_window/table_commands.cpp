/*
 * Turns clicks, drops, keys and menu commands on the table into changes of the session, mostly
 * through PlaceBet, BuyBet and CallBet, followed by FullRepaint. Two pieces of state link one
 * action to the next. ClickMode is armed by a tool command and used up by the next click on the
 * table, or cancelled by Escape or a click on nothing. DragAmount is set when ClickOnTable picks a
 * bet up and is spent by DropOnTable. Clicks and keys pass BusyGuard first, and the order of the
 * tests in ClickOnTable decides which meaning a click gets.
 */
#include "main_window/table_commands.h"

#include <cstdlib>
#include <limits>

#include "art/table_geometry.h"
#include "automation/hot_key_run.h"
#include "dice/dice_roll_file.h"
#include "platform/help_topics.h"
#include "platform/number_format.h"
#include "platform/sound_flags.h"
#include "play/hyper_drive.h"
#include "play/roll_engine.h"
#include "session.h"
#include "table/bet_commands.h"
#include "table/catalogue_setup.h"
#include "table/chips.h"
#include "table/message.h"
#include "table/placement.h"

namespace rs::app {
namespace {

constexpr int kEscKey = 27;

// SelectedChip values: the rack chips, the visible chip stacks used as a chip, the tools.
constexpr int kFirstStackChip = 7;
// Stack slots 1 to 4 are chips 7 to 10. SelectFromRack stores slot 3 as 7 - 1 + 3 = 9, and
// SelectedChipValue gets back 9 - 7 + 1 = 3. ClickOnTable takes a value above this one as a call
// tool.
constexpr int kLastStackChip = 10;

bool IsBetOrStack(int i) {
  return IsBet(i) || IsChipStack(i);
}

bool IsTool(int code) {
  return code == area::kBuyTool || code == area::kCallOffTool || code == area::kCallOnTool;
}

void CancelClickMode(rs::Session& s) {
  if (s.table.ClickMode == click::kNone) return;
  s.table.ClickMode = click::kNone;
  FullRepaint(s);
}

// An empty Don't Pass Odds box stands for the Don't Pass bet when chips are taken off.
int TakeOffTarget(const rs::Session& s, int i) {
  return i == bet::kDontPassOdds && s.table.BetAmount[i] == 0 ? bet::kDontPass : i;
}

// During Auto-Play the command is a switch: it stops continuous rolling, or starts it again and
// rolls. Stopping returns without touching a roll already under way.
void RollCommand(rs::Session& s) {
  CancelClickMode(s);
  if (s.autoPlay.AutoPlayOn) {
    s.run.KeepRolling = !s.run.KeepRolling;
    if (!s.run.KeepRolling) return;
    // A finished count starts over at its full length; one that was interrupted goes on with the
    // rolls it had left.
    if (s.autoPlay.AutoPlayRollsLeft == 0) s.autoPlay.AutoPlayRollsLeft = s.autoPlay.AutoPlayRollCount;
  }
  if (!s.roll.InProgress) ResolveRoll(s);
}

void RunClickMode(rs::Session& s, int i) {
  switch (s.table.ClickMode) {
    case click::kCallOn:
      CallBet(s, i, kCallOn);
      break;
    case click::kCallOff:
      CallBet(s, i, kCallOff);
      break;
    case click::kBuy:
      BuyBet(s, i);
      break;
    case click::kRemove:
      RemoveOne(s, i);
      break;
    default:
      break;
  }
  // A mode lasts for one click, whatever that click did.
  s.table.ClickMode = click::kNone;
  s.run.GameModified = true;
  FullRepaint(s);
}

void StickmanClick(rs::Session& s, int y, bool setDiceShown) {
  // y grows downwards, so a click below the caption line switches the panel and one on or above it
  // can only play the sound.
  if (y > kPanelCaptionTop) {
    ToggleHopPanel(s);
    return;
  }
  const rs::SoundSettings& sound = s.sound;
  if (!sound.SoundOff && sound.StackSoundSet != 0 && !setDiceShown && !sound.StackSoundFiles[1].empty())
    s.frontend->PlaySound(sound.StackSoundFiles[1], rs::sound_flags::kWait);
}

void Select(rs::Session& s, int chip) {
  s.table.SelectedChip = static_cast<int16_t>(chip);
  FullRepaint(s);
}

// A click in the rack column: a rack chip or the label of a visible stack. False when the point is
// on neither.
bool SelectFromRack(rs::Session& s, int x, int y) {
  for (int chip = 1; chip <= 5; ++chip)
    if (RackChipBox(chip).Contains(x, y)) {
      Select(s, chip);
      return true;
    }
  for (int slot = 1; slot <= 4; ++slot)
    if (StackSelectBox(slot).Contains(x, y)) {
      Select(s, kFirstStackChip - 1 + slot);
      return true;
    }
  return false;
}

}  // namespace

// The flag is set during Hyper-Drive too, when no repaint is requested, so the need for a redraw
// stays on record.
void FullRepaint(rs::Session& s) {
  s.run.TableRedrawFlag = true;
  if (!s.run.HyperDriveRunning) s.frontend->RequestRepaint();
}

// True means the caller must drop its own action, even when the player has just agreed to stop.
// The answer ends the automatic play but does not let the waiting click or command through.
bool BusyGuard(rs::Session& s) {
  if (s.run.AutoBetRunning) {
    if (ShowMessage(s, "Do you want to interrupt Auto-Betting? ", std::string(msg::kAutoBetActiveTitle),
                    help_topic::kAutoBetting, msg::kYesNoDefaultNo) == msg::kAnswerYes) {
      s.run.AutoBetRunning = false;
      s.run.KeepRolling = false;
    }
    return true;
  }
  if (s.run.HyperDriveRunning) {
    AskToStopHyperDrive(s);
    return true;
  }
  return false;
}

// Chips 1 to 5 read consecutive entries from kChipRack on. A slot without a valid stack, a tool or
// any other value gives 0, which ClickOnTable takes as having no chip to place.
int32_t SelectedChipValue(const rs::Session& s) {
  const rs::Table& t = s.table;
  const int chip = t.SelectedChip;
  if (InRange(chip, 1, 5)) return t.BetAmount[bet::kChipRack - 1 + chip];
  if (InRange(chip, kFirstStackChip, kLastStackChip)) {
    const int stack = t.VisibleStack[chip - kFirstStackChip + 1];
    return IsChipStack(stack) ? t.BetAmount[stack] : 0;
  }
  return 0;
}

// The index must be one with chip coordinates, since it is used unchecked. The text is replaced by
// the bet's amount, so a typed amount has to be committed before the box moves. The box sits 11
// pixels left of and above the chip point: a chip at x 100 puts it at 89.
void MoveAmountBox(rs::Session& s, int i) {
  rs::AmountBox& box = s.table.amountBox;
  box.BetIndex = static_cast<int16_t>(i);
  box.x = static_cast<int16_t>(s.table.ChipX[i] - 11);
  box.y = static_cast<int16_t>(s.table.ChipY[i] - 11);
  box.text = PlainNumber(s.table.BetAmount[i]);
}

ClickEffect ClickOnTable(rs::Session& s, const Hit& hit, const ClickInput& in) {
  if (BusyGuard(s)) return ClickEffect::None;
  rs::Table& t = s.table;
  // The box is dealt with before the click gets any meaning. A true result from the commit sends
  // the focus back to the box and drops the click, even a right click that would have rolled.
  if (t.amountBox.shown) {
    s.msg.MsgText.clear();
    if (CommitAmountBox(s)) return ClickEffect::FocusAmountBox;
  }
  if (in.rightButton) {
    RollCommand(s);
    return ClickEffect::None;
  }
  const int code = hit.code;
  if (code == area::kRecorder) {
    OfferRewind(s);
    return ClickEffect::None;
  }
  if (code == area::kNone) {
    CancelClickMode(s);
    return ClickEffect::None;
  }
  // An armed mode takes the click before the stickman, the rack and the bets get a chance at it.
  if (t.ClickMode != click::kNone) {
    RunClickMode(s, code);
    return ClickEffect::None;
  }
  if (code == area::kStickman) {
    StickmanClick(s, in.y, in.setDiceShown);
    return ClickEffect::None;
  }
  if (IsBetOrStack(code)) {
    // The box moves even while hidden, so the menu can later open it on the last bet clicked.
    // While it is shown, a click on a bet moves the box and places no chips.
    MoveAmountBox(s, code);
    if (t.amountBox.shown) {
      FullRepaint(s);
      return ClickEffect::None;
    }
  }
  bool shift = in.shift;
  const bool drag = in.alt && IsBetOrStack(code);
  if (drag) shift = true;  // picked up: the bet is taken off as by Shift
  if (code >= area::kRack && in.x > 4 && in.x < 28 && SelectFromRack(s, in.x, in.y)) return ClickEffect::None;
  if (IsTool(code)) {
    Select(s, code);  // the tools' area codes are their SelectedChip values
    return ClickEffect::None;
  }
  if (!IsBetOrStack(code)) return ClickEffect::None;
  // Shift skips the tools, so a bet can be taken off while one is selected.
  if (t.SelectedChip == bet::kBuyTool && !shift) {
    int i = code;
    BuyBet(s, i);
    FullRepaint(s);
    return ClickEffect::None;
  }
  if (t.SelectedChip > kLastStackChip && !shift) {
    CallBet(s, code, t.SelectedChip);
    return ClickEffect::None;
  }
  int target = code;
  // A plain click adds the chip's value, Ctrl takes that value off and Shift takes the whole bet.
  // With a 25 chip on a bet of 100 the requests are +25, -25 and -100. Shift needs no selected
  // chip, so its case comes before the test for 0.
  double request = SelectedChipValue(s);
  if (in.ctrl || shift) target = TakeOffTarget(s, target);
  if (shift) {
    request = -static_cast<double>(t.BetAmount[target]);
  } else if (request == 0) {
    return ClickEffect::None;  // no chip is selected that has a value
  } else if (in.ctrl) {
    request = -request;
  }
  PlaceBet(s, target, request, in.x, in.y);
  FullRepaint(s);
  if (!drag) return ClickEffect::None;
  // Only what actually came off is carried: a bet the rules keep on the table is not copied.
  t.DragAmount = -static_cast<double>(s.change.AppliedChange);
  // If a bet of 100 comes off, the applied change is -100 and 100 is carried. If nothing came off,
  // the amount is 0 and no drag starts.
  return t.DragAmount > 0 ? ClickEffect::StartDrag : ClickEffect::None;
}

bool DropOnTable(rs::Session& s, int target, int x, int y) {
  const double amount = s.table.DragAmount;
  // Cleared before the target is checked, so the same chips cannot be dropped twice. A drop off
  // the bets returns false and places nothing; the bet stays taken off.
  s.table.DragAmount = 0;
  if (!IsBetOrStack(target) || amount == 0) return false;
  PlaceBet(s, target, amount, x, y);
  FullRepaint(s);
  return true;
}

int NeighbourBet(const rs::Session& s, int i, int dx, int dy) {
  if (!IsBet(i)) return i;
  // Buy bets are left out of the search, so it starts from the matching place bet. ShownBet at the
  // end picks the bet to show for the place found.
  if (IsBuy(i)) i -= kPlaceToBuy;
  const rs::Table& t = s.table;
  const double x = t.ChipX[i];
  const double y = t.ChipY[i];
  int best = i;
  double bestScore = std::numeric_limits<double>::max();
  for (int j = 1; j <= kBetCount; ++j) {
    if (j == i || IsBuy(j) || HiddenByPanel(s.table.HopPanelShown, j)) continue;
    const double ex = t.ChipX[j] - x;
    const double ey = t.ChipY[j] - y;
    // The step's sign makes distances in the wanted direction positive; the rest are skipped.
    // Going right, a bet 60 away in line scores 60, while one 30 along and 15 aside scores 30 + 3
    // * 15 = 75 and loses. On equal scores the lower index wins, and with no candidate the box
    // stays where it is.
    const double along = dx != 0 ? ex * dx : ey * dy;
    const double across = dx != 0 ? std::abs(ey) : std::abs(ex);
    if (along <= 0) continue;
    // Straight on beats a short step aside.
    const double score = along + 3 * across;
    if (score < bestScore) {
      bestScore = score;
      best = j;
    }
  }
  return ShownBet(s.table, best);
}

void MoveAmountBoxBy(rs::Session& s, int dx, int dy) {
  const int i = s.table.amountBox.BetIndex;
  MoveAmountBox(s, NeighbourBet(s, i, dx, dy));
  s.table.HoverBet = s.table.amountBox.BetIndex;
  FullRepaint(s);
}

// True means the key is used up. One Escape does one thing: it stops the recorder if that is
// active, and otherwise cancels an armed click mode.
bool KeyOnTable(rs::Session& s, int key, bool ctrl) {
  if (BusyGuard(s)) return true;
  if (key == kEscKey && (RecorderRecording(s) || RecorderPlaying(s))) {
    StopRecorder(s);
    return true;
  }
  if (key == kEscKey && s.table.ClickMode != click::kNone) {  // Buy, ON, OFF or Remove: not now
    CancelClickMode(s);
    return true;
  }
  if (ctrl && key >= '0' && key <= 'Z') return RunHotKey(s, static_cast<char>(key));
  return false;
}

void AllBetsOnOff(rs::Session& s, bool on) {
  rs::Table& t = s.table;
  for (int i = 1; i <= kBetCount; ++i) {
    if (t.BetAmount[i] == 0 || i == bet::kPassLine || i == bet::kDontPass || IsDontComePoint(i) ||
        IsComePoint(i))
      continue;
    // A bet called the other way goes through ResetWorkingState instead of getting the new call.
    // With ON, a CalledOff bet is reset, while a bet in another state becomes CalledOn.
    const BetState undo = on ? BetState::CalledOff : BetState::CalledOn;
    if (t.WorkingState[i] == undo)
      ResetWorkingState(t, i);
    else
      t.WorkingState[i] = on ? BetState::CalledOn : BetState::CalledOff;
  }
  s.run.GameModified = true;
  FullRepaint(s);
}

void TakeDownAll(rs::Session& s) {
  rs::Table& t = s.table;
  for (int i = 1; i <= kBetCount; ++i) {
    if (t.BetAmount[i] == 0) continue;
    // A bet the rules keep is not redrawn: its chips stay where the player put them.
    if (ApplyBetChange(s, i, -static_cast<double>(t.BetAmount[i]), {.silent = true}) != 0) DrawBetChips(s, i);
  }
  s.run.GameModified = true;
  FullRepaint(s);
}

// Serves both the menu command and the armed click. The bet's own chip position stands in for the
// mouse point that PlaceBet expects. For a target that is neither a bet nor a stack it returns
// without a repaint, which its callers do themselves.
void RemoveOne(rs::Session& s, int target) {
  rs::Table& t = s.table;
  t.ClickMode = click::kNone;
  const int i = TakeOffTarget(s, target);
  if (!IsBetOrStack(i)) return;
  PlaceBet(s, i, -static_cast<double>(t.BetAmount[i]), static_cast<int>(t.ChipX[i]),
           static_cast<int>(t.ChipY[i]));
  s.run.GameModified = true;
  FullRepaint(s);
}

namespace {

// The Buy and Remove commands: on the amount box's bet, or the next clicked one.
template <typename Operation>
void ToolCommand(rs::Session& s, int16_t mode, Operation operation) {
  rs::Table& t = s.table;
  // With the amount box shown, the command acts at once on the box's bet. With it hidden, or on
  // index 0, the mode is armed and RunClickMode finishes the job at the next click. Any mode armed
  // before is dropped either way.
  const int target = t.amountBox.shown ? t.amountBox.BetIndex : 0;
  t.ClickMode = click::kNone;
  if (target == 0) {
    t.ClickMode = mode;
    FullRepaint(s);
    return;
  }
  operation(target);
  s.run.GameModified = true;
  FullRepaint(s);
}

}  // namespace

void BuyCommand(rs::Session& s) {
  ToolCommand(s, click::kBuy, [&s](int i) { BuyBet(s, i); });
}

void RemoveCommand(rs::Session& s) {
  ToolCommand(s, click::kRemove, [&s](int i) { RemoveOne(s, i); });
}

void SetDice(rs::Session& s, int combination) {
  if (combination < 0 || combination >= kDiceCombinations) return;
  const DicePair d = DiceCombination(combination);
  s.dice.DieOne = d.one;
  s.dice.DieTwo = d.two;
  // The dice and this flag must be set before ResolveRoll, which starts the roll straight away. A
  // number outside the table of combinations has been turned away above without changing anything.
  s.dice.PresetDice = true;
  ResolveRoll(s);
}

void ToggleHopPanel(rs::Session& s) {
  s.table.HopPanelShown = !s.table.HopPanelShown;
  FullRepaint(s);
}

}  // namespace rs::app
