#include "session_memory.h"

#include <malloc.h>

#include <memory>

#include "bench_table.h"

namespace rs::bench {
namespace {

// Small blocks and the large ones the allocator maps on their own (a session is one of those).
std::size_t HeapInUse() {
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
}

}  // namespace

SessionMemory MeasureSessionMemory(const scenario::Scenario& sc, int rolls) {
  const std::size_t before = HeapInUse();
  auto fe = std::make_unique<HeadlessFrontend>();
  auto s = std::make_unique<Session>(*fe);
  RndSeedPB(s->dice, scenario::kSeed);
  scenario::SetUp(*s, *fe, sc);
  Bankroll(s->table) = scenario::kStartBankroll;
  for (int played = 0; played < rolls;) {
    const int64_t run = PlayRun(*s);
    if (run == 0) break;
    played += static_cast<int>(run);
  }
  SessionMemory m;
  m.inSession = sizeof(Session) + sizeof(HeadlessFrontend);
  const std::size_t used = HeapInUse() - before;
  m.onHeap = used > m.inSession ? used - m.inSession : 0;
  return m;
}

}  // namespace rs::bench
