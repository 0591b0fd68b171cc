// What the statistics count, roll by roll.
#pragma once

namespace rs {

struct Stats {};

}  // namespace rs
