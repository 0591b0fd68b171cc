/*
 * Lists the bankroll and the bets that hold money, either from the table as it stands or from
 * amounts copied earlier.
 */
#include "session_layout.h"

#include <algorithm>

#include "table/table_state.h"

namespace rs::cli {
namespace {

// `amounts` needs kBetCount + 1 entries, with the bankroll at 0; bets of zero are left out.
Layout LayoutFrom(const Table& t, const int32_t* amounts, double totalBets) {
  Layout layout{amounts[0], totalBets, {}};
  for (int i = 1; i <= kBetCount; ++i)
    if (amounts[i] != 0) layout.bets.push_back({i, t.BetName[static_cast<size_t>(i)], amounts[i]});
  return layout;
}

}  // namespace

Layout LayoutOf(const Table& t) {
  return LayoutFrom(t, t.BetAmount.data(), t.TotalBets);
}

void SettledTable::Take(const Table& t) {
  std::copy_n(t.BetAmount.begin(), amounts_.size(), amounts_.begin());
  totalBets_ = t.TotalBets;
}

Layout SettledTable::LayoutNamedBy(const Table& t) const {
  return LayoutFrom(t, amounts_.data(), totalBets_);
}

}  // namespace rs::cli
