// The money and the bets on the layout at one moment of a session: after the last settlement (what
// the dice left) and after the program's last run (what it bet for a roll that never came).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "table/bets.h"

namespace rs {
struct Table;
}

namespace rs::cli {

struct LayoutBet {
  int index = 0;  // 1..83
  std::string name;
  int32_t amount = 0;
  bool operator==(const LayoutBet&) const = default;
};

struct Layout {
  int32_t wholeMoney = 0;       // the bankroll: all of the player's money, the bets on the layout included
  double onLayout = 0;          // on the bets, with any commission paid up front
  std::vector<LayoutBet> bets;  // the bets holding money, by index

  double FreeToBet() const { return wholeMoney - onLayout; }
  bool operator==(const Layout&) const = default;
};

Layout LayoutOf(const Table& t);

// The amounts as a roll's settlement left them, taken after every roll: a plain copy, so that
// taking it costs the roll no allocation.
class SettledTable {
 public:
  explicit SettledTable(const Table& t) { Take(t); }
  void Take(const Table& t);
  // The layout as last taken, named from `t`'s catalogue.
  Layout LayoutNamedBy(const Table& t) const;

 private:
  std::array<int32_t, kBetCount + 1> amounts_{};  // 0 the bankroll, 1..83 the bets
  double totalBets_ = 0;
};

}  // namespace rs::cli
