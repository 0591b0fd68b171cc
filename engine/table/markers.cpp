#include "table/markers.h"

#include "platform/money.h"
#include "session.h"

namespace rs {
namespace {

// Offsets from a bet's chip position to its markers' top-left corner.
constexpr int kBuyLayDx = 5;
constexpr int kBuyLayDy = -6;
constexpr int kCallDx = -11;
constexpr int kCallDy = -6;
constexpr int kComeOddsCallDy = -11;

void Add(MarkerList& list, MarkerKind kind, int i, int x, int y) {
  list.items[static_cast<std::size_t>(list.count++)] = {kind, static_cast<int16_t>(i),
                                                        static_cast<int16_t>(x), static_cast<int16_t>(y)};
}

void AddMarkersOf(const Table& t, int i, MarkerList& list) {
  const int x = RoundHalfEven(t.ChipX[i]);
  const int y = RoundHalfEven(t.ChipY[i]);
  if (t.BetAmount[i] != 0 && (IsBuy(i) || IsLay(i)))
    Add(list, IsBuy(i) ? MarkerKind::Buy : MarkerKind::Lay, i, x + kBuyLayDx, y + kBuyLayDy);
  const BetState w = t.WorkingState[i];
  if (w != BetState::CalledOn && w != BetState::CalledOff) return;
  Add(list, w == BetState::CalledOn ? MarkerKind::On : MarkerKind::Off, i, x + kCallDx,
      y + (IsComeOdds(i) ? kComeOddsCallDy : kCallDy));
}

}  // namespace

MarkerList DrawMarkers(const Session& s) {
  MarkerList list;
  if (s.run.AutoBetRunning) return list;
  const Table& t = s.table;
  // The standard panel ends the table before Whirl; the bets after it are on the hop panel.
  const int last = t.HopPanelShown ? kBetCount : bet::kWhirl - 1;
  for (int i = 1; i <= last; ++i)
    if (!(t.HopPanelShown && HiddenByHopPanel(i))) AddMarkersOf(t, i, list);
  return list;
}

}  // namespace rs
