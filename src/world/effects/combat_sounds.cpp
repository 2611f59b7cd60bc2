#include "world/effects/combat_sounds.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace {

constexpr double PI = std::numbers::pi;

// White noise in -1..1, each new value moving the running value 35% of the way toward it,
// which takes the hiss off the top. minstd_rand is specified exactly, so the noise is the same
// with every standard library.
class smoothed_noise {
public:
    double next()
    {
        const double white =
            double(_random() - std::minstd_rand::min()) / double(std::minstd_rand::max() - std::minstd_rand::min());
        _value += ((white * 2.0 - 1.0) - _value) * 0.35;
        return _value;
    }

private:
    std::minstd_rand _random{combat_sounds::NOISE_SEED};
    double _value = 0.0;
};

// A 4 ms rise and a cubic fall to silence over the sound.
template <typename Wave>
synth_sound shaped(double seconds, Wave wave)
{
    const int count = synth_sound::sample_count(seconds);
    smoothed_noise noise;
    return synth_sound::from_wave(count, [&](int i) {
        const double t = double(i) / synth_sound::RATE;
        const double x = double(i) / count;
        const double envelope = std::min(1.0, t / 0.004) * std::pow(1.0 - x, 3);
        return wave(t, x, noise.next()) * envelope;
    });
}

}  // namespace

synth_sound combat_sounds::swing()
{
    return shaped(0.10, [](double, double x, double noise) { return noise * std::sin(PI * x) * 0.6; });
}

synth_sound combat_sounds::hit()
{
    return shaped(0.16, [](double t, double, double noise) {
        return std::sin(2 * PI * (180 * t - 240 * t * t)) * 0.4 + noise * 0.5;
    });
}

synth_sound combat_sounds::heavy()
{
    return shaped(0.16, [](double t, double, double noise) {
        return std::sin(2 * PI * (95 * t - 120 * t * t)) * 0.65 + noise * 0.3;
    });
}

synth_sound combat_sounds::block()
{
    return shaped(0.16, [](double t, double, double noise) {
        return std::sin(2 * PI * 1200 * t) * 0.35 + std::sin(2 * PI * 1870 * t) * 0.15 + noise * 0.2;
    });
}
