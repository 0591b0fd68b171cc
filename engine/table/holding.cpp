#include "table/holding.h"

namespace rs {

BetMask HoldingOf(const Table& t) {
  std::array<uint8_t, kMaskBytes> holds{};
  for (size_t i = 0; i < kMaskBytes; ++i)
    holds[i] = t.BetAmount[i] != 0 ? 1 : 0;
  for (int k = 0; k < 6; ++k) {
    holds[static_cast<size_t>(bet::kLay4 + k)] |= t.LayVig[static_cast<size_t>(bet::kLay4 + k)] != 0 ? 1 : 0;
    holds[static_cast<size_t>(bet::kBuy4 + k)] |= t.BuyVig[static_cast<size_t>(bet::kBuy4 + k)] != 0 ? 1 : 0;
  }
  return GatherBetMask(holds);
}

}  // namespace rs
