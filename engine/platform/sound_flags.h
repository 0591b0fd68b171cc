// The flags of a sound played through the frontend, as the classic sound call takes them.
#pragma once

namespace rs::sound_flags {

inline constexpr int kWait = 2;          // play and wait until done
inline constexpr int kNoWait = 3;        // play and return; an empty name stops the sound
inline constexpr int kLoop = 11;         // loop until stopped
inline constexpr int kNoWaitNoCut = 19;  // play and return, unless a sound is already playing

}  // namespace rs::sound_flags
