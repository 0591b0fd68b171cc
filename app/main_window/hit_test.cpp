#include "main_window/hit_test.h"

#include "art/sprites.h"
#include "art/table_geometry.h"
#include "dice/dice_roll_file.h"
#include "platform/help_topics.h"
#include "session.h"
#include "table/catalogue_setup.h"

namespace rs::app {
namespace {

bool AreaPresent(const rs::Session& s, const Area& a) {
  switch (a.panel) {
    case Panel::Any:
      return true;
    case Panel::Standard:
      return !s.table.HopPanelShown;
    case Panel::Hop:
      return s.table.HopPanelShown;
    case Panel::Recorder:
      return RecorderRecording(s) || RecorderPlaying(s);
  }
  return false;
}

// The Don't Pass bar is Don't Pass, or its odds once a point is on behind a Don't Pass bet.
int DontPassBarBet(const rs::Session& s) {
  const rs::Table& t = s.table;
  return t.Point != 0 && t.BetAmount[bet::kDontPass] != 0 ? bet::kDontPassOdds : bet::kDontPass;
}

// The band and column of the number boxes; 0 between them.
int NumberBoxBet(int x, int y) {
  int column = -1;
  for (int c = 0; c < 6; ++c)
    if (NumberColumn(c).Contains(x, y)) column = c;
  if (column < 0) return 0;
  int found = 0;
  for (const Band& b : NumberBands())
    if (y > b.top && y < b.bottom) found = b.firstBet + column;
  return found;
}

int ResolveArea(const rs::Session& s, const Area& a, int x, int y) {
  if (a.code == area::kDontPassBar) return DontPassBarBet(s);
  if (a.code != area::kNumberBoxes) return a.code;
  return ShownBet(s.table, NumberBoxBet(x, y));
}

bool InSquare(int left, int top, int size, int x, int y) {
  return x >= left && x < left + size && y >= top && y < top + size;
}

// The topic of the area found; the puck and the dice lie over other areas and have their own.
int HelpContext(const rs::Session& s, int code, int x, int y) {
  const Spot puck = PuckSpot(s.table.Point);
  if (InSquare(puck.x, puck.y, kPuckSize, x, y)) return help_topic::kPuck;
  const auto& dice = s.dice.DicePositions;
  if (InSquare(dice[0], dice[1], kDieSize, x, y) || InSquare(dice[2], dice[3], kDieSize, x, y))
    return help_topic::kDice;
  if (code == area::kStickman && y > kPanelCaptionTop) return help_topic::kStickmanPanel;
  if (code == area::kRecorder) return help_topic::kDiceRollFiles;
  if (code == area::kRack) return help_topic::kChipRack;
  return code;
}

}  // namespace

Hit HitTest(const rs::Session& s, int x, int y) {
  if (s.run.HyperDriveRunning) return {};
  for (int slot = 1; slot <= 4; ++slot)
    if (StackSlotBox(slot).Contains(x, y)) return {s.table.VisibleStack[slot], help_topic::kChipStacks};
  for (const Area& a : Areas()) {
    if (!AreaPresent(s, a) || !a.box.Contains(x, y)) continue;
    const int code = ResolveArea(s, a, x, y);
    return {code, HelpContext(s, code, x, y)};
  }
  return {0, HelpContext(s, 0, x, y)};
}

}  // namespace rs::app
