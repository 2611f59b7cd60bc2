/*
 * Turns the own character's combat events into a camera jolt and a sound. on_event only starts
 * them; advance, called with the frame time, runs down the shake and the sound cooldown and
 * returns the offset for that frame. Without calls to advance the cooldown would not end, and
 * after one sound the rest would stay silent until clear.
 */
#include "world/effects/combat_feedback.h"

#include "client/state/game_settings.h"
#include "client/state/setting_conversion.h"
#include "core/config_file.h"
#include "core/json_helpers.h"
#include "core/log_categories.h"
#include "core/user_data.h"
#include "platform/sound_voice_pool.h"
#include "world/effects/combat_sounds.h"

#include <algorithm>
#include <cmath>

combat_feedback::combat_feedback(QObject* parent)
    : QObject(parent), _voices(new sound_voice_pool(VOICES, BUS, HIT_DB, this))
{
    const std::array<synth_sound, SOUND_COUNT> plain{combat_sounds::swing(), combat_sounds::hit(),
                                                     combat_sounds::heavy(), combat_sounds::block()};
    for (int which = 0; which < SOUND_COUNT; ++which) {
        for (int step = 0; step < PITCH_STEPS; ++step) {
            // Steps 0..4 give factors 0.95 to 1.05, with step 2 unchanged, the same formula as
            // playback_rate. Resampling here leaves only a table lookup when a sound is played.
            _sounds[std::size_t(which)][std::size_t(step)] =
                plain[std::size_t(which)].resampled(1.0 + (step - 2) * 0.025);
        }
    }
    ConfigFile preferences;
    if (preferences.load(UserData::path(GameSettings::LEGACY_FILE_NAME))) {
        sound_enabled = setting_conversion::to_flag(preferences.value(SECTION, "sound"), true);
        shake_enabled = setting_conversion::to_flag(preferences.value(SECTION, "shake"), true);
    }
}

void combat_feedback::configure(bool sound, bool shake)
{
    // The flags take effect at once and hold for this object even if the file can't be written.
    sound_enabled = sound;
    shake_enabled = shake;
    ConfigFile preferences;
    preferences.set_value(SECTION, "sound", sound);
    preferences.set_value(SECTION, "shake", shake);
    if (!preferences.save(UserData::path(GameSettings::LEGACY_FILE_NAME))) {
        qCWarning(vt_world) << "the combat feedback preferences could not be written";
    }
}

// The sign of % follows the id in C++: a plain `id % 5 - 2` gives lanes down to -6 for a
// negative id, so the remainder is taken non-negative first.
int combat_feedback::lane(qint64 id)
{
    // For id -7 the remainder is -2, adding 5 gives 3, and the lane is 1. The sum can't overflow,
    // since the first remainder lies within -4..4.
    return int(((id % PITCH_STEPS) + PITCH_STEPS) % PITCH_STEPS) - 2;
}

void combat_feedback::on_event(const QJsonObject& event, const QString& own_id, QPointF direction)
{
    ++_events_seen;
    const bool incoming = !own_id.isEmpty() && json::text(event, "target") == own_id;
    const bool outgoing = !own_id.isEmpty() && json::text(event, "source") == own_id;
    if (!incoming && !outgoing) {
        return;
    }
    _shake(event, incoming, direction);
    _sound(event);
}

void combat_feedback::_shake(const QJsonObject& event, bool incoming, QPointF direction)
{
    const bool critical = json::boolean(event, "critical");
    // on_event has already dropped events of others, so a critical hit that isn't incoming is one
    // the own character landed.
    if (!shake_enabled || json::text(event, "kind") != "hit" || !(incoming || critical)) {
        return;
    }
    const double squared = direction.x() * direction.x() + direction.y() * direction.y();
    _shake_age = 0.0;
    _shake_strength = critical ? 2.8 : 1.4;
    // A direction of length 0.1 or less is replaced by a sideways jolt, which also avoids dividing
    // by zero. (3, 4) becomes (0.6, 0.8).
    _shake_direction = squared > 0.01 ? direction / std::sqrt(squared) : QPointF(1, 0);
}

void combat_feedback::_sound(const QJsonObject& event)
{
    const QString kind = json::text(event, "kind");
    // One cooldown serves all four sounds, and a sound that falls within it is dropped, not
    // queued.
    if (!sound_enabled || _cooldown > 0.0 || (kind != "swing" && kind != "hit")) {
        return;
    }
    Sound which = SWING;
    if (kind == "hit") {
        // Blocked wins over critical when an event has both.
        which = json::boolean(event, "blocked") ? BLOCK : json::boolean(event, "critical") ? HEAVY : HIT;
    }
    const int step = lane(json::integer(event, "id")) + 2;
    _voices->play(_sounds[which][std::size_t(step)], which == SWING ? SWING_DB : HIT_DB);
    _last_sound = which;
    _cooldown = SOUND_COOLDOWN;
}

QPointF combat_feedback::advance(double seconds)
{
    _cooldown = std::max(0.0, _cooldown - seconds);
    _shake_age += seconds;
    if (!shake_enabled || _shake_age >= SHAKE_TIME) {
        return {};
    }
    const double fall = 1.0 - _shake_age / SHAKE_TIME;
    // The swing fades with the square of the time left: halfway, at 0.08 s, a critical jolt of 2.8
    // reaches at most 0.7.
    return _shake_direction * (std::sin(125.0 * _shake_age) * _shake_strength * fall * fall);
}

void combat_feedback::clear()
{
    ++_clears;
    // An age of SHAKE_TIME or more means no shake, so this ends a running one.
    _shake_age = 1.0;
    _cooldown = 0.0;
    _voices->stop_all();
}
