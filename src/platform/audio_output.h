#pragma once

#include <QByteArray>

// One open output of the audio device for generated sound: mono signed 16-bit samples.
// Implemented in the audio module (AudioDevices); nothing here is defined out of line.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;

    // Plays the samples from their start, cutting off the sound still playing.
    virtual void play(const QByteArray& samples) = 0;
    virtual void stop() = 0;
    // A linear gain, 1 for the samples as they are.
    virtual void set_volume(float gain) = 0;
};
