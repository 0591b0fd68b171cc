#include "table/chips.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/money.h"
#include "session.h"

namespace rs {
namespace {

// Chip values from the largest tier down; the chip type of tier k is 5 - k. These are the chips
// the table shows, whatever values the rack has been given.
constexpr int32_t kTierValue[5] = {500, 100, 25, 5, 1};
constexpr int kOnesTier = 4;
constexpr int kChipStep = 3;
constexpr int kStepOver = 14;  // Don't Pass Odds: from the chips that match the flat bet to the rest
constexpr int kStepOverRise = 3;
constexpr int kBesideFirstStep = -17;  // Don't Pass Odds that do not match: leftwards of the flat bet
constexpr int kBesideLaterStep = -3;

int16_t ClampToInt16(int v) {
  return static_cast<int16_t>(
      std::clamp(v, int{std::numeric_limits<int16_t>::min()}, int{std::numeric_limits<int16_t>::max()}));
}

// Where the next chip of a bet goes and how far the pen moves after it.
struct ChipPen {
  int x = 0;
  int y = 0;
  int firstStep = kChipStep;
  int laterStep = kChipStep;
  // Once the chips drawn add up to this, the pen steps over; the sum only grows, so 0 is never hit.
  int64_t stepOverAt = 0;
  int64_t drawn = 0;
  bool first = true;
};

void PutChip(Session& s, int i, ChipPen& pen, int type, int32_t value) {
  AddChip(s, i, type, pen.x, pen.y);
  pen.drawn += value;
  if (pen.drawn == pen.stepOverAt) {
    pen.x += kStepOver;
    pen.y -= kStepOverRise;
  } else {
    pen.x += pen.first ? pen.firstStep : pen.laterStep;
  }
  pen.first = false;
}

// One marker for a large amount, else the chips from `tier` down; a negative amount has no chips.
void PutAmount(Session& s, int i, int32_t amount, int tier, ChipPen& pen) {
  if (amount > kMarkerAmount) {
    PutChip(s, i, pen, kMarkerChip, amount);
    return;
  }
  for (int k = tier; k <= kOnesTier; ++k)
    for (; amount >= kTierValue[k]; amount -= kTierValue[k])
      PutChip(s, i, pen, kOnesTier + 1 - k, kTierValue[k]);
}

// The largest chip an amount takes (ones below 5, fives below 25, ...).
int TierOf(int32_t amount) {
  int k = kOnesTier;
  while (k > 0 && amount >= kTierValue[k - 1])
    --k;
  return k;
}

// Puts the pen at the first chip of position i; false when the position shows no chips.
bool StartPen(const Table& t, int i, ChipPen& pen) {
  if (IsBet(i)) {
    pen.x = RoundHalfEven(t.ChipX[i]);
    pen.y = RoundHalfEven(t.ChipY[i]);
    return true;
  }
  const int slot = IsChipStack(i) ? StackSlot(t, i) : 0;
  pen.x = kChipStackX;
  pen.y = kStackSlotY[slot];
  return slot != 0;
}

// Don't Pass Odds stand beside the Don't Pass chips: odds that win exactly the flat bet are stacked
// in its chips, with the part that matches it set apart; other odds spread to the left. Returns
// the first tier to draw.
int StartLayOdds(const Table& t, ChipPen& pen) {
  const int32_t flat = t.BetAmount[bet::kDontPass];
  const int32_t win =
      RoundedIntDiv(static_cast<double>(t.BetAmount[bet::kDontPassOdds]) * t.PayoffNum[bet::kDontPassOdds],
                    t.PayoffDen[bet::kDontPassOdds]);
  if (win != flat) {
    pen.firstStep = kBesideFirstStep;
    pen.laterStep = kBesideLaterStep;
    return 0;
  }
  pen.stepOverAt = flat;
  return TierOf(flat);
}

}  // namespace

void RebuildBetChips(Session& s, int i) {
  if (!IsPosition(i)) return;
  Table& t = s.table;
  t.ChipRebuildPending = false;
  s.run.TableRedrawFlag = true;
  ChipPen pen;
  if (!StartPen(t, i, pen)) return;
  for (ChipRecord& c : t.Chips)
    if (c.BetIndex == i) c.BetIndex = 0;
  const int tier = i == bet::kDontPassOdds ? StartLayOdds(t, pen) : 0;
  PutAmount(s, i, t.BetAmount[i], tier, pen);
  CompactChipList(t);
}

void AddChip(Session& s, int i, int type, int x, int y) {
  if (!InRange(i, 1, kPositions - 1) || !InRange(type, 1, kMarkerChip)) return;
  Table& t = s.table;
  t.Chips.push_back({static_cast<int16_t>(i), static_cast<int16_t>(type), ClampToInt16(x), ClampToInt16(y)});
  s.run.GameModified = true;
  if (t.Chips.size() > static_cast<std::size_t>(kRestackThreshold)) t.RestackChips = true;
}

void CompactChipList(Table& t) {
  std::vector<ChipRecord>& chips = t.Chips;
  std::erase_if(chips, [](const ChipRecord& c) { return c.BetIndex == 0; });
  // Each record is rotated in after the equal keys of the sorted part before it: stable, in place
  // (no buffer, unlike stable_sort) and quick on a list sorted but for the records just appended.
  const auto byIndex = [](const ChipRecord& a, const ChipRecord& b) { return a.BetIndex < b.BetIndex; };
  for (auto it = chips.begin(); it != chips.end(); ++it)
    std::rotate(std::upper_bound(chips.begin(), it, *it, byIndex), it, it + 1);
}

int StackSlot(const Table& t, int i) {
  for (int k = 1; k <= 4; ++k)
    if (t.VisibleStack[k] == i) return k;
  return 0;
}

}  // namespace rs
