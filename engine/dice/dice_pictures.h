// The dice on the table picture: the tumbling frames of a roll and the dice at their home spots.
// The engine decides positions and faces; the frontend draws and paces the frames.
#pragma once

namespace rs {

struct Session;

// Five frames of tumbling dice ending with the rolled faces, then the dice at rest when
// DiceLandingRule is 0 or 1. In Hyper-Drive nothing happens: no frame, no sound, no draw from the
// platform generator.
void AnimateDice(Session& s);

// Moves the dice to their home spots with the rolled faces and sets DiceAtRest.
void RestDice(Session& s);

// Under the landing rule that rests the dice at the first decision, rests them if they are still out.
void RestDiceForDecision(Session& s);

}  // namespace rs
