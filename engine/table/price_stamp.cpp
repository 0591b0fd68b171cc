#include "table/price_stamp.h"

#include <atomic>

namespace rs {

uint64_t NewPriceStamp() {
  // Shared by every session of the process, so that no two tables' different prices share a stamp.
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace rs
