#pragma once

#include "platform/synth_sound.h"

// The four blow sounds of combat, generated the same on every run: the noise comes from a
// generator seeded afresh for each sound.
class combat_sounds {
public:
    static constexpr unsigned NOISE_SEED = 5727;

    static synth_sound swing();
    static synth_sound hit();
    static synth_sound heavy();
    static synth_sound block();

    combat_sounds() = delete;
};
