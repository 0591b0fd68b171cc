// The dice roll file in use: recording the rolls or playing them back.
#pragma once

namespace rs {

struct Recorder {};

}  // namespace rs
