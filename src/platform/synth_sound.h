#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <functional>
#include <vector>

// A short sound made in code: mono signed 16-bit samples at 22050 samples a second. Combat
// sounds and chimes are all built this way, so none of them needs a sound file.
class synth_sound {
public:
    static constexpr int RATE = 22050;
    static constexpr double FULL_SCALE = 24000.0;

    synth_sound() = default;

    // Sample count of a duration: the fraction of a sample dropped.
    static int sample_count(double seconds);
    // count samples of wave(i), each held in -1..1, scaled by FULL_SCALE and cut toward zero.
    static synth_sound from_wave(int count, const std::function<double(int)>& wave);

    const std::vector<qint16>& samples() const { return _samples; }
    int size() const { return int(_samples.size()); }
    bool empty() const { return _samples.empty(); }
    QByteArray bytes() const;
    // The sound played `rate` times as fast (and as much higher), by linear interpolation, so
    // a pitch variant plays on an output that cannot change its own rate.
    synth_sound resampled(double rate) const;
    // FNV-1a over the samples: a fixed fingerprint of a generated sound.
    quint32 checksum() const;

private:
    std::vector<qint16> _samples;
};
