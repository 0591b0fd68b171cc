#include "demo.h"

#include <cstdio>

namespace rs::cli {

void RunDemo(const DemoOptions&) { std::puts("Ravelstone"); }

}  // namespace rs::cli
