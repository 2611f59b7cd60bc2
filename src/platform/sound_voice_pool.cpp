/*
 * Spreads sounds over a fixed set of voices in turn, so a new sound need not cut off the one
 * before it.
 */
#include "platform/sound_voice_pool.h"

sound_voice_pool::sound_voice_pool(int voices, const QString& bus_name, double volume_db, QObject* parent)
    : QObject(parent)
{
    for (int i = 0; i < voices; ++i) {
        // The pool is the parent of its voices, so they are deleted with it.
        _voices.push_back(new sound_voice(bus_name, volume_db, this));
    }
}

void sound_voice_pool::play(const synth_sound& sound, double volume_db)
{
    if (_voices.empty()) {
        return;
    }
    // The next voice is taken even if it is still playing, which cuts its sound off; with three
    // voices, 0 follows 2.
    _voices[std::size_t(_next)]->play(sound, volume_db);
    _next = (_next + 1) % size();
}

void sound_voice_pool::stop_all()
{
    for (sound_voice* voice : _voices) {
        voice->stop();
    }
}

int sound_voice_pool::plays() const
{
    int total = 0;
    for (const sound_voice* voice : _voices) {
        total += voice->plays();
    }
    return total;
}
