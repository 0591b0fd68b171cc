// Any bytes as a strategy text, through the reader's check; a broken promise ends the run as a crash would.
#include <cstdlib>

#include "reader_checks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (!rs::fuzz::StrategyTextHolds({data, size}, rs::fuzz::TargetFolder())) std::abort();
  return 0;
}
