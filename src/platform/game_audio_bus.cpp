/*
 * Holds one bus's level and mute flag, and works out its linear gain afresh on each call by
 * following the buses it sends to.
 */
#include "platform/game_audio_bus.h"

#include <cmath>

GameAudioBus::GameAudioBus(const QString& name, GameAudioBus* send_to, QObject* parent)
    : QObject(parent), _name(name), _send_to(send_to)
{
    if (send_to) {
        // Signal to signal: a change upstream reaches this bus's listeners as if it were its own.
        connect(send_to, &GameAudioBus::changed, this, &GameAudioBus::changed);
    }
}

void GameAudioBus::set_volume_db(double volume_db)
{
    // NaN and infinity are ignored, and an unchanged level emits nothing.
    if (!std::isfinite(volume_db) || volume_db == _volume_db) {
        return;
    }
    _volume_db = volume_db;
    Q_EMIT changed();
}

void GameAudioBus::set_muted(bool muted)
{
    if (muted == _muted) {
        return;
    }
    _muted = muted;
    Q_EMIT changed();
}

float GameAudioBus::gain_of(double volume_db)
{
    return static_cast<float>(std::pow(10.0, volume_db / 20.0));
}

float GameAudioBus::effective_volume() const
{
    if (_muted) {
        return 0.0F;
    }
    const float own = gain_of(_volume_db);
    // A bus at -20 dB sending to a master at -20 dB gives 0.1 × 0.1 = 0.01. Once the target is
    // destroyed the QPointer is null and the own gain stands alone.
    return _send_to ? own * _send_to->effective_volume() : own;
}
