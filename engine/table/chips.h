// The chip display list: the chips the table shows, as records the painter draws in list order.
#pragma once

#include "session.h"

namespace rs {

// Above this many records every change rebuilds the bet's chips, so the list stops growing by clicks.
inline constexpr int kRestackThreshold = 900;
// The single chip that stands for an amount above kMarkerAmount.
inline constexpr int kMarkerChip = 6;
inline constexpr int kMarkerAmount = 3000;

// The records of bet i rebuilt at once; DrawBetChips outside Hyper-Drive.
void RebuildBetChips(Session& s, int i);

// Rebuilds the records of bet i (1..83, or a chip stack shown in one of the four slots) from its
// amount. While Hyper-Drive runs it draws nothing and leaves a rebuild pending; otherwise it clears
// the pending rebuild and asks for a full repaint. Other positions (the bankroll, chip values,
// hidden stacks) get no chips. In line, since fast play calls it on every bet it decides.
inline void DrawBetChips(Session& s, int i) {
  if (!IsPosition(i)) return;
  if (s.run.HyperDriveRunning)
    s.table.ChipRebuildPending = true;
  else
    RebuildBetChips(s, i);
}

// Appends one chip of `type` (1..6) for position i (1..200) at (x, y), cut to the record's 16 bits.
// Past kRestackThreshold records RestackChips is switched on. An invalid index or type adds nothing.
void AddChip(Session& s, int i, int type, int x, int y);

// The visible slot (1..4) that shows chip stack i, or 0 when it is hidden.
int StackSlot(const Table& t, int i);

// Drops deleted records and orders the rest by BetIndex, keeping the order within one bet.
void CompactChipList(Table& t);

}  // namespace rs
