// The figures of one game: how it started and which file it belongs to.
#pragma once

namespace rs {

struct GameState {};

}  // namespace rs
