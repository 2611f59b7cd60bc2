#pragma once

#include "platform/synth_sound.h"

#include <QJsonObject>
#include <QObject>
#include <QPointF>
#include <QString>
#include <array>

class sound_voice_pool;

// Camera shake and combat sounds of the own character's events. The world view hands it every
// event at once (never held back) and asks it for the shake offset every frame. A hit taken,
// or a critical hit landed, jolts the camera along the line of the blow; swings and hits play
// one of four sounds generated at start, at most one every 50 ms, in five pitch steps chosen
// by the event id so repeated blows vary slightly.
class combat_feedback : public QObject {
    Q_OBJECT

public:
    enum Sound { SWING, HIT, HEAVY, BLOCK, SOUND_COUNT };
    static constexpr int VOICES = 6;
    static constexpr int PITCH_STEPS = 5;
    static constexpr double SOUND_COOLDOWN = 0.05;
    static constexpr double SHAKE_TIME = 0.16;
    static constexpr double SWING_DB = -20.0;
    static constexpr double HIT_DB = -15.0;
    static constexpr const char* BUS = "Effects";
    static constexpr const char* SECTION = "feedback";

    // Starts with the flags of the combat feedback preferences file, each on when absent.
    explicit combat_feedback(QObject* parent = nullptr);

    bool sound_enabled = true;
    bool shake_enabled = true;

    // Sets both flags and writes them to that file (section "feedback", keys `sound` and
    // `shake`), which the settings store imports when it has no file of its own.
    void configure(bool sound, bool shake);

    void on_event(const QJsonObject& event, const QString& own_id, QPointF direction);
    // Seconds of frame time -> the camera's shake offset, view units.
    QPointF advance(double seconds);
    void clear();

    // The event id's step, -2..2, for every id including negative and huge ones.
    static int lane(qint64 id);
    static double playback_rate(qint64 id) { return 1.0 + lane(id) * 0.025; }
    // A generated sound as it plays at a pitch step (lane + 2).
    const synth_sound& sound(Sound which, int step = 2) const { return _sounds[which][std::size_t(step)]; }

    const sound_voice_pool& voices() const { return *_voices; }
    // The last sound started; SOUND_COUNT before the first.
    Sound last_sound() const { return _last_sound; }
    double shake_age() const { return _shake_age; }
    double shake_strength() const { return _shake_strength; }
    QPointF shake_direction() const { return _shake_direction; }
    int events_seen() const { return _events_seen; }
    int clears() const { return _clears; }

private:
    void _shake(const QJsonObject& event, bool incoming, QPointF direction);
    void _sound(const QJsonObject& event);

    sound_voice_pool* _voices;
    std::array<std::array<synth_sound, PITCH_STEPS>, SOUND_COUNT> _sounds;
    Sound _last_sound = SOUND_COUNT;
    double _cooldown = 0.0;
    double _shake_age = 1.0;
    double _shake_strength = 0.0;
    QPointF _shake_direction{1, 0};
    int _events_seen = 0;
    int _clears = 0;
};
