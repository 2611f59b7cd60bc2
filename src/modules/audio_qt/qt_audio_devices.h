#pragma once

#include "platform/audio_devices.h"

// The platform's audio devices through Qt Multimedia: the module's one object, made by
// `vt_audio_devices`.
class QtAudioDevices : public AudioDevices {
public:
    std::unique_ptr<AudioOutput> open_output(int sample_rate) override;
};
