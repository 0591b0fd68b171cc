// The session's own consistency, the counterpart of a chess engine's position check: what every roll
// must leave true. Builds with RAVELSTONE_SESSION_CHECK (the debug and asan presets) assert it after
// every roll; the tests call it directly.
#pragma once

#include <string>

namespace rs {

struct Session;

// Empty when the session, as a settled roll leaves it, is consistent; else what is wrong with it.
std::string SessionInconsistency(const Session& s);

// Aborts with the reason when the session is inconsistent; nothing in other builds.
#ifdef RAVELSTONE_SESSION_CHECK
void CheckSession(const Session& s);
#else
inline void CheckSession(const Session&) {}
#endif

}  // namespace rs
