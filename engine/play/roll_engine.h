// One roll of the dice and everything it decides: the point moves, every bet is settled in the
// table's fixed order, the statistics are counted, and automatic play loops on from here.
#pragma once

namespace rs {

struct Session;

// Rolls (or, while Hyper-Drive or Auto-Play keeps rolling, rolls again and again) and settles.
void ResolveRoll(Session& s);

// The point after a roll of this total: a box number coming out sets it; the point or a seven ends it.
int PointAfterRoll(int pointBefore, int total);

// The stickman's coming-out call, when no point is set and the stickman may speak.
void PlayComingOutCall(Session& s);

}  // namespace rs
