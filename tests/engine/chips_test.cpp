/*
 * Checks the table's chip list: AddChip appends a record, DrawBetChips replaces one bet's records
 * with chips worked out from its amount, and CompactChipList drops deleted records and orders the
 * rest by bet. The tests turn the list into plain values and compare it whole, so order, type and
 * position all count. Two flags are followed as well: a draw clears ChipRebuildPending and sets
 * TableRedrawFlag, while a draw that is held back or given a position out of range must leave both
 * alone.
 */
#include "table/chips.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <ostream>
#include <random>
#include <vector>

#include "platform/headless_frontend.h"
#include "session.h"

namespace rs {
namespace {

struct Chip {
  int bet;
  int type;
  int x;
  int y;
  bool operator==(const Chip&) const = default;
};

// Lets a failed comparison print the chips in readable form. It has to stay in the namespace of
// Chip for the test library to find it.
std::ostream& operator<<(std::ostream& os, const Chip& c) {
  return os << "{bet " << c.bet << ", type " << c.type << ", " << c.x << ", " << c.y << "}";
}

// Returns a copy, so a list taken before a call can be compared with the table after it.
std::vector<Chip> ListOf(const Table& t) {
  std::vector<Chip> out;
  for (const ChipRecord& r : t.Chips)
    out.push_back({r.BetIndex, r.type, r.x, r.y});
  return out;
}

// The frontend comes first because the session is constructed from it.
class ChipListTest : public ::testing::Test {
 protected:
  HeadlessFrontend fe;
  Session s{fe};
};

// ---- one bet, decomposed from the largest chip, each chip 3 pixels right of the one before

struct AmountCase {
  int32_t amount;
  std::vector<int> types;
  std::vector<int> xOffsets;
};

// Types 1 to 5 are worth 1, 5, 25, 100 and 500, so 131 becomes 100 + 25 + 5 + 1. Up to 3000 the
// amount is counted out, six 500 chips at most; above that a single type 6 chip stands for any
// amount. Zero and negative amounts give no chips.
TEST(ChipListDraw, AmountBecomesChipsFromTheLargest) {
  const std::vector<AmountCase> cases = {
      {0, {}, {}},
      {1, {1}, {0}},
      {4, {1, 1, 1, 1}, {0, 3, 6, 9}},
      {5, {2}, {0}},
      {7, {2, 1, 1}, {0, 3, 6}},
      {31, {3, 2, 1}, {0, 3, 6}},
      {131, {4, 3, 2, 1}, {0, 3, 6, 9}},
      {3000, {5, 5, 5, 5, 5, 5}, {0, 3, 6, 9, 12, 15}},
      {3001, {6}, {0}},
      {500000, {6}, {0}},
      {-40, {}, {}},
  };
  for (const AmountCase& c : cases) {
    SCOPED_TRACE(c.amount);
    HeadlessFrontend fe;
    Session s(fe);
    Table& t = s.table;
    // Set beforehand so that the draw has something to clear, which it must do even for an amount
    // that yields no chips.
    t.ChipRebuildPending = true;
    t.BetAmount[bet::kPassLine] = c.amount;
    DrawBetChips(s, bet::kPassLine);
    std::vector<Chip> want;
    for (size_t k = 0; k < c.types.size(); ++k)
      want.push_back({bet::kPassLine, c.types[k], 354 + c.xOffsets[k], 360});
    EXPECT_EQ(ListOf(t), want);
    EXPECT_FALSE(t.ChipRebuildPending);
    EXPECT_TRUE(s.run.TableRedrawFlag);
  }
}

// The new 6 is drawn as 5 + 1 at the bet's own chip position, so the chip dropped at 200, 201
// disappears. The chips of the other two bets keep their coordinates but end up sorted by bet
// index.
TEST_F(ChipListTest, RedrawReplacesOnlyThatBetsChipsAndKeepsTheListInBetOrder) {
  AddChip(s, bet::kBig6, 1, 10, 11);
  AddChip(s, bet::kPassLine, 3, 200, 201);  // a chip dropped where the player clicked
  AddChip(s, bet::kDontCome4, 2, 20, 21);
  s.table.BetAmount[bet::kPassLine] = 6;
  DrawBetChips(s, bet::kPassLine);
  const std::vector<Chip> want = {{bet::kDontCome4, 2, 20, 21},
                                  {bet::kPassLine, 2, 354, 360},
                                  {bet::kPassLine, 1, 357, 360},
                                  {bet::kBig6, 1, 10, 11}};
  EXPECT_EQ(ListOf(s.table), want);
}

// ---- Don't Pass Odds beside the Don't Pass chips (odds chip position 327, 329)

struct LayOddsCase {
  // The win compared with the flat bet is odds * num / den in whole dollars, so 5 at 1 to 2 wins
  // 2.
  const char* what;
  int32_t flat;
  int16_t num;
  int16_t den;
  int32_t odds;
  std::vector<Chip> want;  // bet field unused
};

// When the win equals the flat bet, the first chips add up to the flat bet and the rest start 14
// further right and 3 higher. With 20 flat and 40 odds, four 5 chips run from 327 to 336 and four
// more start at 350. When the win differs, the first chip stays at 327 and the others run left
// from 310 in steps of 3.
TEST(ChipListDontPassOdds, PlacementFollowsTheFlatBet) {
  // The chips for a matching win are no larger than the flat bet allows: 5 odds against a flat 2
  // are five 1 chips, since one 5 chip could not be split at 2. With 7 flat and 15 odds the 5
  // chips pass from 5 to 10 without hitting 7, so the row has no gap.
  const std::vector<LayOddsCase> cases = {
      {"win = flat, ones tier",
       2,
       1,
       2,
       5,
       {{0, 1, 327, 329}, {0, 1, 330, 329}, {0, 1, 344, 326}, {0, 1, 347, 326}, {0, 1, 350, 326}}},
      {"win = flat, fives tier",
       20,
       1,
       2,
       40,
       {{0, 2, 327, 329},
        {0, 2, 330, 329},
        {0, 2, 333, 329},
        {0, 2, 336, 329},
        {0, 2, 350, 326},
        {0, 2, 353, 326},
        {0, 2, 356, 326},
        {0, 2, 359, 326}}},
      {"win = flat, 25s tier", 50, 2, 3, 75, {{0, 3, 327, 329}, {0, 3, 330, 329}, {0, 3, 344, 326}}},
      {"win = flat, 100s tier",
       200,
       5,
       6,
       240,
       {{0, 4, 327, 329},
        {0, 4, 330, 329},
        {0, 3, 344, 326},
        {0, 2, 347, 326},
        {0, 2, 350, 326},
        {0, 2, 353, 326}}},
      {"win = flat, 500s tier",
       1000,
       1,
       2,
       2000,
       {{0, 5, 327, 329}, {0, 5, 330, 329}, {0, 5, 344, 326}, {0, 5, 347, 326}}},
      {"win = flat above 3000", 4000, 1, 2, 8000, {{0, 6, 327, 329}}},
      {"win by integer division, no chip sum hits the flat bet",
       7,
       1,
       2,
       15,
       {{0, 2, 327, 329}, {0, 2, 330, 329}, {0, 2, 333, 329}}},
      {"win differs", 10, 1, 2, 30, {{0, 3, 327, 329}, {0, 2, 310, 329}}},
      {"win differs, longer run",
       10,
       1,
       1,
       131,
       {{0, 4, 327, 329}, {0, 3, 310, 329}, {0, 2, 307, 329}, {0, 1, 304, 329}}},
      {"zero divisor counts as no win", 5, 1, 0, 6, {{0, 2, 327, 329}, {0, 1, 310, 329}}},
      {"win differs above 3000", 10, 1, 2, 5000, {{0, 6, 327, 329}}},
  };
  for (const LayOddsCase& c : cases) {
    SCOPED_TRACE(c.what);
    HeadlessFrontend fe;
    Session s(fe);
    Table& t = s.table;
    // Position and ratio are written here so that the expected coordinates depend on the case
    // alone.
    t.ChipX[bet::kDontPassOdds] = 327;
    t.ChipY[bet::kDontPassOdds] = 329;
    t.PayoffNum[bet::kDontPassOdds] = c.num;
    t.PayoffDen[bet::kDontPassOdds] = c.den;
    t.BetAmount[bet::kDontPass] = c.flat;
    t.BetAmount[bet::kDontPassOdds] = c.odds;
    DrawBetChips(s, bet::kDontPassOdds);
    std::vector<Chip> want = c.want;
    for (Chip& chip : want)
      chip.bet = bet::kDontPassOdds;
    EXPECT_EQ(ListOf(t), want);
  }
}

// ---- compaction

TEST(ChipListCompact, DropsDeletedRecordsAndKeepsEachBetsOrder) {
  Table t;
  // A bet index of 0 marks a deleted record. The differing types show that order is kept within a
  // bet: bet 5 has type 1 before type 4, both before and after.
  t.Chips = {{5, 1, 0, 0}, {3, 2, 0, 0}, {0, 3, 0, 0}, {5, 4, 0, 0},
             {3, 5, 0, 0}, {1, 6, 0, 0}, {0, 1, 0, 0}};
  CompactChipList(t);
  const std::vector<Chip> want = {{1, 6, 0, 0}, {3, 2, 0, 0}, {3, 5, 0, 0}, {5, 1, 0, 0}, {5, 4, 0, 0}};
  EXPECT_EQ(ListOf(t), want);
}

TEST(ChipListCompact, MatchesAStableSortOfTheLiveRecords) {
  std::mt19937 gen(7);
  std::uniform_int_distribution<int> bet(0, 12);
  Table t;
  // The x value numbers the records, so two chips of the same bet that changed places would be
  // noticed. The fixed seed repeats the same list in each run.
  for (int k = 0; k < 2000; ++k)
    t.Chips.push_back({static_cast<int16_t>(bet(gen)), 1, static_cast<int16_t>(k), static_cast<int16_t>(-k)});
  std::vector<Chip> want;
  // Has to be collected before the compaction, which changes the list in place.
  for (const Chip& c : ListOf(t))
    if (c.bet != 0) want.push_back(c);
  std::stable_sort(want.begin(), want.end(), [](const Chip& a, const Chip& b) { return a.bet < b.bet; });
  CompactChipList(t);
  EXPECT_EQ(ListOf(t), want);
}

// ---- adding chips

TEST_F(ChipListTest, AddChipPastTheThresholdTurnsRestackOnAndKeepsEveryRecord) {
  std::vector<Chip> want;
  for (int k = 0; k < 2000; ++k) {
    const Chip c{1 + k % kBetCount, 1 + k % 6, k, 440 - k};
    AddChip(s, c.bet, c.type, c.x, c.y);
    want.push_back(c);
    // At this moment the list holds exactly the threshold number of chips, and the flag must still
    // be off; it takes one more to turn it on.
    if (k + 1 == kRestackThreshold) {
      EXPECT_FALSE(s.table.RestackChips);
    }
  }
  EXPECT_TRUE(s.table.RestackChips);
  EXPECT_TRUE(s.run.GameModified);
  EXPECT_EQ(ListOf(s.table), want);
}

// Indexes 1 to 200 and types 1 to 6 are accepted. Coordinates are limited to the 16-bit range, so
// 40000 becomes 32767. The index 65536 + 43 would turn into 43 if it were narrowed before the
// check.
TEST(ChipListAdd, CoordinatesAreClampedAndInvalidRecordsRefused) {
  struct Case {
    int i, type, x, y;
    std::vector<Chip> want;
  };
  const std::vector<Case> cases = {
      {43, 1, -5, 7, {{43, 1, -5, 7}}},
      {43, 6, 40000, -40000, {{43, 6, 32767, -32768}}},
      {200, 2, INT_MAX, INT_MIN, {{200, 2, 32767, -32768}}},
      {0, 1, 5, 5, {}},
      {201, 1, 5, 5, {}},
      {65536 + 43, 1, 5, 5, {}},
      {43, 0, 5, 5, {}},
      {43, 7, 5, 5, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "index " << c.i << " type " << c.type);
    HeadlessFrontend fe;
    Session s(fe);
    AddChip(s, c.i, c.type, c.x, c.y);
    EXPECT_EQ(ListOf(s.table), c.want);
    // A refused chip must not mark the game as modified.
    EXPECT_EQ(s.run.GameModified, !c.want.empty());
  }
}

// ---- when nothing is drawn

TEST_F(ChipListTest, HyperDriveDrawsNothingAndLeavesTheRebuildOwed) {
  AddChip(s, bet::kField, 2, 1, 2);
  // Adding the chip above marked the game as modified, so the flag is cleared before the draw is
  // tested.
  s.run.GameModified = false;
  s.run.HyperDriveRunning = true;
  s.table.ChipRebuildPending = true;
  // Would normally be drawn as one 100 chip, so the old 5 chip still being there shows that the
  // draw was skipped. The rebuild stays pending for a later draw.
  s.table.BetAmount[bet::kField] = 100;
  DrawBetChips(s, bet::kField);
  EXPECT_EQ(ListOf(s.table), (std::vector<Chip>{{bet::kField, 2, 1, 2}}));
  EXPECT_TRUE(s.table.ChipRebuildPending);
  EXPECT_FALSE(s.run.TableRedrawFlag);
  EXPECT_FALSE(s.run.GameModified);
}

TEST_F(ChipListTest, ChipStacksAreDrawnOnlyInTheirSlot) {
  Table& t = s.table;
  // Puts stack 107 in slot 3, so its 30 is drawn there as 25 + 5. Stack 150 is in no slot and
  // keeps its old record. Stack 101 is still in slot 1 from start-up, so its old chip is removed,
  // and its negative amount adds none.
  t.VisibleStack[3] = 107;
  t.BetAmount[107] = 30;
  t.BetAmount[150] = 600;
  t.BetAmount[101] = -40;
  AddChip(s, 101, 1, 16, 217);
  AddChip(s, 150, 5, 1, 1);
  t.ChipRebuildPending = true;
  DrawBetChips(s, 150);  // hidden: owes nothing, draws nothing and leaves its records
  EXPECT_FALSE(t.ChipRebuildPending);
  EXPECT_TRUE(s.run.TableRedrawFlag);
  DrawBetChips(s, 107);
  DrawBetChips(s, 101);  // visible but negative: no chips
  const std::vector<Chip> want = {{107, 3, 16, 115}, {107, 2, 19, 115}, {150, 5, 1, 1}};
  EXPECT_EQ(ListOf(t), want);
}

TEST_F(ChipListTest, PositionsWithoutChipsDrawNothing) {
  AddChip(s, bet::kPassLine, 1, 3, 4);
  const std::vector<Chip> before = ListOf(s.table);
  s.table.BetAmount[bet::kPassLine] = 25;
  // 65536 + kPassLine would narrow to the Pass Line, which has 25 waiting to be drawn, so the
  // range check must come before any narrowing.
  for (int i : {-1, 201, 65536 + bet::kPassLine, INT_MIN, INT_MAX}) {
    SCOPED_TRACE(i);
    // Both flags are put back on each pass, so every index is judged on its own.
    s.table.ChipRebuildPending = true;
    s.run.TableRedrawFlag = false;
    DrawBetChips(s, i);
    EXPECT_EQ(ListOf(s.table), before);
    EXPECT_TRUE(s.table.ChipRebuildPending);
    EXPECT_FALSE(s.run.TableRedrawFlag);
  }
  // These are valid positions, and the chip rack's entry even holds an amount, its chip value, but
  // none of them has chips on the table.
  for (int i : {bet::kBankroll, bet::kChipRack, 200}) {
    SCOPED_TRACE(i);
    DrawBetChips(s, i);
    EXPECT_EQ(ListOf(s.table), before);
  }
}

}  // namespace
}  // namespace rs
