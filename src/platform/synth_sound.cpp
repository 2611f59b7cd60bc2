/*
 * Builds sound samples and derives other forms of them: raw bytes, a pitch variant and a hash. The
 * samples are filled once by from_wave or resampled, and both return a new sound instead of
 * changing an existing one.
 */
#include "platform/synth_sound.h"

#include <algorithm>
#include <cmath>
#include <cstring>

int synth_sound::sample_count(double seconds)
{
    return int(std::floor(RATE * seconds));
}

synth_sound synth_sound::from_wave(int count, const std::function<double(int)>& wave)
{
    synth_sound sound;
    sound._samples.reserve(std::size_t(std::max(0, count)));
    for (int i = 0; i < count; ++i) {
        const double value = std::clamp(wave(i), -1.0, 1.0) * FULL_SCALE;
        sound._samples.push_back(qint16(std::trunc(value)));
    }
    return sound;
}

QByteArray synth_sound::bytes() const
{
    QByteArray data(qsizetype(_samples.size() * sizeof(qint16)), Qt::Uninitialized);
    if (!_samples.empty()) {
        std::memcpy(data.data(), _samples.data(), std::size_t(data.size()));
    }
    return data;
}

synth_sound synth_sound::resampled(double rate) const
{
    // Written as a negated comparison so that NaN, like zero or a negative rate, returns an
    // unchanged copy.
    if (_samples.empty() || !(rate > 0.0)) {
        return *this;
    }
    const int count = int(std::floor(double(_samples.size()) / rate));
    const int last = size() - 1;
    synth_sound sound;
    sound._samples.reserve(std::size_t(count));
    for (int j = 0; j < count; ++j) {
        const double at = j * rate;
        // With 3 samples at rate 0.5, count is 6 and the last position is 2.5: both indexes stop
        // at 2, so the end repeats the last sample.
        const int i = std::min(int(at), last);
        const double fraction = at - i;
        const double value =
            _samples[std::size_t(i)] * (1.0 - fraction) + _samples[std::size_t(std::min(i + 1, last))] * fraction;
        sound._samples.push_back(qint16(std::trunc(value)));
    }
    return sound;
}

quint32 synth_sound::checksum() const
{
    quint32 hash = 2166136261U;
    for (const qint16 sample : _samples) {
        const auto bits = quint16(sample);
        // Low byte first by shifting, so the hash is the same on either byte order.
        for (const quint8 byte : {quint8(bits & 0xff), quint8(bits >> 8)}) {
            hash = (hash ^ byte) * 16777619U;
        }
    }
    return hash;
}
