#pragma once

#include "platform/audio_output.h"

#include <memory>

// The platform's audio devices. They live in a module of their own (ModuleLoader), so the
// program does not load the audio library, and all it pulls in, at start. Nothing here is
// defined out of line but `get`, which only the core calls: the module implements the
// interface without linking the core.
class AudioDevices {
public:
    virtual ~AudioDevices() = default;

    // An output on the default device for mono 16-bit sound at `sample_rate`; nullptr when
    // there is no device or it takes no such sound. On the thread that plays through it.
    virtual std::unique_ptr<AudioOutput> open_output(int sample_rate) = 0;

    // The devices, once their module has loaded (waiting for that); nullptr without the module.
    static AudioDevices* get();
};
