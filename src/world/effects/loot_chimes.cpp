/*
 * Computes a chime sample by sample: `make` picks the notes of the rank and sums what they give at
 * each moment. Notes overlap, since an earlier one keeps decaying while the next begins.
 */
#include "world/effects/loot_chimes.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

constexpr double PI = std::numbers::pi;

struct Note {
    double frequency;
    double start;
};

struct Chime {
    std::vector<Note> notes;
    double length;
};

Chime chime_of(int rank)
{
    switch (rank) {
        case 2:
            return {{{659.3, 0.0}}, 0.5};
        case 3:
            return {{{783.99, 0.0}, {987.8, 0.1}}, 0.7};
        case 4:
            return {{{880.0, 0.0}, {1174.7, 0.12}}, 0.9};
        case 5:
            return {{{659.3, 0.0}, {987.8, 0.12}, {1318.5, 0.24}}, 1.4};
        default:
            return {{}, 0.0};
    }
}

// A bell partial over a slightly sharp overtone, with a 5 ms attack and a quick decay.
double note_value(const Note& note, double t)
{
    const double u = t - note.start;
    // A note must add nothing before its start: with a negative u the decay factor would exceed 1
    // and the attack factor would turn negative.
    if (u < 0.0) {
        return 0.0;
    }
    const double f = note.frequency;
    return (std::sin(2 * PI * f * u) + 0.35 * std::sin(2 * PI * 2.01 * f * u)) * std::exp(-4.5 * u) *
           std::min(1.0, 200 * u) * 0.32;
}

}  // namespace

synth_sound loot_chimes::make(int rank)
{
    const Chime chime = chime_of(rank);
    return synth_sound::from_wave(synth_sound::sample_count(chime.length), [&](int i) {
        const double t = double(i) / synth_sound::RATE;
        // The swell starts with the first note, and its decay leaves about 5% after one second
        // (e^-3).
        double value = rank == 5 ? std::sin(2 * PI * 110 * t) * std::exp(-3 * t) * 0.25 : 0.0;
        for (const Note& note : chime.notes) {
            value += note_value(note, t);
        }
        return value;
    });
}
