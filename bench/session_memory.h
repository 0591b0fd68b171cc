// The memory one session holds while it plays, so that every change sees it next to the speed: the
// session itself and what it keeps on the heap after a stretch of play.
#pragma once

#include <cstddef>

#include "automation/scenarios.h"

namespace rs::bench {

struct SessionMemory {
  std::size_t inSession = 0;  // the session and its frontend
  std::size_t onHeap = 0;     // what they allocated, as the allocator counts it
  std::size_t total() const { return inSession + onHeap; }
};

// A fresh session playing the scenario for `rolls` rolls in Hyper-Drive.
SessionMemory MeasureSessionMemory(const scenario::Scenario& sc, int rolls);

}  // namespace rs::bench
