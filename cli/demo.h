// A short tour of the engine for `make run` while there is no desktop table.
#pragma once

namespace rs::cli {

struct DemoOptions {
  double seed = 1234;
};

void RunDemo(const DemoOptions& options);

}  // namespace rs::cli
