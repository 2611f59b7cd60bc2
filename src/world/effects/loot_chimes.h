#pragma once

#include "platform/synth_sound.h"

// The short bell a drop of good equipment rings, one per quality rank 2 to 5: higher ranks ring
// more and higher notes for longer, and rank 5 adds a low swell under them.
class loot_chimes {
public:
    // An empty sound for a rank without a chime.
    static synth_sound make(int rank);

    loot_chimes() = delete;
};
