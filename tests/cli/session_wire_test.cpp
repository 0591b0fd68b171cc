// A session's result sent from one process to another arrives whole: every field of a result whose
// fields all differ from their defaults comes back equal, doubles bit for bit. A field added to a
// result record changes its field count here, so it cannot be forgotten on the wire.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "session_wire.h"

namespace rs::cli {
namespace {

// Stands for any field in an aggregate initialization, which counts the fields of a record.
struct AnyField {
  template <class T>
  operator T&() const;
  template <class T>
  operator T&&() const;
};

template <class T, class... Fields>
constexpr int FieldCount() {
  if constexpr (requires { T{Fields{}..., AnyField{}}; })
    return FieldCount<T, Fields..., AnyField>();
  else
    return static_cast<int>(sizeof...(Fields));
}

BetFigures Figures(double base) {
  return {base, base + 0.25, base + 0.5, base + 0.75};
}

Layout LayoutOf(int32_t money, int index) {
  return {money, money / 3.0, {{index, "Bet " + std::to_string(index), money / 7}, {index + 1, "Next", 5}}};
}

SessionResult FullyFilled() {
  SessionResult r;
  r.session = 7;
  r.seed = -5'000'000'000;
  r.cause = StopCause::BankLimit;
  r.stopMessage = "Bank limit\rreached";
  r.rolls = 1234;
  r.hours = 1.0 / 3.0;
  r.bankrollStart = 1000;
  r.bankrollEnd = -250;
  r.bankrollHigh = 1600.5;
  r.bankrollLow = -300.25;
  r.bankrollAverage = std::nextafter(812.0, 1e9);
  r.atmNet = -1e-300;
  r.afterSettlement = LayoutOf(900, 4);
  r.afterProgram = LayoutOf(880, 12);
  for (int i = 0; i < kHandStats; ++i)
    r.hands[static_cast<size_t>(i)] = i * 1.5 + 0.1;
  for (int i = 0; i < kRollCategories; ++i) {
    r.rollCounts[static_cast<size_t>(i)] = 100 + i;
    r.rollsSinceLast[static_cast<size_t>(i)] = 200 + i;
    for (int g = 0; g < kGapEntries; ++g)
      r.gaps[static_cast<size_t>(i)][static_cast<size_t>(g)] = i * 1000 + g;
  }
  r.comps = {10.5, 11, 12.25, 13.125, 14.0625, 15.5, 16.75};
  r.bankrollPath = {{1000, 990, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}, 4};
  r.bets = {{1, "Pass Line", Figures(3), Figures(0.5)}, {83, "Any Seven", Figures(9), Figures(1e-9)}};
  r.game = GameTotals{55, 2.5, 3000.75, -12.5, r.hands, Figures(42)};
  r.recordError = "disk full";
  r.traceError = "no room";
  r.saveGameError = "read-only";
  return r;
}

// Bit for bit, not only equal: -0.0 and 0.0 would pass ==.
bool SameBits(double a, double b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(SessionWire, EveryFieldArrives) {
  // A record that gained a field: carry it in session_wire.cpp, fill it in FullyFilled(), then count it here.
  EXPECT_EQ(FieldCount<SessionResult>(), 25);
  EXPECT_EQ(FieldCount<Layout>(), 3);
  EXPECT_EQ(FieldCount<LayoutBet>(), 3);
  EXPECT_EQ(FieldCount<BetResult>(), 4);
  EXPECT_EQ(FieldCount<BetFigures>(), 4);
  EXPECT_EQ(FieldCount<GameTotals>(), 6);
  EXPECT_EQ(FieldCount<CompsEstimate>(), 7);
  EXPECT_EQ(FieldCount<BankrollPath>(), 2);

  const SessionResult sent = FullyFilled();
  // Each field is filled with a value no fresh result has, so one dropped on the way shows.
  EXPECT_NE(sent, SessionResult{});
  const std::optional<SessionResult> received = DecodeSessionResult(EncodeSessionResult(sent));
  ASSERT_TRUE(received);
  EXPECT_EQ(*received, sent);
  EXPECT_TRUE(SameBits(received->atmNet, sent.atmNet));
  EXPECT_TRUE(SameBits(received->bankrollAverage, sent.bankrollAverage));
}

TEST(SessionWire, AResultWithoutGameOrBetsArrivesSo) {
  SessionResult sent = FullyFilled();
  sent.game.reset();
  sent.bets.clear();
  sent.afterProgram.bets.clear();
  sent.bankrollPath = {};
  const std::optional<SessionResult> received = DecodeSessionResult(EncodeSessionResult(sent));
  ASSERT_TRUE(received);
  EXPECT_EQ(*received, sent);
}

TEST(SessionWire, BytesOfNoResultAreRefused) {
  std::vector<uint8_t> bytes = EncodeSessionResult(FullyFilled());
  const std::vector<std::vector<uint8_t>> damaged = {
      {}, {0xff}, {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(bytes.size() / 2)}, {0xa0}};
  for (const std::vector<uint8_t>& d : damaged)
    EXPECT_FALSE(DecodeSessionResult(d)) << d.size() << " bytes";
}

}  // namespace
}  // namespace rs::cli
